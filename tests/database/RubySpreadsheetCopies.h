#pragma once

#include "WorkbookReadings.h"

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QString>

// ruby-spreadsheet's copies of every writer's workbooks after every edit the gem offers
// (tests/database/data/sweep/ruby-spreadsheet-copies/, remade by make-sweep through
// fixtures/writers/ruby_copies.py), and what the generator gave the gem in each (copies.tsv.z,
// compressed by qCompress as each copy is).
namespace orv {

inline const QString RubySpreadsheetCopiesFolder =
    QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/sweep/ruby-spreadsheet-copies/");
// The gem's copies after Row#set_format on a number cell (ruby_copies.py --set-format), listed
// so too.
inline const QString RubySpreadsheetFormatCopiesFolder =
    QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/sweep/ruby-spreadsheet-formats/");

// The gem's copies after a sheet deleted and a cell changed (remade by make-sweep through
// fixtures/writers/ruby_deletions.py), listed alike.
inline const QString RubySpreadsheetDeletionsFolder =
    QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/sweep/ruby-spreadsheet-deletions/");
// Its copies after a sheet deleted of sheets holding texts of their own (remade by make-sweep
// through fixtures/writers/ruby_renumbered.py), listed alike.
inline const QString RubySpreadsheetRenumberedFolder =
    QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/sweep/ruby-spreadsheet-renumbered/");

// One sheet of a copy as the generator gave it: its name, its cells, and the name it is read as
// where the gem's bytes fit two readings (null otherwise).
struct GivenSheet
{
    QString name;
    int content = 0;
    QString read;
};

struct GivenCopy
{
    QString file;
    QList<GivenSheet> sheets;
    // Its parts are left open by the gem's writing (which sheet it deleted cannot be told): the
    // reader refuses it.
    bool refused = false;
    // Its sheets copied unchanged name shared texts the gem numbered anew (their cells name other
    // texts): the reader refuses it.
    bool renumbered = false;
};

struct GivenCopies
{
    // The cells of each content as xlrd gives them, by row and column.
    QHash<int, XlrdSheet> contents;
    QList<GivenCopy> copies;

    // What the generator gave the gem in `copy`, as our reading must give it (a repeated heading
    // numbered, as ours names the fields).
    WorkbookReading Reading(const GivenCopy &copy) const
    {
        QList<XlrdSheet> given;
        for (const GivenSheet &sheet : copy.sheets) {
            XlrdSheet content = contents.value(sheet.content);
            content.name = sheet.read.isNull() ? sheet.name : sheet.read;
            given.append(content);
        }
        return ReadingOf(given, XlrdHeadings::Numbered);
    }

    const GivenCopy *Find(const QString &file) const
    {
        for (const GivenCopy &copy : copies) {
            if (copy.file == file)
                return &copy;
        }
        return nullptr;
    }
};

inline QString TextOfHex(const QByteArray &hex)
{
    return QString::fromUtf8(QByteArray::fromHex(hex));
}

inline GivenCopies ReadGivenCopies(const QString &folder = RubySpreadsheetCopiesFolder)
{
    GivenCopies list;
    QFile file(folder + QStringLiteral("copies.tsv.z"));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    for (const QByteArray &line : qUncompress(file.readAll()).split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields[0] == "content") {
            XlrdSheet sheet;
            for (const QByteArray &cell : fields.mid(2)) {
                const QList<QByteArray> parts = cell.split(',');
                const int row = parts[0].toInt();
                const QJsonObject value = parts[2] == "t" ? QJsonObject{{QStringLiteral("t"), TextOfHex(parts[3])}}
                                                          : QJsonObject{{QStringLiteral("n"), parts[3].toDouble()}};
                sheet.cells[{row, parts[1].toInt()}] = value;
                sheet.rows = qMax(sheet.rows, row + 1);
            }
            list.contents.insert(fields[1].toInt(), sheet);
        } else if (fields[0] == "copy" || fields[0] == "refused" || fields[0] == "renumbered") {
            GivenCopy copy{QString::fromUtf8(fields[1]), {}, fields[0] == "refused", fields[0] == "renumbered"};
            for (const QByteArray &field : fields.mid(2)) {
                const QList<QByteArray> parts = field.split('/');
                copy.sheets.append({TextOfHex(parts[0]), parts[1].toInt(), parts.size() > 2 ? TextOfHex(parts[2]) : QString()});
            }
            list.copies.append(copy);
        }
    }
    return list;
}

// The bytes of the copy named `file` of `folder` (its FILE.z uncompressed); empty when there is none.
inline QByteArray RubySpreadsheetCopyBytes(const QString &file, const QString &folder = RubySpreadsheetCopiesFolder)
{
    QFile compressed(folder + file + QStringLiteral(".z"));
    return compressed.open(QIODevice::ReadOnly) ? qUncompress(compressed.readAll()) : QByteArray();
}

} // namespace orv
