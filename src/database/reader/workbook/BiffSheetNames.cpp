#include "database/reader/workbook/BiffSheetNames.h"

#include "database/reader/CodePages.h"
#include "database/reader/workbook/BiffTexts.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

namespace orv {

namespace {

// The bytes of each character a code page holds, as its decoder reads them: a byte alone, or a
// lead and a trail byte where the byte alone is no character. Built once for each code page.
using CharacterBytes = QHash<char32_t, QByteArray>;

const CharacterBytes &BytesOfCharacters(const CodePageDecoder &decoder)
{
    static std::mutex mutex;
    static std::map<const CodePageDecoder *, CharacterBytes> built;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = built.find(&decoder);
    if (found != built.end())
        return found->second;
    CharacterBytes bytes;
    const auto one = [](const QString &text) -> char32_t {
        if (text.size() == 1 && !text.at(0).isSurrogate())
            return text.at(0).unicode();
        if (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
            return QChar::surrogateToUcs4(text.at(0), text.at(1));
        return QChar::ReplacementCharacter;
    };
    QList<char> leads;
    for (int byte = 0; byte < 256; ++byte) {
        const char alone = char(byte);
        const char32_t character = one(decoder.Decode(QByteArrayView(&alone, 1)));
        if (character == QChar::ReplacementCharacter)
            leads.append(alone);
        else if (!bytes.contains(character))
            bytes.insert(character, QByteArray(1, alone));
    }
    for (const char lead : std::as_const(leads)) {
        for (int trail = 0x20; trail < 256; ++trail) {
            const char pair[2] = {lead, char(trail)};
            const char32_t character = one(decoder.Decode(QByteArrayView(pair, 2)));
            if (character != QChar::ReplacementCharacter && !bytes.contains(character))
                bytes.insert(character, QByteArray(pair, 2));
        }
    }
    return built.emplace(&decoder, std::move(bytes)).first->second;
}

// The bytes of `text` in the code page `decoder` reads; none where it holds a character the code
// page does not.
std::optional<QByteArray> CodePageBytes(QStringView text, const CodePageDecoder &decoder)
{
    const CharacterBytes &table = BytesOfCharacters(decoder);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t character : text.toUcs4()) {
        const auto found = table.constFind(character);
        if (found == table.cend())
            return std::nullopt;
        bytes += *found;
    }
    return bytes;
}

// Whether `bytes` have a zero byte at every second place: the UTF-16 of a name of Latin letters,
// as the gem writes again a name it read. No writer writes a NUL in a name, so in any workbook
// such a name is the gem's.
bool ZeroAtEverySecondPlace(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() % 2 != 0)
        return false;
    for (qsizetype index = 1; index < bytes.size(); index += 2) {
        if (bytes.at(index) != 0)
            return false;
    }
    return true;
}

// Whether each unit of the UTF-16 `bytes` is a letter of the alphabets from U+0100 to U+1FFF
// (Polish, Greek, Cyrillic and others), a dash, a quotation mark or another sign of the general
// punctuation (U+2000-U+206F), or the numero sign: the names of those alphabets, whose UTF-16 holds
// no zero byte.
bool UnitsOfAlphabetsAndPunctuation(const QByteArray &bytes)
{
    for (qsizetype index = 0; index + 1 < bytes.size(); index += 2) {
        const quint16 unit = qFromLittleEndian<quint16>(bytes.constData() + index);
        if (!(unit >= 0x0100 && unit <= 0x206F) && unit != 0x2116)
            return false;
    }
    return true;
}

// A name `stored` in ruby-spreadsheet's copy of a workbook whose code page `decoder` reads, as the
// gem was given it. The name's characters in that code page, when their bytes hold a zero byte,
// are UTF-16 of the name the gem read (and again while the name so read holds one: the gem's copy
// of its own copy). Bytes without a zero byte are the name as the program using the gem gave it
// where they read one byte a character as printable text ("Ab\tc"), else UTF-16 of a name the gem
// read where every unit is a letter of the alphabets from U+0100 to U+1FFF or punctuation
// ("ДА–НЕТ", "„ść”"), else the name as given. A name of characters the code page does not hold
// was given so. None for a name the gem writes in neither way: one whose bytes with a zero byte
// are no UTF-16, or that holds a zero character the bytes do not explain.
std::optional<QString> RubySpreadsheetName(QStringView stored, const CodePageDecoder &decoder)
{
    QString name = stored.toString();
    for (;;) {
        const std::optional<QByteArray> bytes = CodePageBytes(name, decoder);
        const bool zeroCharacter = name.contains(QChar(0));
        if (!bytes)
            return zeroCharacter ? std::nullopt : std::optional<QString>(name);
        const bool zeroByte = bytes->contains('\0');
        const bool utf16 = !bytes->isEmpty() && bytes->size() % 2 == 0
                           && (zeroByte || (!ReadsAsPrintableText(*bytes) && UnitsOfAlphabetsAndPunctuation(*bytes)));
        if (!utf16)
            return zeroByte || zeroCharacter ? std::nullopt : std::optional<QString>(name);
        if (!Utf16HalvesPaired(bytes->constData(), bytes->size() / 2))
            return std::nullopt;
        // Each unit as it stands: a byte-order mark is a character of the name, as in any text of
        // the workbook.
        QString read(bytes->size() / 2, Qt::Uninitialized);
        qFromLittleEndian<quint16>(bytes->constData(), read.size(), reinterpret_cast<char16_t *>(read.data()));
        // Bytes of two a character (a code page of the Far East) may read as long a name again:
        // the gem's copies of copies halve a name each time.
        if (read.size() >= name.size())
            return zeroCharacter ? std::nullopt : std::optional<QString>(name);
        name = std::move(read);
    }
}

} // namespace

BiffSheetNaming RubySpreadsheetNames(const QList<BiffRecordReader::ListedSheet> &listed, int version, int codePageRecord,
                                     const std::function<bool()> &partsShowTheGem)
{
    BiffSheetNaming naming;
    if (version != 8 || codePageRecord <= 0 || codePageRecord == 1200)
        return naming;
    const CodePageDecoder *decoder = CodePageDecoder::Find(codePageRecord);
    if (!decoder)
        return naming;
    QList<std::optional<QString>> readings;
    bool another = false;
    bool copiedName = false;
    for (const BiffRecordReader::ListedSheet &sheet : listed) {
        readings.append(RubySpreadsheetName(sheet.name, *decoder));
        if (readings.last() == sheet.name)
            continue;
        another = true;
        const std::optional<QByteArray> bytes = CodePageBytes(sheet.name, *decoder);
        copiedName = copiedName || (bytes && ZeroAtEverySecondPlace(*bytes));
    }
    if (!another || !(copiedName || partsShowTheGem()))
        return naming;
    for (qsizetype index = 0; index < readings.size(); ++index) {
        if (!readings[index] && naming.damagedName < 0)
            naming.damagedName = index;
        naming.names.append(readings[index].value_or(QString()));
    }
    return naming;
}

} // namespace orv
