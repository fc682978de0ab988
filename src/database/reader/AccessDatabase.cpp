#include "database/reader/BackendModule.h"

#include "core/StandardCharSets.h"
#include "database/common/ForwardRecordset.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <map>

#include <mdbtools.h>

namespace orv {

namespace {

// One open file: the library's handle, closed when the database and every recordset read from
// it are gone.
struct AccessFile
{
    explicit AccessFile(MdbHandle *handle) : mdb(handle) {}
    ~AccessFile() { mdb_close(mdb); }
    AccessFile(const AccessFile &) = delete;
    AccessFile &operator=(const AccessFile &) = delete;

    MdbHandle *mdb;
    // The library reads the file's texts from Windows-1250 (AccessUseFileCodePage): the texts of
    // its records are read here instead, by the program's own table.
    bool windows1250 = false;
};
using AccessHandle = std::shared_ptr<AccessFile>;

// Access 97 files keep their text in the code page of the system that wrote them; the library
// takes Windows' Western code page for them. Ours are Polish files: the code page the file
// names, or else Windows-1250, unless the user chose one for the library himself. True when the
// library's texts are now Windows-1250 made UTF-8.
bool AccessUseFileCodePage(MdbHandle *mdb)
{
#if MDBTOOLS_H_HAVE_ICONV_H
    if (!IS_JET3(mdb) || qEnvironmentVariableIsSet("MDB_JET3_CHARSET"))
        return false;
    const QByteArray fileSet = QByteArrayLiteral("CP") + QByteArray::number(mdb->f->code_page ? mdb->f->code_page : 1250);
    const QByteArray textSet = qEnvironmentVariableIsSet("MDBICONV") ? qgetenv("MDBICONV") : QByteArrayLiteral("UTF-8");
    const iconv_t in = iconv_open(textSet.constData(), fileSet.constData());
    const iconv_t out = iconv_open(fileSet.constData(), textSet.constData());
    if (in == iconv_t(-1) || out == iconv_t(-1)) {
        if (in != iconv_t(-1))
            iconv_close(in);
        if (out != iconv_t(-1))
            iconv_close(out);
        return false;
    }
    if (mdb->iconv_in != iconv_t(-1))
        iconv_close(mdb->iconv_in);
    if (mdb->iconv_out != iconv_t(-1))
        iconv_close(mdb->iconv_out);
    mdb->iconv_in = in;
    mdb->iconv_out = out;
    return fileSet == "CP1250" && textSet == "UTF-8";
#else
    Q_UNUSED(mdb);
    return false;
#endif
}

// A text of an Access 97 record in Windows-1250, read as the library reads it through iconv,
// without its round trip through UTF-8 for every value: the five bytes the code page leaves
// undefined read as "?", and the text ends at a byte 0.
QString Windows1250Text(const unsigned char *bytes, int length)
{
    const auto *zero = static_cast<const unsigned char *>(std::memchr(bytes, 0, size_t(length)));
    QString text = DecodeByteSet(QByteArrayView(bytes, zero ? zero - bytes : length), ByteSet::Windows1250);
    // The program's table gives them the control characters of their numbers; no defined byte
    // of the code page stands for one of those.
    for (QChar &c : text) {
        if (c.unicode() >= 0x80 && c.unicode() < 0xa0)
            c = QLatin1Char('?');
    }
    return text;
}

// A text of an Access 2000 record, read as the library reads it, without its round trip through
// iconv and UTF-8 for every value: UCS-2 units, or after FF FE a "compressed" text, where each 00
// byte switches between runs of one byte a character and runs of two. Half of a surrogate pair,
// which UCS-2 lacks, reads as "?"; the text ends at a character 0, and an odd byte at its end is
// dropped; one U+FEFF at its start is dropped too.
QString Jet4Text(const unsigned char *bytes, int length)
{
    QString text(length, Qt::Uninitialized);
    QChar *out = text.data();
    const auto put = [&out](char16_t unit) {
        if (unit == 0)
            return false;
        *out++ = QChar::isSurrogate(unit) ? QChar(u'?') : QChar(unit);
        return true;
    };
    if (length >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe) {
        bool compressed = true;
        for (int at = 2; at < length;) {
            if (bytes[at] == 0) {
                compressed = !compressed;
                ++at;
            } else if (compressed) {
                put(bytes[at]);
                ++at;
            } else if (length - at >= 2) {
                if (!put(char16_t(bytes[at] | bytes[at + 1] << 8)))
                    break;
                at += 2;
            } else {
                break;
            }
        }
    } else {
        for (int at = 0; at + 1 < length && put(char16_t(bytes[at] | bytes[at + 1] << 8)); at += 2) {
        }
    }
    text.truncate(out - text.constData());
    // The library's text passes through UTF-8 and back, which takes one byte-order mark at its
    // start away: a memo reads so, and a text must read as a memo of the same characters.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return text;
}

// The room the library has for a text of a record (its bind size): a text is written there
// whole or cut at its end. 256 KB hold the longest text of a record many times over.
constexpr size_t TextRoom = 256 * 1024;

// The text of a memo, whole. A memo keeps its length in the first three bytes of its field
// (the fourth holds flags: in the record, on one page of long values, or over a chain of them),
// so the library follows none longer than 16 MB; and it writes the text into the room of a
// record's text, cut where that ends. Each memo gets room for all of its text first: four bytes
// for each of its bytes (UTF-8 takes no more for a character), as far as the reader's memory
// allows. A memo that cannot be read whole is an error, never a text cut short.
QString AccessMemoText(MdbHandle *mdb, MdbColumn *column, int start, int length)
{
    const QString cut = QStringLiteral("Nie można odczytać w całości pola memo %1").arg(QString::fromUtf8(column->name));
    size_t room = TextRoom;
    if (length >= MDB_MEMO_OVERHEAD) {
        const quint32 head = qFromLittleEndian<quint32>(mdb->pg_buf + start);
        const quint32 flags = head >> 24;
        if (flags != 0x80 && flags != 0x40 && flags != 0x00)
            throw OrvError(cut, DbValueNotWhole);
        room = qMax(room, 4 * size_t(head & 0x00ffffff) + 1);
    }
    mdb_set_bind_size(mdb, room);
    char *text = mdb_col_to_string(mdb, mdb->pg_buf, start, MDB_MEMO, length);
    mdb_set_bind_size(mdb, TextRoom);
    const size_t size = text ? std::strlen(text) : 0;
    const QString value = QString::fromUtf8(text, qsizetype(size));
    g_free(text);
    // A text that fills its room may have been cut there.
    if (size + 1 >= room)
        throw OrvError(cut, DbValueNotWhole);
    return value;
}

// The value of one column in the row the library has just fetched: the row is in the page
// buffer, and the column's place in it is in cur_value_start and cur_value_len.
FieldValue AccessColumnValue(const AccessFile &file, MdbColumn *column)
{
    MdbHandle *mdb = file.mdb;
    // A yes/no value lives in the row's null bits; the library leaves the "null" flag of the
    // bit in cur_value_len, so a set bit (yes) reads as length 0.
    if (column->col_type == MDB_BOOL)
        return FieldValue::fromYesNo(column->cur_value_len == 0);
    const int start = column->cur_value_start;
    const int length = column->cur_value_len;
    if (length <= 0)
        return FieldValue::null();
    if (start < 0 || start + length > int(sizeof mdb->pg_buf))
        throw OrvError(QStringLiteral("Nie można odczytać pola %1").arg(QString::fromUtf8(column->name)), DbReadFailed);
    const unsigned char *bytes = mdb->pg_buf + start;
    const auto fixed = [&](int size) {
        if (length < size)
            throw OrvError(QStringLiteral("Nie można odczytać pola %1").arg(QString::fromUtf8(column->name)), DbReadFailed);
    };
    switch (column->col_type) {
    case MDB_BYTE:
        return FieldValue::fromNumber(bytes[0]);
    case MDB_INT:
        fixed(2);
        return FieldValue::fromNumber(qFromLittleEndian<qint16>(bytes));
    case MDB_LONGINT:
    case MDB_COMPLEX:  // the key of the row's attachments or list of values
        fixed(4);
        return FieldValue::fromNumber(qFromLittleEndian<qint32>(bytes));
    case MDB_MONEY:
        fixed(8);
        // Currency: a whole number of ten-thousandths.
        return FieldValue::fromNumber(static_cast<double>(qFromLittleEndian<qint64>(bytes)) / 10000.0);
    case MDB_FLOAT: {
        fixed(4);
        return FieldValue::fromSingle(std::bit_cast<float>(qFromLittleEndian<quint32>(bytes)));
    }
    case MDB_DOUBLE:
    case MDB_DATETIME: {
        fixed(8);
        const double value = std::bit_cast<double>(qFromLittleEndian<quint64>(bytes));
        // The day count itself: the library's own date text loses years before 1900 and 9999.
        return column->col_type == MDB_DATETIME ? DateTimeFromDayCount(value) : FieldValue::fromNumber(value);
    }
    case MDB_NUMERIC: {
        char *text = mdb_numeric_to_string(mdb, start, column->col_scale, column->col_prec);
        bool ok = false;
        const double value = QByteArray(text ? text : "").toDouble(&ok);
        g_free(text);
        return ok ? FieldValue::fromNumber(value) : FieldValue::null();
    }
    case MDB_TEXT:
        if (!IS_JET3(mdb))
            return FieldValue::fromText(Jet4Text(bytes, length));
        if (file.windows1250)
            return FieldValue::fromText(Windows1250Text(bytes, length));
        [[fallthrough]];
    case MDB_REPID: {
        char *text = mdb_col_to_string(mdb, mdb->pg_buf, start, column->col_type, length);
        const QString value = QString::fromUtf8(text ? text : "");
        g_free(text);
        return FieldValue::fromText(value);
    }
    case MDB_MEMO:
        return FieldValue::fromText(AccessMemoText(mdb, column, start, length));
    default:  // MDB_BINARY, MDB_OLE and kinds the library does not know
        return FieldValue::binary();
    }
}

class AccessRecordset final : public ForwardRecordset
{
public:
    AccessRecordset(AccessHandle file, MdbTableDef *table) : m_file(std::move(file)), m_table(table)
    {
        // A damaged file can leave the columns unread while the table still counts them.
        if (!mdb_read_columns(m_table) || !m_table->columns || m_table->columns->len < m_table->num_cols) {
            mdb_free_tabledef(m_table);
            throw OrvError(QStringLiteral("Nie można odczytać kolumn tabeli"), DbNotThisKindOfFile);
        }
        for (unsigned int index = 0; index < m_table->num_cols; ++index) {
            auto *column = static_cast<MdbColumn *>(g_ptr_array_index(m_table->columns, index));
            m_fieldNames.append(QString::fromUtf8(column->name));
        }
        mdb_rewind_table(m_table);
        Fetch();
    }
    ~AccessRecordset() override { mdb_free_tabledef(m_table); }
    AccessRecordset(const AccessRecordset &) = delete;
    AccessRecordset &operator=(const AccessRecordset &) = delete;

    bool AtEnd() const override { return m_atEnd; }

private:
    void NextRecord() override { Fetch(); }

    FieldValue ValueAt(qsizetype index) const override
    {
        if (const auto failed = m_errors.find(index); failed != m_errors.end())
            throw failed->second;
        return m_values.at(index);
    }

    // Reads the next row and takes all its values at once: a memo is read from other pages,
    // and the row must still be in the page buffer for the columns after it.
    void Fetch()
    {
        m_values.clear();
        m_errors.clear();
        m_atEnd = !mdb_fetch_row(m_table);
        if (m_atEnd)
            return;
        // A value that cannot be read fails that field alone; the others of the record still read.
        for (unsigned int index = 0; index < m_table->num_cols; ++index) {
            try {
                m_values.append(
                    AccessColumnValue(*m_file, static_cast<MdbColumn *>(g_ptr_array_index(m_table->columns, index))));
            } catch (const OrvError &error) {
                m_values.append(FieldValue());
                m_errors.emplace(qsizetype(index), error);
            }
        }
    }

    AccessHandle m_file;
    MdbTableDef *m_table;
    QList<FieldValue> m_values;
    std::map<qsizetype, OrvError> m_errors;  // the fields of the record that could not be read
    bool m_atEnd = true;
};

bool HasSystemTable(MdbHandle *mdb)
{
    for (unsigned int index = 0; index < mdb->num_catalog; ++index) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, index));
        if (entry->object_type == MDB_TABLE && qstrcmp(entry->object_name, "MSysObjects") == 0)
            return true;
    }
    return false;
}

class AccessDatabase : public Database
{
public:
    explicit AccessDatabase(AccessHandle file) : m_file(std::move(file)) {}

    QStringList TableNames() override
    {
        QStringList names;
        for (unsigned int index = 0; index < m_file->mdb->num_catalog; ++index) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_file->mdb->catalog, index));
            if (entry->object_type == MDB_TABLE)
                names.append(QString::fromUtf8(entry->object_name));
        }
        return names;
    }

    std::unique_ptr<Recordset> OpenRecordset(const QString &name) override
    {
        QByteArray tableName = name.toUtf8();
        MdbTableDef *table = name.isEmpty() ? nullptr : mdb_read_table_by_name(m_file->mdb, tableName.data(), MDB_TABLE);
        if (!table && !name.isEmpty() && TableNames().contains(name, Qt::CaseInsensitive))
            throw OrvError(QStringLiteral("Nie można odczytać tabeli %1: plik jest zapewne uszkodzony").arg(name),
                           DbNotThisKindOfFile);
        if (!table)
            throw OrvError(QStringLiteral("Brak tabeli %1").arg(name), DbNoSuchTable);
        return std::make_unique<AccessRecordset>(m_file, table);
    }

private:
    AccessHandle m_file;
};

std::unique_ptr<Database> OpenAccessDatabase(const QString &path)
{
    RequireRegularFile(path);
    if (!QFileInfo(path).isReadable())
        throw OrvError(QStringLiteral("Nie można otworzyć pliku %1").arg(path), DbCannotOpenFile);
    MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        throw OrvError(QStringLiteral("To nie jest baza danych Access: %1").arg(path), DbNotThisKindOfFile);
    auto handle = std::make_shared<AccessFile>(mdb);
    handle->windows1250 = AccessUseFileCodePage(mdb);
    mdb_set_bind_size(mdb, TextRoom);
    if (!mdb_read_catalog(mdb, MDB_ANY))
        throw OrvError(QStringLiteral("To nie jest baza danych Access: %1").arg(path), DbNotThisKindOfFile);
    // Every sound file lists its own system table; a file cut short before its catalog's pages
    // leaves the library an empty catalog, which would read as a database without tables.
    if (!HasSystemTable(mdb))
        throw OrvError(QStringLiteral("Plik %1 jest uszkodzony: brak w nim spisu tabel").arg(path), DbNotThisKindOfFile);
    return std::make_unique<AccessDatabase>(std::move(handle));
}

} // namespace

} // namespace orv

extern "C" Q_DECL_EXPORT orv::Database *orvOpenDatabase(const QString &name)
{
    return orv::OpenAccessDatabase(name).release();
}
