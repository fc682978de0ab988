#pragma once

#include "database/common/Database.h"

// The file backends behind the reader program's answers. They run in the reader's process, never
// in the editor's: the libraries they use parse files we did not write.
//
// Each kind of file is read by a module of its own (BackendModule.h), loaded with the first
// database of its kind, so that the reader starts without any of those libraries and loads only
// those of the file it reads:
// - Access (.mdb) files, through libmdb;
// - Excel workbooks (.xls) of every version, through the program's own reader (BiffReader.h,
//   CompoundFile.h), once and strictly: a damaged workbook is refused with the reason;
// - folders of Paradox (.db) tables, through pxlib;
// - folders of dBase and FoxPro (.dbf) tables, with their .dbt and .fpt memo files, through
//   shapelib.
namespace orv {

// The folder the modules are loaded from. The reader program takes its own folder, where they are
// built and installed beside it; a program of the build tree that reads files in its own process
// (the test reader, the fuzzing, a benchmark) takes the build's (ORV_DBREADER_BUILT_MODULES).
void SetBackendFolder(const QString &folder);

// Loads the module that reads databases of `connect` (as OpenDatabase names them), unless it is
// loaded already. Throws OrvError (DbReaderStopped) when the module cannot be loaded.
void LoadBackend(const QString &connect);

// Opens `name` with the backend of `connect`, as OpenDatabase describes, in this process.
std::unique_ptr<Database> OpenDatabaseInProcess(const QString &name, const QString &connect);

} // namespace orv
