#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace orv {

// History lists behind combo boxes: text files in the folder Listy of the program folder, one
// entry per line, lines ending in CR LF, "ANSI" text. Entries are compared without regard to
// letter case, as whole lines. For the combo-box readers an empty line ends the list. Reading
// never creates a file; an empty text is never appended.

// The file of a list named relative to the program folder ("Listy/DocType.lst"; the old form
// "Listy\DocType.lst" is accepted too).
QString ComboListFile(const QString &listName);

// The lines of a list file (a missing or unreadable file has none). A line ends at CR LF, a bare
// LF or a bare CR; a final line end adds no empty line.
QStringList ReadListLines(const QString &path);
// The entries of a list named relative to the program folder, up to the first empty line: what
// the combo-box readers see.
QStringList ReadListEntries(const QString &listName);

// The names of the files in `folder` that end exactly in `extension` (".fra"), without it, in
// the sorted order of SortPolish: the names a folder of saved designs offers. Case counts, so
// every name leads back to its file; hidden files count, a file named only the extension does
// not, nor does a folder.
QStringList SavedFileNames(const QString &folder, const QString &extension);

// Adds the file's entries up to the first empty line behind the items the control already has,
// then selects its last item (none when it stays empty).
void LoadComboFromList(QComboBox *combo, const QString &listName);
void LoadComboFromList(QListWidget *list, const QString &listName);
// True when an entry before the first empty line equals text ignoring case.
bool IsInListFile(const QString &text, const QString &listName);
// Appends the combo's text unless it is empty or listed already; true when it was appended.
// The combo's own items do not change.
bool AddComboTextToList(QComboBox *combo, const QString &listName);
// The same for a text of the caller's.
bool AddTextToList(const QString &text, const QString &listName);

// The remembered web and e-mail addresses (Listy/HREF.lst, Listy/EMAIL.lst). These read the
// whole file: an empty line does not end it.
bool IsInHrefList(const QString &text);
bool IsInEmailList(const QString &text);
// False for an empty address or one that is listed already. Otherwise true; the address is
// written only when it starts with "http" (in any case).
bool AddToHrefList(const QString &address);
// False for an empty address or one that is listed already; otherwise appends it and is true.
bool AddToEmailList(const QString &address);
// Adds every line of HREF.lst, empty lines included; the combo's selection and text stay.
void LoadHrefList(QComboBox *combo);

// Adds the names of the screen fonts in the order the system reports them.
void LoadScreenFonts(QComboBox *combo);
// True when an item equals text ignoring case.
bool ListContains(const QComboBox *combo, const QString &text);
bool ListContains(const QListWidget *list, const QString &text);
// Inserts text at its place in the program's sorted order (Polish, without case), after any
// item equal to it, and returns the row it took.
int AddSorted(QComboBox *combo, const QString &text);
int AddSorted(QListWidget *list, const QString &text);
// A list that keeps its items sorted as they are added: Polish order without regard to letter
// case. An item equal to some already there goes after them, so equal items stay in the order
// they came.
class SortedList
{
public:
    void Clear() { m_items.clear(); }
    void AddItem(const QString &text);
    int ListCount() const { return static_cast<int>(m_items.size()); }
    // Item `index`, 0 to ListCount() - 1.
    QString List(int index) const { return m_items.at(index); }
    const QStringList &Items() const { return m_items; }

private:
    QStringList m_items;
};

// The program's one sorting list, through which SortList sorts; empty between sorts.
SortedList &GlobalList();

// Sorts the items through GlobalList (ascending = A to Z; descending gives the ascending order
// backwards). Only the item texts survive; nothing is selected afterwards. The status bar says
// "Sortowanie..." meanwhile.
void SortList(QComboBox *combo, bool ascending);
void SortList(QListWidget *list, bool ascending);

} // namespace orv
