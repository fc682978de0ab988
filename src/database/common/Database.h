#pragma once

#include "platform/OrvError.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace orv {

// The database engine of the import: a database file (or a folder of table files) opened
// read-only, its tables, and the records of one table. Both processes use these: the reader
// program's backends (reader/) implement them on the files, the editor's side (DataSource.h)
// on the answers of the reader. Every backend reads its files through its own library's table
// calls; a table name is data taken from the file and passed to those calls as it is, never
// parsed and never put into query text.

// The value of one field in one record.
struct FieldValue
{
    enum class Kind
    {
        Null,      // an empty field
        Text,      // `text`
        Number,    // `number`: integers, fractions and currency alike
        DateTime,  // `date`, and `msecsOfDay` (0 when the value has no time of day)
        YesNo,     // `yes`
        Binary,    // OLE objects, pictures and other raw bytes: they give no text
        Time,      // `msecsOfDay` alone: a time of day with no date
    };

    Kind kind = Kind::Null;
    QString text;
    double number = 0;
    QDate date;
    int msecsOfDay = 0;
    bool yes = false;

    static FieldValue null() { return {}; }
    static FieldValue fromText(const QString &text);
    static FieldValue fromNumber(double number);
    // A number stored in single precision: the shortest decimal that names it (7 digits at
    // most), so a stored 1.1 is 1.1 and not the double nearest the float.
    static FieldValue fromSingle(float number);
    static FieldValue fromDateTime(const QDate &date, int msecsOfDay = 0);
    static FieldValue fromTime(int msecsOfDay);
    static FieldValue fromYesNo(bool yes);
    static FieldValue binary();
};

// The text of a value as the generators write it: text unchanged, Null and binary as nothing,
// numbers by NumToStr, a date as yyyy-mm-dd with " hh:nn:ss" when it has a time of day, a time
// alone as hh:nn:ss, yes/no as "Tak" and "Nie".
QString FieldValueText(const FieldValue &value);

// A date and time held as a day count from 30 December 1899 with the time as its fraction (the
// way Access and Excel store them): a negative count goes back from that day while its fraction
// still counts forward into the day. Whole seconds, rounded. A count outside the years 1 to 9999,
// and one that is no number (NaN, infinity), gives Null.
FieldValue DateTimeFromDayCount(double days);

// The field names of a table made distinct as a field is found by its name, without regard to
// letter case (Polish letters included: "Łódź" is "ŁÓDŹ"), so that every field can be named and
// gives its own values: the first field of a name keeps it, each later one is its own name
// followed by a blank and the number of its occurrence in parentheses ("Kwota", "KWOTA (2)",
// "kwota (3)"), the number raised further while that name is taken by another field.
QStringList DistinctFieldNames(const QStringList &names);

// The sheet names of a workbook made distinct, so that every sheet is listed and opened under a
// name of its own: a writer may give several sheets one name (ruby-spreadsheet writes what it is
// asked to), and a sheet is opened by its exact name. The first sheet of a name keeps it, and so do
// names that differ from it in case alone ("Dane", "DANE"); each later sheet of the exact name is
// that name followed by a blank and the number of its occurrence in parentheses ("Dane (2)"), the
// number raised further while that name is another sheet's or one given before, without regard to
// case ("Dane", "Dane", "dane (2)" are "Dane", "Dane (3)", "dane (2)").
QStringList DistinctSheetNames(const QStringList &names);

// The error numbers the engine reports (OrvError::number()), shown by the import dialog in
// "Błąd podczas otwierania pliku <path>(<number>)".
enum DatabaseErrorNumber
{
    DbCannotOpenFile = 1,     // the file or folder is missing or cannot be read
    DbNotThisKindOfFile = 2,  // the file is not a database of the chosen kind, or is damaged
    DbNoSuchTable = 3,        // no table or sheet of that name
    DbNoSuchField = 4,        // no field of that name in the table
    DbReadFailed = 5,         // a record or a memo could not be read
    DbNoCurrentRecord = 6,    // a value asked for or a move made past the last record
    DbReaderStopped = 7,      // the reader of the file crashed, ran out of its time or memory
                              // (a damaged file), or could not be started
    DbValueNotWhole = 8,      // a value is there but cannot be read whole (a memo too long for
                              // its library): never given cut short, and always reported
};

// The records of one open table, read forwards only. A freshly opened table stands on its first
// record, or at its end when it has none.
class Recordset
{
public:
    virtual ~Recordset() = default;
    // The names of the table's fields, in the table's own order, each found by Value() (the
    // file backends make them distinct: DistinctFieldNames).
    virtual QStringList FieldNames() const = 0;
    // True when there is no current record.
    virtual bool AtEnd() const = 0;
    // Moves to the next record; past the last one AtEnd() becomes true. Throws OrvError.
    virtual void MoveNext() = 0;
    // The value of the field `name` in the current record; the name is found without regard to
    // letter case. Throws OrvError (DbNoSuchField, DbNoCurrentRecord, DbReadFailed).
    virtual FieldValue Value(const QString &name) const = 0;
};

// One database file, or a folder whose table files are the tables.
class Database
{
public:
    virtual ~Database() = default;
    // The names of the tables: an Access file's tables (system tables included), an Excel
    // file's sheets, in their order, each under a name of its own (DistinctSheetNames); a folder
    // gives none (its tables are opened by their file names).
    virtual QStringList TableNames() = 0;
    // Opens the table (the sheet listed under that name; for a folder, the table file of that name
    // with its extension).
    // Throws OrvError (DbNoSuchTable, DbNotThisKindOfFile, DbCannotOpenFile).
    virtual std::unique_ptr<Recordset> OpenRecordset(const QString &name) = 0;
};

// Refuses the file at `path` before it is opened for reading when it is there but is no regular
// file (its symbolic links followed): a FIFO would hold the reading in its opening until
// something writes to it, and a device may never end. Every file the reader opens (a database,
// a workbook, a table file and its memo or blob file) passes here first; a missing one passes,
// and its opening fails as it would. Throws OrvError (DbCannotOpenFile): for a folder as for a
// file that cannot be opened, for anything else with the reason.
void RequireRegularFile(const QString &path);

// The path of the table file `name` in `folder`, a folder of table files (dBase, FoxPro,
// Paradox): the name is a file name of that folder and nothing else. Throws OrvError
// (DbNoSuchTable for a name that is no file name, DbCannotOpenFile for a file that cannot be read).
QString TableFileInFolder(const QString &folder, const QString &name);

// The three kinds of source the import dialog tells apart by the connect text alone: exactly
// "Access;" is an Access file, a text holding "Excel" (case counts) an Excel file, any other a
// folder of dBase, FoxPro or Paradox table files.
enum class SourceKind
{
    Access,
    Excel,
    Folder,
};
SourceKind SourceKindOf(const QString &connect);

} // namespace orv
