#include "database/reader/BackendModule.h"

#include "core/PathNames.h"
#include "database/common/ForwardRecordset.h"
#include "database/reader/CodePages.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

// pxlib's header declares its calls without C linkage of its own.
extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

namespace orv {

namespace {

// Julian day number of the day before 1 January 0001, from which Paradox counts its dates.
constexpr qint64 ParadoxDayZero = 1721425;

void ParadoxQuietError(pxdoc_t *, int, const char *, void *)
{
}

struct ParadoxField
{
    QString name;
    char type = pxfAlpha;
    int offset = 0;
    int length = 0;
    int decimals = 0;
};

// Paradox keeps numbers big-endian with the sign bit flipped, so that their bytes sort as the
// numbers do; all bytes zero is an empty field. The numbers are decoded here rather than by
// pxlib, whose readers take a 4-byte field as a C long, 8 bytes here, and so look into the next
// field when they decide whether the value is empty.
std::optional<qint64> PxWhole(const char *data, int length)
{
    if (length != 2 && length != 4)
        return std::nullopt;
    quint32 bits = 0;
    bool empty = true;
    for (int i = 0; i < length; ++i) {
        bits = bits << 8 | static_cast<unsigned char>(data[i]);
        empty = empty && data[i] == 0;
    }
    if (empty)
        return std::nullopt;
    if (length == 2)
        return static_cast<qint16>(static_cast<quint16>(bits ^ 0x8000));
    return static_cast<qint32>(bits ^ 0x80000000u);
}

std::optional<double> PxDouble(const char *data, int length)
{
    if (length != 8)
        return std::nullopt;
    quint64 bits = 0;
    bool empty = true;
    for (int i = 0; i < 8; ++i) {
        bits = bits << 8 | static_cast<unsigned char>(data[i]);
        empty = empty && data[i] == 0;
    }
    if (empty)
        return std::nullopt;
    if (bits & 0x8000000000000000ull)
        bits &= ~0x8000000000000000ull;
    else
        bits = ~bits;
    const double value = std::bit_cast<double>(bits);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

void ParadoxFreeDoc(pxdoc_t *doc)
{
    PX_close(doc);
    PX_delete(doc);
}

class ParadoxRecordset final : public ForwardRecordset
{
public:
    ParadoxRecordset(const QString &path) : m_doc(nullptr, ParadoxFreeDoc)
    {
        static std::once_flag booted;
        std::call_once(booted, [] { PX_boot(); });
        pxdoc_t *doc = PX_new2(ParadoxQuietError, nullptr, nullptr, nullptr);
        if (!doc)
            throw OrvError(QStringLiteral("Nie można otworzyć pliku %1").arg(path), DbCannotOpenFile);
        if (PX_open_file(doc, QFile::encodeName(path).constData()) < 0) {
            PX_delete(doc);
            throw OrvError(QStringLiteral("Plik %1 nie jest tabelą Paradox").arg(path), DbNotThisKindOfFile);
        }
        m_doc.reset(doc);
        const pxhead_t *head = doc->px_head;
        if (!head || (head->px_filetype != pxfFileTypIndexDB && head->px_filetype != pxfFileTypNonIndexDB))
            throw OrvError(QStringLiteral("Plik %1 nie jest tabelą Paradox").arg(path), DbNotThisKindOfFile);
        // pxlib reads a block cut short as zeros, that is as empty fields: a file shorter than
        // its blocks is refused as damaged rather than read as Null values.
        const qint64 blockSize = static_cast<qint64>(head->px_maxtablesize) * 1024;
        if (blockSize <= 0 || head->px_headersize <= 0
            || QFileInfo(path).size() < head->px_headersize + static_cast<qint64>(head->px_fileblocks) * blockSize)
            throw OrvError(QStringLiteral("Uszkodzony plik %1").arg(path), DbNotThisKindOfFile);
        m_codePage = head->px_doscodepage;
        m_recordSize = PX_get_recordsize(doc);
        const int count = PX_get_num_fields(doc);
        const pxfield_t *fields = PX_get_fields(doc);
        int offset = 0;
        for (int i = 0; fields && i < count; ++i) {
            ParadoxField field;
            field.name = DecodeCodePage(QByteArray(fields[i].px_fname ? fields[i].px_fname : ""), m_codePage);
            field.type = fields[i].px_ftype;
            field.offset = offset;
            field.length = fields[i].px_flen;
            field.decimals = fields[i].px_fdc;
            if (field.length <= 0)
                throw OrvError(QStringLiteral("Uszkodzony plik %1").arg(path), DbNotThisKindOfFile);
            offset += field.length;
            m_fields.push_back(field);
            m_fieldNames.append(field.name);
        }
        if (m_recordSize <= 0 || offset != m_recordSize || m_fields.empty())
            throw OrvError(QStringLiteral("Uszkodzony plik %1").arg(path), DbNotThisKindOfFile);
        FindBlobFile(path);
        m_recordCount = PX_get_num_records(doc);
        m_current = -1;
        Advance();
    }

    bool AtEnd() const override { return m_current >= m_recordCount; }

private:
    void NextRecord() override { Advance(); }
    FieldValue ValueAt(qsizetype index) const override { return Decode(m_fields.at(index)); }

    // The .mb file beside the table (same base name, extension in any letter case). pxlib's own
    // reader of these files overruns its stack on opening them, so the memos are read here. A
    // memo field reads its longer memos from it: then one that is no regular file refuses the
    // table with the reason, before a reading waits on it.
    void FindBlobFile(const QString &path)
    {
        const QString blobPath = PathAsOnDisk(RemoveFileExt(path) + QStringLiteral(".mb"), QString());
        if (GetFileName(blobPath).isEmpty())
            return;
        const auto isMemo = [](const ParadoxField &field) { return field.type == pxfMemoBLOb; };
        if (std::any_of(m_fields.begin(), m_fields.end(), isMemo))
            RequireRegularFile(blobPath);
        m_blobFile.setFileName(blobPath);
    }

    // The bytes of a memo: in the record when they fit in the field's leading part, else in a
    // block of the .mb file, either a block of its own or one of the small pieces of a shared
    // block. Nothing when the memo cannot be read.
    std::optional<QByteArray> ReadMemo(const char *data, int length) const
    {
        const int leader = length - 10;
        const quint32 pointer = qFromLittleEndian<quint32>(data + leader);
        const qint64 size = qFromLittleEndian<qint32>(data + leader + 4);
        if (size < 0)
            return std::nullopt;
        if (size <= leader)
            return QByteArray(data, static_cast<qsizetype>(size));
        if (!m_blobFile.isOpen() && (m_blobFile.fileName().isEmpty() || !m_blobFile.open(QIODevice::ReadOnly)))
            return std::nullopt;
        const qint64 block = pointer & 0xFFFFFF00u;
        const int index = static_cast<int>(pointer & 0xFF);
        if (block == 0 || !m_blobFile.seek(block))
            return std::nullopt;
        const QByteArray header = m_blobFile.read(12);
        if (header.size() < 9)
            return std::nullopt;
        qint64 start = 0;
        if (index == 0xFF) {
            if (header[0] != 2 || qFromLittleEndian<qint32>(header.constData() + 3) != size)
                return std::nullopt;
            start = block + 9;
        } else {
            if (header[0] != 3 || !m_blobFile.seek(block + 12 + index * 5))
                return std::nullopt;
            const QByteArray entry = m_blobFile.read(5);
            if (entry.size() != 5)
                return std::nullopt;
            const int sixteens = static_cast<unsigned char>(entry[1]);
            const qint64 pieceSize = (sixteens - 1) * 16 + static_cast<unsigned char>(entry[4]);
            if (sixteens == 0 || pieceSize != size)
                return std::nullopt;
            start = block + static_cast<unsigned char>(entry[0]) * 16;
        }
        if (start + size > m_blobFile.size() || !m_blobFile.seek(start))
            return std::nullopt;
        const QByteArray bytes = m_blobFile.read(size);
        if (bytes.size() != size)
            return std::nullopt;
        return bytes;
    }

    void Advance()
    {
        if (++m_current >= m_recordCount) {
            m_record.clear();
            return;
        }
        m_record = QByteArray(m_recordSize, '\0');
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
            const qsizetype end = bytes.indexOf('\0');
            const QByteArray text = end < 0 ? bytes : bytes.left(end);
            if (text.isEmpty())
                return FieldValue::null();
            return FieldValue::fromText(DecodeCodePage(text, m_codePage));
        }
        case pxfDate: {
            const std::optional<qint64> days = PxWhole(data, field.length);
            if (!days)
                return FieldValue::null();
            const QDate date = QDate::fromJulianDay(*days + ParadoxDayZero);
            return date.isValid() ? FieldValue::fromDateTime(date) : FieldValue::null();
        }
        case pxfShort:
        case pxfLong:
        case pxfAutoInc: {
            const std::optional<qint64> value = PxWhole(data, field.length);
            return value ? FieldValue::fromNumber(static_cast<double>(*value)) : FieldValue::null();
        }
        case pxfNumber:
        case pxfCurrency: {
            const std::optional<double> value = PxDouble(data, field.length);
            return value ? FieldValue::fromNumber(*value) : FieldValue::null();
        }
        case pxfBCD: {
            char *text = nullptr;
            if (PX_get_data_bcd(doc, reinterpret_cast<unsigned char *>(data), field.decimals, &text) <= 0 || !text)
                return FieldValue::null();
            bool ok = false;
            const double value = QByteArray(text).trimmed().toDouble(&ok);
            doc->free(doc, text);
            return ok ? FieldValue::fromNumber(value) : FieldValue::null();
        }
        case pxfLogical: {
            const unsigned char mark = field.length >= 1 ? static_cast<unsigned char>(data[0]) : 0;
            if (mark == 0)
                return FieldValue::null();
            return FieldValue::fromYesNo((mark & 0x7F) != 0);
        }
        case pxfTime: {
            const std::optional<qint64> msecs = PxWhole(data, field.length);
            if (!msecs || *msecs < 0 || *msecs >= 86400000)
                return FieldValue::null();
            // A time of day alone, on day 0 of the day count the other backends use.
            return DateTimeFromDayCount(static_cast<double>(*msecs) / 86400000.0);
        }
        case pxfTimestamp: {
            const std::optional<double> msecs = PxDouble(data, field.length);
            if (!msecs || *msecs < 0)
                return FieldValue::null();
            const qint64 seconds = std::llround(*msecs / 1000.0);
            const QDate date = QDate::fromJulianDay(seconds / 86400 + ParadoxDayZero);
            if (!date.isValid())
                return FieldValue::null();
            return FieldValue::fromDateTime(date, static_cast<int>(seconds % 86400 * 1000));
        }
        case pxfMemoBLOb: {
            if (field.length <= 10)
                return FieldValue::null();
            if (qFromLittleEndian<qint32>(data + field.length - 6) == 0)
                return FieldValue::null();
            const std::optional<QByteArray> bytes = ReadMemo(data, field.length);
            if (!bytes)
                throw OrvError(QStringLiteral("Nie można odczytać pola memo %1").arg(field.name), DbReadFailed);
            return FieldValue::fromText(DecodeCodePage(*bytes, m_codePage));
        }
        case pxfBLOb:
        case pxfFmtMemoBLOb:
        case pxfOLE:
        case pxfGraphic: {
            // The size of the object stands in the last ten bytes of the field.
            if (field.length < 10)
                return FieldValue::null();
            const qint32 size = qFromLittleEndian<qint32>(data + field.length - 6);
            return size > 0 ? FieldValue::binary() : FieldValue::null();
        }
        case pxfBytes: {
            const QByteArray bytes(data, field.length);
            return bytes.count('\0') == bytes.size() ? FieldValue::null() : FieldValue::binary();
        }
        default:
            return FieldValue::binary();
        }
    }

    std::unique_ptr<pxdoc_t, void (*)(pxdoc_t *)> m_doc;
    int m_codePage = 0;
    int m_recordSize = 0;
    int m_recordCount = 0;
    int m_current = 0;
    QByteArray m_record;
    std::vector<ParadoxField> m_fields;
    mutable QFile m_blobFile;
};

class ParadoxFolder final : public Database
{
public:
    explicit ParadoxFolder(const QString &folder) : m_folder(folder) {}

    QStringList TableNames() override { return {}; }

    std::unique_ptr<Recordset> OpenRecordset(const QString &name) override
    {
        return std::make_unique<ParadoxRecordset>(TableFileInFolder(m_folder, name));
    }

private:
    QString m_folder;
};

std::unique_ptr<Database> OpenParadoxFolder(const QString &folder)
{
    return std::make_unique<ParadoxFolder>(folder);
}

} // namespace

} // namespace orv

extern "C" Q_DECL_EXPORT orv::Database *orvOpenDatabase(const QString &name)
{
    return orv::OpenParadoxFolder(name).release();
}
