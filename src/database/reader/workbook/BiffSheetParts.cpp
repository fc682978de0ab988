#include "database/reader/workbook/BiffSheetParts.h"

#include "database/reader/CodePages.h"
#include "database/reader/workbook/BiffRecordData.h"
#include "database/reader/workbook/BiffRecordKinds.h"
#include "database/reader/workbook/BiffTexts.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <mutex>

namespace orv {

namespace {

// Whether a start record of Excel 5.0 or 97 stands at `at`, of the kind of stream `kind` names
// (of any kind where none is named).
bool StartRecordAt(const QByteArray &bytes, qsizetype at, std::optional<quint16> kind)
{
    const quint16 length = U16At(bytes, at + 2);
    return at >= 0 && at + 4 + 4 <= bytes.size() && U16At(bytes, at) == BiffBof58 && length >= 4 && length <= 20
           && at + 4 + length <= bytes.size() && (!kind || U16At(bytes, at + 6) == *kind);
}

} // namespace

bool BiffStartRecordAt(const QByteArray &bytes, qsizetype at, quint16 kind)
{
    return StartRecordAt(bytes, at, kind);
}

namespace {

// The part starting at `start`. Its end is -1 where no worksheet's or chart's start record
// stands there, its records framed by their lengths run past the data before the end record
// that closes it, or a chart's own record (CHART) at its own level says otherwise than its start
// record whether it is a chart.
BiffSheetPart FramePart(const QByteArray &bytes, qsizetype start)
{
    BiffSheetPart part;
    part.start = start;
    part.chart = BiffStartRecordAt(bytes, start, BiffStreamChart);
    if (!part.chart && !BiffStartRecordAt(bytes, start, BiffStreamWorksheet))
        return part;
    bool chartRecord = false;
    // A record of the sheet's size or of a row of its own has been passed at its own level.
    bool sizedOrRow = false;
    int depth = 0;
    for (qsizetype at = start; at + 4 <= bytes.size();) {
        const quint16 id = U16At(bytes, at);
        const qsizetype next = at + 4 + U16At(bytes, at + 2);
        if (next > bytes.size())
            return part;
        if (id == BiffBof58) {
            // Gnumeric writes a chart sheet's stream with a second start record right after the
            // first, and one end record.
            const bool secondOfChart = at == start + 4 + U16At(bytes, start + 2) && part.chart
                                       && BiffStartRecordAt(bytes, at, BiffStreamChart);
            if (!secondOfChart)
                ++depth;
        } else if (id == BiffEof && --depth == 0) {
            if (chartRecord == part.chart)
                part.end = next;
            part.rewrittenByRubySpreadsheet = part.rewrittenByRubySpreadsheet && !part.chart;
            return part;
        } else if (depth == 1) {
            if (id == BiffChartRecord)
                chartRecord = true;
            else if (id == BiffDimensions || id == BiffRow)
                sizedOrRow = true;
            else if (id == BiffOutlineSizes && sizedOrRow)
                part.rewrittenByRubySpreadsheet = true;
        }
        at = next;
    }
    return part;
}

// Whether each entry, none inside the workbook's own records, stands where the walk can take it
// as it is: on a start record of its kind, no two worksheets on one.
bool ListLands(const QByteArray &bytes, const QList<BiffRecordReader::ListedSheet> &listed)
{
    QList<quint32> worksheets;
    for (const BiffRecordReader::ListedSheet &sheet : listed) {
        const qsizetype start = qsizetype(sheet.start);
        if (sheet.type != BiffListedWorksheet) {
            if (!StartRecordAt(bytes, start, std::nullopt))
                return false;
            continue;
        }
        if (!BiffStartRecordAt(bytes, start, BiffStreamWorksheet))
            return false;
        worksheets.append(sheet.start);
    }
    std::sort(worksheets.begin(), worksheets.end());
    return std::adjacent_find(worksheets.cbegin(), worksheets.cend()) == worksheets.cend();
}

// The parts from the end of the workbook's own records to the end of the data in the stream's
// order, zero bytes between them passed over; none where one of them does not frame.
QList<BiffSheetPart> PartsInOrder(const QByteArray &bytes, qsizetype globalsEnd)
{
    QList<BiffSheetPart> parts;
    for (qsizetype at = globalsEnd;;) {
        while (at < bytes.size() && bytes.at(at) == 0)
            ++at;
        if (at >= bytes.size())
            return parts;
        const BiffSheetPart part = FramePart(bytes, at);
        if (part.end < 0)
            return {};
        parts.append(part);
        at = part.end;
    }
}

// Whether the parts are the list's entries, one each: as many, a chart's entry a chart's part (a
// worksheet's may be either).
bool PartsAreTheEntries(const QList<BiffSheetPart> &parts, const QList<BiffRecordReader::ListedSheet> &listed)
{
    if (parts.isEmpty() || parts.size() != listed.size())
        return false;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const quint8 type = listed[index].type;
        if (type != BiffListedWorksheet && !(type == BiffListedChart && parts[index].chart))
            return false;
    }
    return true;
}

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

// A name `stored` in ruby-spreadsheet's copy of a workbook whose code page `decoder` reads, as the
// gem was given it: the name's characters in that code page, when their bytes hold a zero byte,
// are UTF-16 of the name the gem read (and again while the name so read holds one: the gem's copy
// of its own copy); bytes without a zero byte are UTF-16 of such a name only when they are of an
// even number and every second byte lies from 0x01 to 0x1F (the UTF-16 of letters from U+0100 to
// U+1FFF, Polish, Greek, Cyrillic alone), and otherwise the name as the program using the gem gave
// it. A name of characters the code page does not hold was given so. None for a name the gem
// writes in neither way: one whose bytes with a zero byte are no UTF-16, or that holds a zero
// character the bytes do not explain.
std::optional<QString> RubySpreadsheetName(QStringView stored, const CodePageDecoder &decoder)
{
    QString name = stored.toString();
    for (;;) {
        const std::optional<QByteArray> bytes = CodePageBytes(name, decoder);
        const bool zeroCharacter = name.contains(QChar(0));
        if (!bytes)
            return zeroCharacter ? std::nullopt : std::optional<QString>(name);
        const bool zeroByte = bytes->contains('\0');
        bool utf16 = !bytes->isEmpty() && bytes->size() % 2 == 0;
        for (qsizetype index = 1; utf16 && !zeroByte && index < bytes->size(); index += 2)
            utf16 = quint8(bytes->at(index)) >= 0x01 && quint8(bytes->at(index)) <= 0x1F;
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

BiffSheetPlacing PlaceListedSheets(const QByteArray &bytes, qsizetype globalsEnd, int version,
                                   const QList<BiffRecordReader::ListedSheet> &listed, int codePageRecord)
{
    BiffSheetPlacing placing;
    if (listed.isEmpty())
        return placing;
    // An entry inside the workbook's own records shows them grown over a sheet (a damaged length):
    // the parts after them are not the list's. No writer lists a sheet there.
    const bool insideOwnRecords = std::any_of(listed.cbegin(), listed.cend(), [globalsEnd](const auto &sheet) {
        return qsizetype(sheet.start) < globalsEnd;
    });
    std::optional<QList<BiffSheetPart>> parts;
    if (!insideOwnRecords && !ListLands(bytes, listed)) {
        parts = PartsInOrder(bytes, globalsEnd);
        if (PartsAreTheEntries(*parts, listed)) {
            placing.inStreamOrder = true;
            placing.parts = *parts;
        }
    }
    if (version != 8 || codePageRecord <= 0 || codePageRecord == 1200)
        return placing;
    const CodePageDecoder *decoder = CodePageDecoder::Find(codePageRecord);
    if (!decoder)
        return placing;
    QList<std::optional<QString>> readings;
    bool another = false;
    for (const BiffRecordReader::ListedSheet &sheet : listed) {
        readings.append(RubySpreadsheetName(sheet.name, *decoder));
        another = another || readings.last() != sheet.name;
    }
    if (!another)
        return placing;
    if (!parts)
        parts = PartsInOrder(bytes, globalsEnd);
    const bool copy = placing.inStreamOrder
                      || std::any_of(parts->cbegin(), parts->cend(),
                                     [](const BiffSheetPart &part) { return part.rewrittenByRubySpreadsheet; });
    if (!copy)
        return placing;
    for (qsizetype index = 0; index < readings.size(); ++index) {
        if (!readings[index] && placing.damagedName < 0)
            placing.damagedName = index;
        placing.names.append(readings[index].value_or(QString()));
    }
    return placing;
}

bool BiffSheetWrittenByRubySpreadsheet(const QByteArray &bytes, qsizetype start)
{
    return FramePart(bytes, start).rewrittenByRubySpreadsheet;
}

} // namespace orv
