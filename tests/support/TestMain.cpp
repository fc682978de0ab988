// The main() of every test executable: an offscreen QApplication on private configuration,
// program and temporary folders, and before each test every port back at its default, fresh
// shared state of the layers the executable links, and scripted prompts.

#include "TestSupport.h"
#include "platform/Port.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QDir>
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/orv-tests-XXXXXX"));
    const QString root = base.path();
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
