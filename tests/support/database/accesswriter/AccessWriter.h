#pragma once

// Access (Jet) database files written for the tests and the benchmarks, which read them through
// the program's reader. The program itself only reads such files; nothing on Debian writes them.
// The files hold what a reader needs and no more: the header page, the catalog (MSysObjects) with
// one row for each table, and for each table its definition, its records on data pages, its memo
// and OLE values too long for a record on long-value pages, and the maps of the pages it owns. No
// indexes, no properties, no queries. The same tables give the same bytes, always.

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace orvtest {

enum class JetVersion
{
    Jet3,  // Access 97: 2 KB pages, text in the file's code page (Windows-1250)
    Jet4,  // Access 2000: 4 KB pages, text in UCS-2, compressed where that is shorter
};

enum class AccessType
{
    YesNo,
    Byte,
    Integer,  // 16 bits
    Long,     // 32 bits
    Currency,
    Single,
    Double,
    DateTime,
    Binary,  // up to 255 bytes, kept in the record
    Text,    // up to 255 characters, kept in the record
    OleObject,
    Memo,
};

struct AccessColumn
{
    QString name;
    AccessType type = AccessType::Text;
    // The most characters of a text, bytes of a binary value (1 to 255; 0 is 255). Other kinds
    // have their own size.
    int size = 0;
};

// A table and its records. A record holds one value for each column, in the columns' order: an
// invalid QVariant is Null, except in a yes/no column, whose value is a bit of the record that
// has no Null (a Null there is "no"). The values: a yes/no a bool; a number anything QVariant
// converts to one (a currency is kept to four decimal places); a date/time a QDateTime, a QDate
// (at midnight) or a QTime (on 30 December 1899, the day Access counts from); text and memo a
// QString; binary and OLE a QByteArray.
struct AccessTable
{
    QString name;
    QList<AccessColumn> columns;
    QList<QVariantList> rows;
};

// What was written, and where the tests find the places they damage.
struct AccessFileLayout
{
    QString error;  // why nothing was written; empty when the file was written
    int pageSize = 0;
    // For each table, MSysObjects included: the page of its definition, and the file offset of
    // the definition's reference to the row that holds the map of the table's data pages (4
    // bytes, little-endian: the row's number on its page in the low byte, the page above it).
    QMap<QString, quint32> definitionPages;
    QMap<QString, qint64> usageMapReferences;

    bool ok() const { return error.isEmpty(); }
};

// Writes `tables` to a new file `path` (replacing one that is there) as an Access database of
// `version`. Fails, writing nothing, on a description the format cannot hold: two tables or two
// columns of one name, a record with too few or too many values, a value that is not of its
// column's kind or out of its range, a text longer than its column or (Access 97) with a
// character Windows-1250 lacks, a table whose definition or a record that does not fit a page.
AccessFileLayout WriteAccessDatabase(const QString &path, JetVersion version, const QList<AccessTable> &tables);

} // namespace orvtest
