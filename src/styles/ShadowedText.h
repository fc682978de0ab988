#pragma once

#include <QString>

namespace orv {

// A line of text shown twice, the second time as a shadow slightly shifted and pulled up under
// it: two CSS classes for the document's style sheet and two DIV elements that use them.

struct ShadowedTextInput
{
    QString text;                                 // put into both DIVs as it is, unescaped
    QString fontSize = QStringLiteral("12");     // pixels, as typed
    QString mainColor = QStringLiteral("000000"); // six hexadecimal digits, without "#"
    QString shadowColor = QStringLiteral("800000");
    bool bold = false;
    bool italic = false;
};

struct ShadowedTextParts
{
    QString textRule;     // ".StyleEffect<n>T { ... }"
    QString shadowRule;   // ".StyleEffect<n>H { ... }"
    QString divs;         // the two DIV elements, the text's first, on two lines
};

// The first class number whose base name ".StyleEffect<n>" the document text does not hold
// anywhere, compared without regard to case. The base name is looked for as plain text, so
// ".StyleEffect10T" takes number 1 too; CLASS attributes, which lack the leading ".", take none.
int ShadowEffectNumber(const QString &documentText);

// The rules and the DIVs of the effect with class number `number`. The shadow is pulled up by
// the size over 0.75, rounded down (the number the size text begins with; 0 when none).
ShadowedTextParts MakeShadowedText(const ShadowedTextInput &input, int number);

} // namespace orv
