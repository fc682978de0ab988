/*
 * Gives the built-dictionary tests their own copy of the word rules and of file access. Built
 * files are read whole from the folder the build names, and counts are found by line prefix.
 * Windows-1250 case maps are built once for each direction from Qt's character case through the
 * Cp1250 conversions. DictionaryForm encodes a UTF-8 line, lowers each byte through LowerByte and
 * checks it with IsLoweredWordByte. KeyOf turns the first two bytes of such a word into the
 * blank-framed, upper-case index key.
 */
#include "BuiltDictionaries.h"

#include "platform/Cp1250.h"

#include <QFile>
#include <QList>

#include <array>

namespace orvtest::dicts {
namespace {

using CaseTable = std::array<unsigned char, 256>;

// Maps each of the 256 bytes through its character's case. When Cp1250Code gives a negative code,
// the cased character has no byte in the code page, so the byte maps to itself and the table never
// holds a value outside 0-255.
CaseTable makeCaseTable(QChar (*convert)(QChar))
{
    CaseTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        const int code = orv::Cp1250Code(convert(orv::Cp1250Char(static_cast<unsigned char>(byte))));
        table[byte] = static_cast<unsigned char>(code >= 0 ? code : byte);
    }
    return table;
}

QChar lowerChar(QChar ch) { return ch.toLower(); }
QChar upperChar(QChar ch) { return ch.toUpper(); }

} // namespace

QByteArray ReadBuiltFile(const QString &name)
{
    QFile file(QStringLiteral(ORV_BUILD_DICTIONARY_DIR "/") + name);
    // A file that cannot be opened reads as an empty array, which the tests then meet as a wrong
    // size or missing content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray CountsValue(const QString &ext, QByteArrayView name)
{
    // The first line that starts with the prefix wins. "words " also starts "words left out …", so
    // the value for "words" relies on its own line coming first, as "words 12" does before "words
    // left out 0".
    const QByteArray prefix = name.toByteArray() + ' ';
    for (const QByteArray &line : ReadBuiltFile(QStringLiteral("counts-%1.txt").arg(ext)).split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

unsigned char LowerByte(unsigned char byte)
{
    // Built on the first call and kept for the rest of the process.
    static const CaseTable table = makeCaseTable(lowerChar);
    return table[byte];
}

unsigned char UpperByte(unsigned char byte)
{
    static const CaseTable table = makeCaseTable(upperChar);
    return table[byte];
}

bool IsLoweredWordByte(unsigned char byte)
{
    static const QByteArray polish = orv::EncodeCp1250(u"ąęóśłżźćń");
    return (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || polish.contains(static_cast<char>(byte));
}

std::optional<QByteArray> DictionaryForm(QByteArrayView line)
{
    qsizetype unmappable = 0;
    QByteArray word = orv::EncodeCp1250(QString::fromUtf8(line), &unmappable);
    // Any character the code page lacks, or a word under two bytes, gives no form: "дом" and "a"
    // both end here.
    if (unmappable > 0 || word.size() < 2)
        return std::nullopt;
    // Each byte is lowered first and only then tested, so "Ż" passes as "ż". A byte such as "-" or
    // "ß" returns at once.
    for (char &ch : word) {
        ch = static_cast<char>(LowerByte(static_cast<unsigned char>(ch)));
        if (!IsLoweredWordByte(static_cast<unsigned char>(ch)))
            return std::nullopt;
    }
    return word;
}

QByteArray KeyOf(QByteArrayView word)
{
    // Four blanks, then positions 1 and 2 overwritten: "żó" gives " ŻÓ ". The word needs at least
    // two bytes, as DictionaryForm ensures.
    QByteArray key(4, ' ');
    key[1] = static_cast<char>(UpperByte(static_cast<unsigned char>(word[0])));
    key[2] = static_cast<char>(UpperByte(static_cast<unsigned char>(word[1])));
    return key;
}

} // namespace orvtest::dicts
