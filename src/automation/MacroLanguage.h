#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace orv {

// The macro language: a macro is literal text and statements in braces ("{insert type="docname"}").
// Its files are MAKRO/<name>.mac in the program folder, read as Windows-1250 bytes.

// Where the interpreter collects text.
enum class MacroTarget : std::uint8_t {
    Nowhere = 0,        // after a failed variable statement
    Before = 1,         // before the selection
    After = 2,          // after the selection
    Instead = 3,        // in place of the selection
    VariableText = 4,   // appended to the current variable's value
    VariableNumber = 5, // the current variable's value becomes the number the text begins with
};

struct MacroVariableSlot
{
    QString Name;          // lower case; empty: a free slot
    QString Value;
    std::uint8_t Type = 0; // 0 text, 1 numeric
};

struct MacroLoopSlot
{
    QString Name;                // lower case
    std::int32_t StartPos = 0;   // 0-based position of the first character after the {for}'s "}"
    std::int32_t ToValue = 0;
    std::int32_t Counter = 0;
};

// The interpreter's state. One instance lives as long as the program; every run starts by
// clearing it, so a run never sees another run's variables, conditions or loops.
struct MacroState
{
    static constexpr int VariableCount = 40;
    static constexpr int Depth = 10;

    QString MacroName;
    bool MacroError = false;
    // Slots numbered 1 to 40 in the language are indexes 0 to 39 here.
    std::array<MacroVariableSlot, VariableCount> MacroVariables;
    std::uint8_t CurMacroVariable = 0;     // slot number 1..40, 0 = none
    std::array<std::uint8_t, Depth> MacroConditions {}; // 1 true, 2 false; entry n-1 is condition n
    std::uint8_t MacroConditionTop = 0;    // open conditions, 0..10
    std::array<MacroLoopSlot, Depth> MacroLoops;
    std::uint8_t MacroLoopTop = 0;         // open loops, 0..10

    // Clears variables and loops (as {disposeall}), the error, the current variable and both
    // stacks. The name is kept.
    void Reset();
};

// The interpreter's state in force.
MacroState &Macro();

// The statement's name: the text after the "{" up to the first blank (a line break or tab after
// the name is part of it), not lower-cased.
QString GetMacroCommandName(const QString &statement);

// The value of parameter `name` in a statement text: the first occurrence of the name anywhere
// in the statement (without regard to case, also inside a longer word or a value), then the text
// between the next two double quotes; with one quote the rest of the statement, with none the
// whole statement. A value that is a "%%" reference is resolved (ResolveMacroVariable).
QString GetMacroParam(const QString &statement, const QString &name);

// True when the value, without blanks around it, begins with "%%".
bool IsMacroVariableRef(const QString &value);

// The value a reference "%%name" stands for: the variable of that name, else the counter of the
// loop of that name (TrimLineBreaks applied). No such name: the message "Zmienna [NAME] nie
// istnieje!", MacroError, and an empty text.
QString ResolveMacroVariable(const QString &reference);

// True when the text holds a character other than CR and LF.
bool HasNonBreakText(const QString &text);

// Removes one leading and one trailing line-break pair: the first two characters when they are
// all CR or LF, then the last two of the rest when they are.
QString TrimLineBreaks(const QString &text);

// The number a text begins with, written back as text (Collect into a numeric variable):
// "12abc" -> "12", "abc" -> "0", " 3.50" -> "3.5".
QString MacroNumberText(const QString &text);

// {disposeall}: clears all variables and loops.
void DisposeMacroVariables();

} // namespace orv
