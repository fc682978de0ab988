#include "core/CharacterReferences.h"

#include "core/StatusBar.h"

#include <QStringView>

#include <algorithm>

namespace orv {

namespace {

// The value of a decimal or hexadecimal digit of a reference; -1 for any other character.
int DigitValue(QChar c, bool hex)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (hex && (u | 0x20) >= u'a' && (u | 0x20) <= u'f')
        return (u | 0x20) - u'a' + 10;
    return -1;
}

} // namespace

namespace detail {

QString ReadReferences(const QString &text, const std::vector<NationalSlot> &nationals, int *count,
                       const ConversionProgress &progress)
{
    Tell(progress, QStringLiteral("Konwertuje z symboli"));
    int converted = 0;
    auto isLetter = [&nationals](char32_t cp) {
        return std::any_of(nationals.begin(), nationals.end(), [cp](const NationalSlot &s) { return s.letter == cp; });
    };
    // The older form holds the code in the set; the first slot with that code names the letter.
    auto letterOfCode = [&nationals](int code) -> char16_t {
        for (const NationalSlot &s : nationals)
            if (s.code == code)
                return s.letter;
        return 0;
    };

    QString result;
    const qsizetype size = text.size();
    qsizetype copied = 0;
    qsizetype from = 0;
    while (!nationals.empty()) {
        const qsizetype hit = text.indexOf(u'&', from);
        if (hit < 0)
            break;
        from = hit + 1;
        if (hit + 1 >= size || text[hit + 1] != u'#')
            continue;
        from = hit + 2;
        qsizetype p = hit + 2;
        const bool hex = p < size && (text[p] == u'x' || text[p] == u'X');
        if (hex)
            ++p;
        const qsizetype digitsStart = p;
        char32_t value = 0;
        for (int digit; p < size && (digit = DigitValue(text[p], hex)) >= 0; ++p)
            value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
        const qsizetype digits = p - digitsStart;
        if (digits == 0)
            continue;
        char16_t letter = 0;
        qsizetype end = p;
        if (p < size && text[p] == u';') {
            // HTML's form: a Unicode number.
            if (isLetter(value))
                letter = char16_t(value);
            end = p + 1;
        } else if (!hex && digits <= 3 && text[digitsStart] != u'0') {
            letter = letterOfCode(static_cast<int>(value));
        }
        if (letter == 0) {
            from = end;
            continue;
        }
        if (result.isNull())
            result.reserve(size);
        result.append(QStringView(text).mid(copied, hit - copied));
        result.append(QChar(letter));
        copied = end;
        from = end;
        ++converted;
    }
    if (count)
        *count = converted;
    if (converted == 0)
        return text;
    result.append(QStringView(text).mid(copied));
    return result;
}

QString WriteReferences(const QString &text, const std::vector<NationalSlot> &nationals,
                        const ConversionProgress &progress)
{
    Tell(progress, QStringLiteral("Konwertuje do symboli..."));
    if (nationals.empty())
        return text;
    std::vector<bool> national(0x10000, false);
    for (const NationalSlot &s : nationals)
        national[s.letter] = true;
    QString result;
    result.reserve(text.size() + text.size() / 8);
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (!national[ch])
            continue;
        result.append(QStringView(text).mid(copied, i - copied));
        result.append(QStringLiteral("&#") + QString::number(ch) + u';');
        copied = i + 1;
    }
    result.append(QStringView(text).mid(copied));
    return result;
}

} // namespace detail

QString EntitiesToChars(const QString &text, const QString &setName, int *count)
{
    QString result = detail::ReadReferences(text, detail::NationalSlotsOf(setName), count, detail::StatusBarProgress());
    ShowReadyStatus(QString());
    return result;
}

QString CharsToEntities(const QString &text, const QString &setName)
{
    QString result = detail::WriteReferences(text, detail::NationalSlotsOf(setName), detail::StatusBarProgress());
    ShowReadyStatus(QString());
    return result;
}

} // namespace orv
