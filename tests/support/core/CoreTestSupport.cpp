/*
 * Makes a temporary folder act as the program folder, turns UTF-8 test text into the program's
 * ANSI bytes, and implements RefusedFiles. UseAsProgramDir recreates every shipped subfolder,
 * copies only the files or folders a test names, and sets orv::ProgramDir last. RefusedFiles
 * installs itself as the file-fault port for its lifetime and answers the core's questions from
 * its own lists of rules. On destruction it reinstalls whichever port was in force before it, so
 * objects nest in stack order.
 */
#include "CoreTestSupport.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "platform/Port.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvtest {

namespace {

// The trailing slash lets a relative name be appended directly, as in kShipped + name.
const QString kShipped = QStringLiteral(ORV_SOURCE_DATA_DIR "/");

// Copies one shipped file unless the folder has it already, as the first start does. Not
// QFile::copy: that syncs each copy to the disk, which no test needs.
void copyShippedFile(const QString &name, const QString &to)
{
    // A file the folder already holds is kept, so a repeated call never overwrites a test's own
    // change.
    if (QFileInfo::exists(to + name))
        return;
    QFile source(kShipped + name);
    QFile target(to + name);
    // A failed open skips the write, and a short write counts as a failure.
    const bool copied = source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly)
        && target.write(source.readAll()) == source.size();
    EXPECT_TRUE(copied) << "the shipped file " << name.toStdString() << " could not be copied";
}

} // namespace

QByteArray Ansi(const char *utf8)
{
    return orv::EncodeAnsi(QString::fromUtf8(utf8));
}

void UseAsProgramDir(const TempFolder &folder, const QStringList &shipped)
{
    const QDir source(kShipped);
    // Every shipped subfolder is created, even if empty, whether or not a test names it.
    QDirIterator folders(kShipped, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (folders.hasNext())
        QDir().mkpath(folder.File(source.relativeFilePath(folders.next())));
    for (const QString &name : shipped) {
        const QString path = QDir::cleanPath(kShipped + name);
        if (!QFileInfo(path).isDir()) {
            copyShippedFile(name, folder.Path());
            continue;
        }
        // Hidden files are copied too, and relative paths keep the layout, so data/OBJEKTY/x lands
        // in folder/OBJEKTY/x.
        QDirIterator files(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            copyShippedFile(source.relativeFilePath(files.next()), folder.Path());
    }
    orv::ProgramDir = folder.Path();
}

RefusedFiles::RefusedFiles()
    : m_previous(orv::Port<orv::FileFaults>::Installed() ? &orv::Port<orv::FileFaults>::InForce() : nullptr)
{
    orv::Port<orv::FileFaults>::Install(this);
}

RefusedFiles::~RefusedFiles()
{
    orv::Port<orv::FileFaults>::Install(m_previous);
}

void RefusedFiles::RefuseReading(const QString &path, int error)
{
    m_rules.append({orv::FileUse::Read, QDir::cleanPath(path), false, error});
}

void RefusedFiles::RefuseWriting(const QString &path, int error)
{
    m_rules.append({orv::FileUse::Write, QDir::cleanPath(path), false, error});
}

void RefusedFiles::RefuseWritingIn(const QString &folder, int error)
{
    m_rules.append({orv::FileUse::Write, QDir::cleanPath(folder), true, error});
}

std::optional<QString> RefusedFiles::Refusal(orv::FileUse use, const QString &path)
{
    // Both the rule and the query go through cleanPath, so "a//b" and "a/b" match the same rule.
    const QString file = QDir::cleanPath(path);
    const QString folder = QFileInfo(file).path();
    // The first matching rule wins. A folder rule matches only files directly in that folder, not
    // files in its subfolders.
    for (const Rule &rule : m_rules)
        if (rule.use == use && (rule.folder ? folder == rule.path : file == rule.path))
            return orv::SystemErrorText(rule.error);
    return std::nullopt;
}

void RefusedFiles::FailWriting(const QString &path, int error)
{
    m_failures.append({QDir::cleanPath(path), error});
}

int RefusedFiles::WriteFailure(const QString &path)
{
    const QString file = QDir::cleanPath(path);
    // The count goes up before failures are checked, so failed writes are counted too.
    ++m_writes[file];
    // Returns the first matching error; 0 means the write goes ahead.
    for (const auto &[failing, error] : m_failures)
        if (failing == file)
            return error;
    return 0;
}

} // namespace orvtest
