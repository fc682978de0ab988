/*
 * Tells whether a word is in the bitmap dictionary and builds spelling proposals from it.
 * LegacyDicHash maps a word to a bit number, and LegacyDicLookup reads the byte holding that bit
 * from the file and tests it through BitIsSet. MakeProposals runs each one-exchange variant of the
 * lower-cased word through the same lookup and keeps those whose bit is set. Every lookup opens
 * the file anew, so no state is shared between calls.
 */
#include "core/LegacyDictionary.h"

#include "core/FileFaults.h"

#include <QFile>

#include <array>
#include <utility>

namespace orv {
namespace {

// One letter and the spelling that may stand for it.
const std::array<std::pair<char16_t, const char16_t *>, 9> LetterExchanges = {{
    {u'ż', u"rz"},
    {u'h', u"ch"},
    {u'ć', u"ci"},
    {u'u', u"ó"},
    {u'ó', u"u"},
    {u'l', u"ł"},
    {u'ś', u"si"},
    {u'ź', u"zi"},
    {u'ń', u"ni"},
}};

// A pair of letters and the one letter that may stand for it.
const std::array<std::pair<const char16_t *, char16_t>, 6> PairExchanges = {{
    {u"rz", u'ż'},
    {u"ch", u'h'},
    {u"ci", u'ć'},
    {u"si", u'ś'},
    {u"zi", u'ź'},
    {u"ni", u'ń'},
}};

bool Known(const QString &word, const QString &file)
{
    return LegacyDicLookup(word, file) == 0;
}

} // namespace

std::uint32_t LegacyDicHash(const QString &word)
{
    std::uint32_t hash = 2166136261u;
    for (const char byte : word.toUtf8()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    return 1 + hash % (LegacyDicBits - 1);
}

int BitIsSet(std::uint32_t value, int n)
{
    if (n < 0 || n > 31)
        return 0;
    return (value & (std::uint32_t{1} << n)) != 0 ? 255 : 0;
}

std::uint32_t LegacyDicLookup(const QString &word, const QString &file)
{
    const std::uint32_t hash = LegacyDicHash(word);
    // Hash 1000 gives byte offset 125 and bit 0; since bit is below 8, only the first of the up to
    // four bytes read is tested.
    const qint64 offset = hash / 8;
    const int bit = static_cast<int>(hash % 8);

    // Read-only: looking a word up must never create or change the dictionary.
    QFile bitmap(file);
    if (file.isEmpty() || FileRefusal(FileUse::Read, file) || !bitmap.open(QIODevice::ReadOnly))
        return hash;
    std::uint32_t value = 0;
    // An offset at or past the file's end leaves value 0, so the bit counts as clear and the hash
    // is returned.
    if (offset < bitmap.size() && bitmap.seek(offset)) {
        const QByteArray bytes = bitmap.read(4);
        // Little-endian; the bytes the file lacks read as 0.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return BitIsSet(value, bit) == 255 ? 0 : hash;
}

QStringList MakeProposals(const QString &word, const QString &file)
{
    const QString lower = word.toLower();
    if (Known(lower, file))
        return {NoProposalText};

    QStringList proposals;
    auto consider = [&](const QString &candidate) {
        if (Known(candidate, file))
            proposals << candidate;
    };
    for (qsizetype i = 0; i < lower.size(); ++i) {
        for (const auto &[letter, spelling] : LetterExchanges) {
            if (lower[i] == QChar(letter))
                consider(lower.left(i) + QString::fromUtf16(spelling) + lower.mid(i + 1));
        }
    }
    // Pairs are taken at every start and may overlap, so "rzi" tries both "rz" and "zi".
    for (qsizetype i = 0; i + 1 < lower.size(); ++i) {
        const QStringView pair = QStringView(lower).mid(i, 2);
        for (const auto &[letters, letter] : PairExchanges) {
            if (pair == QStringView(letters))
                consider(lower.left(i) + QChar(letter) + lower.mid(i + 2));
        }
    }
    return proposals;
}

} // namespace orv
