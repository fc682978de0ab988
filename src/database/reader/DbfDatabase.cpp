#include "database/reader/BackendModule.h"

#include "core/PathNames.h"
#include "database/common/ForwardRecordset.h"
#include "database/reader/CodePages.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QtEndian>

#include <shapefil.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace orv {

namespace {

// What a DBF's language byte says of the code page of its texts: the Windows code page it names;
// DbfNoMark for a table without a mark (byte 0); DbfNoCodePage for a byte that marks no code page
// at all, which only damage leaves. Tables marked with "the current ANSI code page" were written
// on Polish Windows: 1250.
constexpr int DbfNoMark = 0;
constexpr int DbfNoCodePage = -1;

int DbfMarkedCodePage(int languageByte)
{
    switch (languageByte) {
    case 0x00: return DbfNoMark;
    case 0x01: return 437;
    case 0x02: return 850;
    case 0x03: return 1252;
    case 0x08: return 865;
    case 0x09: case 0x0A: case 0x0B: case 0x0D: case 0x0E: case 0x0F: case 0x10:
    case 0x11: case 0x12: case 0x14: case 0x15: case 0x16: case 0x17: case 0x18:
    case 0x19: case 0x1A: case 0x1B: case 0x1C: case 0x1D: case 0x25: case 0x37:
        return 437;
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: case 0x87:
        return 852;
    case 0x24: return 860;
    case 0x26: case 0x65: return 866;
    case 0x66: return 865;
    case 0x67: return 861;
    case 0x6A: return 737;
    case 0x6B: return 857;
    case 0x6C: return 863;
    case 0x7C: return 874;
    case 0x7D: return 1255;
    case 0x7E: return 1256;
    case 0x57: return 1250;
    case 0x58: case 0x59: return 1252;
    case 0xC8: return 1250;
    case 0xC9: return 1251;
    case 0xCA: return 1254;
    case 0xCB: return 1253;
    case 0xCC: return 1257;
    // Marks of other sets that writers give (Mac, Far East, Kamenický and Mazovia, Greek and
    // Turkish OEM, python3-dbf's own UTF-8): not followed, the texts are read as 1250.
    case 0x04: case 0x13: case 0x4D: case 0x4E: case 0x4F: case 0x50: case 0x68: case 0x69:
    case 0x78: case 0x79: case 0x7A: case 0x7B: case 0x86: case 0x88: case 0x96: case 0x97:
    case 0x98: case 0xF0:
        return 1250;
    default: return DbfNoCodePage;
    }
}

// The code page a DBF's texts are read in by its language byte alone: 1250 where it names none.
int DbfCodePage(int languageByte)
{
    const int codePage = DbfMarkedCodePage(languageByte);
    return codePage > 0 ? codePage : 1250;
}

// Whether `byte` is one Windows-1250 leaves undefined: CP852 has "ł" and "ś" there (and "ü", "â",
// "É"), and UTF-8's continuation bytes fall on them.
bool IsUndefinedIn1250(unsigned char byte)
{
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

bool IsFoxProVersion(unsigned char version)
{
    return version == 0x30 || version == 0x31 || version == 0x32 || version == 0xF5 || version == 0xFB;
}

bool IsDbfVersion(unsigned char version)
{
    switch (version) {
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x32:
    case 0x43: case 0x63: case 0x83: case 0x8B: case 0x8E: case 0xCB: case 0xE5:
    case 0xF5: case 0xFB:
        return true;
    default:
        return false;
    }
}

// dBase 7 (level 7) tables keep a 68-byte header and 48-byte field descriptors, and binary kinds
// of field whose encodings nothing here can check; they are not read. Their level byte (4) is
// one a table of the older 32-byte layout may carry as well, so the layout decides: the one
// whose field lengths add up to the length of a record. `header` is the table's whole header.
bool HasLevel7Layout(const QByteArray &header)
{
    if (header.size() < 32 || (static_cast<unsigned char>(header[0]) & 0x07) != 4)
        return false;
    const int recordLength = qFromLittleEndian<quint16>(header.constData() + 10);
    const auto fieldsAddUp = [&](qsizetype first, qsizetype size, qsizetype lengthAt) {
        int total = 1;  // the deletion mark
        for (qsizetype at = first; at < header.size(); at += size) {
            if (header[at] == '\x0D')
                return total == recordLength;
            if (at + size > header.size())
                break;
            total += static_cast<unsigned char>(header[at + lengthAt]);
        }
        return false;
    };
    return fieldsAddUp(68, 48, 33) && !fieldsAddUp(32, 32, 16);
}

bool IsVisualFoxProVersion(unsigned char version)
{
    return version == 0x30 || version == 0x31 || version == 0x32;
}

// Visual FoxPro keeps the path of the table's database container after the field list, in a
// block of its own of this many bytes (zeros when the table belongs to none).
constexpr qsizetype VisualFoxProBacklink = 263;

// What is wrong with the kind of the field whose descriptor starts at `at` of `header`, `width`
// bytes wide, in the field list that ends at `endMark`: empty when nothing is. Visual FoxPro's
// kinds (binary numbers, dates with a time, texts of varying length, blobs, the null flags) are
// its own, and so are the binary memos (pictures, objects) of the formats after dBase III; the
// others have their widths fixed by every format, except texts and numbers.
QString DbfFieldKindFault(const QByteArray &header, qsizetype at, int width, qsizetype endMark)
{
    const char kind = header[at + 11];
    const bool visualFoxPro = IsVisualFoxProVersion(static_cast<unsigned char>(header[0]));
    const QString name = DecodeCodePage(header.mid(at, 11).split('\0').first(),
                                        DbfCodePage(static_cast<unsigned char>(header[29])));
    std::vector<int> widths;  // none: any
    switch (kind) {
    case 'C':
    case 'N':
    case 'F':
        return QString();
    case 'D':
        widths = {8};
        break;
    case 'L':
        widths = {1};
        break;
    case 'M':
    case 'G':
    case 'P':
        widths = {10, 4};
        break;
    case 'B':
        // A double in Visual FoxPro, a binary memo in dBase.
        widths = visualFoxPro ? std::vector<int>{8} : std::vector<int>{10, 4};
        break;
    case 'I':
    case 'W':
        widths = {4};
        break;
    case 'Y':
    case 'T':
        widths = {8};
        break;
    case 'V':
    case 'Q':
    case '0':
        widths = {};
        break;
    default:
        return QStringLiteral("jej pole %1 jest nieznanego rodzaju (bajt %2)")
            .arg(name)
            .arg(static_cast<unsigned char>(kind));
    }
    // dBase III keeps texts alone in its memo file, FoxPro 2 has no binary memos of dBase's; the
    // other formats' kinds are their own.
    const unsigned char version = static_cast<unsigned char>(header[0]);
    const bool dBase3WithMemo = version == 0x83;
    const bool foxPro2 = IsFoxProVersion(version) && !visualFoxPro;
    if ((QByteArrayView("IYTVQW0").contains(kind) && !visualFoxPro)
        || (QByteArrayView("BGP").contains(kind) && dBase3WithMemo) || (kind == 'B' && foxPro2))
        return QStringLiteral("jej pole %1 jest rodzaju „%2”, którego ten format tabeli nie ma")
            .arg(name, QChar(kind));
    // Visual FoxPro keeps the null flags in a last field of their own, and the length of a text of
    // varying length among them.
    if (kind == '0' && at + 32 != endMark)
        return QStringLiteral("jej pole %1 znaczników wartości Null nie jest ostatnim").arg(name);
    if ((kind == 'V' || kind == 'Q') && (endMark < 64 || header[endMark - 32 + 11] != '0'))
        return QStringLiteral("jej pole %1 rodzaju „%2” nie ma znaczników wartości Null, w których tabela "
                              "zapisuje jego długość")
            .arg(name, QChar(kind));
    if (!widths.empty() && std::find(widths.begin(), widths.end(), width) == widths.end())
        return QStringLiteral("jej pole %1 rodzaju „%2” ma długość %3, której pole tego rodzaju mieć nie może")
            .arg(name, QChar(kind))
            .arg(width);
    return QString();
}

// What is wrong with a table's header (its first bytes, as many as it says it has) against itself
// and the file of `fileSize` bytes: empty when nothing is. The records start right after the field
// list and its end mark, past the zeros some writers put there or the backlink of Visual FoxPro,
// the fields fill them, and all of them lie within the file. A header length that a damaged byte moved would otherwise
// read descriptors or padding as records, or lose fields.
QString DbfHeaderFault(const QByteArray &header, qint64 fileSize)
{
    const qsizetype headerLength = qFromLittleEndian<quint16>(header.constData() + 8);
    qsizetype endMark = 32;
    while (endMark < header.size() && header[endMark] != '\x0D')
        endMark += 32;
    if (endMark >= header.size() || endMark >= headerLength)
        return QStringLiteral("jej lista pól nie kończy się przed początkiem rekordów, "
                              "który wskazuje nagłówek");
    const QByteArray padding = header.mid(endMark + 1, headerLength - endMark - 1);
    const bool zeros = padding.count('\0') == padding.size();
    const bool backlink = IsVisualFoxProVersion(static_cast<unsigned char>(header[0]))
                          && padding.size() == VisualFoxProBacklink;
    if (!zeros && !backlink)
        return QStringLiteral("jej rekordy nie zaczynają się zaraz po liście pól");
    const qint64 records = qFromLittleEndian<quint32>(header.constData() + 4);
    const qint64 recordLength = qFromLittleEndian<quint16>(header.constData() + 10);
    // The fields lie one after another behind the deletion mark and fill the record: a length of
    // one that a damaged byte changed would read its neighbours' bytes. Each is of a kind its
    // table's format has, as wide as that kind is.
    qint64 filled = 0;
    for (qsizetype field = 32; field < endMark; field += 32) {
        const int width = static_cast<unsigned char>(header[field + 16]);
        filled += width;
        if (const QString fault = DbfFieldKindFault(header, field, width, endMark); !fault.isEmpty())
            return fault;
    }
    if (filled + 1 != recordLength)
        return QStringLiteral("długości jej pól (razem %1) nie zgadzają się z długością rekordu (%2)")
            .arg(filled)
            .arg(recordLength - 1);
    if (headerLength + records * recordLength > fileSize)
        return QStringLiteral("jej rekordy nie mieszczą się w pliku: nagłówek podaje ich liczbę %1 i długość %2 "
                              "bajtów, plik ma %3 bajtów")
            .arg(records)
            .arg(recordLength)
            .arg(fileSize);
    return QString();
}

// How the bytes of a fixed-format field read: blank (no value), a value, or no value of its kind.
enum class DbfFixedReading
{
    Blank,
    Value,
    Fault,
};

// The number an N or F field holds in `raw`: blank (zeros as well), or stars where a number did
// not fit its width, is none.
DbfFixedReading DbfNumberOf(const QByteArray &raw, double *number)
{
    QByteArray text = raw;
    text = text.replace('\0', QByteArray()).trimmed();
    if (text.isEmpty() || text.startsWith('*'))
        return DbfFixedReading::Blank;
    bool ok = false;
    *number = text.toDouble(&ok);
    return ok ? DbfFixedReading::Value : DbfFixedReading::Fault;
}

// The date of eight digits YYYYMMDD; an invalid date for any other text. Read digit by digit: a
// table holds a date in every record, and a parser of date formats takes many times longer than
// the rest of the record.
QDate DbfDateOfDigits(const QByteArray &text)
{
    if (text.size() != 8)
        return {};
    int number[3] = {0, 0, 0};
    for (qsizetype i = 0; i < 8; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return {};
        int &part = number[i < 4 ? 0 : (i < 6 ? 1 : 2)];
        part = part * 10 + (text[i] - '0');
    }
    return QDate(number[0], number[1], number[2]);
}

// The date a D field holds in `raw`: blank, zeros, or eight zero digits are none.
DbfFixedReading DbfDateOf(const QByteArray &raw, QDate *date)
{
    const QByteArray text = raw.trimmed();
    if (text.isEmpty() || text.count('\0') == text.size() || text == "00000000")
        return DbfFixedReading::Blank;
    *date = DbfDateOfDigits(text);
    return date->isValid() ? DbfFixedReading::Value : DbfFixedReading::Fault;
}

// Whether `record`, a whole record's bytes, reads as a record of the table whose header (with its
// field list) is `header`: it starts with a deletion mark, holds something, its numbers, dates and
// logical values read as such (or are blank), and no end mark (0x1A) lies in its texts, numbers,
// dates or memo pointers. Binary fields may hold any bytes.
bool DbfReadsAsRecord(const QByteArray &header, const QByteArray &record)
{
    if (record.isEmpty() || (record[0] != ' ' && record[0] != '*'))
        return false;
    if (record.count(' ') + record.count('\0') == record.size())
        return false;
    qsizetype offset = 1;
    for (qsizetype at = 32; at + 32 <= header.size() && header[at] != '\x0D'; at += 32) {
        const char kind = header[at + 11];
        const int width = static_cast<unsigned char>(header[at + 16]);
        const QByteArray raw = record.mid(offset, width);
        offset += width;
        // dBase's memo pointers are digits; FoxPro's of four bytes, like its numbers, are binary.
        const bool pointer = QByteArrayView("MGPB").contains(kind) && width == 10;
        if (!QByteArrayView("CNFDL").contains(kind) && !pointer)
            continue;
        if (raw.contains('\x1A'))
            return false;
        double number = 0;
        QDate date;
        if ((kind == 'N' || kind == 'F') && DbfNumberOf(raw, &number) == DbfFixedReading::Fault)
            return false;
        if (kind == 'D' && DbfDateOf(raw, &date) == DbfFixedReading::Fault)
            return false;
        if (kind == 'L' && (raw.size() != 1 || (raw[0] != '\0' && !QByteArrayView("TtYyFfNn ?").contains(raw[0]))))
            return false;
        if (pointer) {
            bool ok = raw.count(' ') + raw.count('\0') == raw.size();
            if (!ok)
                raw.trimmed().toLongLong(&ok);
            if (!ok)
                return false;
        }
    }
    return true;
}

// What is wrong with a table whose file holds records past those its header counts: empty when
// nothing is. Its writers (dBase, FoxPro, Clipper, shapelib, python3-dbf, office programs) leave
// after the last record an end mark (0x1A), or nothing; a whole record there that reads as one of
// the table is one the count lost (lowered by damage, or never raised by a writer stopped short),
// and a reading would drop it and every one after it without a word. Bytes that cannot be a record
// (more end marks, zeros, spaces, less than a record, text whose numbers or dates are none) are
// left alone, and so is what lies past an end mark: the table ends there. `header` is the table's
// sound header, `file` the table.
QString DbfUncountedRecordsFault(QFile &file, const QByteArray &header)
{
    const qint64 records = qFromLittleEndian<quint32>(header.constData() + 4);
    const qint64 recordLength = qFromLittleEndian<quint16>(header.constData() + 10);
    const qint64 end = qFromLittleEndian<quint16>(header.constData() + 8) + records * recordLength;
    const qint64 left = file.size() - end;
    if (left < recordLength || !file.seek(end))
        return QString();
    if (!DbfReadsAsRecord(header, file.read(recordLength)))
        return QString();
    return QStringLiteral("nagłówek podaje liczbę jej rekordów %1, a za nimi są w pliku dalsze rekordy "
                          "(plik mieści ich %2)")
        .arg(records)
        .arg(records + left / recordLength);
}

// The error of a table whose contents do not agree with themselves.
OrvError DamagedTable(const QString &path, const QString &fault)
{
    return OrvError(QStringLiteral("Tabela %1 jest uszkodzona: %2").arg(path, fault), DbNotThisKindOfFile);
}

// shapelib opens "<name without its extension>.dbf" whatever name it is given; these hooks make
// it open exactly the file chosen, and nothing else (no .cpg beside it), and keep it quiet.
thread_local const char *g_dbfExactPath = nullptr;

SAFile DbfOpenExact(const char *filename, const char *access)
{
    const size_t length = std::strlen(filename);
    if (!g_dbfExactPath || length < 4 || qstricmp(filename + length - 4, ".dbf") != 0)
        return nullptr;
    if (std::strcmp(access, "rb") != 0)
        return nullptr;
    return reinterpret_cast<SAFile>(std::fopen(g_dbfExactPath, "rb"));
}

void DbfQuietError(const char *)
{
}

DBFHandle DbfOpenFile(const QString &path)
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = DbfOpenExact;
    hooks.Error = DbfQuietError;
    const QByteArray encoded = QFile::encodeName(path);
    g_dbfExactPath = encoded.constData();
    DBFHandle handle = DBFOpenLL(encoded.constData(), "rb", &hooks);
    g_dbfExactPath = nullptr;
    return handle;
}

// The memo file of a table, read block by block.
class DbfMemoFile
{
public:
    enum class Kind
    {
        DBase3,
        DBase4,
        FoxPro,
    };

    DbfMemoFile(const QString &path, Kind kind) : m_file(path), m_kind(kind) {}

    QString Path() const { return m_file.fileName(); }

    bool Open()
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray header = m_file.read(512);
        if (m_kind == Kind::FoxPro) {
            if (header.size() < 8)
                return false;
            m_blockSize = qFromBigEndian<quint16>(header.constData() + 6);
        } else if (m_kind == Kind::DBase4) {
            if (header.size() >= 22)
                m_blockSize = qFromLittleEndian<quint16>(header.constData() + 20);
        }
        if (m_blockSize == 0)
            m_blockSize = 512;
        return true;
    }

    // The bytes of the memo at `block`, and whether they are text (a FoxPro picture block is
    // not); empty optional when the memo does not lie whole within the file.
    std::optional<QByteArray> Read(qint64 block, bool *isText)
    {
        *isText = true;
        const qint64 start = block * m_blockSize;
        const qint64 size = m_file.size();
        if (block <= 0 || start >= size || !m_file.seek(start))
            return std::nullopt;
        const qint64 left = size - start;
        if (m_kind == Kind::FoxPro) {
            const QByteArray head = m_file.read(8);
            if (head.size() != 8)
                return std::nullopt;
            *isText = qFromBigEndian<quint32>(head.constData()) == 1;
            const quint32 length = qFromBigEndian<quint32>(head.constData() + 4);
            if (length > left - 8)
                return std::nullopt;
            return m_file.read(length);
        }
        const QByteArray head = m_file.peek(8);
        if (head.size() == 8 && static_cast<unsigned char>(head[0]) == 0xFF && static_cast<unsigned char>(head[1]) == 0xFF
            && head[2] == 0x08 && head[3] == 0x00) {
            // A dBase IV block: its length counts the eight bytes of its own header.
            const quint32 length = qFromLittleEndian<quint32>(head.constData() + 4);
            if (length < 8 || length > left)
                return std::nullopt;
            m_file.seek(start + 8);
            return m_file.read(length - 8);
        }
        // A dBase III memo runs over its 512-byte blocks up to its end mark: one that meets the
        // file's end first was cut off with the file.
        QByteArray bytes;
        while (true) {
            const QByteArray chunk = m_file.read(512);
            if (chunk.isEmpty())
                break;
            const qsizetype from = qMax<qsizetype>(0, bytes.size() - 1);
            bytes.append(chunk);
            const qsizetype end = bytes.indexOf("\x1A\x1A", from);
            if (end >= 0) {
                bytes.truncate(end);
                return bytes;
            }
        }
        const qsizetype single = bytes.indexOf('\x1A');
        if (single < 0)
            return std::nullopt;
        bytes.truncate(single);
        return bytes;
    }

private:
    QFile m_file;
    Kind m_kind;
    qint64 m_blockSize = 512;
};

struct DbfField
{
    QString name;
    char type = 'C';
    int offset = 0;
    int width = 0;
    int nullBit = -1;  // its bit among the null flags of a FoxPro table, when it may be Null
    // Its bit among the null flags of a Visual FoxPro table that says a value of varying length
    // is shorter than the field: the field's last byte then holds its length.
    int lengthBit = -1;
    // A FoxPro field marked binary ("no code-page translation"): its bytes are no text of the
    // table's code page, whatever they are read as.
    bool binary = false;
};

class DbfRecordset final : public ForwardRecordset
{
public:
    DbfRecordset(DBFHandle handle, const QString &path) : m_handle(handle, DBFClose), m_path(path)
    {
        QFile file(path);
        QByteArray header;
        if (file.open(QIODevice::ReadOnly))
            header = file.read(32);
        m_version = header.size() > 0 ? static_cast<unsigned char>(header[0]) : 0;
        const unsigned char languageByte = header.size() > 29 ? static_cast<unsigned char>(header[29]) : 0;
        m_codePage = DbfCodePage(languageByte);
        const bool saysItHasMemos = header.size() > 28 && (static_cast<unsigned char>(header[28]) & 0x02);
        m_recordLength = handle->nRecordLength;
        const int count = DBFGetFieldCount(handle);
        int nullBits = 0;
        bool readsMemoFile = false;
        std::vector<QByteArray> names;  // of m_fields, read in the code page found below
        for (int i = 0; i < count; ++i) {
            char name[XBASE_FLDNAME_LEN_READ + 1] = {};
            int width = 0;
            int decimals = 0;
            DBFGetFieldInfo(handle, i, name, &width, &decimals);
            DbfField field;
            field.type = DBFGetNativeFieldType(handle, i);
            // The null flags of a FoxPro table are bookkeeping, not a field of the table: each
            // field that may be Null has a bit there (after the bit a variable-length field
            // keeps for its length).
            if (field.type == '0') {
                m_nullFlagsOffset = handle->panFieldOffset[i];
                m_nullFlagsWidth = width;
                continue;
            }
            const unsigned char flags = static_cast<unsigned char>(handle->pszHeader[i * XBASE_FLDHDR_SZ + 18]);
            if (IsFoxProVersion(m_version)) {
                if (field.type == 'V' || field.type == 'Q')
                    field.lengthBit = nullBits++;
                if (flags & 0x02)
                    field.nullBit = nullBits++;
                field.binary = flags & 0x04;
            }
            field.offset = handle->panFieldOffset[i];
            field.width = width;
            readsMemoFile = readsMemoFile || IsMemoField(field);
            m_fields.push_back(field);
            names.emplace_back(name);
        }
        m_memoPath = RemoveFileExt(path);
        // The memo file of a table whose fields read it is opened now: a table without it, or
        // with one that is no regular file, is refused with the reason, before a reading waits on
        // it or gives its memos empty. A memo file beside a table without memo fields may be left
        // from an earlier table of that name and is not read; but a FoxPro table whose flags say
        // it has memo fields, with its memo file beside it, and none of them, had a memo field's
        // kind changed by a damaged byte (its pointer would be read as a text or a number).
        if (readsMemoFile) {
            OpenMemo();
        } else if (IsFoxProVersion(m_version) && saysItHasMemos) {
            const QString memo = PathAsOnDisk(m_memoPath + QStringLiteral(".fpt"), QString());
            if (!GetFileName(memo).isEmpty())
                throw DamagedTable(path, QStringLiteral("jej nagłówek zapowiada pola memo, a obok jest jej plik memo %1, "
                                                        "ale nie ma ona pól memo")
                                            .arg(memo));
        }
        m_recordCount = DBFGetRecordCount(handle);
        if (const int marked = DbfMarkedCodePage(languageByte); marked == DbfNoMark || marked == DbfNoCodePage)
            m_codePage = RememberedCodePageOfTexts(languageByte, names);
        for (size_t i = 0; i < m_fields.size(); ++i) {
            m_fields[i].name = DecodeCodePage(names[i], m_codePage);
            m_fieldNames.append(m_fields[i].name);
        }
        m_current = -1;
        Advance();
    }

    bool AtEnd() const override { return m_current >= m_recordCount; }

private:
    void NextRecord() override { Advance(); }

    FieldValue ValueAt(qsizetype index) const override { return m_values.at(index); }

    bool IsNullFlagged(const DbfField &field) const { return IsFlagSet(m_record.constData(), field.nullBit); }

    // Whether bit `bit` of the null flags of `record` (a whole record) is set.
    bool IsFlagSet(const char *record, int bit) const
    {
        if (bit < 0 || bit / 8 >= m_nullFlagsWidth || m_nullFlagsOffset + m_nullFlagsWidth > m_recordLength)
            return false;
        const unsigned char byte = static_cast<unsigned char>(record[m_nullFlagsOffset + bit / 8]);
        return (byte >> (bit % 8)) & 1;
    }

    // The bytes of `field` in `record` (a whole record) that hold its value: a value of varying
    // length shorter than its field ends where the field's last byte says, that byte no part of it.
    QByteArray ValueBytes(const DbfField &field, const char *record) const
    {
        qsizetype width = field.width;
        if (width > 0 && IsFlagSet(record, field.lengthBit))
            width = std::min<qsizetype>(width - 1, static_cast<unsigned char>(record[field.offset + width - 1]));
        return QByteArray::fromRawData(record + field.offset, std::max<qsizetype>(0, width));
    }

    // Moves to the next record that is not deleted, and reads its values: a record with a value
    // its field's kind cannot hold, or a memo that cannot be read, is refused as a whole, so that
    // no value is ever given empty or as another for its damage.
    void Advance()
    {
        m_values.clear();
        while (++m_current < m_recordCount) {
            const char *tuple = DBFReadTuple(m_handle.get(), m_current);
            if (!tuple)
                throw OrvError(QStringLiteral("Nie można odczytać rekordu %1").arg(m_current + 1), DbReadFailed);
            if (tuple[0] != ' ' && tuple[0] != '*')
                throw OrvError(QStringLiteral("Tabela %1 jest uszkodzona: jej rekord %2 nie zaczyna się znakiem "
                                              "usunięcia (spacją lub „*”)")
                                   .arg(m_path)
                                   .arg(m_current + 1),
                               DbReadFailed);
            if (tuple[0] == '*')
                continue;
            m_record = QByteArray(tuple, m_recordLength);
            ReadValues();
            return;
        }
        m_record.clear();
    }

    void ReadValues()
    {
        m_values.assign(m_fields.size(), FieldValue());
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const DbfField &field = m_fields[i];
            if (IsNullFlagged(field))
                continue;
            const QByteArray raw = ValueBytes(field, m_record.constData());
            m_values[i] = IsMemoField(field) ? ReadMemo(field, raw) : Decode(field, raw);
        }
    }

    // The error of a value of the current record that its field's kind cannot hold.
    OrvError DamagedValue(const DbfField &field, const QString &kind) const
    {
        return OrvError(QStringLiteral("Tabela %1 jest uszkodzona: pole %2 rekordu %3 nie zawiera %4")
                            .arg(m_path, field.name)
                            .arg(m_current + 1)
                            .arg(kind),
                        DbReadFailed);
    }

    static QByteArray Trimmed(QByteArray bytes)
    {
        qsizetype end = bytes.size();
        while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
            --end;
        bytes.truncate(end);
        return bytes;
    }

    FieldValue Decode(const DbfField &field, const QByteArray &raw) const
    {
        switch (field.type) {
        case 'N':
        case 'F': {
            double number = 0;
            const DbfFixedReading read = DbfNumberOf(raw, &number);
            if (read == DbfFixedReading::Fault)
                throw DamagedValue(field, QStringLiteral("liczby"));
            if (read == DbfFixedReading::Blank || !std::isfinite(number))
                return FieldValue::null();
            return FieldValue::fromNumber(number);
        }
        case 'D': {
            QDate date;
            const DbfFixedReading read = DbfDateOf(raw, &date);
            if (read == DbfFixedReading::Fault)
                throw DamagedValue(field, QStringLiteral("daty"));
            if (read == DbfFixedReading::Blank)
                return FieldValue::null();
            return FieldValue::fromDateTime(date);
        }
        case 'L': {
            const QByteArray mark = raw.trimmed().left(1);
            if (mark.size() == 1 && QByteArrayView("TtYy").contains(mark[0]))
                return FieldValue::fromYesNo(true);
            if (mark.size() == 1 && QByteArrayView("FfNn").contains(mark[0]))
                return FieldValue::fromYesNo(false);
            return FieldValue::null();
        }
        case 'I':
            if (raw.size() != 4)
                break;
            return FieldValue::fromNumber(qFromLittleEndian<qint32>(raw.constData()));
        case 'Y':
            if (raw.size() != 8)
                break;
            return FieldValue::fromNumber(static_cast<double>(qFromLittleEndian<qint64>(raw.constData())) / 10000.0);
        case 'T': {
            if (raw.size() != 8)
                break;
            const qint32 day = qFromLittleEndian<qint32>(raw.constData());
            const qint32 msecs = qFromLittleEndian<qint32>(raw.constData() + 4);
            if (day == 0 && msecs == 0)
                return FieldValue::null();
            // From 1 January of the year 1 to the end of the year 9999.
            QDate date = QDate::fromJulianDay(day);
            if (day < 1721426 || day > 5373484 || msecs < 0 || msecs >= 86400000)
                throw DamagedValue(field, QStringLiteral("daty z godziną"));
            // Whole seconds, as the other date values; rounding up to midnight is the next day.
            int rounded = (msecs + 500) / 1000 * 1000;
            if (rounded >= 86400000) {
                rounded = 0;
                date = date.addDays(1);
            }
            return FieldValue::fromDateTime(date, rounded);
        }
        case 'B': {
            // FoxPro's double; in dBase files B is a binary memo, read with its record.
            const double number = std::bit_cast<double>(qFromLittleEndian<quint64>(raw.constData()));
            return std::isfinite(number) ? FieldValue::fromNumber(number) : FieldValue::null();
        }
        default:
            break;
        }
        const QByteArray text = Trimmed(raw);
        if (text.trimmed().isEmpty())
            return FieldValue::null();
        // Not held to the code page strictly: some tables marked 1252 hold 1250's letters. A byte
        // the set leaves undefined reads as U+FFFD; the table is read.
        return FieldValue::fromText(DecodeCodePage(text, m_codePage));
    }

    // Whether the field's values are read from the memo file: memos, pictures and other objects,
    // Visual FoxPro's blobs, and a B field other than FoxPro's double of eight bytes.
    static bool IsMemoField(const DbfField &field)
    {
        return field.type == 'M' || field.type == 'G' || field.type == 'P' || field.type == 'W'
               || (field.type == 'B' && field.width != 8);
    }

    // The block of the memo file that the memo pointer `raw` points at: 0 for none (block 0, or a
    // pointer of blanks or NULs of a dBase table); nothing when it is no block number.
    static std::optional<qint64> MemoBlock(const QByteArray &raw)
    {
        if (raw.size() == 4)
            return qFromLittleEndian<quint32>(raw.constData());
        // Blank: spaces, or the NULs some writers leave in a record's memo fields.
        if (raw.count('\0') + raw.count(' ') == raw.size())
            return 0;
        bool ok = false;
        const qint64 block = raw.trimmed().toLongLong(&ok);
        if (!ok || block < 0)
            return std::nullopt;
        return block;
    }

    // Whether the values of `field` are texts in the table's code page: those of text fields (and
    // of the kinds read as texts), and memos; not Visual FoxPro's values of varying length that
    // are bytes (Q), nor those of a field marked binary, which no code page was applied to.
    static bool HoldsText(const DbfField &field)
    {
        if (field.binary || field.type == 'Q')
            return false;
        return field.type == 'M' || (!IsMemoField(field) && !QByteArrayView("NFDLIYTB").contains(field.type));
    }

    // The code page of a table whose language byte names none, found from its texts (those of
    // every record, deleted ones too, and its text memos), as the bytes tell it. A table without
    // a mark whose texts are all UTF-8, one of them beyond ASCII, is read as UTF-8 (office
    // programs write such tables); else one whose texts hold bytes Windows-1250 leaves undefined
    // as CP852, the set of the Polish DOS, whose dBase III tables carry no mark; else as
    // Windows-1250. A table whose byte marks no code page (damage) and whose texts hold such bytes
    // is refused, naming the byte: no set can be told for them. `names` are its fields' names.
    int CodePageOfTexts(unsigned char languageByte, const std::vector<QByteArray> &names) const
    {
        const bool unmarked = DbfMarkedCodePage(languageByte) == DbfNoMark;
        const CodePageDecoder *utf8 = CodePageDecoder::Find(65001);
        bool multiByte = false;
        bool notUtf8 = false;
        QString undefinedAt;  // the first text with a byte 1250 leaves undefined
        const auto look = [&](QByteArrayView text, size_t field, qint64 record) {
            const auto high = std::find_if(text.begin(), text.end(), [](char c) { return c & 0x80; });
            if (high == text.end())
                return;
            if (undefinedAt.isEmpty() && std::any_of(high, text.end(), [](char c) { return IsUndefinedIn1250(c); }))
                undefinedAt = QStringLiteral("pole %1 rekordu %2").arg(DecodeCodePage(names[field], 1250)).arg(record + 1);
            if (unmarked && !notUtf8 && utf8) {
                bool whole = true;
                utf8->Decode(text, &whole);
                notUtf8 = !whole;
                multiByte = multiByte || whole;
            }
        };
        const auto settled = [&] { return !undefinedAt.isEmpty() && (!unmarked || notUtf8); };
        QFile file(m_path);
        const bool open = file.open(QIODevice::ReadOnly) && file.seek(m_handle->nHeaderLength);
        const qint64 perChunk = std::max<qint64>(1, (1 << 20) / m_recordLength);
        for (qint64 first = 0; open && first < m_recordCount && !settled(); first += perChunk) {
            const QByteArray chunk = file.read(std::min<qint64>(perChunk, m_recordCount - first) * m_recordLength);
            for (qint64 at = 0; at + m_recordLength <= chunk.size() && !settled(); at += m_recordLength) {
                const qint64 record = first + at / m_recordLength;
                for (size_t i = 0; i < m_fields.size(); ++i) {
                    const DbfField &field = m_fields[i];
                    if (!HoldsText(field))
                        continue;
                    const QByteArray raw = ValueBytes(field, chunk.constData() + at);
                    if (field.type != 'M') {
                        look(raw, i, record);
                        continue;
                    }
                    // A memo that cannot be read refuses the table at its record when it is read.
                    bool isText = true;
                    const std::optional<qint64> block = MemoBlock(raw);
                    const std::optional<QByteArray> memo =
                        block && *block > 0 ? m_memo->Read(*block, &isText) : std::nullopt;
                    if (memo && isText)
                        look(*memo, i, record);
                }
            }
        }
        if (!unmarked) {
            if (!undefinedAt.isEmpty())
                throw DamagedTable(m_path, QStringLiteral("jej znacznik strony kodowej (bajt %1) nie oznacza żadnej strony "
                                                          "kodowej, a %2 ma bajty, które w stronie Windows-1250 nie "
                                                          "oznaczają znaków")
                                               .arg(languageByte)
                                               .arg(undefinedAt));
            return 1250;
        }
        if (multiByte && !notUtf8)
            return 65001;
        return undefinedAt.isEmpty() ? 1250 : 852;
    }

    // CodePageOfTexts, told once for a table this process has read before unchanged: an import
    // opens its table for the field list and again for the records, and each telling reads the
    // whole table and its memos. A table is known by its path, and by the size and modification
    // time of it and of its memo file; a table refused is told again.
    int RememberedCodePageOfTexts(unsigned char languageByte, const std::vector<QByteArray> &names) const
    {
        struct Told
        {
            QByteArray stamp;
            int codePage = 0;
        };
        static QMutex mutex;
        static QHash<QString, Told> told;
        const auto stampOf = [](const QString &path) {
            const QFileInfo info(path);
            return QByteArray::number(info.size()) + ' ' + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
        };
        const QByteArray stamp = stampOf(m_path) + '|' + (m_memo ? stampOf(m_memo->Path()) : QByteArray());
        {
            QMutexLocker lock(&mutex);
            if (const auto found = told.constFind(m_path); found != told.constEnd() && found->stamp == stamp)
                return found->codePage;
        }
        const int codePage = CodePageOfTexts(languageByte, names);
        QMutexLocker lock(&mutex);
        // Those of a few tables are kept: an import reads one table at a time.
        if (told.size() >= 64)
            told.clear();
        told.insert(m_path, Told{stamp, codePage});
        return codePage;
    }

    // The memo the memo field `field` of the current record points at with `raw`: Null for none
    // (block 0, or a pointer of blanks or NULs of a dBase table). Throws DbReadFailed, naming the
    // record, when the pointer is no block number or the memo does not lie whole within the memo
    // file.
    FieldValue ReadMemo(const DbfField &field, const QByteArray &raw) const
    {
        const auto damaged = [&](const QString &fault) {
            return OrvError(QStringLiteral("Tabela %1 jest uszkodzona: pole memo %2 rekordu %3 %4")
                                .arg(m_path, field.name)
                                .arg(m_current + 1)
                                .arg(fault),
                            DbReadFailed);
        };
        const std::optional<qint64> block = MemoBlock(raw);
        if (!block)
            throw damaged(QStringLiteral("nie wskazuje bloku pliku memo"));
        if (*block == 0)
            return FieldValue::null();
        bool isText = true;
        const std::optional<QByteArray> bytes = m_memo->Read(*block, &isText);
        if (!bytes)
            throw damaged(QStringLiteral("wskazuje poza koniec pliku %1").arg(m_memo->Path()));
        if (field.type != 'M' || !isText)
            return FieldValue::binary();
        // Not held to the code page strictly: dBase's memo editor leaves its soft line breaks
        // (0x8D) in the text, a byte some sets leave undefined.
        return FieldValue::fromText(DecodeCodePage(*bytes, m_codePage));
    }

    // Opens the memo file beside the table (same base name, .fpt for FoxPro tables and .dbt for
    // dBase ones, the extension in any letter case).
    void OpenMemo()
    {
        const bool foxPro = IsFoxProVersion(m_version);
        const QString wanted = m_memoPath + (foxPro ? QStringLiteral(".fpt") : QStringLiteral(".dbt"));
        const QString path = PathAsOnDisk(wanted, QString());
        if (GetFileName(path).isEmpty())
            throw DamagedTable(m_path, QStringLiteral("brak jej pliku memo %1").arg(wanted));
        RequireRegularFile(path);
        const auto kind = foxPro ? DbfMemoFile::Kind::FoxPro
                                 : (m_version == 0x83 ? DbfMemoFile::Kind::DBase3 : DbfMemoFile::Kind::DBase4);
        m_memo = std::make_unique<DbfMemoFile>(path, kind);
        if (!m_memo->Open())
            throw DamagedTable(m_path, QStringLiteral("nie można odczytać jej pliku memo %1").arg(path));
    }

    std::unique_ptr<DBFInfo, void (*)(DBFHandle)> m_handle;
    QString m_path;
    unsigned char m_version = 0;
    int m_codePage = 1250;
    int m_recordLength = 0;
    int m_nullFlagsOffset = 0;
    int m_nullFlagsWidth = 0;
    int m_recordCount = 0;
    int m_current = 0;
    QByteArray m_record;
    std::vector<DbfField> m_fields;
    // The values of the current record, read with it.
    std::vector<FieldValue> m_values;
    QString m_memoPath;
    std::unique_ptr<DbfMemoFile> m_memo;
};

class DbfFolder final : public Database
{
public:
    explicit DbfFolder(const QString &folder) : m_folder(folder) {}

    QStringList TableNames() override { return {}; }

    std::unique_ptr<Recordset> OpenRecordset(const QString &name) override
    {
        const QString path = TableFileInFolder(m_folder, name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw OrvError(QStringLiteral("Nie można otworzyć pliku %1").arg(path), DbCannotOpenFile);
        const qint64 fileSize = file.size();
        QByteArray header = file.read(32);
        if (header.size() == 32 && qFromLittleEndian<quint16>(header.constData() + 8) > 32)
            header += file.read(qFromLittleEndian<quint16>(header.constData() + 8) - 32);
        if (header.size() < 32 || !IsDbfVersion(static_cast<unsigned char>(header[0]))
            || qFromLittleEndian<quint16>(header.constData() + 8) < 33
            || qFromLittleEndian<quint16>(header.constData() + 10) < 1 || HasLevel7Layout(header))
            throw OrvError(QStringLiteral("Plik %1 nie jest tabelą dBase").arg(path), DbNotThisKindOfFile);
        if (const QString fault = DbfHeaderFault(header, fileSize); !fault.isEmpty())
            throw DamagedTable(path, fault);
        if (const QString fault = DbfUncountedRecordsFault(file, header); !fault.isEmpty())
            throw DamagedTable(path, fault);
        file.close();
        DBFHandle handle = DbfOpenFile(path);
        if (!handle)
            throw OrvError(QStringLiteral("Plik %1 nie jest tabelą dBase").arg(path), DbNotThisKindOfFile);
        return std::make_unique<DbfRecordset>(handle, path);
    }

private:
    QString m_folder;
};

std::unique_ptr<Database> OpenDbfFolder(const QString &folder)
{
    return std::make_unique<DbfFolder>(folder);
}

} // namespace

} // namespace orv

extern "C" Q_DECL_EXPORT orv::Database *orvOpenDatabase(const QString &name)
{
    return orv::OpenDbfFolder(name).release();
}
