/*
 * Keeps the interpreter's one state and the helpers statements use to read their parameters.
 * Macro() hands out a single static MacroState that lives for the whole program. GetMacroParam
 * finds a parameter's value and, when it is a "%%" reference, passes it to ResolveMacroVariable.
 * That function searches the state's variable slots, then its loop slots; a miss shows a message
 * and sets MacroError for the caller to see. AllLineBreaks decides which CR/LF pairs around a text
 * TrimLineBreaks treats as padding.
 */
#include "automation/MacroLanguage.h"

#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "platform/Prompts.h"

namespace orv {

namespace {

bool IsLineBreak(QChar ch)
{
    return ch == u'\r' || ch == u'\n';
}

// True for an empty view as well, so TrimLineBreaks on "" removes min(2, 0) = 0 characters and
// returns it unchanged.
bool AllLineBreaks(QStringView text)
{
    for (const QChar ch : text) {
        if (!IsLineBreak(ch))
            return false;
    }
    return true;
}

} // namespace

void MacroState::Reset()
{
    for (MacroVariableSlot &slot : MacroVariables)
        slot = MacroVariableSlot {};
    for (MacroLoopSlot &slot : MacroLoops)
        slot = MacroLoopSlot {};
    MacroError = false;
    CurMacroVariable = 0;
    MacroConditions = {};
    MacroConditionTop = 0;
    MacroLoopTop = 0;
}

MacroState &Macro()
{
    static MacroState state;
    return state;
}

// "{insert type=..." gives "insert"; a statement without a blank gives all of it after the brace,
// e.g. "{disposeall" gives "disposeall".
QString GetMacroCommandName(const QString &statement)
{
    const QString afterBrace = statement.startsWith(u'{') ? statement.mid(1) : statement;
    const qsizetype blank = afterBrace.indexOf(u' ');
    return blank < 0 ? afterBrace : afterBrace.left(blank);
}

QString GetMacroParam(const QString &statement, const QString &name)
{
    if (name.isEmpty())
        return QString();
    // Traced: for `{insert type="docname"` and name "type", at = 8 and from = 12, the quotes are
    // at 13 and 21, and the value is mid(14, 7) = "docname".
    const qsizetype at = statement.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const qsizetype from = at + name.size();
    const qsizetype open = statement.indexOf(u'"', from);
    QString value;
    // With no quote after the name, the value is the whole statement, its command name included.
    if (open < 0) {
        value = statement;
    } else {
        const qsizetype close = statement.indexOf(u'"', open + 1);
        value = close < 0 ? statement.mid(open + 1) : statement.mid(open + 1, close - open - 1);
    }
    // A value taken whole may still carry the quotes around it.
    if (value.startsWith(u'"'))
        value.remove(0, 1);
    if (value.endsWith(u'"'))
        value.chop(1);
    if (IsMacroVariableRef(value))
        value = ResolveMacroVariable(value);
    return value;
}

bool IsMacroVariableRef(const QString &value)
{
    // Only blanks: a value that begins with a line break is text, whatever follows it.
    return TrimBlanks(value).startsWith(QLatin1String("%%"));
}

QString ResolveMacroVariable(const QString &reference)
{
    MacroState &state = Macro();
    // " %%Name " becomes "name"; slot names are held in lower case, so the comparison ignores
    // case.
    const QString name = TrimBlanks(reference).mid(2).toLower();
    // Variables are searched before loops, so a variable hides a loop counter of the same name;
    // the first matching slot wins and free slots with empty names are skipped.
    for (const MacroVariableSlot &slot : state.MacroVariables) {
        if (!slot.Name.isEmpty() && slot.Name == name)
            return TrimLineBreaks(slot.Value);
    }
    for (const MacroLoopSlot &slot : state.MacroLoops) {
        if (!slot.Name.isEmpty() && slot.Name == name)
            return TrimLineBreaks(NumToStr(slot.Counter));
    }
    Prompts().MessageBox(QStringLiteral("Zmienna [") + name.toUpper() + QStringLiteral("] nie istnieje!"),
                         MsgBox::OkOnly, QStringLiteral("Błąd makro !"));
    state.MacroError = true;
    return QString();
}

bool HasNonBreakText(const QString &text)
{
    return !AllLineBreaks(text);
}

QString TrimLineBreaks(const QString &text)
{
    QString result = text;
    // Only the first two and last two characters are tested: "\r\nab\r\n" gives "ab", but "\nab"
    // keeps its front because "\na" is not all breaks.
    if (AllLineBreaks(QStringView(result).left(2)))
        result.remove(0, std::min<qsizetype>(2, result.size()));
    if (AllLineBreaks(QStringView(result).right(2)))
        result.chop(std::min<qsizetype>(2, result.size()));
    return result;
}

QString MacroNumberText(const QString &text)
{
    return NumToStr(Val(text));
}

// Unlike Reset, this leaves the error flag, the current variable and the condition and loop tops
// as they are.
void DisposeMacroVariables()
{
    MacroState &state = Macro();
    for (MacroVariableSlot &slot : state.MacroVariables)
        slot = MacroVariableSlot {};
    for (MacroLoopSlot &slot : state.MacroLoops)
        slot = MacroLoopSlot {};
}

} // namespace orv
