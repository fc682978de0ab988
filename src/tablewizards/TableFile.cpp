/*
 * Reads and writes the table file through fixed offsets: a 625-byte header, an index of 11-byte
 * entries and records appended behind the index. Every public operation opens an OpenTableFile and
 * locates the entry for a column or row with the offset helpers. It then checks that the entry
 * holds the column and row asked for, and reads, rewrites or appends the record it leads to.
 * Index-check messages are kept until the file is closed and shown only afterwards.
 * TableFileSnapshot::Read runs the same per-entry read over every column and row the header uses
 * and keeps each result by entry offset, so its getters answer later without the file.
 */
#include "tablewizards/TableFile.h"

#include "core/AnsiText.h"
#include "core/FileFaults.h"
#include "core/LittleEndian.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TagDefinitionFile.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"
#include "tablewizards/RecordFields.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

namespace orv {
namespace {

// The signature field fills bytes 0 to 29 of the header; the version byte follows at 30.
constexpr int kSignatureWidth = 30;

// The index starts right behind the 625-byte header: 20 column-info entries end at 845, 20
// column-header entries end at 1065, and 100 row blocks of 231 bytes (one row entry and 20 cell
// entries, 21 × 11) end at 24165, the size of a new file.
constexpr int kEntrySize = 11;
constexpr qint64 kColumnInfoEntries = 625;
constexpr qint64 kColumnHeaderEntries = 845;
constexpr qint64 kRowBlocks = 1065;
constexpr qint64 kRowBlockSize = 231;

// Kind bytes written into each entry by CreateTableFile; no read in this file compares them.
constexpr quint8 kKindCell = 0;
constexpr quint8 kKindRow = 3;
constexpr quint8 kKindColumnInfo = 4;
constexpr quint8 kKindColumnHeader = 5;

void PutZeros(QByteArray &bytes, int count)
{
    bytes.append(QByteArray(count, '\0'));
}

} // namespace

// Kept out of the anonymous namespace: the records a snapshot holds are made of them.
namespace tablefile {

// Serialised as Col (2), Row (2), Pos (4), Kind (1), Flag (2) = 11 bytes, the same order and
// offsets in ToBytes and FromBytes.
struct IndexEntry
{
    qint16 Col = 0;
    qint16 Row = 0;
    qint32 Pos = NoRecordPos;
    quint8 Kind = 0;
    qint16 Flag = 0;

    QByteArray ToBytes() const
    {
        QByteArray bytes;
        AppendLittleEndianInt16(bytes, Col);
        AppendLittleEndianInt16(bytes, Row);
        AppendLittleEndianInt32(bytes, Pos);
        PutByte(bytes, Kind);
        AppendLittleEndianInt16(bytes, Flag);
        return bytes;
    }

    static IndexEntry FromBytes(const QByteArray &bytes)
    {
        IndexEntry entry;
        entry.Col = LittleEndianInt16At(bytes, 0);
        entry.Row = LittleEndianInt16At(bytes, 2);
        entry.Pos = LittleEndianInt32At(bytes, 4);
        entry.Kind = ByteAt(bytes, 8);
        entry.Flag = LittleEndianInt16At(bytes, 9);
        return entry;
    }
};

} // namespace tablefile

namespace {

using tablefile::IndexEntry;

// Columns are 1-based, so column 1 sits at 625 and column 20 at 625 + 19 × 11 = 834, ending at 845
// where the header entries begin.
qint64 ColumnInfoEntryOffset(int column)
{
    return kColumnInfoEntries + qint64(column - 1) * kEntrySize;
}

qint64 ColumnHeaderEntryOffset(int column)
{
    return kColumnHeaderEntries + qint64(column - 1) * kEntrySize;
}

qint64 RowEntryOffset(int row)
{
    return kRowBlocks + qint64(row - 1) * kRowBlockSize;
}

// Column 0 of a row block is its row entry, so a cell entry is `column` entries in. Example:
// column 3, row 2 gives 1065 + 231 + 33 = 1329.
qint64 CellEntryOffset(int column, int row)
{
    return RowEntryOffset(row) + qint64(column) * kEntrySize;
}

// Every offset helper is reached only after one of these checks, so a column or row outside the
// index never produces an offset.
bool ColumnInRange(int column)
{
    return column >= 1 && column <= TableMaxColumns;
}

bool RowInRange(int row)
{
    return row >= 1 && row <= TableMaxBodyRows;
}

QString DamagedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Plik tabeli %1 jest uszkodzony: %2").arg(path, reason);
}

// One opened table file. Reading opens it read-only, so a missing file is reported, never
// made; writing opens only a file that exists. Every read is checked against the file's
// length, so nothing is read past its end.
class OpenTableFile
{
public:
    enum class Mode { Read, Write };

    // The refusal is collected first and raised once, so a refused file is never opened. A
    // directory given for reading passes FileRefusal and is caught by the isFile test with the
    // system's text for EISDIR.
    OpenTableFile(const QString &path, Mode mode)
        : m_file(path)
    {
        std::optional<QString> refusal;
        if (mode == Mode::Write) {
            refusal = InPlaceWriteRefusal(path);
        } else {
            refusal = FileRefusal(FileUse::Read, path);
            if (!refusal && !QFileInfo(path).isFile() && QFileInfo::exists(path))
                refusal = SystemErrorText(EISDIR);
        }
        if (!refusal) {
            // Unbuffered when writing: the records are written straight to the descriptor, so
            // that a failure gives the system's own reason.
            const QIODevice::OpenMode openMode = mode == Mode::Read
                                                     ? QIODevice::OpenMode(QIODevice::ReadOnly)
                                                     : QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered;
            if (!m_file.open(openMode))
                refusal = m_file.errorString();
        }
        if (refusal)
            throw OrvError(QStringLiteral("Nie można otworzyć pliku tabeli %1: %2").arg(path, *refusal));
        // The length is taken once at opening and then kept current by Write; every bound check
        // compares against this value, not the file on disk.
        m_length = m_file.size();
    }

    qint64 Length() const { return m_length; }

    // `size` bytes from the 0-based offset; the file must hold them all.
    QByteArray Read(qint64 offset, int size, const char *what)
    {
        // Checked before seeking, so a request past the end is reported as damage rather than as a
        // short read. The message gives the position 1-based (offset + 1).
        if (offset < 0 || offset + size > m_length) {
            throw OrvError(DamagedMessage(m_file.fileName(),
                                          QStringLiteral("%1 na pozycji %2 wykracza poza koniec pliku (%3 B).")
                                              .arg(QString::fromUtf8(what))
                                              .arg(offset + 1)
                                              .arg(m_length)));
        }
        QByteArray bytes;
        if (m_file.seek(offset))
            bytes = m_file.read(size);
        // A failed seek leaves `bytes` empty, so it is reported here as a read error as well.
        if (bytes.size() != size) {
            throw OrvError(QStringLiteral("Błąd odczytu pliku tabeli %1: %2").arg(m_file.fileName(), m_file.errorString()));
        }
        return bytes;
    }

    void Write(qint64 offset, const QByteArray &bytes)
    {
        if (const std::optional<QString> failure = WriteBytesAt(m_file.handle(), m_file.fileName(), offset, bytes))
            throw OrvError(QStringLiteral("Nie można zapisać pliku tabeli %1: %2").arg(m_file.fileName(), *failure));
        // A write past the old end grows the file, which AppendPos then uses for the next record.
        m_length = std::max(m_length, offset + bytes.size());
    }

    IndexEntry Entry(qint64 offset) { return IndexEntry::FromBytes(Read(offset, kEntrySize, "wpis indeksu")); }

    // The 0-based offset of the record that `entry` leads to. Records lie behind the index and
    // wholly inside the file; any other position comes from a damaged index.
    qint64 RecordOffset(const IndexEntry &entry, int size)
    {
        // Pos is 1-based. Anything starting inside the header or index (below 24165) or running
        // past the end is refused; NoRecordPos, 128, falls below that bound.
        const qint64 offset = qint64(entry.Pos) - 1;
        if (offset < NewTableFileSize || offset + size > m_length) {
            throw OrvError(DamagedMessage(m_file.fileName(),
                                          QStringLiteral("indeks wskazuje pozycję %1, pod którą nie ma rekordu.")
                                              .arg(entry.Pos)));
        }
        return offset;
    }

    // Refuses a rewrite in place that would cover a record another entry leads to: in a sound
    // file no two records share a byte, so such an entry comes from a damaged index.
    void CheckNoOtherRecord(qint64 ownEntry, qint64 recordOffset, int size)
    {
        // The whole index is read once (24165 − 625 = 23540 bytes, 2140 entries). Stepping by 11
        // from 625 meets every entry, since each row block is exactly 21 entries.
        const QByteArray index = Read(kColumnInfoEntries, int(NewTableFileSize - kColumnInfoEntries), "indeks");
        for (qint64 at = kColumnInfoEntries; at + kEntrySize <= NewTableFileSize; at += kEntrySize) {
            if (at == ownEntry)
                continue;
            const IndexEntry other = IndexEntry::FromBytes(index.mid(at - kColumnInfoEntries, kEntrySize));
            if (other.Pos == NoRecordPos)
                continue;
            const qint64 start = qint64(other.Pos) - 1;
            // Entries before 845 are column-info entries whose records are 6 bytes; every later
            // entry is taken as leading to a 1301-byte cell record.
            const qint64 length = at < kColumnHeaderEntries ? TableColumnInfo::Size : TableCellRecord::Size;
            // Half-open ranges overlap when each starts before the other ends. Example: the own
            // record at 24165 of 1301 bytes overlaps another starting at 25465, but not one
            // starting at 25466.
            if (start < recordOffset + size && recordOffset < start + length) {
                throw OrvError(DamagedMessage(m_file.fileName(),
                                              QStringLiteral("rekord na pozycji %1 należy do dwóch wpisów indeksu.")
                                                  .arg(recordOffset + 1)));
            }
        }
    }

    // The position a record appended now gets.
    qint32 AppendPos()
    {
        // A file cut short inside its index would take the record into the index.
        if (m_length < NewTableFileSize)
            throw OrvError(DamagedMessage(m_file.fileName(), QStringLiteral("plik jest krótszy niż jego indeks.")));
        // Pos is stored as int32, so the 1-based position of the next byte must still fit. For a
        // new 24165-byte file the first record gets Pos 24166.
        if (m_length + 1 > std::numeric_limits<qint32>::max()) {
            throw OrvError(QStringLiteral("Plik tabeli %1 jest zbyt duży, aby coś do niego dopisać.").arg(m_file.fileName()));
        }
        return static_cast<qint32>(m_length + 1);
    }

private:
    QFile m_file;
    qint64 m_length = 0;
};

// The index-check message: the column and the row the entry holds, with a leading blank for
// a number that is not negative.
void ShowIndexMismatch(const QString &prefix, const IndexEntry &entry)
{
    Prompts().MessageBox(prefix + Str(entry.Col) + QLatin1Char('/') + Str(entry.Row), MsgBox::OkOnly,
                         QStringLiteral("Orvanta"));
}

// Column entries carry row -1 and row entries carry column -1, so callers pass -1 for the part an
// entry does not hold.
bool EntryHolds(const IndexEntry &entry, int column, int row)
{
    return entry.Col == column && entry.Row == row;
}

// Writes a record through the entry at `entryOffset`: over the old record when there is one,
// appended otherwise. `check` asks the index check of the header and cell setters.
bool SaveRecord(const QString &path, qint64 entryOffset, int column, int row, bool check, const QByteArray &bytes)
{
    // The mismatch is only remembered inside the block; the message box is shown after the file
    // object is destroyed, so the file is closed while the user answers.
    std::optional<IndexEntry> mismatch;
    {
        OpenTableFile file(path, OpenTableFile::Mode::Write);
        IndexEntry entry = file.Entry(entryOffset);
        // With `check` false (column info) the entry's column and row are not compared, and the
        // record is written through whatever entry stands at that offset.
        if (check && !EntryHolds(entry, column, row)) {
            mismatch = entry;
        } else if (entry.Pos != NoRecordPos) {
            const qint64 offset = file.RecordOffset(entry, int(bytes.size()));
            file.CheckNoOtherRecord(entryOffset, offset, int(bytes.size()));
            file.Write(offset, bytes);
        } else {
            // The record is written before the entry that points at it, so if the record write
            // raises, the entry still says there is no record.
            entry.Pos = file.AppendPos();
            file.Write(qint64(entry.Pos) - 1, bytes);
            file.Write(entryOffset, entry.ToBytes());
        }
    }
    if (mismatch) {
        ShowIndexMismatch(QString(), *mismatch);
        return false;
    }
    return true;
}

} // namespace

namespace tablefile {

// What the entry at `entryOffset` leads to: the record's bytes, nothing for a missing record, or
// the entry itself when it belongs to another column or row (its index-check message is shown
// once the file is closed).
struct RecordRead
{
    // Both stay empty for an entry that holds the right column and row but has no record, or a
    // nonzero Flag.
    std::optional<QByteArray> bytes;
    std::optional<IndexEntry> mismatch;

    // Each call shows the stored mismatch again, which is why a snapshot repeats the message every
    // time the same record is asked for.
    std::optional<QByteArray> Answer(const QString &checkPrefix) const
    {
        if (mismatch)
            ShowIndexMismatch(checkPrefix, *mismatch);
        return bytes;
    }
};

} // namespace tablefile

namespace {

using tablefile::RecordRead;

RecordRead ReadRecordFrom(OpenTableFile &file, qint64 entryOffset, int column, int row, int size)
{
    RecordRead read;
    const IndexEntry entry = file.Entry(entryOffset);
    // A mismatched entry is never followed, so no record is read through another column's or row's
    // entry.
    if (!EntryHolds(entry, column, row))
        read.mismatch = entry;
    else if (entry.Pos != NoRecordPos && entry.Flag == 0)
        read.bytes = file.Read(file.RecordOffset(entry, size), size, "rekord");
    return read;
}

// The bytes of the record the entry at `entryOffset` leads to; nothing for a missing record, or
// after the index-check message for an entry that belongs to another column or row.
std::optional<QByteArray> ReadRecord(const QString &path, qint64 entryOffset, int column, int row, int size,
                                     const QString &checkPrefix)
{
    RecordRead read;
    {
        OpenTableFile file(path, OpenTableFile::Mode::Read);
        read = ReadRecordFrom(file, entryOffset, column, row, size);
    }
    return read.Answer(checkPrefix);
}

bool HasTableSignature(OpenTableFile &file)
{
    // A file shorter than 30 bytes is read whole and padded with NULs. Example: a 10-byte file
    // gives 10 read bytes and 20 NULs; an empty file gives 30 NULs.
    const int size = int(std::min<qint64>(file.Length(), kSignatureWidth));
    QByteArray bytes = file.Read(0, size, "nagłówek");
    bytes.append(QByteArray(kSignatureWidth - size, '\0'));
    return TrimFixed(DecodeCp1250(bytes)) == TableSignature;
}

const QString kColInfoCheck = QStringLiteral("GetColInfo:");
const QString kColHeaderCheck = QStringLiteral("GetColHeader:");
const QString kCellInfoCheck = QStringLiteral("GetCellInfo:");

} // namespace

// Defined here so that RecordRead and IndexEntry stay out of the header; the header only
// forward-declares it.
struct TableFileSnapshot::Records
{
    QHash<qint64, RecordRead> byEntry;   // by the offset of the entry that leads to the record
};

// ---- records ----

QByteArray TableHeader::ToBytes() const
{
    QByteArray bytes;
    bytes.reserve(Size);
    // Header layout: signature 0–29, version 30, Columns 31, Rows 33, BackGround 35–289, BgColor
    // 290, Align 294, VAlign 295, then four int16 at 296–303.
    bytes.append(EncodeFixedField(Signature, kSignatureWidth));
    PutByte(bytes, Version);
    AppendLittleEndianInt16(bytes, Columns);
    AppendLittleEndianInt16(bytes, Rows);
    bytes.append(EncodeFixedField(BackGround, TableBackGroundFieldWidth));
    AppendLittleEndianInt32(bytes, BgColor);
    PutByte(bytes, Align);
    PutByte(bytes, VAlign);
    AppendLittleEndianInt16(bytes, NoFlow);
    AppendLittleEndianInt16(bytes, CellSpacing);
    AppendLittleEndianInt16(bytes, CellPadding);
    AppendLittleEndianInt16(bytes, Border);
    // Reserved runs are written as zeros and skipped by FromBytes: 304–315 before NoWrap at 316,
    // 318–321 before Height at 322, 332–335 before Width at 336.
    PutZeros(bytes, 12);
    AppendLittleEndianInt16(bytes, NoWrap);
    PutZeros(bytes, 4);
    bytes.append(EncodeFixedField(Height, TableSizeFieldWidth));
    PutZeros(bytes, 4);
    bytes.append(EncodeFixedField(Width, TableSizeFieldWidth));
    // Caption takes 346–600, CAlign 601, CVAlign 602, HeaderFirst 603–604, and 20 zero bytes bring
    // the total to 625.
    bytes.append(EncodeFixedField(Caption, TableCaptionFieldWidth));
    PutByte(bytes, CAlign);
    PutByte(bytes, CVAlign);
    AppendLittleEndianInt16(bytes, HeaderFirst);
    PutZeros(bytes, 20);
    Q_ASSERT(bytes.size() == Size);
    return bytes;
}

TableHeader TableHeader::FromBytes(const QByteArray &bytes)
{
    Q_ASSERT(bytes.size() == Size);
    TableHeader header;
    header.Signature = TextAt(bytes, 0, kSignatureWidth);
    header.Version = ByteAt(bytes, 30);
    header.Columns = LittleEndianInt16At(bytes, 31);
    header.Rows = LittleEndianInt16At(bytes, 33);
    header.BackGround = TextAt(bytes, 35, TableBackGroundFieldWidth);
    header.BgColor = LittleEndianInt32At(bytes, 290);
    header.Align = ByteAt(bytes, 294);
    header.VAlign = ByteAt(bytes, 295);
    header.NoFlow = LittleEndianInt16At(bytes, 296);
    header.CellSpacing = LittleEndianInt16At(bytes, 298);
    header.CellPadding = LittleEndianInt16At(bytes, 300);
    header.Border = LittleEndianInt16At(bytes, 302);
    header.NoWrap = LittleEndianInt16At(bytes, 316);
    header.Height = TextAt(bytes, 322, TableSizeFieldWidth);
    header.Width = TextAt(bytes, 336, TableSizeFieldWidth);
    header.Caption = TextAt(bytes, 346, TableCaptionFieldWidth);
    header.CAlign = ByteAt(bytes, 601);
    header.CVAlign = ByteAt(bytes, 602);
    header.HeaderFirst = LittleEndianInt16At(bytes, 603);
    return header;
}

// Six bytes: Fill as int16 at 0, FillColor as int32 at 2, matching TableColumnInfo::Size.
QByteArray TableColumnInfo::ToBytes() const
{
    QByteArray bytes;
    AppendLittleEndianInt16(bytes, Fill);
    AppendLittleEndianInt32(bytes, FillColor);
    return bytes;
}

TableColumnInfo TableColumnInfo::FromBytes(const QByteArray &bytes)
{
    Q_ASSERT(bytes.size() == Size);
    TableColumnInfo info;
    info.Fill = LittleEndianInt16At(bytes, 0);
    info.FillColor = LittleEndianInt32At(bytes, 2);
    return info;
}

QByteArray TableCellRecord::ToBytes() const
{
    QByteArray bytes;
    bytes.reserve(Size);
    // Cell layout: Text 0–999, State 1000, BackGround 1002–1256, BgColor 1257, zeros 1261–1272,
    // ColSpan 1273, RowSpan 1275, VAlign 1277, Width 1278, Height 1288, NoWrap 1298, Align 1300:
    // 1301 bytes.
    bytes.append(EncodeFixedField(Text, TableCellTextFieldWidth));
    AppendLittleEndianInt16(bytes, State);
    bytes.append(EncodeFixedField(BackGround, TableBackGroundFieldWidth));
    AppendLittleEndianInt32(bytes, BgColor);
    PutZeros(bytes, 12);
    AppendLittleEndianInt16(bytes, ColSpan);
    AppendLittleEndianInt16(bytes, RowSpan);
    PutByte(bytes, VAlign);
    bytes.append(EncodeFixedField(Width, TableSizeFieldWidth));
    bytes.append(EncodeFixedField(Height, TableSizeFieldWidth));
    AppendLittleEndianInt16(bytes, NoWrap);
    PutByte(bytes, Align);
    Q_ASSERT(bytes.size() == Size);
    return bytes;
}

TableCellRecord TableCellRecord::FromBytes(const QByteArray &bytes)
{
    Q_ASSERT(bytes.size() == Size);
    TableCellRecord record;
    record.Text = TextAt(bytes, 0, TableCellTextFieldWidth);
    record.State = LittleEndianInt16At(bytes, 1000);
    record.BackGround = TextAt(bytes, 1002, TableBackGroundFieldWidth);
    record.BgColor = LittleEndianInt32At(bytes, 1257);
    record.ColSpan = LittleEndianInt16At(bytes, 1273);
    record.RowSpan = LittleEndianInt16At(bytes, 1275);
    record.VAlign = ByteAt(bytes, 1277);
    record.Width = TextAt(bytes, 1278, TableSizeFieldWidth);
    record.Height = TextAt(bytes, 1288, TableSizeFieldWidth);
    record.NoWrap = LittleEndianInt16At(bytes, 1298);
    record.Align = ByteAt(bytes, 1300);
    return record;
}

TableCellRecord TableCellRecord::Missing()
{
    // Decoding an all-zero record gives zero numbers and texts of NUL characters, the same fields
    // a never-written record would show; only State is then set to -1.
    TableCellRecord record = FromBytes(QByteArray(Size, '\0'));
    record.State = -1;
    return record;
}

// ---- operations ----

bool CreateTableFile(const QString &path)
{
    // The header stays all zero here; WriteTableHeader fills it later. Entries are appended in
    // exactly the order the offset helpers assume: column info, column headers, then each row
    // entry followed by its 20 cells.
    QByteArray image(TableHeader::Size, '\0');
    image.reserve(NewTableFileSize);
    const auto columnEntries = [&image](quint8 kind) {
        for (int column = 1; column <= TableMaxColumns; ++column)
            image.append(IndexEntry{qint16(column), -1, NoRecordPos, kind, 0}.ToBytes());
    };
    columnEntries(kKindColumnInfo);
    columnEntries(kKindColumnHeader);
    for (int row = 1; row <= TableMaxBodyRows; ++row) {
        image.append(IndexEntry{-1, qint16(row), NoRecordPos, kKindRow, 0}.ToBytes());
        for (int column = 1; column <= TableMaxColumns; ++column)
            image.append(IndexEntry{qint16(column), qint16(row), NoRecordPos, kKindCell, 0}.ToBytes());
    }
    Q_ASSERT(image.size() == NewTableFileSize);
    // Whole or not at all: a failed write leaves the old file, and a read-only one is kept.
    return WriteFileAtomic(path, image);
}

bool IsTableFile(const QString &path)
{
    // A missing path, a folder or an empty name answers false before any opening, so only a real
    // file can raise an error from the opening or the read.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    OpenTableFile file(path, OpenTableFile::Mode::Read);
    return HasTableSignature(file);
}

void WriteTableHeader(const QString &path, TableHeader &header)
{
    // These two fields are set on the caller's object too, since the header is passed by non-const
    // reference.
    header.Version = 1;
    header.Signature = TableSignature.leftJustified(kSignatureWidth, QLatin1Char(' '));
    OpenTableFile file(path, OpenTableFile::Mode::Write);
    file.Write(0, header.ToBytes());
}

TableHeader ReadTableHeader(const QString &path)
{
    OpenTableFile file(path, OpenTableFile::Mode::Read);
    return TableHeader::FromBytes(file.Read(0, TableHeader::Size, "nagłówek"));
}

bool SaveColInfo(const QString &path, qint16 column, const TableColumnInfo &info)
{
    if (!ColumnInRange(column))
        return false;
    // Column info is saved without the index check (`false`), unlike headers and cells.
    return SaveRecord(path, ColumnInfoEntryOffset(column), column, -1, false, info.ToBytes());
}

bool SaveColHeader(const QString &path, qint16 column, TableCellRecord &record)
{
    if (!ColumnInRange(column))
        return false;
    // A record is stored with State 0 whether it is appended or rewritten: only a getter's
    // answer for a missing record carries -1.
    record.State = 0;
    return SaveRecord(path, ColumnHeaderEntryOffset(column), column, -1, true, record.ToBytes());
}

bool SaveCellInfo(const QString &path, qint16 column, qint16 row, TableCellRecord &record)
{
    if (!ColumnInRange(column) || !RowInRange(row))
        return false;
    record.State = 0;
    return SaveRecord(path, CellEntryOffset(column, row), column, row, true, record.ToBytes());
}

TableColumnInfo GetColInfo(const QString &path, qint16 column)
{
    if (!ColumnInRange(column))
        return {};
    const std::optional<QByteArray> bytes = ReadRecord(path, ColumnInfoEntryOffset(column), column, -1,
                                                       TableColumnInfo::Size, kColInfoCheck);
    return bytes ? TableColumnInfo::FromBytes(*bytes) : TableColumnInfo{};
}

TableCellRecord GetColHeader(const QString &path, qint16 column)
{
    if (!ColumnInRange(column))
        return TableCellRecord::Missing();
    const std::optional<QByteArray> bytes = ReadRecord(path, ColumnHeaderEntryOffset(column), column, -1,
                                                       TableCellRecord::Size, kColHeaderCheck);
    return bytes ? TableCellRecord::FromBytes(*bytes) : TableCellRecord::Missing();
}

TableCellRecord GetCellInfo(const QString &path, qint16 column, qint16 row)
{
    // Row -1 is answered before the range check, so a column outside 1 to 20 is not refused when
    // the row is -1.
    if (row == -1) {
        TableCellRecord empty = TableCellRecord::Missing();
        empty.State = 0;
        return empty;
    }
    if (!ColumnInRange(column) || !RowInRange(row))
        return TableCellRecord::Missing();
    const std::optional<QByteArray> bytes = ReadRecord(path, CellEntryOffset(column, row), column, row,
                                                       TableCellRecord::Size, kCellInfoCheck);
    return bytes ? TableCellRecord::FromBytes(*bytes) : TableCellRecord::Missing();
}

// ---- a file read once ----

std::shared_ptr<const TableFileSnapshot> TableFileSnapshot::Read(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    OpenTableFile file(path, OpenTableFile::Mode::Read);
    if (!HasTableSignature(file))
        return nullptr;
    auto snapshot = std::shared_ptr<TableFileSnapshot>(new TableFileSnapshot);
    snapshot->m_header = TableHeader::FromBytes(file.Read(0, TableHeader::Size, "nagłówek"));
    // Header values are clamped before looping. Example: Columns 300 gives 20 columns, and Rows 0
    // gives 0 − 1 = -1, clamped to 0 body rows, since Rows counts the header row.
    snapshot->m_columns = std::clamp<int>(snapshot->m_header.Columns, 0, TableMaxColumns);
    snapshot->m_bodyRows = std::clamp<int>(snapshot->m_header.Rows - 1, 0, TableMaxBodyRows);
    // Records are filled first and attached at the end, so the const Records shared by copies
    // never changes after Read returns.
    const auto read = std::make_shared<Records>();
    QHash<qint64, RecordRead> &records = read->byEntry;
    // Entries outside the used columns and rows are not read, so Record finds no key for them and
    // the getters return the missing record.
    for (int column = 1; column <= snapshot->m_columns; ++column) {
        records.insert(ColumnInfoEntryOffset(column),
                       ReadRecordFrom(file, ColumnInfoEntryOffset(column), column, -1, TableColumnInfo::Size));
    }
    for (int column = 1; column <= snapshot->m_columns; ++column) {
        records.insert(ColumnHeaderEntryOffset(column),
                       ReadRecordFrom(file, ColumnHeaderEntryOffset(column), column, -1, TableCellRecord::Size));
    }
    for (int row = 1; row <= snapshot->m_bodyRows; ++row) {
        for (int column = 1; column <= snapshot->m_columns; ++column) {
            records.insert(CellEntryOffset(column, row),
                           ReadRecordFrom(file, CellEntryOffset(column, row), column, row, TableCellRecord::Size));
        }
    }
    snapshot->m_records = read;
    return snapshot;
}

std::optional<QByteArray> TableFileSnapshot::Record(qint64 entryOffset, const QString &checkPrefix) const
{
    const auto found = m_records->byEntry.constFind(entryOffset);
    // An offset never read in Read has no key and gives nothing, without an index-check message.
    if (found == m_records->byEntry.cend())
        return std::nullopt;
    return found->Answer(checkPrefix);
}

TableColumnInfo TableFileSnapshot::ColInfo(int column) const
{
    if (!ColumnInRange(column))
        return {};
    const std::optional<QByteArray> bytes = Record(ColumnInfoEntryOffset(column), kColInfoCheck);
    return bytes ? TableColumnInfo::FromBytes(*bytes) : TableColumnInfo{};
}

TableCellRecord TableFileSnapshot::ColHeader(int column) const
{
    if (!ColumnInRange(column))
        return TableCellRecord::Missing();
    const std::optional<QByteArray> bytes = Record(ColumnHeaderEntryOffset(column), kColHeaderCheck);
    return bytes ? TableCellRecord::FromBytes(*bytes) : TableCellRecord::Missing();
}

TableCellRecord TableFileSnapshot::CellInfo(int column, int row) const
{
    if (!ColumnInRange(column) || !RowInRange(row))
        return TableCellRecord::Missing();
    const std::optional<QByteArray> bytes = Record(CellEntryOffset(column, row), kCellInfoCheck);
    return bytes ? TableCellRecord::FromBytes(*bytes) : TableCellRecord::Missing();
}

QString TableFolder()
{
    return ProgramDir + QStringLiteral("TABELE/");
}

QString GetNewTableFileName()
{
    const QString folder = TableFolder();
    CreateDirPath(folder);
    // The number is padded to eight digits: n = 7 gives 00000007.tbl. The loop ends only at the
    // first free name.
    for (qint64 n = 0;; ++n) {
        const QString path = folder + QString::number(n).rightJustified(8, QLatin1Char('0')) + QStringLiteral(".tbl");
        // Anything standing under the name (a folder, a dangling link) keeps the name taken.
        const QFileInfo info(path);
        // exists() follows a link, so a link to nothing reads as absent; isSymLink still catches
        // it and keeps the name taken.
        if (!info.exists() && !info.isSymLink())
            return path;
    }
}

// ---- building a whole file ----

TableCellRecord TableCellWithText(const QString &text)
{
    TableCellRecord record;
    record.Text = text;
    // BgColor -1 marks no colour; left at 0 the cell would still count as none, since 0 or less
    // means none for a cell.
    record.BgColor = -1;
    return record;
}

TableHeader NewTableHeader(qint16 columns, qint16 rows)
{
    TableHeader header;
    header.Columns = columns;
    header.Rows = rows;
    header.BgColor = -1;
    // HeaderFirst -1 is the int16 form of true, so the first row is a header row.
    header.HeaderFirst = -1;
    return header;
}

bool WriteTableFile(const QString &path, const TableFileContent &content)
{
    if (!CreateTableFile(path))
        return false;
    TableHeader header = content.Header;
    // The header is copied because WriteTableHeader sets Signature and Version on its argument and
    // `content` is const.
    WriteTableHeader(path, header);
    // Every record is tried; a refused one (a column or row outside the index) makes it false.
    bool all = true;
    for (auto it = content.ColumnInfo.cbegin(); it != content.ColumnInfo.cend(); ++it)
        all = SaveColInfo(path, qint16(it.key()), it.value()) && all;
    for (auto it = content.ColumnHeaders.cbegin(); it != content.ColumnHeaders.cend(); ++it) {
        TableCellRecord record = it.value();
        all = SaveColHeader(path, qint16(it.key()), record) && all;
    }
    // QMap orders the (column, row) keys by column and then by row, so the cells are saved in that
    // order and appended to the file in it.
    for (auto it = content.Cells.cbegin(); it != content.Cells.cend(); ++it) {
        TableCellRecord record = it.value();
        all = SaveCellInfo(path, qint16(it.key().first), qint16(it.key().second), record) && all;
    }
    return all;
}

} // namespace orv
