/*
 * Builds a shadowed-text effect: ShadowEffectNumber finds a class number the document does not use
 * yet, and MakeShadowedText builds from it a text class ending in "T" and a shadow class ending in
 * "H" that share the size and font lines, plus two DIV elements that use them.
 */
#include "styles/ShadowedText.h"

#include "core/Numbers.h"
#include "core/SharedState.h"

#include <cmath>

namespace orv {

namespace {

const QString EffectBase = QStringLiteral(".StyleEffect");
const QString Indent = QStringLiteral("    ");

// The declarations the two classes share after their own ones.
QString FontLines(const ShadowedTextInput &input)
{
    QString lines;
    if (input.bold)
        lines += NL + Indent + QStringLiteral("font-weight: bold;");
    if (input.italic)
        lines += NL + Indent + QStringLiteral("font-style: italic;");
    return lines;
}

// For example, "12" gives 12 / 0.75 = 16, and "13" gives 17.33, rounded down to 17; a size that is
// not finite gives 0.
QString ShadowLift(const QString &fontSize)
{
    const double size = Val(fontSize);
    const double lift = std::isfinite(size) ? std::floor(size / 0.75) : 0.0;
    return NumToStr(lift);
}

QString Div(const QString &className, const QString &text)
{
    return QStringLiteral("<DIV CLASS=") + Quote + className + Quote + u'>' + text + QStringLiteral("</DIV>");
}

} // namespace

int ShadowEffectNumber(const QString &documentText)
{
    int number = 0;
    // The numbers are tried from 0 upward; a document that holds ".StyleEffect0T" and
    // ".StyleEffect1H" gets 2.
    while (documentText.contains(EffectBase + NumToStr(number), Qt::CaseInsensitive))
        ++number;
    return number;
}

ShadowedTextParts MakeShadowedText(const ShadowedTextInput &input, int number)
{
    const QString base = EffectBase + NumToStr(number);
    const QString textClass = base + u'T';
    const QString shadowClass = base + u'H';
    // The same size line goes into both rules, so the text and its shadow stay the same height.
    const QString sizeLine = NL + Indent + QStringLiteral("font-size: ") + input.fontSize + QStringLiteral("px;");

    ShadowedTextParts parts;
    parts.textRule = textClass + QStringLiteral(" { color: #") + input.mainColor + u';' + NL + Indent +
                     QStringLiteral("margin-left: 10px;") + sizeLine + FontLines(input) + u'}';
    parts.shadowRule = shadowClass + QStringLiteral(" { color: #") + input.shadowColor + u';' + NL + Indent +
                       QStringLiteral("margin-left: 8px;") + sizeLine + NL + Indent + QStringLiteral("margin-top : -") +
                       ShadowLift(input.fontSize) + QStringLiteral("px;") + FontLines(input) + u'}';
    // mid(1) drops the leading "." because a CLASS attribute names the class without it.
    parts.divs = Div(textClass.mid(1), input.text) + NL + Div(shadowClass.mid(1), input.text);
    return parts;
}

} // namespace orv
