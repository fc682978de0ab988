#pragma once

#include "automation/MacroLanguage.h"

#include <QString>

namespace orv {

// The macro statements that steer the interpreter: variables, conditions and loops. They work
// on the interpreter's state (Macro()); a failure that stops the run sets MacroError after its
// message.

// {variable} and {var} (name, type): opens the variable, taking its slot or a free one, and
// makes it the current one. The target for the text that follows: VariableNumber for the type
// "numeric" or "num", else VariableText; Nowhere after a failure.
MacroTarget DoMacroVariable(const QString &statement);

// {dispose name="x"}: clears the variable of that name. No such variable: the message "Zmienna
// [X] nie istnieje!", and the run goes on.
void DisposeMacroVariable(const QString &statement);

// {if} (text1, text2, method): pushes whether the comparison holds. False when nothing was
// pushed (all conditions in use: the run stops).
bool DoMacroIf(const QString &statement);

// How {if} compares two texts: character by character by their Windows-1250 codes (a character
// the code page cannot hold after all of them, by its Unicode value), letter case significant, a
// text that begins the other being the smaller. Negative, zero or positive.
int CompareMacroTexts(const QString &a, const QString &b);

// {for} (name, from, to): pushes a loop from `from` to `to` (both rounded to whole numbers,
// halves to the even one) whose body starts at `startPos`, the 0-based position after the
// statement's "}". False when nothing was pushed: after a failure that stops the run, or when
// an end does not fit 32 bits, which abandons the statement.
bool DoMacroFor(const QString &statement, qsizetype startPos);

} // namespace orv
