// The reader of database files: the editor starts it for an import and asks it for table
// names, field names and values (database/common/ReaderProtocol.h) over its standard input and
// output. The libraries it reads with parse files we did not write and cannot mend; here their
// crash, endless loop or runaway allocation ends this process alone, and the editor reports an
// error with its reason.

#include "database/reader/Backends.h"
#include "database/reader/ReaderLoop.h"
#include "database/reader/ReaderService.h"

#include <QFile>
#include <QFileInfo>

int main(int argc, char **argv)
{
    orv::dbreader::PrepareReaderProcess();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i]));
    // The backends' modules are built and installed beside the program.
    orv::SetBackendFolder(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path());
    orv::dbreader::ReaderService service;
    return orv::dbreader::ServeRequests(service, orv::dbreader::LoopSettingsFromArguments(arguments));
}
