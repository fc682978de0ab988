/*
 * Converts between a set's national letters and numeric character references. ReadReferences
 * replaces each reference that names a national letter with that letter. WriteReferences replaces
 * each national letter with a closed decimal reference, the form ReadReferences reads back as a
 * Unicode number. Both take the letters and codes from NationalSlotsOf, and the two public
 * wrappers report through the status bar, then clear it.
 */
#include "core/CharacterReferences.h"

#include "core/StatusBar.h"
#include "core/TextUtils.h"

#include <QStringView>

#include <algorithm>

namespace orv {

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
    // With no national slots nothing can match, so the text comes back unchanged and the count is
    // 0.
    while (!nationals.empty()) {
        const qsizetype hit = text.indexOf(u'&', from);
        if (hit < 0)
            break;
        from = hit + 1;
        const NumberReference reference = NumberReferenceAt(text, hit);
        if (reference.length == 0)
            continue;
        char16_t letter = 0;
        const qsizetype end = hit + reference.length;
        if (reference.closed) {
            // HTML's form: a Unicode number.
            if (isLetter(reference.code))
                letter = char16_t(reference.code);
        } else if (!reference.hexadecimal && reference.digits <= 3 && text[hit + 2] != u'0') {
            letter = letterOfCode(static_cast<int>(reference.code));
        }
        if (letter == 0) {
            // A reference that names no national letter stays in the text and is skipped whole.
            from = end;
            continue;
        }
        // The result is built only from the first conversion on; until then, the text itself is
        // what is returned.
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
    // One flag per UTF-16 unit, so each character is tested by a single lookup; a national ą
    // becomes "&#261;".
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
