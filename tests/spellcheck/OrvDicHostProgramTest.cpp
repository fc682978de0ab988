// The small host program runs the whole chain: it registers the control in the registry file it
// is given, creates controls by class id, sets the files of a language and asks about words;
// a word it adds is asked about in a new control.

#include "spellcheck/OrvDicInterface.h"

#include "core/Registry.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

using namespace orv;

namespace orvdic_host_program_test {

struct HostRun
{
    int exitCode = -1;
    QStringList lines;
    QString errors;
};

HostRun RunHost(const QStringList &arguments, const QByteArray &input = QByteArray(),
                const std::function<void()> &inChild = {})
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(ORV_ORVDIC_HOST), arguments);
    HostRun run;
    if (!process.waitForStarted(30000))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The word's line: "<word>: known" or "<word>: unknown".
QString AnswerFor(const HostRun &run, const QString &word)
{
    for (const QString &line : run.lines)
        if (line.startsWith(word + QStringLiteral(": ")))
            return line.mid(word.size() + 2);
    return QString();
}

TEST(OrvDicHostProgramTest, RegistersCreatesAndAnswersForEveryWord)
{
    orvtest::TempFolder folder;
    const QString registry = folder.File(QStringLiteral("registry.ini"));
    const QStringList words = {orvtest::U("żółw"), QStringLiteral("Dom"), orvtest::U("zażółcić"), QStringLiteral("xqzvw"),
                               QStringLiteral("kotekk"), orvtest::U("żółwiamy")};
    const HostRun run = RunHost(QStringList{QStringLiteral("--registry"), registry, QStringLiteral("--user-folder"), folder.Path()} + words);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Registered in the file it was given, with the library it loads.
    const QString library = Registry(registry).GetRegString(
        QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("CLSID\\") + QString::fromLatin1(orvdic::ClassId) + QStringLiteral("\\InprocServer32"), QString());
    EXPECT_EQ(QFileInfo(library).canonicalFilePath(), QFileInfo(QStringLiteral(ORV_ORVDIC_MODULE_BUILT)).canonicalFilePath());
    EXPECT_TRUE(run.lines.contains(QStringLiteral("library: ") + library));
    // Words of the Polish list are known in any letter case; typos are not.
    for (int i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(words[i].toStdString());
        EXPECT_EQ(AnswerFor(run, words[i]), i < 3 ? QStringLiteral("known") : QStringLiteral("unknown"));
    }

    // The words may come from standard input as well; the registration found is used again.
    const HostRun fromInput = RunHost({QStringLiteral("--registry"), registry, QStringLiteral("--user-folder"), folder.Path()},
                                      QByteArray("xqzvw\n  qqxxv\n"));
    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.errors.toStdString();
    EXPECT_EQ(AnswerFor(fromInput, QStringLiteral("xqzvw")), QStringLiteral("unknown"));
    EXPECT_EQ(AnswerFor(fromInput, QStringLiteral("qqxxv")), QStringLiteral("unknown"));
}

TEST(OrvDicHostProgramTest, AnAddedWordIsAskedAboutInANewControl)
{
    orvtest::TempFolder folder;
    const QString word = orvtest::U("qzżółwik");
    const HostRun run = RunHost({QStringLiteral("--user-folder"), folder.Path(), QStringLiteral("--add"), word, word});
    ASSERT_NE(run.exitCode, -1);
    EXPECT_TRUE(run.lines.contains(QStringLiteral("added: ") + word)) << run.errors.toStdString();
    // Unknown before, known to a new control after, and in the user's dictionary file.
    EXPECT_EQ(AnswerFor(run, word), QStringLiteral("unknown"));
    EXPECT_EQ(AnswerFor(run, word + QStringLiteral(" (new control)")), QStringLiteral("known"))
        << run.lines.join(u'\n').toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile user(folder.File(QStringLiteral("orvantau.pol")));
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    EXPECT_EQ(user.readAll(), QByteArray(" qz\xbf\xf3\xb3wik "));
}

TEST(OrvDicHostProgramTest, ARegistryThatCannotBeWrittenEndsTheRun)
{
    orvtest::TempFolder folder;
    // The registry's folder is a file: nothing can be written there.
    ASSERT_TRUE(folder.Write(QStringLiteral("plik"), QByteArray("x")));
    const HostRun run = RunHost({QStringLiteral("--registry"), folder.File(QStringLiteral("plik/registry.ini")), QStringLiteral("dom")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors, QString());
    EXPECT_EQ(AnswerFor(run, QStringLiteral("dom")), QString());
}

// Run as the superuser, as the tests are in CI, the host program first gives up passing over
// file modes, so that it reads the dictionaries as any user does.
void DropFileModeRights()
{
    if (::geteuid() != 0)
        return;
    for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        if (::prctl(PR_CAPBSET_DROP, right, 0, 0, 0) != 0)
            ::_exit(90);
}

// The installed dictionaries may be read-only: they are only read, and nothing is made there.
TEST(OrvDicHostProgramTest, AReadOnlyDictionaryFolderIsReadAsItIs)
{
    orvtest::TempFolder folder;
    const QString readOnly = folder.File(QStringLiteral("SLOWNIKI"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    for (const char *name : {"orvantas.ang", "orvantai.ang"}) {
        const QString target = readOnly + u'/' + QString::fromLatin1(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_BUILD_DICTIONARY_DIR "/") + QString::fromLatin1(name), target));
        ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    const auto readAndEnter = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                              QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(readOnly, readAndEnter));
    const QStringList before = QDir(readOnly).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    const HostRun run = RunHost({QStringLiteral("--registry"), folder.File(QStringLiteral("registry.ini")),
                                 QStringLiteral("--language"), QStringLiteral("ang"), QStringLiteral("--dictionaries"),
                                 readOnly, QStringLiteral("--user-folder"), folder.File(QStringLiteral("user")),
                                 QStringLiteral("color"), QStringLiteral("colour")},
                                QByteArray(), DropFileModeRights);
    QFile::setPermissions(readOnly, readAndEnter | QFileDevice::WriteOwner);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(AnswerFor(run, QStringLiteral("color")), QStringLiteral("known"));
    EXPECT_EQ(AnswerFor(run, QStringLiteral("colour")), QStringLiteral("unknown"));
    EXPECT_EQ(QDir(readOnly).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

} // namespace orvdic_host_program_test
