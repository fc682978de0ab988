#include "CoreTestSupport.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "platform/Folders.h"
#include "platform/Port.h"

#include <QDir>
#include <QFileInfo>

namespace orvtest {

void UseAsProgramDir(const TempFolder &folder)
{
    orv::SeedProgramDir(QStringLiteral(ORV_SOURCE_DATA_DIR), folder.Path());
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
    const QString file = QDir::cleanPath(path);
    const QString folder = QFileInfo(file).path();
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
    for (const auto &[failing, error] : m_failures)
        if (failing == file)
            return error;
    return 0;
}

} // namespace orvtest
