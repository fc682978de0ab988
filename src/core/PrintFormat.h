#pragma once

#include <QString>

namespace orv {

// Formatting by pattern for macros: numbers, any text, and the choice between them and dates.
// Every pattern may hold literal text between double quotes or after "\" (see ReadPatternLiteral).

// Writes a number by a pattern. Elements: "0" a digit, written also when it is a leading or
// trailing zero; "#" a digit, left out when it is such a zero; "." the decimal point, written as
// "." whatever the machine's settings; "," after a digit placeholder of the whole part groups the
// whole part by thousands with ","; "%" multiplies the value by 100 and is written where it
// stands; "E+", "E-", "e+", "e-" followed by digit placeholders write the number with an exponent
// in the letter case written, "+" showing the exponent's sign always and "-" only when negative.
// The whole part always gets all its digits. Rounding goes to the nearest value with as many
// places as the pattern shows, an exact half away from zero, taking the value as its shortest
// decimal text (1.005 at two places gives 1.01). A negative value gets "-" in front of the
// result, unless it rounds to zero. Up to three sections separated by ";" give the patterns for
// positive values, negative values (written without a sign of their own) and zero; an empty or
// missing section falls back to the first one. Other characters are copied.
QString FormatNumber(double value, const QString &pattern);

// Writes a text by a pattern of character placeholders: "@" a character, or a blank when the text
// has run out; "&" a character, or nothing; "<" lower-cases and ">" upper-cases the text; "!"
// fills the placeholders from the left, instead of from the right. Characters left over after the
// placeholders are filled stand before the first placeholder (after the last one with "!"). A
// pattern without placeholders writes its literal text and then the text. Other characters are
// copied.
QString FormatText(const QString &text, const QString &pattern);

// Formats a text for printing by a pattern. An empty pattern gives the text. A pattern with a
// character placeholder ("@ & < > !") formats any text with FormatText. Otherwise a text that is
// wholly one finite number ("." as the decimal point, blanks around it allowed) goes through
// FormatNumber; a date "yyyy-mm-dd" or "dd.mm.yyyy", optionally followed by a blank and a time
// "hh:mm" or "hh:mm:ss", or such a time alone, goes through FormatDateTime ("/" writes "."); any
// other text comes back unchanged.
QString FormatForPrint(const QString &text, const QString &pattern);

} // namespace orv
