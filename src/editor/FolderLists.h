#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orv {

// The folder and file lists that folder walks read (the favourites import walks a folder tree
// with them). They list what is on disk when their folder or pattern is set, or on Refresh.
// Hidden entries (names starting with ".") are left out. Orders are alphabetical, Polish,
// without regard to letter case.

// A folder and its sub-folders.
class SubfolderList
{
public:
    // The folder, absolute, "/" separated, without a final "/" (except the root itself).
    QString Path() const { return m_path; }
    // Shows another folder; a relative path counts from the program's current folder. A folder
    // that does not exist raises a path error (OrvError 76) and the list stays as it was.
    // OnChange runs whenever the folder shown changes.
    void SetPath(const QString &path);
    // The number of sub-folders, and the full path of each, 0 to ListCount() - 1.
    int ListCount() const { return static_cast<int>(m_entries.size()); }
    QString List(int index) const { return m_entries.at(index); }
    void Refresh();

    std::function<void()> OnChange;

private:
    QString m_path;
    QStringList m_entries;
};

// The files of a folder whose names match a pattern.
class FileNameList
{
public:
    QString Path() const { return m_path; }
    // As SubfolderList::SetPath, without a change handler.
    void SetPath(const QString &path);
    // Name patterns separated by ";" ("*.url", "*.gif;*.jpg"), matched without regard to case;
    // "*.*" (the start value) and "*" match every file.
    QString Pattern() const { return m_pattern; }
    void SetPattern(const QString &pattern);
    // The number of matching files, and the name (without folder) of each.
    int ListCount() const { return static_cast<int>(m_entries.size()); }
    QString List(int index) const { return m_entries.at(index); }
    void Refresh();

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
    QStringList m_entries;
};

} // namespace orv
