/*
 * Turns what the user types into the character-set form into the codes and name checks a
 * CharSets.Def record needs. Every number read from a box passes through LeadingNumberWithin,
 * which holds it within the caller's range, and MakeCharSetDef builds the saved record from the
 * boxes.
 */
#include "core/CharSetEntry.h"

#include "core/Numbers.h"
#include "platform/Cp1250.h"

#include <algorithm>

namespace orv {

namespace {

// The leading number of the text (0 without one), rounded to a whole number and kept within
// [low, high].
int LeadingNumberWithin(const QString &text, int low, int high)
{
    const double value = Val(text);
    // Negated so that a value comparing false, such as NaN, also falls to low; a leading 300 with
    // high 255 gives 255 at the next test.
    if (!(value >= low))   // also a value that is no number
        return low;
    if (value > high)
        return high;
    return static_cast<int>(std::clamp<qint64>(RoundHalfEven(value), low, high));
}

} // namespace

QString CharSetCodeBoxText(const QString &text)
{
    if (text.isEmpty())
        return text;
    if (text.size() == 1) {
        // A character the code page cannot hold has no code: it is read as no number.
        const int code = Cp1250Code(text.at(0));
        // A character the code page cannot hold gives -1, and a control character gives a code
        // below 32; both show 32.
        return QString::number(std::max(code, 32));
    }
    // Only a text of two or more characters reaches here, so a lone blank became 32 above, while
    // several blanks empty the box.
    if (text.trimmed().isEmpty())
        return QString();
    return QString::number(LeadingNumberWithin(text, 32, 255));
}

quint8 CharSetCodeFromBox(const QString &text)
{
    // Unlike the box text, 0 is allowed here, so a box reading "0" saves an unused slot.
    if (text.trimmed().isEmpty())
        return 0;
    return static_cast<quint8>(LeadingNumberWithin(text, 0, 255));
}

QString CharSetCodeBoxTextFor(quint8 code)
{
    return code == 0 ? QString() : QString::number(code);
}

bool IsUsableCharSetName(const QString &name)
{
    // 40 is the name field's width; each ASCII character takes one byte there, so a usable name is
    // never cut.
    if (name.isEmpty() || name.size() > 40)
        return false;
    for (QChar ch : name) {
        const char16_t c = ch.unicode();
        const bool letterOrDigit = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!letterOrDigit && !QStringView(u"-_.:+").contains(ch))
            return false;
    }
    return true;
}

QString UnusableCharSetNameText(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Podaj nazwę zestawu znaków.");
    return QStringLiteral("Nazwa zestawu znaków może mieć do 40 znaków: litery bez polskich znaków, cyfry oraz - _ . : +");
}

CharSetDef MakeCharSetDef(const QString &name, const QString &description,
                          const std::array<QString, CharSetSlotCount> &codeBoxes,
                          const std::array<QString, CharSetSlotCount> &characters)
{
    CharSetDef def;
    def.NotFound = 0;
    def.Name = name;
    def.Description = description;
    for (int i = 0; i < CharSetSlotCount; ++i) {
        def.Codes[i] = CharSetCodeFromBox(codeBoxes[i]);
        def.Chars[i] = characters[i].isEmpty() ? QChar(u' ') : characters[i].at(0);
    }
    return def;
}

} // namespace orv
