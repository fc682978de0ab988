#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace orv {
namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString envOrHome(const char *variable, const QString &homeRelative)
{
    QString dir = qEnvironmentVariable(variable);
    if (dir.isEmpty())
        dir = QDir::homePath() + QLatin1Char('/') + homeRelative;
    QDir().mkpath(dir);
    return withSlash(QDir::cleanPath(dir));
}

// The main dictionaries of the shipped SLOWNIKI are read-only data read where they lie; the
// user's SLOWNIKI holds only the user's own dictionaries, made when first used.
bool isShippedDictionaryPath(const QString &relative)
{
    static const QString folder = QStringLiteral("SLOWNIKI");
    return relative == folder || relative.startsWith(folder + QLatin1Char('/'));
}

} // namespace

QString ConfigDir()
{
    return envOrHome("ORVANTA_WINDIR", QStringLiteral(".config/orvanta"));
}

QString UserProgramDir()
{
    return envOrHome("ORVANTA_PROGRAMDIR", QStringLiteral(".local/share/orvanta"));
}

QString ShippedDataDir()
{
    const QString fromEnv = qEnvironmentVariable("ORVANTA_DATADIR");
    if (!fromEnv.isEmpty())
        return withSlash(QDir::cleanPath(fromEnv));
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/orvanta");
        if (QFileInfo(installed).isDir())
            return withSlash(QDir::cleanPath(installed));
    }
    return withSlash(QStringLiteral(ORV_SOURCE_DATA_DIR));
}

int SeedProgramDir(const QString &shippedDir, const QString &programDir)
{
    const QDir source(shippedDir);
    if (!source.exists())
        return 0;
    int copied = 0;
    QDirIterator it(shippedDir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = source.relativeFilePath(from);
        if (isShippedDictionaryPath(relative))
            continue;
        const QString to = withSlash(programDir) + relative;
        if (QFileInfo::exists(to))
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        if (QFile::copy(from, to)) {
            // Shipped files may be read-only (an installed share/ folder); the user's copy must not be.
            QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
            ++copied;
        }
    }
    // Empty folders of the shipped tree exist in the user's folder too.
    QDirIterator dirs(shippedDir, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (dirs.hasNext()) {
        const QString relative = source.relativeFilePath(dirs.next());
        if (!isShippedDictionaryPath(relative))
            QDir().mkpath(withSlash(programDir) + relative);
    }
    return copied;
}

bool MakeFolder(const QString &path, QString *reason)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return true;
    if (reason)
        *reason = qt_error_string(errno);
    return false;
}

QString PrivateTempDir()
{
    QString base = qEnvironmentVariable("TMPDIR");
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QStringLiteral("/tmp");
    const QString dir = QDir::cleanPath(base) + QStringLiteral("/orvanta-") + QString::number(getuid());
    const QByteArray native = QFile::encodeName(dir);

    ::mkdir(native.constData(), 0700);
    struct stat st {};
    // lstat, so that a symbolic link planted under our name is never followed.
    if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) {
        if ((st.st_mode & 0777) != 0700)
            ::chmod(native.constData(), 0700);
        return withSlash(dir);
    }

    // Someone else holds the name: make a fresh private folder instead (mkdtemp creates it 0700).
    QByteArray pattern = QFile::encodeName(dir + QStringLiteral("-XXXXXX"));
    if (char *made = ::mkdtemp(pattern.data()))
        return withSlash(QFile::decodeName(made));
    // No shared folder will do: scratch files under fixed names must stay private. The
    // configuration folder is the user's own.
    const QString own = ConfigDir() + QStringLiteral("tmp");
    QDir().mkpath(own);
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return withSlash(own);
}

} // namespace orv
