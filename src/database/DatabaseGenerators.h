#pragma once

#include "database/RecordPattern.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace orv {

class Database;
class Recordset;

// Where the records of the import come from: the connect text of the source type, the path of
// the chosen file and the table (an Access table, an Excel sheet; a folder's table is the file
// named by the path).
struct DatabaseSource
{
    QString connect;
    QString path;
    QString table;
};

// The opened source: the database and the recordset of its table. The recordset is released
// before the database.
struct OpenedSource
{
    std::unique_ptr<Database> database;
    std::unique_ptr<Recordset> records;
    OpenedSource();
    OpenedSource(OpenedSource &&) noexcept;
    OpenedSource &operator=(OpenedSource &&) noexcept;
    ~OpenedSource();
};

// Opens the source read-only by its kind: an Access file without a connect text, an Excel file
// with it, and for the other kinds the folder of the file with the file's name as the table.
// Throws OrvError.
OpenedSource OpenSourceRecordset(const DatabaseSource &source);

// Appends the text of the field `name` of the current record (FieldValueText), found without
// regard to letter case; a field that cannot be read appends nothing, and a value that is there
// but cannot be read whole (DbValueNotWhole) is thrown on, so that the loss is reported and
// never passes as an empty field. A value is text, not markup, written for the place it goes
// to: its "&", "<", ">" and both quotes as references (EscapeHtmlValue), so that it stays text
// also inside an attribute of the user's pattern quoted with either quote; inside a tag outside
// quotes (SRC={Plik}) its blanks, "=" and "`" as well (EscapeHtmlUnquotedValue).
void AppendFieldValue(QString &text, const Recordset *records, const QString &name,
                      PatternPlace place = PatternPlace::Text);

// The generators of the import: each walks the records of the source, writes every record's
// text to the buffer file TempFile as soon as it is complete, shows the record number in the
// status bar, reads the buffer back and returns it. The whole table is read before any of it is
// given: a failure still pending at the end (the source that does not open, a record that cannot
// be read, the buffer that cannot be written or read back) is reported once ("Błąd podczas
// analizowania bazy danych" with its reason) and the generator returns nothing, so that a refused
// import leaves the document as it was, never with the rows read before the damage. A field that
// cannot be read leaves its place empty without a word; a value that could not be read whole is
// reported at the end in any case, with its reason, whatever was read after it, and the text is
// returned.

// A table of the fields, with a header row of their names when `header` is set. The names come
// from the file too and are written as text, as the values are.
std::optional<QString> GenerateTableFast(const DatabaseSource &source, const QStringList &fields, bool header);
// A block of centred lines per record: the first `n` fields on one line, the others two to a
// line, a rule after each record.
std::optional<QString> GenerateBlockFast(const DatabaseSource &source, const QStringList &fields, int n);
// The record pattern (RecordPattern.h) once per record with the values in its placeholders; the
// pattern's own markup stays as the user wrote it, the values are text.
std::optional<QString> UserDefinedFast(const DatabaseSource &source, const QString &pattern);

} // namespace orv
