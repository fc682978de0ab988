#pragma once

#include <QString>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace orv {

// One configuration file in the INI File format: "[section]" lines and "key=value" lines,
// CR LF line ends, Windows-1250 text (see AnsiText.h), sections and keys matched without
// regard to letter case. A file that starts with the UTF-8 mark is read and written as UTF-8;
// its bytes that are not valid UTF-8 are kept exactly, so a write changes only its own line. The object only holds the path: every call reads the file anew, so
// changes through one object are seen at once through any other on the same file.
// A missing section or key reads as ErrorValue(); reading a missing file never creates it.
// One key to write: its section, its name and its value; without a value the key's line is
// removed.
struct IniEntry
{
    QString item;
    QString subItem;
    std::optional<QString> value;
};

class INIFile
{
public:
    void Init(const QString &path);
    void SetError(const QString &value);

    QString IniPath() const { return m_iniPath; }
    QString ErrorValue() const { return m_errorValue; }

    // The whole-file pair the program uses.
    QString GetSubItemValue(const QString &item, const QString &subItem) const;
    // The values of the keys subItemPrefix + N that the section holds, N from 1 to `last` as
    // QString::number writes it, in the order of N; a number without its key is left out. One
    // read of the file, however large `last` is.
    QStringList NumberedSubItemValues(const QString &item, const QString &subItemPrefix, qsizetype last) const;
    // The same values by their numbers, for keys that may be missing in between.
    QMap<qsizetype, QString> NumberedSubItemMap(const QString &item, const QString &subItemPrefix, qsizetype last) const;
    // False when the file could not be written; the old file is then left as it was. Also false,
    // with nothing written, for a name or value holding a line break or a key starting with "[",
    // which would break the file's lines (this holds for every writer below too).
    bool SetSubItemValue(const QString &item, const QString &subItem, const QString &value);
    // Several keys written as SetSubItemValue writes them one after another, in their order,
    // but in one replacement of the file: it holds either all of them or none. A key without a
    // value loses the line that GetSubItemValue reads; a missing key is left missing.
    bool SetSubItemValues(const QList<IniEntry> &entries);

    // The line-based family. The part of a key line before its first "=" counts without its
    // blanks. A writer rewrites the whole file with CR LF line ends; on a missing file it
    // starts from what CreateFile writes. RemoveSubItem adds a missing section and removes the
    // key's first line within the section.
    QString GetSubItemValueSlow(const QString &item, const QString &subItem) const;
    bool SetSubItemValue2(const QString &item, const QString &subItem, const QString &value);
    bool RemoveSubItem(const QString &item, const QString &subItem);
    bool CreateItem(const QString &item);
    bool CreateSubItem(const QString &item, const QString &subItem);
    // Removes every section whose name `matches` accepts: its header line and its lines up to
    // the next line that starts with "[". The rest of the file keeps its bytes. A missing file
    // has no sections and is not created; the file is written only when a section went. False
    // when the file could not be read or written (it is then left as it was).
    bool RemoveItems(const std::function<bool(QStringView item)> &matches);
    // Creates the file anew (an existing one is emptied) with its header line.
    bool CreateFile();

    static QString KillSpaces(const QString &text);

    // The system's reason for the last failed write, for messages.
    QString LastError() const { return m_lastError; }

private:
    enum class ReadResult { Read, Missing, Failed };
    // *marked: the file starts with the UTF-8 mark, and a write keeps it UTF-8.
    ReadResult ReadText(QString *text, QString *error, bool *marked = nullptr) const;
    bool WriteText(const QString &text, bool marked);
    // The file's text for the line-based writers; a missing file starts as CreateFile makes it.
    bool LoadForRewrite(QString *text, bool *mustWrite, bool *marked);

    QString m_iniPath;
    QString m_errorValue;
    QString m_lastError;
};

} // namespace orv
