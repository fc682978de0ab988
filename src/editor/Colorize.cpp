#include "editor/Colorize.h"

#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "editor/ColorizeRanges.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"

#include <QPointer>

namespace orv {

bool ColorizeEnabled = false;
int GlobalColorValue = 0;
int TagsColorValue = 0;
int LinksColorValue = 0;
int CommentsColorValue = 0;
bool ColorsChanged = false;
bool Colorizing = false;
std::array<QString, 55> ScriptKeywords;

void ResetColorizeState()
{
    ColorizeEnabled = false;
    GlobalColorValue = 0;
    TagsColorValue = 0;
    LinksColorValue = 0;
    CommentsColorValue = 0;
    ColorsChanged = false;
    Colorizing = false;
    ScriptKeywords = {};
}

namespace {

const QString EditorTag = QStringLiteral("edytor");
const QString DocumentStatus = QStringLiteral("Kolorowanie dokumentu...");
const QString BlockStatus = QStringLiteral("Kolorowanie bloku");

std::span<const QString> Keywords()
{
    return std::span<const QString>(ScriptKeywords).subspan(1);
}

// A property write the control refuses is skipped; the pass goes on with its next step.
template<typename Step>
void Ignoring(Step step)
{
    try {
        step();
    } catch (const OrvError &) {
    }
}

// Holds the control still while a pass colours it: locked, disabled and, for the whole
// document, hidden. Everything is given back when the pass ends, however it ends. Disabling
// or hiding a control moves the keyboard focus away from it; the focus is put back, so a
// paste or an undo that recolours a block leaves the user typing where they were.
class ControlHold
{
public:
    ControlHold(OrvEditor *editor, bool hide)
        : m_editor(editor), m_hide(hide)
    {
        QWidget *focus = editor->window()->focusWidget();
        if (focus && (focus == editor || editor->isAncestorOf(focus)))
            m_focus = focus;
        // A control that was never shown stays so; otherwise it is shown again afterwards.
        m_wasHidden = editor->isHidden();
        Ignoring([&] {
            if (m_hide)
                m_editor->setVisible(false);
            m_editor->setEnabled(false);
            m_editor->SetLocked(true);
        });
    }

    ~ControlHold()
    {
        if (!m_editor)
            return;
        Ignoring([&] {
            m_editor->SetLocked(false);
            if (m_hide && !m_wasHidden)
                m_editor->setVisible(true);
            m_editor->setEnabled(true);
            if (m_focus)
                m_focus->setFocus();
        });
    }

    ControlHold(const ControlHold &) = delete;
    ControlHold &operator=(const ControlHold &) = delete;

private:
    QPointer<OrvEditor> m_editor;
    QPointer<QWidget> m_focus;
    bool m_hide = false;
    bool m_wasHidden = false;
};

// Holds IgnoreChange set while asked to and gives back the value it had when it is gone: a
// pass run while a caller holds the flag leaves it set for that caller.
class IgnoreChangeHold
{
public:
    explicit IgnoreChangeHold(bool on = true) : m_old(IgnoreChange) { Hold(on); }
    ~IgnoreChangeHold() { IgnoreChange = m_old; }
    void Hold(bool on) { IgnoreChange = on || m_old; }
    IgnoreChangeHold(const IgnoreChangeHold &) = delete;
    IgnoreChangeHold &operator=(const IgnoreChangeHold &) = delete;

private:
    bool m_old;
};

// Colours each range on the control as the scan finds it: selects it and sets its colour (and
// boldness for keywords), the property writes every other caller of the control makes too.
class ApplyingSink final : public ColorSink
{
public:
    ApplyingSink(OrvEditor *editor, bool showProgress)
        : m_editor(editor), m_keywordColor(editor->TextColor()), m_showProgress(showProgress)
    {
    }

    void Range(const ColorRange &range) override
    {
        // The keyword marking of a comment holds IgnoreChange while it selects.
        m_ignore.Hold(range.bold);
        Ignoring([&] {
            m_editor->SetSelStart(range.start);
            m_editor->SetSelLength(range.length);
            m_editor->SetSelColor(ColorOf(range.kind));
            if (range.bold)
                m_editor->SetSelBold(true);
        });
    }

    void Progress(int percent) override
    {
        if (m_showProgress)
            ShowBusyStatus(DocumentStatus + NumToStr(percent) + QLatin1Char('%'));
    }

private:
    int ColorOf(ColorKind kind) const
    {
        switch (kind) {
        case ColorKind::Tag: return TagsColorValue;
        case ColorKind::Value: return LinksColorValue;
        case ColorKind::Comment: return CommentsColorValue;
        case ColorKind::Keyword: return m_keywordColor;
        }
        return m_keywordColor;
    }

    OrvEditor *m_editor;
    int m_keywordColor;
    bool m_showProgress;
    IgnoreChangeHold m_ignore{false};
};

} // namespace

void InitScriptKeywords()
{
    const std::span<const QString> names = ScriptKeywordNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        ScriptKeywords[i + 1] = names[i].toLower() + QLatin1Char(' ');
}

void ColorizeDocument(OrvEditor *editor)
{
    if (!ColorizeEnabled) {
        Colorizing = false;
        return;
    }
    if (!editor)
        return;
    InitScriptKeywords();
    ChangeByUser = false;
    Colorizing = true;
    ShowBusyStatus(DocumentStatus);
    {
        // The text is read once; every position is found in this copy.
        const QString text = editor->Text();
        ControlHold hold(editor, true);
        qsizetype caret = -1;
        {
            ApplyingSink sink(editor, true);
            caret = ScanDocumentColors(text, Keywords(), sink);
        }
        if (caret >= 0)
            Ignoring([&] { editor->SetSelStart(caret); });
    }
    Colorizing = false;
    ShowReadyStatus(QString());
    ChangeByUser = true;
}

void ColorizeBlock(OrvEditor *editor, qsizetype startPos, qsizetype endPos)
{
    if (!ColorizeEnabled || !editor)
        return;
    ShowBusyStatus(BlockStatus);
    InitScriptKeywords();
    qsizetype caret = 0;
    Ignoring([&] { caret = editor->SelStart(); });
    {
        const QString text = editor->Text();
        ControlHold hold(editor, false);
        {
            ApplyingSink sink(editor, false);
            ScanBlockColors(text, startPos, endPos, Keywords(), sink);
        }
        Ignoring([&] { editor->SetSelStart(caret); });
    }
    Colorizing = false;
    ShowReadyStatus(QString());
    ChangeByUser = true;
}

void ColorizeKeywords(OrvEditor *editor, qsizetype start, qsizetype length)
{
    if (!editor)
        return;
    IgnoreChangeHold hold;
    const QString text = editor->Text();
    const int color = editor->TextColor();
    const std::span<const QString> keywords = Keywords();
    for (const ColorRange &range : ScanKeywords(text, start, length, keywords)) {
        Ignoring([&] {
            editor->SetSelStart(range.start);
            editor->SetSelLength(range.length);
            editor->SetSelColor(color);
            editor->SetSelBold(true);
        });
    }
}

void LoadColorSettings()
{
    const QString section = QStringLiteral("Colorize");
    ColorizeEnabled = StrToBool(MainIni.GetSubItemValue(section, QStringLiteral("UseColorize")));
    GlobalColorValue = HexToColor(MainIni.GetSubItemValue(section, QStringLiteral("GlobalColor")));
    TagsColorValue = HexToColor(MainIni.GetSubItemValue(section, QStringLiteral("TagsColor")));
    LinksColorValue = HexToColor(MainIni.GetSubItemValue(section, QStringLiteral("LinksColor")));
    CommentsColorValue = HexToColor(MainIni.GetSubItemValue(section, QStringLiteral("CommentsColor")));

    for (QWidget *form : FormRegistry::Forms()) {
        if (FormRegistry::Tag(form) != EditorTag)
            continue;
        auto *window = qobject_cast<TEditor *>(form);
        OrvEditor *editor = window ? window->EditedText : nullptr;
        if (!editor)
            continue;
        editor->SetUseColorise(ColorizeEnabled);
        editor->SetTextColor(GlobalColorValue);
        editor->SetTagColor(TagsColorValue);
        editor->SetParameterColor(LinksColorValue);
        editor->SetCommentColor(CommentsColorValue);
    }
}

void RecolorAllEditors()
{
    if (!ColorsChanged)
        return;
    ColorsChanged = false;
    if (!ColorizeEnabled)
        return;
    for (QWidget *form : FormRegistry::Forms()) {
        if (FormRegistry::Tag(form) != EditorTag)
            continue;
        auto *window = qobject_cast<TEditor *>(form);
        OrvEditor *editor = window ? window->EditedText : nullptr;
        if (editor && editor->UseColorise())
            ColorizeDocument(editor);
    }
}

} // namespace orv
