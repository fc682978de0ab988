// The main() of every test executable: an offscreen QApplication on private configuration,
// program and temporary folders, and before each test every port back at its default, fresh
// shared state of the layers the executable links, and scripted prompts.

#include "TestSupport.h"
#include "platform/Port.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FreshStateListener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo &) override
    {
        orv::ResetAllPorts();
        for (void (*reset)() : orvtest::FreshStateSteps())
            reset();
        orvtest::Prompts().Reset();
        orv::SetPromptService(&orvtest::Prompts());
    }
};

// The offscreen platform warns about window features it lacks; that says nothing about the test.
QtMessageHandler g_previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Where the folders of the tests go. The program syncs every file it writes to the disk (a
// QSaveFile commit, a QFile::copy), and on a busy disk a sync takes milliseconds: thousands of
// them made most of the tests' time. In memory (tmpfs) a sync costs nothing, and the files are
// the same files. A small /dev/shm (a container's) is passed over for the usual temporary folder.
QString TestFoldersBase()
{
    const QString memory = QStringLiteral("/dev/shm");
    const QStorageInfo volume(memory);
    const QFileInfo folder(memory);
    if (volume.isValid() && volume.fileSystemType() == "tmpfs" && !volume.isReadOnly() && folder.isDir()
        && folder.isWritable() && volume.bytesAvailable() >= qint64(1) << 30)
        return memory;
    return QDir::tempPath();
}

// The offscreen platform's screen, as big as the smallest screen the program is made for
// (ORV_TEST_SCREEN, "1400x1000" say, gives another): dialogs are measured against it.
QByteArray OffscreenPlatform(const QString &folder)
{
    const QString size = qEnvironmentVariableIsEmpty("ORV_TEST_SCREEN") ? QStringLiteral("1280x800")
                                                                        : qEnvironmentVariable("ORV_TEST_SCREEN");
    const QStringList sides = size.split(u'x');
    const QString path = folder + QStringLiteral("/screen.json");
    QFile file(path);
    if (sides.size() != 2 || !file.open(QIODevice::WriteOnly))
        return "offscreen";
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                              "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(sides[0].toInt())
                   .arg(sides[1].toInt())
                   .toUtf8());
    return "offscreen:configfile=" + QFile::encodeName(path);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir base(TestFoldersBase() + QStringLiteral("/orv-tests-XXXXXX"));
    const QString root = base.path();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", OffscreenPlatform(root));
    // Dotted folder names on purpose: the user's real folders (~/.config, ~/.local) hold dots.
    for (const char *sub : {"config.dir", "program.dir", "tmp"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    qputenv("ORVANTA_WINDIR", QFile::encodeName(root + QStringLiteral("/config.dir")));
    qputenv("ORVANTA_PROGRAMDIR", QFile::encodeName(root + QStringLiteral("/program.dir")));
    qputenv("TMPDIR", QFile::encodeName(root + QStringLiteral("/tmp")));

    g_previousHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStateListener);
    return RUN_ALL_TESTS();
}
