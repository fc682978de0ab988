#include "Oracles.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace orvtest {

QString Python3()
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable())
        ADD_FAILURE() << "Debian's python3 (/usr/bin/python3) is missing: tools/install-deps installs it";
    return python;
}

QByteArray RunTool(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " does not start: " << process.errorString().toStdString();
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished();
    EXPECT_TRUE(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QString AsBrowserReadsIt(const QByteArray &bytes, const QString &set)
{
    const QByteArray utf8 = RunTool(QStringLiteral("iconv"), {QStringLiteral("-f"), set, QStringLiteral("-t"), QStringLiteral("UTF-8")},
                                    bytes);
    return QString::fromUtf8(RunTool(Python3(), {QStringLiteral("-c"),
                                                 QStringLiteral("import html,sys; sys.stdout.buffer.write("
                                                                "html.unescape(sys.stdin.buffer.read().decode('utf-8'))"
                                                                ".encode('utf-8', 'surrogatepass'))")},
                                     utf8));
}

} // namespace orvtest
