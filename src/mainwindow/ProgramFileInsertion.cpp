/*
 * Gives the program a single ProgramFileInserter, a function-local static built on the first call,
 * whose two overrides pass each path straight to the namespace's free functions of the same names.
 */
#include "mainwindow/ProgramFileInsertion.h"

#include "editor/FileInsertion.h"
#include "generators/ListFile.h"
#include "tablewizards/TableHtml.h"

namespace orv {
namespace {

class MainWindowProgramFiles final : public ProgramFileInserter
{
public:
    void InsertTableFile(const QString &path) override { orv::InsertTableFile(path); }
    void InsertListFile(const QString &path) override { orv::InsertListFile(path); }
};

} // namespace

ProgramFileInserter &ProgramFileInsertion()
{
    static MainWindowProgramFiles inserter;
    return inserter;
}

} // namespace orv
