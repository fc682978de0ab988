#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

namespace orv {

// The table file (".tbl"): a table designed cell by cell, as a binary file of fixed layout.
//
//   offset 0      625 bytes  TableHeader
//   offset 625    220 bytes  20 column-info index entries, columns 1 to 20
//   offset 845    220 bytes  20 column-header index entries, columns 1 to 20
//   offset 1065 23100 bytes  100 row blocks of 231 bytes: the row entry, then the cell entries
//                            of columns 1 to 20
//   offset 24165             the records, in the order of their first save
//
// An index entry (11 bytes) holds its column (int16, -1 in a row entry), its row (int16, -1 in
// column entries), the 1-based byte position of its record (int32; 128 for none, a place inside
// the header where no record can start), a kind byte (4 column info, 5 column header, 3 row,
// 0 cell) and a flag (int16, 0). Integers are little-endian, Booleans are int16 -1 or 0, a
// colour value holds red in its lowest byte and -1 means none. Texts are fixed-length
// Windows-1250 fields, padded with blanks when written; a field never written holds NUL bytes.
//
// A record never moves: a later save of the same column or cell overwrites it where it stands,
// a first save appends it, and nothing is ever deleted, so the file only grows.
//
// The texts of the records hold the whole field as stored, padding included; TrimFixed gives
// the value. Writing pads with blanks and cuts to the field's width (a character the code page
// lacks becomes "&#N;", never cut inside).

inline constexpr qint32 NoRecordPos = 128;
inline constexpr int TableMaxColumns = 20;
inline constexpr int TableMaxBodyRows = 100;
inline constexpr qint64 NewTableFileSize = 24165;
inline const QString TableSignature = QStringLiteral("ORVANTA TABLE FILE");
// Widths in bytes of the text fields that the wizard fills from what the user typed.
inline constexpr int TableSizeFieldWidth = 10;          // Height, Width
inline constexpr int TableBackGroundFieldWidth = 255;
inline constexpr int TableCaptionFieldWidth = 255;
inline constexpr int TableCellTextFieldWidth = 1000;

struct TableHeader
{
    QString Signature;          // 30 bytes
    quint8 Version = 0;
    qint16 Columns = 0;
    qint16 Rows = 0;            // the header row included
    QString BackGround;         // 255 bytes
    qint32 BgColor = 0;         // -1: none
    quint8 Align = 0;           // index into TableAlignWords, 0 none
    quint8 VAlign = 0;          // index into TableVAlignWords
    qint16 NoFlow = 0;
    qint16 CellSpacing = 0;
    qint16 CellPadding = 0;
    qint16 Border = 0;
    qint16 NoWrap = 0;
    QString Height;             // 10 bytes, as typed
    QString Width;              // 10 bytes, as typed
    QString Caption;            // 255 bytes
    quint8 CAlign = 0;          // index into CaptionAlignWords
    quint8 CVAlign = 0;         // index into CaptionAlignWords
    qint16 HeaderFirst = 0;

    static constexpr int Size = 625;
    QByteArray ToBytes() const;
    static TableHeader FromBytes(const QByteArray &bytes);
};

struct TableColumnInfo
{
    qint16 Fill = 0;            // the column's cells take FillColor as background
    qint32 FillColor = 0;

    static constexpr int Size = 6;
    QByteArray ToBytes() const;
    static TableColumnInfo FromBytes(const QByteArray &bytes);
};

struct TableCellRecord
{
    QString Text;               // 1000 bytes; "@//{" path "}" names a nested table file
    qint16 State = 0;           // 0 stored; -1 in what a getter returns for a missing record
    QString BackGround;         // 255 bytes
    qint32 BgColor = 0;         // 0 or less: none
    qint16 ColSpan = 0;
    qint16 RowSpan = 0;
    quint8 VAlign = 0;          // index into CellVAlignWords
    QString Width;              // 10 bytes
    QString Height;             // 10 bytes
    qint16 NoWrap = 0;
    quint8 Align = 0;           // index into CellAlignWords

    static constexpr int Size = 1301;
    QByteArray ToBytes() const;
    static TableCellRecord FromBytes(const QByteArray &bytes);
    // All zero, texts NUL, State -1: what the getters return for a cell never saved.
    static TableCellRecord Missing();
};

// Every operation opens the file, does its work and closes it again; nothing is kept between
// calls. Columns run from 1 to 20, body rows from 1 to 100 (the table's first row is the column
// headers). A column or row outside those is refused: the getters return the missing record,
// the setters write nothing and return false; no offset is ever computed for it.
//
// Reading never creates a file. What the system refuses (a missing file to read or write, a
// file that cannot be opened, read or written, a full disk), a read-only file to write (by its
// mode, so also for the superuser; nothing is written to it), and a damaged file (an index entry or a record
// past the end of the file, a record position that is not one where a record can stand, an
// in-place write that would land on another entry's record), raise an OrvError whose message
// says so in Polish with the system's reason; nothing is written then.
//
// Index check: when the entry read does not hold the column and row asked for, a message box
// shows the entry's column and row ("GetColInfo:", "GetColHeader:" or "GetCellInfo:" in front
// for the getters; numbers with a leading blank unless negative). The setters then write
// nothing and return false; the getters return the missing record, never one reached through
// another column's or row's entry.

// A new empty table file of 24165 bytes (header all zero, every entry without a record),
// replacing any file of that name whole (WriteFileAtomic: a read-only file is kept). Errors are
// ignored: false when no such file could be made.
bool CreateTableFile(const QString &path);
// Whether the first 30 bytes carry the signature, trimmed of blanks (a field starting with two
// NULs counts as empty). A missing file is no table file.
bool IsTableFile(const QString &path);
// Sets the record's Signature and Version and stores its 625 bytes; nothing else changes.
void WriteTableHeader(const QString &path, TableHeader &header);
TableHeader ReadTableHeader(const QString &path);

bool SaveColInfo(const QString &path, qint16 column, const TableColumnInfo &info);
bool SaveColHeader(const QString &path, qint16 column, TableCellRecord &record);
bool SaveCellInfo(const QString &path, qint16 column, qint16 row, TableCellRecord &record);
// Fill 0 and FillColor 0 for a column never saved.
TableColumnInfo GetColInfo(const QString &path, qint16 column);
TableCellRecord GetColHeader(const QString &path, qint16 column);
// Row -1 gives an all-zero record with State 0, without looking at the file.
TableCellRecord GetCellInfo(const QString &path, qint16 column, qint16 row);

// A table file read once, for a generation that asks for the same table many times (a table
// named in many cells of other tables): one opening reads the header and the records of the
// columns and rows the header uses, at most 20 columns and 100 body rows, with the checks and
// errors of the getters above. Its getters answer as those do, the index-check message included
// each time one is asked, without the file; outside the columns and rows read they give what a
// getter gives for a missing record. A copy shares the records read.
class TableFileSnapshot
{
public:
    // Nothing for a missing file or one that is no table file (IsTableFile); errors raise as the
    // getters' do.
    static std::shared_ptr<const TableFileSnapshot> Read(const QString &path);

    const TableHeader &Header() const { return m_header; }
    // The columns and body rows the header uses, held within 0 to 20 and 0 to 100.
    int Columns() const { return m_columns; }
    int BodyRows() const { return m_bodyRows; }
    TableColumnInfo ColInfo(int column) const;
    TableCellRecord ColHeader(int column) const;
    TableCellRecord CellInfo(int column, int row) const;

private:
    struct Records;
    TableFileSnapshot() = default;
    std::optional<QByteArray> Record(qint64 entryOffset, const QString &checkPrefix) const;

    TableHeader m_header;
    int m_columns = 0;
    int m_bodyRows = 0;
    std::shared_ptr<const Records> m_records;
};

// The folder of the table files: TABELE in the program folder, ending in "/"; not created here.
QString TableFolder();
// The first of 00000000.tbl, 00000001.tbl, ... that does not exist in TableFolder(), which is
// made when missing. The file itself is not created.
QString GetNewTableFileName();

// A whole table in memory, written in one call: tests and tools that need a table file build
// one this way, through the same operations the wizard saves with.
struct TableFileContent
{
    TableHeader Header;
    QMap<int, TableColumnInfo> ColumnInfo;          // by column
    QMap<int, TableCellRecord> ColumnHeaders;       // by column: the table's first row
    QMap<QPair<int, int>, TableCellRecord> Cells;   // by (column, body row)
};
// A cell as the wizard saves one with only its text typed (no colour: BgColor -1).
TableCellRecord TableCellWithText(const QString &text);
// A header as the wizard saves a new table: no colour, the first row a header row.
TableHeader NewTableHeader(qint16 columns, qint16 rows);
// Creates the file and saves the header, then the column records, the header cells and the
// cells (by column, then row); false when the file could not be created or a record was refused. File errors raise as the operations do.
bool WriteTableFile(const QString &path, const TableFileContent &content);

} // namespace orv
