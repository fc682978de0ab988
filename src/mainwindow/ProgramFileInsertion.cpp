#include "mainwindow/ProgramFileInsertion.h"

#include "editor/FileInsertion.h"
#include "tablewizards/TableHtml.h"

namespace orv {
namespace {

class MainWindowProgramFiles final : public ProgramFileInserter
{
public:
    void InsertTableFile(const QString &path) override { orv::InsertTableFile(path); }
};

} // namespace

ProgramFileInserter &ProgramFileInsertion()
{
    static MainWindowProgramFiles inserter;
    return inserter;
}

} // namespace orv
