#include "core/AnsiText.h"

#include "core/CharSetCodecs.h"
#include "core/FileFaults.h"
#include "platform/Cp1250.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>
#include <mutex>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// The file a path names, its symbolic links followed, also when the last one leads nowhere
// yet: writing through a link must not replace the link with a file.
QString SymLinkTarget(const QString &path)
{
    QString target = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            break;
        target = info.symLinkTarget();
    }
    return target;
}

void Fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
}

// How long a leftover temporary file stays untouched before it is taken for the remains of a
// save that was cut short: no save spends that long between two writes of its file.
constexpr time_t kLeftoverAge = 10 * 60;

// The mark in the name of every temporary file of a save, between the file's name and the
// process ID, so that no file a user named alike is ever taken for one.
constexpr std::string_view kTemporaryMark = ".orvanta-";

// Whether `name` is one WriteBeside gives its temporary files: "." name ".orvanta-" pid "-"
// random ".tmp", the random part a 64-bit number in base 36 (lower-case letters and digits, at
// most 13 of them). *pid gets the process ID.
bool IsOwnTemporaryName(std::string_view name, pid_t *pid)
{
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= suffix.size() || name.front() != '.' || !name.ends_with(suffix))
        return false;
    name.remove_suffix(suffix.size());
    const size_t mark = name.rfind(kTemporaryMark);
    // A file name of at least one character stands between the leading dot and the mark.
    if (mark == std::string_view::npos || mark < 2)
        return false;
    const std::string_view tail = name.substr(mark + kTemporaryMark.size());
    const size_t dash = tail.find('-');
    const size_t randomLength = dash == std::string_view::npos ? 0 : tail.size() - dash - 1;
    if (dash == std::string_view::npos || dash == 0 || dash > 10 || randomLength == 0 || randomLength > 13
        || tail[0] == '0')
        return false;
    long long number = 0;
    for (char ch : tail.substr(0, dash)) {
        if (ch < '0' || ch > '9')
            return false;
        number = number * 10 + (ch - '0');
    }
    for (char ch : tail.substr(dash + 1)) {
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z')))
            return false;
    }
    if (number > INT_MAX)
        return false;
    *pid = static_cast<pid_t>(number);
    return true;
}

// Removes from `folder` the temporary files of saves that were cut short: named as WriteBeside
// names them, regular files of this user, their process gone, and untouched for kLeftoverAge.
// The age keeps the file of a save by a process of the same number on another machine that
// shares the folder. Nothing else in the folder is looked at twice, nor reported.
void RemoveInterruptedSaves(const QByteArray &folder)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int folderFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    while (const dirent *entry = ::readdir(dir)) {
        pid_t pid = 0;
        if (!IsOwnTemporaryName(entry->d_name, &pid))
            continue;
        struct stat status {};
        if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != ::geteuid() || now - status.st_mtime < kLeftoverAge)
            continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// Whether a write without a flush is to sweep `folder` for leftovers. Such writes come by the
// thousand into one folder (a copied site), and a sweep reads the whole folder: it is done
// once a minute per folder, which loses nothing, since a leftover is taken only after ten.
bool SweepDue(const QByteArray &folder)
{
    static std::mutex guard;
    static QHash<QByteArray, time_t> swept;
    const std::lock_guard<std::mutex> lock(guard);
    const time_t now = ::time(nullptr);
    const auto last = swept.constFind(folder);
    if (last != swept.constEnd() && now - *last < 60 && now >= *last)
        return false;
    if (swept.size() > 1000)
        swept.clear();
    swept.insert(folder, now);
    return true;
}

// Writes `bytes` to a new temporary file beside `target` and flushes it to disk unless `flush`
// says No. The file gets
// the mode of `modeOf` when given, else the mode of new files. Its name, or an empty name with
// *errorNumber set (nothing is left behind then). `faultPath` is the path the write fault seam
// is asked about.
QByteArray WriteBeside(const QString &target, const QString &faultPath, const QByteArray &bytes,
                       const struct stat *modeOf, int *errorNumber, FlushToDisk flush = FlushToDisk::Yes)
{
    const QFileInfo info(target);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    if (flush == FlushToDisk::Yes || SweepDue(folder))
        RemoveInterruptedSaves(folder);
    // The process ID in the name tells a later write whether this save may still be going on.
    const QByteArray stem = folder + "/." + QFile::encodeName(info.fileName()) +
                            QByteArray(kTemporaryMark.data(), qsizetype(kTemporaryMark.size())) +
                            QByteArray::number(::getpid()) + '-';
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = stem + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        // The text of a file that others may not read stays theirs to read only: until its mode
        // is set, the temporary file is the owner's alone.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modeOf ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) {
            *errorNumber = errno;
            return {};
        }
    }
    if (fd < 0) {
        *errorNumber = EEXIST;
        return {};
    }
    auto fail = [&](int number) {
        ::close(fd);
        ::unlink(temporary.constData());
        *errorNumber = number;
        return QByteArray();
    };

    if (modeOf) {
        // The special bits (set-user-ID and the like) are kept only while the file keeps its
        // owner and group: on a file that now belongs to someone else they would grant that
        // one's rights.
        struct stat made {};
        if (::fstat(fd, &made) != 0)
            return fail(errno);
        mode_t mode = modeOf->st_mode & 0777;
        if (made.st_uid == modeOf->st_uid && made.st_gid == modeOf->st_gid)
            mode = modeOf->st_mode & 07777;
        if (::fchmod(fd, mode) != 0)
            return fail(errno);
    }

    if (const int fault = FileWriteFailure(faultPath))
        return fail(fault);
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += written;
        left -= written;
    }
    // A disk that fills up as the file is flushed says so here, not at the write.
    if (flush == FlushToDisk::Yes && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(errno);
    if (::close(fd) != 0) {
        const int number = errno;
        ::unlink(temporary.constData());
        *errorNumber = number;
        return {};
    }
    return temporary;
}

} // namespace

QString DecodeAnsi(const QByteArray &bytes)
{
    if (bytes.startsWith(kUtf8Mark))
        return QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    return DecodeCp1250(bytes);
}

QByteArray EncodeAnsi(const QString &text)
{
    // A text that begins with "ď»ż" would be written as the mark's own bytes and lose them when
    // read back; it goes behind the mark as UTF-8 too.
    if (FitsCp1250(text) && !text.startsWith(QStringLiteral("ď»ż")))
        return EncodeCp1250(text);
    // The escapes of bytes that were not UTF-8 when the file was read go back as those bytes.
    return kUtf8Mark + EncodeUtf8Exact(text);
}

namespace {

// The file opened for reading, or -1 with *error the reason. Only a regular file is opened: a
// FIFO would hold the program until someone writes to it, and a device such as /dev/zero never
// ends. Anything else reads as a missing file.
int OpenRegularFile(const QString &path, QString *error, qint64 *size = nullptr)
{
    if (const std::optional<QString> refusal = FileRefusal(FileUse::Read, path)) {
        Fail(error, *refusal);
        return -1;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        Fail(error, SystemErrorText(errno));
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        Fail(error, SystemErrorText(ENOENT));
        return -1;
    }
    // Opened without waiting, and looked at again once open: a FIFO put in the file's place
    // meanwhile must not hold the open either.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, SystemErrorText(errno));
        return -1;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        Fail(error, SystemErrorText(ENOENT));
        return -1;
    }
    if (size)
        *size = status.st_size;
    return fd;
}

} // namespace

std::optional<QByteArray> ReadFileBytes(const QString &path, QString *error)
{
    const int fd = OpenRegularFile(path, error);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    std::optional<QByteArray> bytes;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            bytes.reset();
    }
    if (!bytes)
        Fail(error, file.errorString());
    file.close();
    ::close(fd);
    return bytes;
}

namespace {

std::atomic<qint64> filePartSystemReads{0};

} // namespace

FilePartReader::FilePartReader(const QString &path)
{
    m_fd = OpenRegularFile(path, &m_error, &m_size);
    if (m_fd < 0)
        m_size = 0;
}

FilePartReader::~FilePartReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray FilePartReader::Read(qint64 offset, qint64 length)
{
    if (m_fd < 0 || offset < 0 || length <= 0 || offset >= m_size)
        return {};
    QByteArray bytes(static_cast<qsizetype>(std::min(length, m_size - offset)), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        filePartSystemReads.fetch_add(1, std::memory_order_relaxed);
        const ssize_t got = ::pread(m_fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled), offset + filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_error = SystemErrorText(errno);
            return {};
        }
        if (got == 0)
            break;   // the file became shorter since it was opened
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

qint64 FilePartReader::SystemReads()
{
    return filePartSystemReads.load(std::memory_order_relaxed);
}

QString SystemErrorText(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("Brak miejsca na dysku");
    return qt_error_string(error);
}

QString ReadOnlyFileText()
{
    return QStringLiteral("Plik jest tylko do odczytu.");
}

bool IsReadOnlyFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return (status.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0;
}

bool WriteFileAtomic(const QString &path, const QByteArray &bytes, QString *error, FlushToDisk flush)
{
    if (const std::optional<QString> refusal = FileRefusal(FileUse::Write, path)) {
        Fail(error, *refusal);
        return false;
    }
    const QString target = SymLinkTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool replacing = ::stat(targetName.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        Fail(error, SystemErrorText(EISDIR));
        return false;
    }
    if (replacing && IsReadOnlyFile(target)) {
        Fail(error, ReadOnlyFileText());
        return false;
    }
    int number = 0;
    const QByteArray temporary = WriteBeside(target, path, bytes, replacing ? &old : nullptr, &number, flush);
    if (temporary.isEmpty()) {
        Fail(error, SystemErrorText(number));
        return false;
    }
    if (::rename(temporary.constData(), targetName.constData()) != 0) {
        number = errno;
        ::unlink(temporary.constData());
        Fail(error, SystemErrorText(number));
        return false;
    }
    return true;
}

std::optional<QString> InPlaceWriteRefusal(const QString &path)
{
    if (std::optional<QString> refusal = FileRefusal(FileUse::Write, path))
        return refusal;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return SystemErrorText(EISDIR);
    if (IsReadOnlyFile(path))
        return ReadOnlyFileText();
    return std::nullopt;
}

std::optional<QString> WriteBytesAt(int fd, const QString &path, qint64 offset, const QByteArray &bytes)
{
    if (const int fault = FileWriteFailure(path))
        return SystemErrorText(fault);
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::pwrite(fd, data, size_t(left), off_t(offset));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return SystemErrorText(errno);
        }
        if (written == 0)
            return SystemErrorText(EIO);
        data += written;
        offset += written;
        left -= written;
    }
    return std::nullopt;
}

CopyResult CopyFileOnce(const QString &from, const QString &to, QString *error)
{
    const QByteArray toName = QFile::encodeName(to);
    struct stat existing {};
    if (::lstat(toName.constData(), &existing) == 0)
        return CopyResult::Existed;
    if (const std::optional<QString> refusal = FileRefusal(FileUse::Write, to)) {
        Fail(error, *refusal);
        return CopyResult::Failed;
    }
    QFile original(from);
    std::optional<QString> refusal = FileRefusal(FileUse::Read, from);
    if (refusal || !original.open(QIODevice::ReadOnly)) {
        Fail(error, refusal.value_or(original.errorString()));
        return CopyResult::Failed;
    }
    struct stat mode {};
    if (::fstat(original.handle(), &mode) != 0) {
        Fail(error, SystemErrorText(errno));
        return CopyResult::Failed;
    }
    const QByteArray bytes = original.readAll();
    if (original.error() != QFileDevice::NoError) {
        Fail(error, original.errorString());
        return CopyResult::Failed;
    }

    int number = 0;
    const QByteArray temporary = WriteBeside(to, to, bytes, &mode, &number);
    if (temporary.isEmpty()) {
        Fail(error, SystemErrorText(number));
        return CopyResult::Failed;
    }
    // A rename that never replaces: the copy another program made in the meantime is kept.
    int renamed = ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, toName.constData(), RENAME_NOREPLACE);
    if (renamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without that rename: a hard link is made only where no file is.
        renamed = ::link(temporary.constData(), toName.constData());
        if (renamed == 0)
            ::unlink(temporary.constData());
    }
    number = errno;
    if (renamed == 0)
        return CopyResult::Copied;
    ::unlink(temporary.constData());
    if (number == EEXIST)
        return CopyResult::Existed;
    Fail(error, SystemErrorText(number));
    return CopyResult::Failed;
}

std::optional<FileStamp> FileStampOf(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileStamp{path, qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

} // namespace orv
