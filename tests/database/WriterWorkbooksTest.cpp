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

#include <QFileInfo>

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(WriterWorkbooksTest, EveryWritersWorkbookReadsAsXlrdReadsIt)
{
    const QFileInfoList files = WriterWorkbooks();
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo &file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        ExpectWorkbookSameAsXlrd(file);
    }
}

} // namespace
} // namespace orv
