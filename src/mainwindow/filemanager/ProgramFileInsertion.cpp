/*
 * Provides one shared ProgramFileInserter whose three overrides pass the path straight to the orv
 * free functions of the same names.
 */
#include "mainwindow/filemanager/ProgramFileInsertion.h"

#include "editor/FileInsertion.h"
#include "scripts/ScriptListFile.h"
#include "generators/ListFile.h"
#include "tablewizards/TableHtml.h"

namespace orv {
namespace {

class MainWindowProgramFiles final : public ProgramFileInserter
{
public:
    void InsertTableFile(const QString &path) override { orv::InsertTableFile(path); }
    QString InsertJavaScriptList(const QString &path) override { return orv::InsertJavaScriptList(path); }
    void InsertListFile(const QString &path) override { orv::InsertListFile(path); }
};

} // namespace

ProgramFileInserter &ProgramFileInsertion()
{
    // Built on the first call; every caller then gets the same object.
    static MainWindowProgramFiles inserter;
    return inserter;
}

} // namespace orv
