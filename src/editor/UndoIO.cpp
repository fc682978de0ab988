#include "editor/UndoIO.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"

#include <QStringView>

#include <iterator>
#include <optional>

namespace orv {

namespace {

// A position between a CR and its LF, where the control never puts a selection edge.
bool SplitsCrLf(const QString &text, qsizetype position)
{
    return position > 0 && position < text.size() && text.at(position - 1) == QLatin1Char('\r')
        && text.at(position) == QLatin1Char('\n');
}

// One reversal as the control performs it: select From..To and put Text there.
struct Reversal
{
    qsizetype From = 0;
    qsizetype To = 0;
    QString Text;
};

// How a record is reverted in the given text, or nothing when the record no longer fits it.
// An edge that would fall between a CR and its LF takes that character into the selection and
// puts it back unchanged, so the result is exact even where the undone change joined or split
// a CR LF pair.
std::optional<Reversal> PlanReversal(const QString &text, const UndoRecord &record)
{
    qsizetype removed = 0;
    switch (record.Kind) {
    case UndoKind::Replace:
        removed = record.NewText.size();
        break;
    case UndoKind::Delete:
        break;
    default:
        return std::nullopt;
    }
    const qsizetype start = record.SelStart;
    if (start < 0 || start > text.size() - removed)
        return std::nullopt;
    if (QStringView(text).mid(start, removed) != record.NewText)
        return std::nullopt;

    Reversal reversal;
    reversal.From = SplitsCrLf(text, start) ? start - 1 : start;
    const qsizetype end = start + removed;
    reversal.To = SplitsCrLf(text, end) ? end + 1 : end;
    if (reversal.From == start && reversal.To == end)
        reversal.Text = record.OldText;
    else
        reversal.Text = text.mid(reversal.From, start - reversal.From) + record.OldText
            + text.mid(end, reversal.To - end);
    return reversal;
}

} // namespace

void UndoIO::AddChange(qsizetype selStart, qsizetype selLength, const QString &newText,
                       const QString &oldText, UndoKind kind)
{
    if (newText.isEmpty() && oldText.isEmpty() && selLength == 0)
        return;
    UndoRecord record;
    record.NewText = newText;
    record.SelStart = selStart;
    record.SelLength = selLength;
    record.Kind = kind;
    record.OldText = oldText;
    if (m_groupStepOpen) {
        m_steps.back().append(std::move(record));
        return;
    }
    AddStep(UndoStep{std::move(record)});
    m_groupStepOpen = m_groupDepth > 0;
}

void UndoIO::AddStep(UndoStep step)
{
    m_steps.push_back(std::move(step));
    while (m_steps.size() > static_cast<size_t>(MaxChanges))
        m_steps.pop_front();
}

void UndoIO::BeginGroup()
{
    ++m_groupDepth;
}

void UndoIO::EndGroup()
{
    if (m_groupDepth == 0)
        return;
    if (--m_groupDepth == 0)
        m_groupStepOpen = false;
}

void UndoIO::DoUndo()
{
    DoUndo(CurText.data());
}

void UndoIO::DoUndo(OrvEditor *text)
{
    if (m_steps.empty() || text == nullptr)
        return;
    const UndoStep step = std::move(m_steps.back());
    m_steps.pop_back();
    // Records made after this undo start a step of their own, also inside an open group.
    m_groupStepOpen = false;

    // Work the whole step out on a copy first: a group is reverted whole or not at all.
    QString current = text->Text();
    QList<Reversal> reversals;
    reversals.reserve(step.size());
    for (auto record = step.crbegin(); record != step.crend(); ++record) {
        std::optional<Reversal> reversal = PlanReversal(current, *record);
        if (!reversal) {
            ReturnToEditor();
            return;
        }
        // Only a record still to be planned needs the text as this one leaves it: the last
        // (often the only) one costs no copy of the document.
        if (std::next(record) != step.crend())
            current.replace(reversal->From, reversal->To - reversal->From, reversal->Text);
        reversals.append(std::move(*reversal));
    }
    current = QString();

    for (qsizetype i = 0; i < reversals.size(); ++i) {
        const Reversal &reversal = reversals.at(i);
        const UndoRecord &record = step.at(step.size() - 1 - i);
        text->SetSelStart(reversal.From);
        text->SetSelLength(reversal.To - reversal.From);
        text->SetSelText(reversal.Text);

        // The caret stands after the restored text. The block pass takes these 0-based offsets
        // as 1-based positions, so its scan starts at the character just before the restored
        // text; both 0 (an undone insertion at the start) colour the whole text.
        const qsizetype end = record.SelStart + record.OldText.size();
        text->SetSelStart(end);
        ColorizeBlock(text, end - record.OldText.size(), end);

        if (record.SelLength != 0) {
            text->SetSelStart(record.SelStart);
            text->SetSelLength(record.SelLength);
        }
    }
    ReturnToEditor();
}

} // namespace orv
