#include "automation/MacroInterpreter.h"

#include "automation/MacroFlowStatements.h"
#include "automation/MacroLanguage.h"
#include "automation/MacroStartApplication.h"
#include "automation/MacroStatements.h"
#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Cp1250.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <limits>

namespace orv {

namespace {

enum class MacroStatement {
    BeforeSel,
    EndBeforeSel,
    AfterSel,
    EndAfterSel,
    InsteadSel,
    EndInsteadSel,
    AllBeforeSel,
    AllAfterSel,
    AllInsteadSel,
    Variable,
    EndVariable,
    Print,
    Insert,
    InputBox,
    OpenDialog,
    SaveDialog,
    MsgBox,
    StartApplication,
    DisposeAll,
    Dispose,
    If,
    Else,
    EndIf,
    For,
    Next,
};

// The statements by their lower-cased names; the closing forms are written with a "/".
const QHash<QString, MacroStatement> &MacroStatementNames()
{
    static const QHash<QString, MacroStatement> names = {
        {QStringLiteral("beforeselection"), MacroStatement::BeforeSel},
        {QStringLiteral("beforesel"), MacroStatement::BeforeSel},
        {QStringLiteral("/beforeselection"), MacroStatement::EndBeforeSel},
        {QStringLiteral("/beforesel"), MacroStatement::EndBeforeSel},
        {QStringLiteral("afterselection"), MacroStatement::AfterSel},
        {QStringLiteral("aftersel"), MacroStatement::AfterSel},
        {QStringLiteral("/afterselection"), MacroStatement::EndAfterSel},
        {QStringLiteral("/aftersel"), MacroStatement::EndAfterSel},
        {QStringLiteral("instedselection"), MacroStatement::InsteadSel},
        {QStringLiteral("instedsel"), MacroStatement::InsteadSel},
        {QStringLiteral("/instedselection"), MacroStatement::EndInsteadSel},
        {QStringLiteral("/instedsel"), MacroStatement::EndInsteadSel},
        {QStringLiteral("allbeforeselection"), MacroStatement::AllBeforeSel},
        {QStringLiteral("allbeforesel"), MacroStatement::AllBeforeSel},
        {QStringLiteral("allafterselection"), MacroStatement::AllAfterSel},
        {QStringLiteral("allaftersel"), MacroStatement::AllAfterSel},
        {QStringLiteral("allinstedselection"), MacroStatement::AllInsteadSel},
        {QStringLiteral("allinstedsel"), MacroStatement::AllInsteadSel},
        {QStringLiteral("variable"), MacroStatement::Variable},
        {QStringLiteral("var"), MacroStatement::Variable},
        {QStringLiteral("/variable"), MacroStatement::EndVariable},
        {QStringLiteral("/var"), MacroStatement::EndVariable},
        {QStringLiteral("print"), MacroStatement::Print},
        {QStringLiteral("insert"), MacroStatement::Insert},
        {QStringLiteral("inputbox"), MacroStatement::InputBox},
        {QStringLiteral("opendialog"), MacroStatement::OpenDialog},
        {QStringLiteral("savedialog"), MacroStatement::SaveDialog},
        {QStringLiteral("msgbox"), MacroStatement::MsgBox},
        {QStringLiteral("startapplication"), MacroStatement::StartApplication},
        {QStringLiteral("startapp"), MacroStatement::StartApplication},
        {QStringLiteral("disposeall"), MacroStatement::DisposeAll},
        {QStringLiteral("dispose"), MacroStatement::Dispose},
        {QStringLiteral("if"), MacroStatement::If},
        {QStringLiteral("else"), MacroStatement::Else},
        {QStringLiteral("endif"), MacroStatement::EndIf},
        {QStringLiteral("for"), MacroStatement::For},
        {QStringLiteral("next"), MacroStatement::Next},
    };
    return names;
}

// One run over a macro text. Positions are 0-based; LastEnd is the position of the last closing
// brace processed, or where a skip or a loop pass put it, and the scan goes on right after it.
class MacroRun
{
public:
    explicit MacroRun(const QString &text) : m_text(text) {}

    MacroTexts Run();

private:
    static constexpr qsizetype NoPosition = -1;

    void Collect(const QString &piece);
    void CollectLiteral(const QString &piece);
    // Runs the statement whose "}" stands at `close`; returns the text it produces.
    QString Dispatch(const QString &statement, qsizetype close);
    // The scan goes on at the "{" at `position`; with no such position (a marker not found) it
    // goes on at the end of the text, so the rest is skipped.
    void ResumeAt(qsizetype position);
    void SkipFalseBranch(qsizetype close);
    void SkipElseBranch(qsizetype close);
    void SkipEmptyLoop(qsizetype close);
    void NextPass();
    MacroVariableSlot *CurrentVariable() const;
    // A run that collected more text than the editor can take stops as a failed statement does.
    void CheckCollectedSize();
    // A run that has gone on long asks whether to go on; true when the user stops it.
    bool UserStopsLongRun();
    qsizetype CollectedSize() const;

    const QString m_text;
    MacroTexts m_texts;
    MacroTarget m_target = MacroTarget::Before;
    MacroTarget m_defaultTarget = MacroTarget::Before;
    qsizetype m_lastEnd = NoPosition;
    QElapsedTimer m_running;
    qint64 m_askAfter = 0;
    int m_statements = 0;
};

MacroTexts MacroRun::Run()
{
    m_running.start();
    m_askAfter = MacroLimits().patienceMs;
    qsizetype scan = 0;
    qsizetype open = m_text.indexOf(u'{');
    while (open >= 0) {
        const qsizetype close = m_text.indexOf(u'}', open);
        if (close < 0) {
            // A "{" that nothing closes is no statement: the rest is text, and the run ends.
            CollectLiteral(m_text.mid(scan));
            return m_texts;
        }
        CollectLiteral(m_text.mid(scan, open - scan));
        m_lastEnd = close;
        Collect(TrimLineBreaks(Dispatch(m_text.mid(open, close - open), close)));
        if (!Macro().MacroError) {
            CheckCollectedSize();
            if (!Macro().MacroError && UserStopsLongRun()) {
                m_texts.Stopped = true;
                return m_texts;
            }
        }
        if (Macro().MacroError) {
            Prompts().MessageBox(
                QStringLiteral("Podczas wykonywania makrodefinicji wystąpił błąd krytyczny. Makro przerwane"),
                MsgBox::OkOnly, QStringLiteral("Błąd krytyczny makro!"));
            m_texts.Stopped = true;
            return m_texts;
        }
        scan = m_lastEnd + 1;
        open = m_text.indexOf(u'{', scan);
    }
    if (m_lastEnd != NoPosition)
        CollectLiteral(m_text.mid(m_lastEnd + 1));
    return m_texts;
}

qsizetype MacroRun::CollectedSize() const
{
    qsizetype size = m_texts.Before.size() + m_texts.After.size() + m_texts.Instead.size();
    for (const MacroVariableSlot &slot : Macro().MacroVariables)
        size += slot.Value.size();
    return size;
}

void MacroRun::CheckCollectedSize()
{
    // A loop that collects without end would take all the memory there is, and the documents
    // open with it.
    const qsizetype limit = MacroLimits().maxCollected;
    if (CollectedSize() <= limit)
        return;
    Prompts().MessageBox(QStringLiteral("Makro zebrało zbyt dużo tekstu (ponad ") + NumToStr(limit)
                             + QStringLiteral(" znaków)."),
                         MsgBox::OkOnly, QStringLiteral("Błąd makro!"));
    Macro().MacroError = true;
}

bool MacroRun::UserStopsLongRun()
{
    // The clock is read now and then only: a statement takes microseconds.
    if (++m_statements % 1024 != 0 || m_running.elapsed() < m_askAfter)
        return false;
    const int answer = Prompts().MessageBox(QStringLiteral("Makro działa już ponad ")
                                                + NumToStr(m_running.elapsed() / 1000)
                                                + QStringLiteral(" s. Przerwać je?"),
                                            MsgBox::YesNo | MsgBox::Question, QStringLiteral("Orvanta"));
    if (answer == MsgBox::Yes)
        return true;
    m_askAfter = m_running.elapsed() + MacroLimits().patienceMs;
    return false;
}

MacroVariableSlot *MacroRun::CurrentVariable() const
{
    MacroState &state = Macro();
    const int slot = state.CurMacroVariable;
    if (slot < 1 || slot > MacroState::VariableCount)
        return nullptr;
    MacroVariableSlot &variable = state.MacroVariables[slot - 1];
    // A variable disposed of while it collects takes nothing more: its free slot would hand the
    // text to the next variable opened there.
    return variable.Name.isEmpty() ? nullptr : &variable;
}

void MacroRun::Collect(const QString &piece)
{
    switch (m_target) {
    case MacroTarget::Before:
        m_texts.Before += piece;
        break;
    case MacroTarget::After:
        m_texts.After += piece;
        break;
    case MacroTarget::Instead:
        m_texts.Instead += piece;
        break;
    case MacroTarget::VariableText:
        if (MacroVariableSlot *variable = CurrentVariable())
            variable->Value += piece;
        break;
    case MacroTarget::VariableNumber:
        if (MacroVariableSlot *variable = CurrentVariable())
            variable->Value = MacroNumberText(piece);
        break;
    case MacroTarget::Nowhere:
        break;
    }
}

// Literal text counts only when it holds more than line breaks, and loses one line break at
// each end: the line breaks between statements on lines of their own are no text.
void MacroRun::CollectLiteral(const QString &piece)
{
    if (HasNonBreakText(piece))
        Collect(TrimLineBreaks(piece));
}

void MacroRun::ResumeAt(qsizetype position)
{
    m_lastEnd = position < 0 ? m_text.size() - 1 : position - 1;
}

void MacroRun::SkipFalseBranch(qsizetype close)
{
    const qsizetype elsePos = m_text.indexOf(QLatin1String("{else}"), close, Qt::CaseInsensitive);
    const qsizetype endifPos = m_text.indexOf(QLatin1String("{endif}"), close, Qt::CaseInsensitive);
    if (elsePos < 0 || endifPos < 0)
        ResumeAt(std::max(elsePos, endifPos));
    else
        ResumeAt(std::min(elsePos, endifPos));
}

void MacroRun::SkipElseBranch(qsizetype close)
{
    const MacroState &state = Macro();
    if (state.MacroConditionTop > 0 && state.MacroConditions[state.MacroConditionTop - 1] == 1)
        ResumeAt(m_text.indexOf(QLatin1String("{endif}"), close, Qt::CaseInsensitive));
}

void MacroRun::SkipEmptyLoop(qsizetype close)
{
    const MacroState &state = Macro();
    const MacroLoopSlot &loop = state.MacroLoops[state.MacroLoopTop - 1];
    if (loop.Counter > loop.ToValue)
        ResumeAt(m_text.indexOf(QStringLiteral("{next name=\"") + loop.Name + u'"', close, Qt::CaseInsensitive));
}

void MacroRun::NextPass()
{
    MacroState &state = Macro();
    if (state.MacroLoopTop == 0)
        return;
    MacroLoopSlot &loop = state.MacroLoops[state.MacroLoopTop - 1];
    const qint64 next = qint64(loop.Counter) + 1;
    if (next <= loop.ToValue) {
        loop.Counter = static_cast<std::int32_t>(next);
        m_lastEnd = loop.StartPos - 1;
        return;
    }
    if (next <= std::numeric_limits<std::int32_t>::max())
        loop.Counter = static_cast<std::int32_t>(next);
    --state.MacroLoopTop;
}

QString MacroRun::Dispatch(const QString &statement, qsizetype close)
{
    MacroState &state = Macro();
    const auto found = MacroStatementNames().constFind(GetMacroCommandName(statement).toLower());
    if (found == MacroStatementNames().constEnd()) {
        Prompts().MessageBox(QStringLiteral("Nieznane polecenie {") + GetMacroCommandName(statement).toUpper() + u'}',
                             MsgBox::OkOnly, QStringLiteral("Orvanta"));
        state.MacroError = true;
        return QString();
    }
    switch (*found) {
    case MacroStatement::BeforeSel:
        m_target = MacroTarget::Before;
        break;
    case MacroStatement::AfterSel:
        m_target = MacroTarget::After;
        break;
    case MacroStatement::InsteadSel:
        m_target = MacroTarget::Instead;
        break;
    case MacroStatement::EndBeforeSel:
    case MacroStatement::EndAfterSel:
    case MacroStatement::EndInsteadSel:
    case MacroStatement::EndVariable:
        m_target = m_defaultTarget;
        break;
    case MacroStatement::AllBeforeSel:
        m_target = m_defaultTarget = MacroTarget::Before;
        break;
    case MacroStatement::AllAfterSel:
        m_target = m_defaultTarget = MacroTarget::After;
        break;
    case MacroStatement::AllInsteadSel:
        m_target = m_defaultTarget = MacroTarget::Instead;
        break;
    case MacroStatement::Variable:
        m_target = DoMacroVariable(statement);
        break;
    case MacroStatement::Print:
        return DoMacroPrint(statement);
    case MacroStatement::Insert:
        return DoMacroInsert(statement);
    case MacroStatement::InputBox:
        return DoMacroInputBox(statement);
    case MacroStatement::OpenDialog:
        return DoMacroFileDialog(statement, MacroFileDialogMode::Open);
    case MacroStatement::SaveDialog:
        return DoMacroFileDialog(statement, MacroFileDialogMode::Save);
    case MacroStatement::MsgBox:
        return DoMacroMsgBox(statement);
    case MacroStatement::StartApplication:
        DoMacroStartApplication(statement);
        break;
    case MacroStatement::DisposeAll:
        DisposeMacroVariables();
        break;
    case MacroStatement::Dispose:
        DisposeMacroVariable(statement);
        break;
    case MacroStatement::If:
        if (DoMacroIf(statement) && state.MacroConditions[state.MacroConditionTop - 1] == 2)
            SkipFalseBranch(close);
        break;
    case MacroStatement::Else:
        SkipElseBranch(close);
        break;
    case MacroStatement::EndIf:
        if (state.MacroConditionTop > 0)
            --state.MacroConditionTop;
        break;
    case MacroStatement::For:
        if (DoMacroFor(statement, close + 1))
            SkipEmptyLoop(close);
        break;
    case MacroStatement::Next:
        NextPass();
        break;
    }
    return QString();
}

// Puts text in at the caret with its undo record, coloured, as InsertTag puts its texts in.
void InsertAtCaret(const QString &inserted)
{
    OrvEditor *text = CurText.data();
    TEditor *window = CurEditor.data();
    if (!text)
        return;
    const qsizetype at = text->SelStart();
    if (window)
        SkipOnError([&] { window->UNDO().AddChange(at, text->SelLength(), inserted, text->SelText(), UndoKind::Replace); });
    text->SetSelText(inserted);
    SkipOnError([&] { ColorizeBlock(text, at - 1, at + inserted.size()); });
}

} // namespace

QString MacroFilePath(const QString &name)
{
    const QString path = ProgramDir + QStringLiteral("MAKRO/") + name + QStringLiteral(".mac");
    if (FileExists(path))
        return path;
    // A macro named in other letter case (a shortcut keeps its names in lower case).
    const QString onDisk = GetPathAsOnDisk(path);
    return GetFileName(onDisk).isEmpty() ? QString() : onDisk;
}

QString ReadMacroFile(const QString &name)
{
    const QString path = MacroFilePath(name);
    if (path.isEmpty())
        return QString();
    return DecodeCp1250(ReadFileBytes(path).value_or(QByteArray()));
}

MacroRunLimits &MacroLimits()
{
    static MacroRunLimits limits;
    return limits;
}

MacroTexts InterpretMacro(const QString &text)
{
    return MacroRun(text).Run();
}

void ApplyMacroTexts(const MacroTexts &texts)
{
    if (!IsEditorOpen() || !CurText)
        return;
    // A macro that only asks, shows or starts something leaves the document as it was: not
    // marked changed, its selection kept. The user goes on writing in it all the same.
    if (texts.Before.isEmpty() && texts.After.isEmpty() && texts.Instead.isEmpty()) {
        ReturnToEditor();
        return;
    }
    AsOneUndoStep([&] {
        InsertTag(texts.Before, texts.After);
        if (!texts.Instead.isEmpty())
            InsertAtCaret(texts.Instead);
    });
}

void RunMacro(const QString &name)
{
    MacroState &state = Macro();
    state.Reset();
    state.MacroName = name;
    ShowBusyStatus(QStringLiteral("Uruchamiam makro...") + name);
    const MacroTexts texts = InterpretMacro(ReadMacroFile(name));
    if (!texts.Stopped)
        ApplyMacroTexts(texts);
    ShowReadyStatus();
}

} // namespace orv
