#pragma once

#include <QString>

namespace orv {

// Formatting by pattern for macros: numbers, any text, and the choice between them and dates.
// Every pattern may hold literal text between double quotes or after "\" (see ReadPatternLiteral).

// Writes a number by a pattern, as a Polish system writes it. Elements: "0" a digit, written
// also when it is a leading or trailing zero; "#" a digit, left out when it is such a zero; "."
// the decimal point, written as the decimal comma ","; "," between digit placeholders of the
// whole part groups the whole part by thousands with a blank (" ", U+0020); each "," after the
// last digit placeholder of the whole part (before the point, or at the end) divides the value
// by 1000 ("#,##0," writes 1234567 as "1 235", "0,," as "1"); "%" multiplies the value by 100
// and is written where it stands; "E+", "E-", "e+", "e-" followed by digit placeholders write the number with an exponent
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

// Formats a text for printing by a pattern. An empty pattern gives the text. A pattern that is
// one of the named formats (matched without regard to case) writes a number or a date by that
// format, and any other text unchanged: "General Number" all digits, no grouping ("1234,5");
// "Currency" "# ##0,00 zł"; "Fixed" "0,00"; "Standard" "# ##0,00"; "Percent" "0,00%" of the value
// times 100; "Scientific" "0,00E+00"; "Yes/No", "True/False", "On/Off" "Nie", "Fałsz",
// "Wyłączone" for 0 and "Tak", "Prawda", "Włączone" for any other number; "General Date" the
// element c, "Long Date" dddddd ("5 marca 2024"), "Medium Date" "dd-mmm-yy" ("05-mar-24"),
// "Short Date" ddddd ("05.03.2024"), "Long Time" ttttt ("21:07:04"), "Medium Time" "hh:nn AMPM"
// ("09:07 PM"), "Short Time" "hh:nn" ("21:07"). A pattern with a character placeholder ("@ & < > !") formats any text with FormatText. Otherwise a text that is
// wholly one finite number ("." as the decimal point, blanks around it allowed) goes through
// FormatNumber; a date "yyyy-mm-dd" or "dd.mm.yyyy", optionally followed by a blank and a time
// "hh:mm" or "hh:mm:ss", or such a time alone, goes through FormatDateTime with the elements of
// {print} (DateElements::Print; "/" writes "."); any other text comes back unchanged.
QString FormatForPrint(const QString &text, const QString &pattern);

} // namespace orv
