#include "spellcheck/orvdic/MainDictionary.h"

#include <QFile>
#include <QtEndian>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orv::orvdic {

// Helpers of this file, named apart from the other files of the folder.
namespace mainfiles {

QString CannotRead(const QString &path, const QString &reason)
{
    return QStringLiteral("Nie można odczytać pliku „%1”: %2").arg(path, reason);
}

// Whether the folder that `path` names a file in is there.
bool FolderExists(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    struct stat info {};
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct FileState
{
    ReadOutcome outcome = ReadOutcome::Missing;
    qint64 size = 0;
    qint64 modified = 0;
};

// What the file system says of `path`: missing, a file with its size and time, or an error.
FileState StatDictionaryFile(const QString &path, QString &error)
{
    FileState state;
    if (path.isEmpty())
        return state;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        const int failure = errno;
        // A file missing from its folder reads as empty; a folder that is not there is an
        // error, as for any file that cannot be opened.
        if (failure == ENOENT && FolderExists(path))
            return state;
        error = CannotRead(path, QString::fromLocal8Bit(std::strerror(failure)));
        state.outcome = ReadOutcome::Failed;
        return state;
    }
    if (S_ISDIR(info.st_mode)) {
        error = CannotRead(path, QStringLiteral("to jest folder"));
        state.outcome = ReadOutcome::Failed;
        return state;
    }
    // A device or a pipe would be read without end, or wait for ever.
    if (!S_ISREG(info.st_mode)) {
        error = CannotRead(path, QStringLiteral("to nie jest zwykły plik"));
        state.outcome = ReadOutcome::Failed;
        return state;
    }
    state.outcome = ReadOutcome::Read;
    state.size = info.st_size;
    state.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return state;
}

// `length` bytes from `offset` of a file known to be long enough.
ReadOutcome ReadRange(const QString &path, qint64 offset, qint64 length, QByteArray &bytes, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) {
        error = CannotRead(path, file.errorString());
        return ReadOutcome::Failed;
    }
    QByteArray read = file.read(length);
    if (read.size() != length) {
        error = CannotRead(path, file.errorString());
        return ReadOutcome::Failed;
    }
    bytes = std::move(read);
    return ReadOutcome::Read;
}

} // namespace mainfiles

using namespace mainfiles;

ReadOutcome ReadDictionaryFile(const QString &path, QByteArray &bytes, QString &error)
{
    const FileState state = StatDictionaryFile(path, error);
    if (state.outcome != ReadOutcome::Read)
        return state.outcome;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = CannotRead(path, file.errorString());
        return ReadOutcome::Failed;
    }
    QByteArray read = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = CannotRead(path, file.errorString());
        return ReadOutcome::Failed;
    }
    bytes = std::move(read);
    return ReadOutcome::Read;
}

void DictionaryIndex::Load(const QByteArray &bytes)
{
    m_entries.assign(IndexRecords, IndexEntry{});
    m_firstByKey.clear();
    // A short last record reads as far as the file goes, the rest as zeros.
    for (int record = 0; record < IndexRecords; ++record) {
        const qsizetype at = qsizetype(record) * IndexRecordSize;
        if (at >= bytes.size())
            break;
        char raw[IndexRecordSize] = {};
        std::memcpy(raw, bytes.constData() + at, std::min<qsizetype>(IndexRecordSize, bytes.size() - at));
        IndexEntry &entry = m_entries[record];
        entry.key = QByteArray(raw, 4);
        entry.start = qFromLittleEndian<qint32>(raw + 4);
        entry.end = qFromLittleEndian<qint32>(raw + 8);
        if (at + 4 <= bytes.size() && !m_firstByKey.contains(entry.key))
            m_firstByKey.insert(entry.key, record);
    }
}

IndexEntry DictionaryIndex::Find(QByteArrayView key) const
{
    const auto found = m_firstByKey.constFind(key.toByteArray());
    if (found == m_firstByKey.constEnd())
        return IndexEntry{key.toByteArray(), 0, -1};
    return m_entries[found.value()];
}

WordGroup::WordGroup(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    for (qsizetype blank = 0; blank < size; ++blank) {
        if (data[blank] != ' ')
            continue;
        const char *next = static_cast<const char *>(std::memchr(data + blank + 1, ' ', size - blank - 1));
        if (!next)
            break;
        const qsizetype end = next - data;
        if (end > blank + 1)
            m_words.push_back(Word{quint32(blank + 1), quint32(end - blank - 1)});
        blank = end - 1;
    }
    // The dictionary writes its groups sorted; a group that is not is sorted here, once.
    const auto less = [this](const Word &a, const Word &b) { return WordAt(a) < WordAt(b); };
    if (!std::is_sorted(m_words.begin(), m_words.end(), less))
        std::sort(m_words.begin(), m_words.end(), less);
}

bool WordGroup::Contains(QByteArrayView word) const
{
    if (word.isEmpty() || word.contains(' ')) {
        QByteArray framed;
        framed.reserve(word.size() + 2);
        framed.append(' ').append(word).append(' ');
        return m_bytes.contains(framed);
    }
    const auto found = std::lower_bound(m_words.begin(), m_words.end(), word,
                                        [this](const Word &at, QByteArrayView w) { return WordAt(at) < w; });
    return found != m_words.end() && WordAt(*found) == word;
}

std::shared_ptr<const WordGroup> WordGroupCache::Group(const QString &path, const IndexEntry &entry, QString &error)
{
    FileState state;
    if (m_held && m_heldKnown && path == m_file.path) {
        state = FileState{m_heldOutcome, m_file.size, m_file.modified};
    } else {
        state = StatDictionaryFile(path, error);
        if (state.outcome == ReadOutcome::Failed)
            return nullptr;
        const FileIdentity file{path, state.size, state.modified};
        if (!(file == m_file)) {
            m_groups.clear();
            m_file = file;
        }
        m_heldOutcome = state.outcome;
        m_heldKnown = m_held;
    }
    if (state.outcome == ReadOutcome::Missing)
        return nullptr;
    // The group is read from Start through End + 1: at least one byte, and all inside the file.
    const qint64 length = qint64(entry.end) - entry.start + 2;
    if (entry.start < 0 || length < 1 || entry.start + length > state.size)
        return nullptr;
    const QPair<qint32, qint32> where(entry.start, entry.end);
    if (const auto kept = m_groups.constFind(where); kept != m_groups.constEnd())
        return kept.value();
    QByteArray bytes;
    if (ReadRange(path, entry.start, length, bytes, error) != ReadOutcome::Read)
        return nullptr;
    auto group = std::make_shared<const WordGroup>(std::move(bytes));
    m_groups.insert(where, group);
    return group;
}

bool WordGroupCache::HoldIdentity(bool hold)
{
    const bool before = m_held;
    m_held = hold;
    if (!before || !hold)
        m_heldKnown = false;
    return before;
}

void WordGroupCache::KeepOnly(const QString &path)
{
    if (path == m_file.path)
        return;
    m_groups.clear();
    m_file = FileIdentity{};
    m_heldKnown = false;
}

} // namespace orv::orvdic
