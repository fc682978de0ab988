/*
 * Carries out the macro statements that open and clear variables, push {if} conditions and push
 * {for} loops, all on the interpreter state that Macro() returns. Variables live in a fixed table
 * of VariableCount slots, found by their lower-cased name. Conditions and loops are stacks of
 * Depth entries; the interpreter pops them on {endif} and when a loop ends. A failure that must
 * stop the run shows its message and then sets MacroError; other faults only show their message.
 */
#include "automation/MacroFlowStatements.h"

#include "core/Numbers.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"

#include <limits>
#include <optional>

namespace orv {

namespace {

void ShowMacroFault(const QString &message, const QString &title)
{
    // A message with an OK button only; it does not stop the run by itself.
    Prompts().MessageBox(message, MsgBox::OkOnly, title);
}

// A fault that stops the run.
void StopMacro(const QString &message, const QString &title)
{
    ShowMacroFault(message, title);
    // MacroError is set after the message: the interpreter checks it once the statement returns,
    // then shows its own message and stops.
    Macro().MacroError = true;
}

// The character's place in the order of {if}: its Windows-1250 code, and after all of them the
// characters the code page cannot hold, by their Unicode values.
int MacroCharOrder(QChar ch)
{
    const int code = Cp1250Code(ch);
    // Code-page characters take 0 to 255; any other character follows them all. For example,
    // Unicode value 945 gives 256 + 945 = 1201.
    return code >= 0 ? code : 256 + ch.unicode();
}

bool ConditionHolds(const QString &text1, const QString &text2, const QString &method)
{
    const int order = CompareMacroTexts(text1, text2);
    if (method == u"equ" || method == u"equal" || method == u"=")
        return order == 0;
    if (method == u"bigger" || method == u">")
        return order > 0;
    if (method == u"lower" || method == u"<")
        return order < 0;
    if (method == u"<=" || method == u"=<")
        return order <= 0;
    if (method == u">=" || method == u"=>")
        return order >= 0;
    // An unknown method is not a failure: the condition is pushed as not holding.
    return false;
}

// A loop end: the number the text begins with, rounded halves to even; nothing when it does not
// fit 32 bits.
std::optional<std::int32_t> LoopBound(const QString &text)
{
    // With halves rounded to even, 2.5 gives 2 and 3.5 gives 4.
    const qint64 value = RoundHalfEven(Val(text));
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

MacroTarget DoMacroVariable(const QString &statement)
{
    MacroState &state = Macro();
    const QString name = GetMacroParam(statement, QStringLiteral("name")).toLower();
    const QString type = GetMacroParam(statement, QStringLiteral("type")).toLower();
    if (name.isEmpty()) {
        StopMacro(QStringLiteral("Instrukcja {Variable} wymaga podania nazwy zmiennej!"),
                  QStringLiteral("Błąd makro!! {Variable}"));
        return MacroTarget::Nowhere;
    }
    int slot = -1;
    // The first pass looks for a slot already holding this name. Reopening a variable takes its
    // old slot and keeps its Value, so text collected into it is appended.
    for (int i = 0; i < MacroState::VariableCount && slot < 0; ++i) {
        if (state.MacroVariables[i].Name == name)
            slot = i;
    }
    // Only when the name is not found: the first slot with an empty name.
    for (int i = 0; i < MacroState::VariableCount && slot < 0; ++i) {
        if (state.MacroVariables[i].Name.isEmpty())
            slot = i;
    }
    if (slot < 0) {
        StopMacro(QStringLiteral("Brak pamięci dla zmiennych! [") + name.toUpper() + u']', QStringLiteral("Błąd makro!"));
        return MacroTarget::Nowhere;
    }
    // CurMacroVariable is 1-based, 0 meaning none; the interpreter subtracts 1 to reach the slot.
    state.CurMacroVariable = static_cast<std::uint8_t>(slot + 1);
    MacroVariableSlot &variable = state.MacroVariables[slot];
    variable.Name = name;
    const bool numeric = type == u"numeric" || type == u"num";
    variable.Type = numeric ? 1 : 0;
    return numeric ? MacroTarget::VariableNumber : MacroTarget::VariableText;
}

void DisposeMacroVariable(const QString &statement)
{
    const QString name = GetMacroParam(statement, QStringLiteral("name")).toLower();
    if (!name.isEmpty()) {
        for (MacroVariableSlot &slot : Macro().MacroVariables) {
            if (slot.Name == name) {
                // Clearing the name frees the slot for the next {variable}. The interpreter also
                // stops collecting into a cleared slot.
                slot = MacroVariableSlot {};
                return;
            }
        }
    }
    // Also reached when no name is given.
    ShowMacroFault(QStringLiteral("Zmienna [") + name.toUpper() + QStringLiteral("] nie istnieje!"),
                   QStringLiteral("Błąd makro !"));
}

int CompareMacroTexts(const QString &a, const QString &b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        // The result is the difference of the orders, not just its sign: "a" against "b" gives -1.
        const int difference = MacroCharOrder(a[i]) - MacroCharOrder(b[i]);
        if (difference != 0)
            return difference;
    }
    // "ab" against "abc" gives -1.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool DoMacroIf(const QString &statement)
{
    MacroState &state = Macro();
    const QString text1 = GetMacroParam(statement, QStringLiteral("text1"));
    const QString text2 = GetMacroParam(statement, QStringLiteral("text2"));
    QString method = GetMacroParam(statement, QStringLiteral("method")).toLower();
    if (method.isEmpty())
        method = QStringLiteral("equ");
    if (state.MacroConditionTop >= MacroState::Depth) {
        StopMacro(QStringLiteral("Brak pamięci dla warunków! []"), QStringLiteral("Błąd makro!"));
        return false;
    }
    // 1 means the condition holds, 2 that it does not; on 2 the interpreter skips to {else} or
    // {endif}.
    state.MacroConditions[state.MacroConditionTop] = ConditionHolds(text1, text2, method) ? 1 : 2;
    ++state.MacroConditionTop;
    return true;
}

bool DoMacroFor(const QString &statement, qsizetype startPos)
{
    MacroState &state = Macro();
    const QString name = GetMacroParam(statement, QStringLiteral("name")).toLower();
    const QString from = GetMacroParam(statement, QStringLiteral("from"));
    const QString to = GetMacroParam(statement, QStringLiteral("to"));
    const QString forTitle = QStringLiteral("Błąd makro! {FOR}");
    if (name.isEmpty()) {
        StopMacro(QStringLiteral("Pętla nie ma zdefiniowanej nazwy!"), forTitle);
        return false;
    }
    if (from.isEmpty() || to.isEmpty()) {
        StopMacro(QStringLiteral("Błędnie zdefinowany zakres pętli!"), forTitle);
        return false;
    }
    if (state.MacroLoopTop >= MacroState::Depth) {
        StopMacro(QStringLiteral("Brak pamięci dla pętli!"), QStringLiteral("Błąd makro!"));
        return false;
    }
    // Only loops still on the stack are checked, so a finished loop's name can be used again.
    for (int i = 0; i < state.MacroLoopTop; ++i) {
        if (state.MacroLoops[i].Name == name) {
            StopMacro(QStringLiteral("Zdublowana nazwa pętli!"), QStringLiteral("Błąd makro!"));
            return false;
        }
    }
    const std::optional<std::int32_t> counter = LoopBound(from);
    const std::optional<std::int32_t> toValue = LoopBound(to);
    // No message and no MacroError here, so the run goes on past the statement. startPos must fit
    // StartPos's 32 bits.
    if (!counter || !toValue || startPos > std::numeric_limits<std::int32_t>::max())
        return false;
    // The slot is taken only after every check, so a failure leaves the stack as it was.
    MacroLoopSlot &loop = state.MacroLoops[state.MacroLoopTop];
    ++state.MacroLoopTop;
    loop.Name = name;
    loop.Counter = *counter;
    loop.ToValue = *toValue;
    loop.StartPos = static_cast<std::int32_t>(startPos);
    return true;
}

} // namespace orv
