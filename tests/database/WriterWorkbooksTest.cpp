// The workbooks of tests/database/data/writers/: one small table written by each program and
// library that writes Excel workbooks in use, in every kind of workbook each writes and in the
// forms some of their features give the records (changes recorded, a table of multiple
// operations, a chart's trend line, a macro project, sheets named in capitals with their code
// names, the cell styles of Excel 2007 in an Excel 5.0 workbook, numbers in cell formats naming
// number formats the workbook does not define, built-in styles naming cell formats past a copied
// table; remade by
// tests/database/fixtures/writers/make-all). Each must read as Debian's xlrd reads it.

#include "database/DataSource.h"

#include "ExcelOracle.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

#include <gtest/gtest.h>

namespace orv {
namespace {

// What the first bytes of a workbook tell: a compound file is an Excel 5.0 or 97 workbook;
// otherwise the first record, the BOF, gives the version of the stream (Excel 2.1, 3.0 or 4.0)
// and whether it is a stand-alone worksheet or an Excel 4.0 workbook of several.
struct WorkbookKind
{
    QString connect;
    bool standAloneSheet = false;
};

WorkbookKind KindOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("Excel 5.0;")};
    const QByteArray head = file.read(8);
    if (head.size() < 8 || head.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0")))
        return {QStringLiteral("Excel 5.0;")};
    const bool workbook = qFromLittleEndian<quint16>(head.constData() + 6) == 0x0100;
    switch (qFromLittleEndian<quint16>(head.constData())) {
    case 0x0009:
    case 0x0209:
        return {QStringLiteral("Excel 3.0;"), !workbook};
    case 0x0409:
        return {QStringLiteral("Excel 4.0;"), !workbook};
    default:
        return {QStringLiteral("Excel 5.0;")};
    }
}

TEST(WriterWorkbooksTest, EveryWritersWorkbookReadsAsXlrdReadsIt)
{
    const QFileInfoList files = WriterWorkbooks();
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo &file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        const QString path = file.filePath();
        const WorkbookKind kind = KindOf(path);
        QStringList names;
        if (kind.standAloneSheet) {
            // A stand-alone worksheet has no name of its own: ours is named after its file.
            names.append(file.completeBaseName());
        } else {
            for (const QJsonValue &sheet : XlrdSheets(path))
                names.append(sheet.toObject()[QLatin1String("name")].toString());
        }
        try {
            ExpectSameAsXlrd(path, kind.connect, names);
        } catch (const OrvError &error) {
            ADD_FAILURE() << "not read: " << error.message().toStdString();
        }
    }
}

} // namespace
} // namespace orv
