#include "AccessWriter.h"

#include <QDateTime>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>

#include <iconv.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace orvtest {
namespace {

// A description the format cannot hold; caught once, at the top.
struct WriteFailure
{
    QString message;
};

[[noreturn]] void Fail(const QString &message)
{
    throw WriteFailure{message};
}

// What differs between the two versions.
struct Format
{
    bool jet4;
    int pageSize;
    int rowCountAt;      // where a data page counts its rows; the rows' offsets follow
    int mapBitmapBytes;  // the bitmap of a page usage map kept in a row
    int definitionBlock;  // where a table definition's columns start (no indexes)
    int columnEntry;      // the bytes of one column in a table definition

    int DataHeader() const { return rowCountAt + 2; }
    int MapRowSize() const { return 5 + mapBitmapBytes; }
    // A map row that points at map pages instead of holding the bitmap: pointers in place of
    // the first page and the bitmap.
    int MapPagePointers() const { return (MapRowSize() - 1) / 4; }
    int PagesPerMapPage() const { return (pageSize - 4) * 8; }
    // The reference to the usage map in a table definition.
    int UsageMapAt() const { return jet4 ? 0x37 : 0x23; }
};

constexpr Format kJet3{false, 2048, 8, 128, 0x2b, 18};
constexpr Format kJet4{true, 4096, 12, 64, 0x3f, 25};

// The code page of the text of an Access 97 file (and the one the header names in both).
constexpr quint16 kCodePage = 1250;
constexpr quint16 kGeneralSortOrder = 0x409;
// The catalog's dates of creation and change: a fixed moment, so that a file is the same bytes
// whenever it is written.
const QDateTime kCatalogDate(QDate(2024, 1, 15), QTime(10, 30));

constexpr quint32 kTablesContainerId = 0x0f000001;
constexpr quint32 kDatabasesContainerId = 0x0f000002;
constexpr quint32 kRootId = 0x0f000000;
constexpr quint32 kSystemFlags = 0x80000002;
constexpr quint32 kContainerFlags = 0x80000000;
// MSysObjects's definition is always on page 2: the reader starts there.
constexpr quint32 kCatalogPage = 2;

void Put16(QByteArray &bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void Put32(QByteArray &bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void Append8(QByteArray &bytes, int value)
{
    bytes.append(static_cast<char>(value & 0xff));
}

void Append16(QByteArray &bytes, quint16 value)
{
    Append8(bytes, value);
    Append8(bytes, value >> 8);
}

void Append32(QByteArray &bytes, quint32 value)
{
    Append16(bytes, quint16(value));
    Append16(bytes, quint16(value >> 16));
}

// A row's place, as pages and records point at it: the page above, the row's number in the low
// byte.
quint32 RowPointer(quint32 page, int row)
{
    return (page << 8) | quint32(row);
}

// ---- text

QByteArray Windows1250(const QString &text, const QString &where)
{
    const QByteArray utf8 = text.toUtf8();
    const iconv_t convert = iconv_open("CP1250", "UTF-8");
    if (convert == iconv_t(-1))
        Fail(QStringLiteral("iconv has no Windows-1250"));
    QByteArray out(utf8.size() + 1, '\0');
    char *in = const_cast<char *>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char *to = out.data();
    size_t toLeft = size_t(out.size());
    const size_t done = iconv(convert, &in, &inLeft, &to, &toLeft);
    iconv_close(convert);
    if (done == size_t(-1) || inLeft != 0)
        Fail(QStringLiteral("%1: \"%2\" has a character Windows-1250 lacks").arg(where, text));
    out.truncate(out.size() - qsizetype(toLeft));
    return out;
}

QByteArray Ucs2(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text)
        Append16(out, c.unicode());
    return out;
}

// The compressed form of Unicode text: after the mark FF FE, characters below U+0100 are one
// byte each, and a zero byte switches between that and two bytes a character. A character whose
// low byte is zero cannot be written so; the plain form is kept then, and when it is shorter.
QByteArray Jet4Text(const QString &text, bool compress)
{
    QByteArray plain = Ucs2(text);
    if (!compress)
        return plain;
    QByteArray packed("\xff\xfe", 2);
    bool oneByte = true;
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if ((code & 0xff) == 0)
            return plain;
        const bool small = code < 0x100;
        if (small != oneByte) {
            packed.append('\0');
            oneByte = small;
        }
        if (small)
            Append8(packed, code);
        else
            Append16(packed, code);
    }
    return packed.size() < plain.size() ? packed : plain;
}

// ---- pages

// A page of rows (records, usage maps, long values) or a page written whole.
struct Page
{
    bool rows = false;
    QByteArray raw;
    QByteArray owner;  // 4 bytes: the table definition's page, or "LVAL"
    QList<QByteArray> records;
    int used = 0;
};

class PageFile
{
public:
    explicit PageFile(const Format &format) : m_format(format) {}

    quint32 Count() const { return quint32(m_pages.size()); }

    quint32 NewRawPage()
    {
        m_pages.emplace_back();
        m_pages.back().raw = QByteArray(m_format.pageSize, '\0');
        return Count() - 1;
    }
    QByteArray &Raw(quint32 page) { return m_pages[page].raw; }

    quint32 NewRowPage(const QByteArray &owner)
    {
        m_pages.emplace_back();
        m_pages.back().rows = true;
        m_pages.back().owner = owner;
        return Count() - 1;
    }

    int Free(quint32 page) const
    {
        const Page &p = m_pages[page];
        return m_format.pageSize - m_format.DataHeader() - 2 * int(p.records.size()) - p.used;
    }
    bool Fits(quint32 page, qsizetype size) const
    {
        // Rows are numbered by a byte where other rows point at them.
        return m_pages[page].records.size() < 255 && size + 2 <= Free(page);
    }
    int MostRowBytes() const { return m_format.pageSize - m_format.DataHeader() - 2; }

    int AddRow(quint32 page, const QByteArray &row)
    {
        Page &p = m_pages[page];
        p.records.append(row);
        p.used += int(row.size());
        return int(p.records.size()) - 1;
    }

    QByteArray Bytes() const
    {
        QByteArray out;
        out.reserve(qsizetype(m_pages.size()) * m_format.pageSize);
        for (quint32 index = 0; index < Count(); ++index)
            out += m_pages[index].rows ? RowPageBytes(index) : m_pages[index].raw;
        return out;
    }

private:
    // A data page: its kind, its free space, its owner, its count of rows and their offsets;
    // the rows themselves from the end of the page backwards, the first row last.
    QByteArray RowPageBytes(quint32 index) const
    {
        const Page &p = m_pages[index];
        QByteArray page(m_format.pageSize, '\0');
        page[0] = 0x01;
        page[1] = 0x01;
        Put16(page, 2, quint16(Free(index)));
        page.replace(4, 4, p.owner);
        Put16(page, m_format.rowCountAt, quint16(p.records.size()));
        int end = m_format.pageSize;
        for (qsizetype row = 0; row < p.records.size(); ++row) {
            end -= int(p.records[row].size());
            page.replace(end, p.records[row].size(), p.records[row]);
            Put16(page, m_format.DataHeader() + 2 * int(row), quint16(end));
        }
        return page;
    }

    const Format &m_format;
    std::vector<Page> m_pages;
};

QByteArray OwnerBytes(quint32 page)
{
    QByteArray owner;
    Append32(owner, page);
    return owner;
}

// ---- columns and values

int TypeCode(AccessType type)
{
    switch (type) {
    case AccessType::YesNo: return 0x01;
    case AccessType::Byte: return 0x02;
    case AccessType::Integer: return 0x03;
    case AccessType::Long: return 0x04;
    case AccessType::Currency: return 0x05;
    case AccessType::Single: return 0x06;
    case AccessType::Double: return 0x07;
    case AccessType::DateTime: return 0x08;
    case AccessType::Binary: return 0x09;
    case AccessType::Text: return 0x0a;
    case AccessType::OleObject: return 0x0b;
    case AccessType::Memo: return 0x0c;
    }
    return 0;
}

// The bytes a fixed-size kind takes in a record's fixed part (a yes/no none: it is a bit);
// -1 for the kinds of variable length.
int FixedSize(AccessType type)
{
    switch (type) {
    case AccessType::YesNo: return 0;
    case AccessType::Byte: return 1;
    case AccessType::Integer: return 2;
    case AccessType::Long:
    case AccessType::Single: return 4;
    case AccessType::Currency:
    case AccessType::Double:
    case AccessType::DateTime: return 8;
    default: return -1;
    }
}

bool IsLongValue(AccessType type)
{
    return type == AccessType::Memo || type == AccessType::OleObject;
}

// A column's place in the records of its table.
struct ColumnShape
{
    AccessColumn column;
    int number = 0;
    int fixedOffset = 0;  // fixed kinds: after the record's column count
    int varIndex = 0;     // kinds of variable length: the place in the record's offset table
    int maxLength = 0;    // text and binary: the most bytes
    bool Fixed() const { return FixedSize(column.type) >= 0; }
};

struct TableShape
{
    QList<ColumnShape> columns;
    int fixedBytes = 0;
    int varCount = 0;
};

TableShape ShapeOf(const Format &format, const AccessTable &table)
{
    TableShape shape;
    QSet<QString> names;
    for (const AccessColumn &column : table.columns) {
        if (column.name.isEmpty() || column.name.size() > 64)
            Fail(QStringLiteral("%1: a column name of 1 to 64 characters").arg(table.name));
        if (names.contains(column.name.toLower()))
            Fail(QStringLiteral("%1: two columns %2").arg(table.name, column.name));
        names.insert(column.name.toLower());
        ColumnShape placed;
        placed.column = column;
        placed.number = int(shape.columns.size());
        if (placed.Fixed()) {
            placed.fixedOffset = shape.fixedBytes;
            shape.fixedBytes += FixedSize(column.type);
        } else {
            placed.varIndex = shape.varCount++;
        }
        if (column.type == AccessType::Text || column.type == AccessType::Binary) {
            if (column.size < 0 || column.size > 255)
                Fail(QStringLiteral("%1.%2: a size of 1 to 255").arg(table.name, column.name));
            const int size = column.size == 0 ? 255 : column.size;
            placed.column.size = size;
            placed.maxLength = column.type == AccessType::Text && format.jet4 ? 2 * size : size;
        }
        shape.columns.append(placed);
    }
    if (shape.columns.isEmpty() || shape.columns.size() > 255)
        Fail(QStringLiteral("%1: 1 to 255 columns").arg(table.name));
    return shape;
}

// Days since 30 December 1899 with the time of day as the fraction; before that day the count
// goes back while the fraction still counts forward into the day (-1.25 is 29 December, 6:00).
double DayCount(const QVariant &value, const QString &where)
{
    QDate date(1899, 12, 30);
    QTime time(0, 0);
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        date = value.toDateTime().date();
        time = value.toDateTime().time();
        break;
    case QMetaType::QDate:
        date = value.toDate();
        break;
    case QMetaType::QTime:
        time = value.toTime();
        break;
    default:
        Fail(QStringLiteral("%1: a date or time").arg(where));
    }
    if (!date.isValid() || !time.isValid())
        Fail(QStringLiteral("%1: an invalid date or time").arg(where));
    const double days = double(QDate(1899, 12, 30).daysTo(date));
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    return days < 0 ? days - fraction : days + fraction;
}

double NumberOf(const QVariant &value, const QString &where)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || value.typeId() == QMetaType::QString)
        Fail(QStringLiteral("%1: a number").arg(where));
    return number;
}

qint64 WholeNumberOf(const QVariant &value, qint64 least, qint64 most, const QString &where)
{
    const double number = NumberOf(value, where);
    if (number != std::trunc(number) || number < double(least) || number > double(most))
        Fail(QStringLiteral("%1: a whole number from %2 to %3").arg(where).arg(least).arg(most));
    return qint64(number);
}

// The bytes of a fixed-size value.
QByteArray FixedBytes(AccessType type, const QVariant &value, const QString &where)
{
    QByteArray bytes;
    switch (type) {
    case AccessType::Byte:
        Append8(bytes, int(WholeNumberOf(value, 0, 255, where)));
        break;
    case AccessType::Integer:
        Append16(bytes, quint16(WholeNumberOf(value, -32768, 32767, where)));
        break;
    case AccessType::Long:
        Append32(bytes, quint32(WholeNumberOf(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), where)));
        break;
    case AccessType::Currency: {
        const double tenThousandths = std::round(NumberOf(value, where) * 10000.0);
        if (std::fabs(tenThousandths) >= 9.2e18)
            Fail(QStringLiteral("%1: a currency out of range").arg(where));
        const qint64 whole = qint64(tenThousandths);
        Append32(bytes, quint32(quint64(whole)));
        Append32(bytes, quint32(quint64(whole) >> 32));
        break;
    }
    case AccessType::Single: {
        const double number = NumberOf(value, where);
        if (std::fabs(number) > double(std::numeric_limits<float>::max()))
            Fail(QStringLiteral("%1: a single out of range").arg(where));
        Append32(bytes, std::bit_cast<quint32>(float(number)));
        break;
    }
    case AccessType::Double:
    case AccessType::DateTime: {
        const double number = type == AccessType::Double ? NumberOf(value, where) : DayCount(value, where);
        const quint64 bits = std::bit_cast<quint64>(number);
        Append32(bytes, quint32(bits));
        Append32(bytes, quint32(bits >> 32));
        break;
    }
    default:
        break;
    }
    return bytes;
}

// Memo and OLE values too long for their record go to long-value pages (owner "LVAL") of their
// table: one that fits a page is a row among others; a longer one is a chain of pages, each
// row starting with the pointer to the next (0 on the last).
class LongValues
{
public:
    explicit LongValues(PageFile &file) : m_file(file) {}

    // The 12 bytes a record holds for the value (its length and where it is), followed by the
    // value itself when it is short enough to stay in the record.
    QByteArray Field(const QByteArray &value)
    {
        if (value.size() > 0xffffff)
            Fail(QStringLiteral("a long value of more than 16 MB"));
        QByteArray field;
        Append16(field, quint16(value.size()));
        Append8(field, int(value.size() >> 16));
        if (value.size() <= kInRecord) {
            Append8(field, 0x80);
            Append32(field, 0);
            Append32(field, 0);
            return field + value;
        }
        if (value.size() <= m_file.MostRowBytes()) {
            if (m_page == 0 || !m_file.Fits(m_page, value.size()))
                m_page = m_file.NewRowPage(QByteArrayLiteral("LVAL"));
            Append8(field, 0x40);
            Append32(field, RowPointer(m_page, m_file.AddRow(m_page, value)));
            Append32(field, 0);
            return field;
        }
        const qsizetype part = m_file.MostRowBytes() - 4;
        std::vector<quint32> pages;
        for (qsizetype at = 0; at < value.size(); at += part)
            pages.push_back(m_file.NewRowPage(QByteArrayLiteral("LVAL")));
        for (size_t index = 0; index < pages.size(); ++index) {
            QByteArray row;
            Append32(row, index + 1 < pages.size() ? RowPointer(pages[index + 1], 0) : 0);
            row += value.mid(qsizetype(index) * part, part);
            m_file.AddRow(pages[index], row);
        }
        Append8(field, 0x00);
        Append32(field, RowPointer(pages.front(), 0));
        Append32(field, 0);
        return field;
    }

private:
    // Longer values leave the record, so that records stay small.
    static constexpr qsizetype kInRecord = 200;

    PageFile &m_file;
    quint32 m_page = 0;
};

// The bytes of a value of variable length as its record holds them.
QByteArray VarBytes(const Format &format, const ColumnShape &shape, const QVariant &value, LongValues &longValues,
                    const QString &where)
{
    const AccessType type = shape.column.type;
    QByteArray bytes;
    if (type == AccessType::Text || type == AccessType::Memo) {
        if (value.typeId() != QMetaType::QString)
            Fail(QStringLiteral("%1: a text").arg(where));
        const QString text = value.toString();
        if (type == AccessType::Text && text.size() > shape.column.size)
            Fail(QStringLiteral("%1: a text longer than %2").arg(where).arg(shape.column.size));
        bytes = format.jet4 ? Jet4Text(text, type == AccessType::Text) : Windows1250(text, where);
    } else {
        if (value.typeId() != QMetaType::QByteArray)
            Fail(QStringLiteral("%1: bytes").arg(where));
        bytes = value.toByteArray();
        if (type == AccessType::Binary && bytes.size() > shape.maxLength)
            Fail(QStringLiteral("%1: more than %2 bytes").arg(where).arg(shape.maxLength));
    }
    return IsLongValue(type) ? longValues.Field(bytes) : bytes;
}

// The record's end: where its variable part ends, the offsets of its values of variable
// length (the first last), and their count, each one byte in Access 97. Its offsets reach
// further than a byte by a jump table between the offsets and the count: one entry a 256 bytes
// of the record, naming the first offset (the end counted as the last) that lies beyond; an
// entry the end does not need is FF. Its size counts in the record's own size.
QByteArray Jet3Tail(const QList<int> &offsets, int end, int maskBytes)
{
    const int varCount = int(offsets.size());
    const int fixedTail = 1 + varCount + 1 + maskBytes;
    int jumps = 0;
    for (;;) {
        const int needed = (end + fixedTail + jumps - 1) / 256;
        if (needed == jumps)
            break;
        jumps = needed;
    }
    QList<int> all = offsets;
    all.append(end);
    QByteArray tail;
    Append8(tail, end);
    for (int index = varCount - 1; index >= 0; --index)
        Append8(tail, offsets[index]);
    for (int jump = jumps - 1; jump >= 0; --jump) {
        int first = 0xff;
        for (int index = 0; index <= varCount; ++index) {
            if (all[index] >= 256 * (jump + 1)) {
                first = index;
                break;
            }
        }
        Append8(tail, first);
    }
    Append8(tail, varCount);
    return tail;
}

// One record: the count of its columns, the fixed part, the values of variable length, the
// record's end and offsets, and a bit for each column (1: a value; for a yes/no, yes).
QByteArray Record(const Format &format, const TableShape &shape, const QVariantList &values, LongValues &longValues,
                  const QString &where)
{
    const int count = int(shape.columns.size());
    if (values.size() != count)
        Fail(QStringLiteral("%1: %2 values for %3 columns").arg(where).arg(values.size()).arg(count));
    QByteArray fixed(shape.fixedBytes, '\0');
    QList<QByteArray> variable(shape.varCount);
    QByteArray mask((count + 7) / 8, '\0');
    for (const ColumnShape &column : shape.columns) {
        const QVariant &value = values[column.number];
        const QString at = where + QLatin1Char('.') + column.column.name;
        bool present = value.isValid() && !value.isNull();
        if (column.column.type == AccessType::YesNo) {
            if (present && value.typeId() != QMetaType::Bool)
                Fail(QStringLiteral("%1: yes or no").arg(at));
            present = present && value.toBool();
        } else if (present && column.Fixed()) {
            fixed.replace(column.fixedOffset, FixedSize(column.column.type), FixedBytes(column.column.type, value, at));
        } else if (present) {
            variable[column.varIndex] = VarBytes(format, column, value, longValues, at);
        }
        if (present)
            mask[column.number / 8] = char(mask[column.number / 8] | (1 << (column.number % 8)));
    }
    QByteArray record;
    if (format.jet4)
        Append16(record, quint16(count));
    else
        Append8(record, count);
    record += fixed;
    QList<int> offsets;
    for (const QByteArray &value : variable) {
        offsets.append(int(record.size()));
        record += value;
    }
    if (shape.varCount > 0) {
        const int end = int(record.size());
        if (format.jet4) {
            Append16(record, quint16(end));
            for (int index = shape.varCount - 1; index >= 0; --index)
                Append16(record, quint16(offsets[index]));
            Append16(record, quint16(shape.varCount));
        } else {
            record += Jet3Tail(offsets, end, int(mask.size()));
        }
    }
    return record + mask;
}

// ---- tables

struct PlacedTable
{
    QString name;
    TableShape shape;
    quint32 definitionPage = 0;
    int recordCount = 0;
    std::vector<quint32> dataPages;
    bool system = false;
};

void PlaceRecords(const Format &format, PageFile &file, PlacedTable &table, const QList<QVariantList> &rows)
{
    LongValues longValues(file);
    quint32 page = 0;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QString where = QStringLiteral("%1 record %2").arg(table.name).arg(index + 1);
        const QByteArray record = Record(format, table.shape, rows[index], longValues, where);
        if (record.size() > file.MostRowBytes())
            Fail(QStringLiteral("%1: %2 bytes do not fit a page").arg(where).arg(record.size()));
        if (page == 0 || !file.Fits(page, record.size())) {
            page = file.NewRowPage(OwnerBytes(table.definitionPage));
            table.dataPages.push_back(page);
        }
        file.AddRow(page, record);
    }
    table.recordCount = int(rows.size());
}

// A page usage map in a row: the first page it covers and a bit for each page from there on;
// where the pages reach further than the bitmap, pointers to map pages instead, each one's
// bitmap covering its stretch of the file, from the first page of the file on.
QByteArray UsageMap(const Format &format, PageFile &file, const std::vector<quint32> &pages)
{
    QByteArray row(format.MapRowSize(), '\0');
    if (pages.empty())
        return row;
    const quint32 first = pages.front();
    if (pages.back() - first < quint32(format.mapBitmapBytes * 8)) {
        Put32(row, 1, first);
        for (const quint32 page : pages)
            row[5 + (page - first) / 8] = char(row[5 + (page - first) / 8] | (1 << ((page - first) % 8)));
        return row;
    }
    row[0] = 0x01;
    std::map<quint32, quint32> mapPages;
    for (const quint32 page : pages) {
        const quint32 stretch = page / quint32(format.PagesPerMapPage());
        if (stretch >= quint32(format.MapPagePointers()))
            Fail(QStringLiteral("a table beyond the reach of its page map"));
        if (!mapPages.contains(stretch)) {
            const quint32 mapPage = file.NewRawPage();
            QByteArray &bytes = file.Raw(mapPage);
            bytes[0] = 0x05;
            bytes[1] = 0x01;
            mapPages[stretch] = mapPage;
            Put32(row, 1 + 4 * int(stretch), mapPage);
        }
        QByteArray &bytes = file.Raw(mapPages[stretch]);
        const quint32 bit = page % quint32(format.PagesPerMapPage());
        bytes[4 + bit / 8] = char(bytes[4 + bit / 8] | (1 << (bit % 8)));
    }
    return row;
}

QByteArray NameBytes(const Format &format, const QString &name, const QString &where)
{
    QByteArray bytes;
    if (format.jet4) {
        const QByteArray text = Ucs2(name);
        Append16(bytes, quint16(text.size()));
        bytes += text;
    } else {
        const QByteArray text = Windows1250(name, where);
        Append8(bytes, int(text.size()));
        bytes += text;
    }
    return bytes;
}

// A table's definition page: its counts, the references to its usage maps, its columns and
// their names.
QByteArray Definition(const Format &format, const PlacedTable &table, quint32 usedMap, quint32 freeMap)
{
    const int columnCount = int(table.shape.columns.size());
    QByteArray page(format.pageSize, '\0');
    page[0] = 0x02;
    page[1] = 0x01;
    int at = 0;
    if (format.jet4) {
        Put32(page, 0x10, quint32(table.recordCount));
        page[0x18] = 0x01;
        at = 0x28;
    } else {
        page[2] = 'V';
        page[3] = 'C';
        Put32(page, 0x0c, quint32(table.recordCount));
        at = 0x14;
    }
    page[at] = table.system ? 0x53 : 0x4e;
    Put16(page, at + 1, quint16(columnCount));
    Put16(page, at + 3, quint16(table.shape.varCount));
    Put16(page, at + 5, quint16(columnCount));
    // No indexes (at + 7, at + 11).
    Put32(page, format.UsageMapAt(), usedMap);
    Put32(page, format.UsageMapAt() + 4, freeMap);

    QByteArray columns;
    QByteArray names;
    for (const ColumnShape &shape : table.shape.columns) {
        const AccessType type = shape.column.type;
        const bool text = type == AccessType::Text || type == AccessType::Memo;
        const int length = shape.Fixed() ? qMax(FixedSize(type), 1) : shape.maxLength;
        QByteArray entry(format.columnEntry, '\0');
        entry[0] = char(TypeCode(type));
        const int flags = shape.Fixed() ? 0x03 : 0x02;  // fixed length, may be Null
        if (format.jet4) {
            Put16(entry, 5, quint16(shape.number));
            Put16(entry, 7, quint16(shape.Fixed() ? 0 : shape.varIndex));
            Put16(entry, 9, quint16(shape.number));
            if (text)
                Put16(entry, 11, kGeneralSortOrder);
            entry[15] = char(flags);
            entry[16] = type == AccessType::Text ? 0x01 : 0x00;  // compressed Unicode
            Put16(entry, 21, quint16(shape.fixedOffset));
            Put16(entry, 23, quint16(length));
        } else {
            Put16(entry, 1, quint16(shape.number));
            Put16(entry, 3, quint16(shape.Fixed() ? 0 : shape.varIndex));
            Put16(entry, 5, quint16(shape.number));
            if (text) {
                Put16(entry, 7, kGeneralSortOrder);
                Put16(entry, 9, kCodePage);
            }
            entry[13] = char(flags);
            Put16(entry, 14, quint16(shape.fixedOffset));
            Put16(entry, 16, quint16(length));
        }
        columns += entry;
        names += NameBytes(format, shape.column.name, table.name);
    }
    QByteArray body = columns + names;
    // The end of the list of the long-value columns' own page maps (kept for writing only).
    Append16(body, 0xffff);
    const int end = format.definitionBlock + int(body.size());
    if (end > format.pageSize)
        Fail(QStringLiteral("%1: the definition does not fit a page").arg(table.name));
    page.replace(format.definitionBlock, body.size(), body);
    Put32(page, 0x08, quint32(end));
    if (format.jet4)
        Put16(page, 2, quint16(format.pageSize - end - 8));
    return page;
}

// ---- the catalog

QList<AccessColumn> CatalogColumns()
{
    using T = AccessType;
    return {
        {QStringLiteral("Id"), T::Long},           {QStringLiteral("ParentId"), T::Long},
        {QStringLiteral("Name"), T::Text, 255},    {QStringLiteral("Type"), T::Integer},
        {QStringLiteral("DateCreate"), T::DateTime}, {QStringLiteral("DateUpdate"), T::DateTime},
        {QStringLiteral("Owner"), T::Binary, 255}, {QStringLiteral("Flags"), T::Long},
        {QStringLiteral("Database"), T::Memo},     {QStringLiteral("Connect"), T::Memo},
        {QStringLiteral("ForeignName"), T::Text, 255}, {QStringLiteral("RmtInfoShort"), T::Binary, 255},
        {QStringLiteral("RmtInfoLong"), T::OleObject}, {QStringLiteral("Lv"), T::OleObject},
        {QStringLiteral("LvProp"), T::OleObject},  {QStringLiteral("LvModule"), T::OleObject},
        {QStringLiteral("LvExtra"), T::OleObject},
    };
}

// One object of the catalog: its id (for a table, the page of its definition), parent, name,
// kind (1 a table, 3 a container) and flags (system objects have the high bit).
QVariantList CatalogRow(quint32 id, quint32 parent, const QString &name, int kind, quint32 flags)
{
    QVariantList row(17);
    row[0] = qint64(qint32(id));
    row[1] = qint64(qint32(parent));
    row[2] = name;
    row[3] = kind;
    row[4] = kCatalogDate;
    row[5] = kCatalogDate;
    row[6] = QByteArray::fromHex("0100");
    row[7] = qint64(qint32(flags));
    return row;
}

// The header page, partly scrambled as every file's is: a fixed key, RC4, over the bytes from
// 0x18 that hold the code page, the key of the pages' own scrambling (0: none) and the sort
// order.
QByteArray HeaderPage(const Format &format)
{
    QByteArray page(format.pageSize, '\0');
    page.replace(0, 20, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20));
    page[0x14] = format.jet4 ? 0x01 : 0x00;
    Put16(page, 0x3c, kCodePage);
    Put32(page, 0x3e, 0);
    if (format.jet4) {
        Put32(page, 0x6e, kGeneralSortOrder);
        const quint64 created = std::bit_cast<quint64>(DayCount(kCatalogDate, QString()));
        Put32(page, 0x72, quint32(created));
        Put32(page, 0x76, quint32(created >> 32));
    } else {
        Put16(page, 0x3a, kGeneralSortOrder);
    }
    const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
    unsigned char state[256];
    for (int index = 0; index < 256; ++index)
        state[index] = static_cast<unsigned char>(index);
    for (int index = 0, mix = 0; index < 256; ++index) {
        mix = (mix + state[index] + key[index % 4]) & 0xff;
        std::swap(state[index], state[mix]);
    }
    const int scrambled = format.jet4 ? 128 : 126;
    for (int index = 0, i = 0, j = 0; index < scrambled; ++index) {
        i = (i + 1) & 0xff;
        j = (j + state[i]) & 0xff;
        std::swap(state[i], state[j]);
        page[0x18 + index] = char(page[0x18 + index] ^ state[(state[i] + state[j]) & 0xff]);
    }
    return page;
}

AccessFileLayout Write(const QString &path, const Format &format, const QList<AccessTable> &tables)
{
    AccessFileLayout layout;
    layout.pageSize = format.pageSize;
    PageFile file(format);
    file.NewRawPage();  // the header
    // The usage maps: two rows (the pages a table owns, those with room left) for each table
    // and for the catalog, on page 1 and as many pages after the catalog's definition as they
    // need.
    const int mapRowsPerPage = qMin(255, (format.pageSize - format.DataHeader()) / (format.MapRowSize() + 2));
    const int mapRows = 2 * int(tables.size() + 1);
    std::vector<quint32> mapPages{file.NewRowPage(OwnerBytes(0))};
    file.NewRawPage();  // the catalog's definition
    while (int(mapPages.size()) * mapRowsPerPage < mapRows)
        mapPages.push_back(file.NewRowPage(OwnerBytes(0)));
    const auto mapRowPointer = [&](int row) { return RowPointer(mapPages[row / mapRowsPerPage], row % mapRowsPerPage); };

    std::vector<PlacedTable> placed;
    PlacedTable catalog;
    catalog.name = QStringLiteral("MSysObjects");
    catalog.system = true;
    catalog.definitionPage = kCatalogPage;
    catalog.shape = ShapeOf(format, {catalog.name, CatalogColumns(), {}});
    QSet<QString> names{catalog.name.toLower()};
    QList<QVariantList> catalogRows{
        CatalogRow(kTablesContainerId, kRootId, QStringLiteral("Tables"), 3, kContainerFlags),
        CatalogRow(kDatabasesContainerId, kRootId, QStringLiteral("Databases"), 3, kContainerFlags),
        CatalogRow(kCatalogPage, kTablesContainerId, catalog.name, 1, kSystemFlags),
    };
    for (const AccessTable &table : tables) {
        if (table.name.isEmpty() || table.name.size() > 64)
            Fail(QStringLiteral("a table name of 1 to 64 characters"));
        if (names.contains(table.name.toLower()))
            Fail(QStringLiteral("two tables %1").arg(table.name));
        names.insert(table.name.toLower());
        PlacedTable one;
        one.name = table.name;
        one.shape = ShapeOf(format, table);
        one.definitionPage = file.NewRawPage();
        PlaceRecords(format, file, one, table.rows);
        catalogRows.append(CatalogRow(one.definitionPage, kTablesContainerId, table.name, 1, 0));
        placed.push_back(one);
    }
    PlaceRecords(format, file, catalog, catalogRows);
    placed.insert(placed.begin(), catalog);

    int mapRow = 0;
    for (const PlacedTable &table : placed) {
        std::vector<quint32> withRoom;
        for (const quint32 page : table.dataPages)
            if (file.Free(page) > 2)
                withRoom.push_back(page);
        const quint32 usedMap = mapRowPointer(mapRow++);
        const quint32 freeMap = mapRowPointer(mapRow++);
        file.AddRow(usedMap >> 8, UsageMap(format, file, table.dataPages));
        file.AddRow(freeMap >> 8, UsageMap(format, file, withRoom));
        file.Raw(table.definitionPage) = Definition(format, table, usedMap, freeMap);
        layout.definitionPages[table.name] = table.definitionPage;
        layout.usageMapReferences[table.name] = qint64(table.definitionPage) * format.pageSize + format.UsageMapAt();
    }
    file.Raw(0) = HeaderPage(format);

    QSaveFile out(path);
    const QByteArray bytes = file.Bytes();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        Fail(QStringLiteral("cannot write %1").arg(path));
    return layout;
}

} // namespace

AccessFileLayout WriteAccessDatabase(const QString &path, JetVersion version, const QList<AccessTable> &tables)
{
    try {
        return Write(path, version == JetVersion::Jet4 ? kJet4 : kJet3, tables);
    } catch (const WriteFailure &failure) {
        AccessFileLayout layout;
        layout.error = failure.message;
        return layout;
    }
}

} // namespace orvtest
