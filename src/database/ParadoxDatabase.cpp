/*
 * Reads Paradox tables through pxlib, forward only, one record at a time. ParadoxFolder checks a
 * table name against its folder and opens a ParadoxRecordset on the file. The recordset's
 * constructor checks that the header is a data table and that the field lengths add up to the
 * record size, looks for the memo file, and loads the first record. After that, MoveNext reads
 * each next record into a buffer, and Value finds a field by name and decodes its bytes by type
 * into a FieldValue. Text goes through the table's own code page.
 */
#include "database/Backends.h"

#include "database/CodePages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <paradox.h>

#include <cmath>
#include <mutex>
#include <vector>

namespace orv {

namespace {

// Julian day number of the day before 1 January 0001, from which Paradox counts its dates.
constexpr qint64 ParadoxDayZero = 1721425;

// Passed to PX_new2 as the error handler: its empty body drops pxlib's reports, so failures are
// seen only through the return values the code checks.
void ParadoxQuietError(pxdoc_t *, int, const char *, void *)
{
}

// Where one field lies in the record buffer, worked out by the constructor from the field list in
// order.
struct ParadoxField
{
    QString name;
    char type = pxfAlpha;
    int offset = 0;
    int length = 0;
    int decimals = 0;
};

// The deleter of m_doc, which is set only after PX_open_file has succeeded, so PX_close runs only
// on an opened document.
void ParadoxFreeDoc(pxdoc_t *doc)
{
    PX_close(doc);
    PX_delete(doc);
}

class ParadoxRecordset final : public Recordset
{
public:
    // On any throw the document is freed: by PX_delete directly before m_doc owns it, by
    // ParadoxFreeDoc after.
    ParadoxRecordset(const QString &path) : m_doc(nullptr, ParadoxFreeDoc)
    {
        // PX_boot runs once per process, however many tables are opened, even from several
        // threads.
        static std::once_flag booted;
        std::call_once(booted, [] { PX_boot(); });
        pxdoc_t *doc = PX_new2(ParadoxQuietError, nullptr, nullptr, nullptr);
        if (!doc)
            throw OrvError(QStringLiteral("Nie można otworzyć pliku %1").arg(path), DbCannotOpenFile);
        if (PX_open_file(doc, QFile::encodeName(path).constData()) < 0) {
            // m_doc does not own the document yet, so it is deleted here without a close.
            PX_delete(doc);
            throw OrvError(QStringLiteral("Plik %1 nie jest tabelą Paradox").arg(path), DbNotThisKindOfFile);
        }
        m_doc.reset(doc);
        const pxhead_t *head = doc->px_head;
        if (!head || (head->px_filetype != pxfFileTypIndexDB && head->px_filetype != pxfFileTypNonIndexDB))
            throw OrvError(QStringLiteral("Plik %1 nie jest tabelą Paradox").arg(path), DbNotThisKindOfFile);
        // The header's code page decodes field names, text and memos alike.
        m_codePage = head->px_doscodepage;
        m_recordSize = PX_get_recordsize(doc);
        const int count = PX_get_num_fields(doc);
        const pxfield_t *fields = PX_get_fields(doc);
        // Offsets are running sums of lengths: fields of 10, 4 and 8 bytes lie at 0, 10 and 14,
        // and the record must then be 22 bytes.
        int offset = 0;
        for (int i = 0; fields && i < count; ++i) {
            ParadoxField field;
            field.name = DecodeCodePage(QByteArray(fields[i].px_fname ? fields[i].px_fname : ""), m_codePage);
            field.type = fields[i].px_ftype;
            field.offset = offset;
            field.length = fields[i].px_flen;
            field.decimals = fields[i].px_fdc;
            offset += field.length;
            m_fields.push_back(field);
        }
        // A sum that differs from the record size would put Decode's reads outside the buffer, so
        // the table is refused.
        if (m_recordSize <= 0 || offset != m_recordSize || m_fields.empty())
            throw OrvError(QStringLiteral("Uszkodzony plik %1").arg(path), DbNotThisKindOfFile);
        // Done before any record is read; a table without a memo file still opens.
        OpenBlobFile(path);
        m_recordCount = PX_get_num_records(doc);
        // Advance raises this to 0 and loads the first record; with no records AtEnd is true at
        // once.
        m_current = -1;
        Advance();
    }

    QStringList FieldNames() const override
    {
        QStringList names;
        for (const ParadoxField &field : m_fields)
            names.append(field.name);
        return names;
    }

    bool AtEnd() const override { return m_current >= m_recordCount; }

    void MoveNext() override
    {
        if (AtEnd())
            throw OrvError(QStringLiteral("Brak bieżącego rekordu"), DbNoCurrentRecord);
        Advance();
    }

    // The first field whose name matches, letter case aside, is used. An unknown name throws
    // DbNoSuchField even when past the end.
    FieldValue Value(const QString &name) const override
    {
        const ParadoxField *field = nullptr;
        for (const ParadoxField &candidate : m_fields) {
            if (candidate.name.compare(name, Qt::CaseInsensitive) == 0) {
                field = &candidate;
                break;
            }
        }
        if (!field)
            throw OrvError(QStringLiteral("Brak pola %1").arg(name), DbNoSuchField);
        if (AtEnd())
            throw OrvError(QStringLiteral("Brak bieżącego rekordu"), DbNoCurrentRecord);
        return Decode(*field);
    }

private:
    // The .mb file beside the table (same base name, extension in any letter case).
    void OpenBlobFile(const QString &path)
    {
        const QFileInfo info(path);
        const qsizetype dot = info.fileName().lastIndexOf(QLatin1Char('.'));
        const QString wanted = (dot < 0 ? info.fileName() : info.fileName().left(dot)) + QStringLiteral(".mb");
        // Hidden and system files are listed too. Each name that matches is tried in turn, and the
        // first that pxlib accepts is kept.
        const QStringList entries = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &entry : entries) {
            if (entry.compare(wanted, Qt::CaseInsensitive) == 0
                && PX_set_blob_file(m_doc.get(), QFile::encodeName(info.dir().filePath(entry)).constData()) >= 0)
                return;
        }
    }

    void Advance()
    {
        // Past the last record the buffer is emptied; Value and MoveNext check AtEnd first, so it
        // is never read.
        if (++m_current >= m_recordCount) {
            m_record.clear();
            return;
        }
        m_record = QByteArray(m_recordSize, '\0');
        // The message counts records from 1: record index 0 is reported as record 1.
        if (!PX_get_record(m_doc.get(), m_current, m_record.data()))
            throw OrvError(QStringLiteral("Nie można odczytać rekordu %1").arg(m_current + 1), DbReadFailed);
    }

    FieldValue Decode(const ParadoxField &field) const
    {
        pxdoc_t *doc = m_doc.get();
        char *data = const_cast<char *>(m_record.constData()) + field.offset;
        switch (field.type) {
        case pxfAlpha: {
            // The bytes as they are, decoded by the table's code page (pxlib is not asked to
            // recode them).
            const QByteArray bytes(data, field.length);
            // Only the bytes up to the first NUL count, so padding is dropped; a field with
            // nothing before the NUL reads as null.
            const qsizetype end = bytes.indexOf('\0');
            const QByteArray text = end < 0 ? bytes : bytes.left(end);
            if (text.isEmpty())
                return FieldValue::null();
            return FieldValue::fromText(DecodeCodePage(text, m_codePage));
        }
        case pxfDate: {
            long days = 0;
            // Any result not above zero is taken as an empty field. Day 1 gives Julian day
            // 1721426, that is 1 January 0001.
            if (PX_get_data_long(doc, data, field.length, &days) <= 0)
                return FieldValue::null();
            const QDate date = QDate::fromJulianDay(days + ParadoxDayZero);
            return date.isValid() ? FieldValue::fromDateTime(date) : FieldValue::null();
        }
        case pxfShort: {
            short value = 0;
            if (PX_get_data_short(doc, data, field.length, &value) <= 0)
                return FieldValue::null();
            return FieldValue::fromNumber(value);
        }
        case pxfLong:
        case pxfAutoInc: {
            long value = 0;
            if (PX_get_data_long(doc, data, field.length, &value) <= 0)
                return FieldValue::null();
            // A long fits a double exactly for values up to 2^53.
            return FieldValue::fromNumber(static_cast<double>(value));
        }
        case pxfNumber:
        case pxfCurrency: {
            double value = 0;
            // Infinities and NaN read as null rather than as numbers.
            if (PX_get_data_double(doc, data, field.length, &value) <= 0 || !std::isfinite(value))
                return FieldValue::null();
            return FieldValue::fromNumber(value);
        }
        case pxfBCD: {
            char *text = nullptr;
            // The field's decimal count is passed instead of its length. The text pxlib returns is
            // parsed after trimming and freed through the document's own allocator.
            if (PX_get_data_bcd(doc, reinterpret_cast<unsigned char *>(data), field.decimals, &text) <= 0 || !text)
                return FieldValue::null();
            bool ok = false;
            const double value = QByteArray(text).trimmed().toDouble(&ok);
            doc->free(doc, text);
            return ok ? FieldValue::fromNumber(value) : FieldValue::null();
        }
        case pxfLogical: {
            char value = 0;
            if (PX_get_data_byte(doc, data, field.length, &value) <= 0)
                return FieldValue::null();
            return FieldValue::fromYesNo(value != 0);
        }
        case pxfTime: {
            long msecs = 0;
            // A value is milliseconds since midnight, kept under one day: 43200000 gives 0.5 and
            // so noon.
            if (PX_get_data_long(doc, data, field.length, &msecs) <= 0 || msecs < 0 || msecs >= 86400000)
                return FieldValue::null();
            // A time of day alone, on day 0 of the day count the other backends use.
            return DateTimeFromDayCount(static_cast<double>(msecs) / 86400000.0);
        }
        case pxfTimestamp: {
            double msecs = 0;
            if (PX_get_data_double(doc, data, field.length, &msecs) <= 0 || !std::isfinite(msecs) || msecs < 0)
                return FieldValue::null();
            // Rounded to whole seconds. 2 days, 1 hour and 0.4 s (176400400 ms) give 176400 s,
            // which is day 2 and 3600000 ms into it.
            const qint64 seconds = std::llround(msecs / 1000.0);
            const QDate date = QDate::fromJulianDay(seconds / 86400 + ParadoxDayZero);
            if (!date.isValid())
                return FieldValue::null();
            return FieldValue::fromDateTime(date, static_cast<int>(seconds % 86400 * 1000));
        }
        case pxfMemoBLOb: {
            int mod = 0;
            int size = 0;
            char *value = nullptr;
            const int result = PX_get_data_blob(doc, data, field.length, &mod, &size, &value);
            // A blob that pxlib reports as present but with no data, yet a positive size, counts
            // as a read failure, not as empty.
            if (result < 0 || (result > 0 && !value && size > 0))
                throw OrvError(QStringLiteral("Nie można odczytać pola memo %1").arg(field.name), DbReadFailed);
            if (result == 0 || !value)
                return FieldValue::null();
            // The bytes are copied before the buffer is freed.
            const QByteArray bytes(value, size);
            doc->free(doc, value);
            return FieldValue::fromText(DecodeCodePage(bytes, m_codePage));
        }
        case pxfBLOb:
        case pxfFmtMemoBLOb:
        case pxfOLE:
        case pxfGraphic: {
            // The size of the object stands in the last ten bytes of the field.
            if (field.length < 10)
                return FieldValue::null();
            // A little-endian 32-bit count is read from six bytes before the field's end; only a
            // positive count marks an object present. Its contents are never read.
            const qint32 size = qFromLittleEndian<qint32>(data + field.length - 6);
            return size > 0 ? FieldValue::binary() : FieldValue::null();
        }
        case pxfBytes: {
            const QByteArray bytes(data, field.length);
            // A field of NUL bytes only, or of no bytes at all, reads as null.
            return bytes.count('\0') == bytes.size() ? FieldValue::null() : FieldValue::binary();
        }
        default:
            // Any other field type is reported as binary without its bytes being looked at.
            return FieldValue::binary();
        }
    }

    std::unique_ptr<pxdoc_t, void (*)(pxdoc_t *)> m_doc;
    int m_codePage = 0;
    int m_recordSize = 0;
    int m_recordCount = 0;
    // The index of the record in m_record; it equals m_recordCount once past the last record.
    int m_current = 0;
    QByteArray m_record;
    std::vector<ParadoxField> m_fields;
};

class ParadoxFolder final : public Database
{
public:
    explicit ParadoxFolder(const QString &folder) : m_folder(folder) {}

    // A folder of Paradox files lists no tables; callers must know the file name.
    QStringList TableNames() override { return {}; }

    std::unique_ptr<Recordset> OpenRecordset(const QString &name) override
    {
        // The name is a file name of this folder and nothing else.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
            || name == QLatin1String("..") || name == QLatin1String("."))
            throw OrvError(QStringLiteral("Brak tabeli %1").arg(name), DbNoSuchTable);
        const QString path = m_folder + QLatin1Char('/') + name;
        QFile file(path);
        // Opening the file here lets an unreadable or missing file fail as DbCannotOpenFile before
        // pxlib sees it.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            throw OrvError(QStringLiteral("Nie można otworzyć pliku %1").arg(path), DbCannotOpenFile);
        file.close();
        return std::make_unique<ParadoxRecordset>(path);
    }

private:
    QString m_folder;
};

} // namespace

std::unique_ptr<Database> OpenParadoxFolder(const QString &folder)
{
    // The folder is not checked here; a bad folder shows only when a table is opened.
    return std::make_unique<ParadoxFolder>(folder);
}

} // namespace orv
