#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// The main dictionary's two files as the control reads them. Both are data shipped with the
// program and never written: they are opened read-only, and a missing one reads as empty.
//
// The index: 700 records of 12 bytes, in any order, no header. A record holds a key of four
// characters (a blank, the first two letters of its group's words in upper case, a blank), then
// Start and End, signed 32-bit little-endian: the offset in the word file of the blank before
// the group's first word, and of the last byte of its last word. The group as read runs from
// Start through End + 1, so it ends with the blank after its last word.
//
// The word file: the groups, words in lower case, Windows-1250, separated by blanks.

namespace orv::orvdic {

inline constexpr int IndexRecords = 700;
inline constexpr int IndexRecordSize = 12;

struct IndexEntry
{
    QByteArray key;
    qint32 start = 0;
    qint32 end = -1; // -1: no group for the key
};

// Opening a file: its bytes, missing (read as empty), or an error to report.
enum class ReadOutcome { Read, Missing, Failed };

// The whole file into `bytes`; on failure `error` says why and `bytes` is untouched.
ReadOutcome ReadDictionaryFile(const QString &path, QByteArray &bytes, QString &error);

// The index as read, and the lookup of a key in it.
class DictionaryIndex
{
public:
    void Load(const QByteArray &bytes);
    // The record whose key field holds `key`, the first of them; a key is taken only where a
    // record begins, so the bytes of some record's Start or End never hide a group. Keys
    // beyond the 700th record are absent. An absent key gives End = -1.
    IndexEntry Find(QByteArrayView key) const;

private:
    std::vector<IndexEntry> m_entries;
    QHash<QByteArray, int> m_firstByKey;
};

// One group of the word file, read once, with its words' offsets sorted by their bytes.
class WordGroup
{
public:
    explicit WordGroup(QByteArray bytes);
    // True when " word " occurs in the group's bytes: the word stands between two blanks.
    bool Contains(QByteArrayView word) const;

private:
    struct Word
    {
        quint32 offset;
        quint32 length;
    };
    QByteArrayView WordAt(const Word &word) const { return QByteArrayView(m_bytes.constData() + word.offset, word.length); }

    QByteArray m_bytes;
    std::vector<Word> m_words; // the words that stand between two blanks
};

// The groups read from one word file, known by the file (its path, size and modification
// time) and by Start and End, so that another language's group at the same Start, or a group of
// a file rewritten since, is never taken for this one.
class WordGroupCache
{
public:
    // The group of `entry` in the word file `path`; null when the entry names no group of the
    // file (End below Start - 1, or reaching past the file's end) or the file is missing. On a
    // file that cannot be read, null with `error` set.
    std::shared_ptr<const WordGroup> Group(const QString &path, const IndexEntry &entry, QString &error);
    // Drops the groups unless they come from `path`.
    void KeepOnly(const QString &path);
    // While held, the word file is looked at once, at the first group asked for, and taken as
    // unchanged until released: one call that reads many groups (a whole check) asks the file
    // system once, not once a word. Holds nest; the previous state comes back on release.
    bool HoldIdentity(bool hold);

private:
    struct FileIdentity
    {
        QString path;
        qint64 size = -1;
        qint64 modified = 0; // nanoseconds
        bool operator==(const FileIdentity &) const = default;
    };

    FileIdentity m_file;
    bool m_held = false;
    bool m_heldKnown = false; // m_file and m_heldOutcome hold what the file system said
    ReadOutcome m_heldOutcome = ReadOutcome::Missing;
    QHash<QPair<qint32, qint32>, std::shared_ptr<const WordGroup>> m_groups;
};

} // namespace orv::orvdic
