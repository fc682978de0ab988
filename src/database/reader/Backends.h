#pragma once

#include "database/common/Database.h"

// The file backends behind the reader program's answers. They run in the reader's process, never
// in the editor's: the libraries they use parse files we did not write.
namespace orv {

// Opens `name` with the backend of `connect`, as OpenDatabase describes, in this process.
std::unique_ptr<Database> OpenDatabaseInProcess(const QString &name, const QString &connect);

// An Access (.mdb) file, through libmdb.
std::unique_ptr<Database> OpenAccessDatabase(const QString &path);
// An Excel workbook (.xls): BIFF5 and BIFF8 through FreeXL (their formula results, which FreeXL
// leaves empty, through our own reader and libgsf), stand-alone BIFF2 to BIFF4 worksheets and
// workbooks through our own reader.
std::unique_ptr<Database> OpenExcelDatabase(const QString &path);
// A folder of dBase and FoxPro (.dbf) tables, with their .dbt and .fpt memo files.
std::unique_ptr<Database> OpenDbfFolder(const QString &folder);
// A folder of Paradox (.db) tables, through pxlib.
std::unique_ptr<Database> OpenParadoxFolder(const QString &folder);

} // namespace orv
