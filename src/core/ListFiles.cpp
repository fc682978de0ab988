/*
 * Reads, appends to and checks the history list files behind combo boxes and list widgets, and
 * sorts or inserts the items of those controls in Polish order. Reading goes through
 * ReadListLines, which splits the decoded text at any kind of line end; ReadListEntries cuts that
 * at the first empty line for the combo loaders and IsInListFile, while the HREF and e-mail
 * helpers see every line. Each write goes through appendListLine, which rewrites the whole file
 * with one more line. Sorting reuses the shared GlobalList, which it clears before and after each
 * pass.
 */
#include "core/ListFiles.h"

#include "core/AnsiText.h"
#include "core/Collation.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QListWidget>

#include <algorithm>

namespace orv {
namespace {

// Both names are relative to the program folder and are resolved by ComboListFile.
const QString HrefListName = QStringLiteral("Listy/HREF.lst");
const QString EmailListName = QStringLiteral("Listy/EMAIL.lst");

bool containsIgnoringCase(const QStringList &lines, const QString &text)
{
    return lines.contains(text, Qt::CaseInsensitive);
}

// Adds one line at the end of the list file. The file is rewritten whole through a temporary
// file, so a failed write leaves the old list as it was; a missing Listy folder is created.
// A list that exists but cannot be read is left alone: rewriting it would lose its entries.
bool appendListLine(const QString &listName, const QString &text)
{
    const QString path = ComboListFile(listName);
    QString content;
    // ReadFileBytes gives nothing both for a missing file and for one it cannot read;
    // QFileInfo::exists tells the two apart, so only a missing list goes on, from empty content.
    if (const std::optional<QByteArray> bytes = ReadFileBytes(path))
        content = DecodeAnsi(*bytes);
    else if (QFileInfo::exists(path))
        return false;
    // A last line without its break gets one first, so the new entry does not join it: "a" NL "b"
    // plus "c" becomes "a" NL "b" NL "c" NL, not "a" NL "bc".
    if (!content.isEmpty() && !content.endsWith(QLatin1Char('\n')) && !content.endsWith(QLatin1Char('\r')))
        content += NL;
    content += text + NL;

    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteFileAtomic(path, EncodeAnsi(content));
}

bool addToAddressList(const QString &listName, const QString &address, bool onlyWeb)
{
    if (address.isEmpty())
        return false;
    // The duplicate check reads every line of the file, not only the entries before an empty line.
    if (containsIgnoringCase(ReadListLines(ComboListFile(listName)), address))
        return false;
    if (!onlyWeb || address.left(4).toLower() == QLatin1String("http"))
        appendListLine(listName, address);
    return true;
}

// The texts are collected into a plain list so that the case-insensitive lookup and the sort can
// share one code path for both kinds of control.
QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    texts.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    texts.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

QString ComboListFile(const QString &listName)
{
    QString relative = listName;
    // No separator is inserted between ProgramDir and the name; only backslashes are turned into
    // slashes.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return ProgramDir + relative;
}

QStringList ReadListLines(const QString &path)
{
    QStringList lines;
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return lines;
    const QString text = DecodeAnsi(*bytes);
    qsizetype start = 0;
    qsizetype i = 0;
    // "a" CR LF "b" CR "c" LF gives "a", "b", "c": a CR directly followed by LF skips that LF, so
    // the pair ends one line, not two. "a" LF LF "b" gives "a", "", "b".
    while (i < text.size()) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Text after the last break is a final line; when the text ends in a break, start equals the
    // size and nothing is added.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QStringList ReadListEntries(const QString &listName)
{
    QStringList lines = ReadListLines(ComboListFile(listName));
    // The first empty line and everything after it are dropped: "a", "", "b" gives "a". A file
    // that starts with an empty line yields no entries.
    const qsizetype empty = lines.indexOf(QString());
    if (empty >= 0)
        lines.resize(empty);
    return lines;
}

void LoadComboFromList(QComboBox *combo, const QString &listName)
{
    combo->addItems(ReadListEntries(listName));
    combo->setCurrentIndex(combo->count() - 1);
}

void LoadComboFromList(QListWidget *list, const QString &listName)
{
    list->addItems(ReadListEntries(listName));
    list->setCurrentRow(list->count() - 1);
}

bool IsInListFile(const QString &text, const QString &listName)
{
    return containsIgnoringCase(ReadListEntries(listName), text);
}

bool AddComboTextToList(QComboBox *combo, const QString &listName)
{
    return AddTextToList(combo->currentText(), listName);
}

bool AddTextToList(const QString &text, const QString &listName)
{
    // An empty line would end the list for every reader and hide all later entries.
    if (text.isEmpty() || IsInListFile(text, listName))
        return false;
    return appendListLine(listName, text);
}

bool IsInHrefList(const QString &text)
{
    // The whole file is searched here, empty lines included, unlike IsInListFile.
    return containsIgnoringCase(ReadListLines(ComboListFile(HrefListName)), text);
}

bool IsInEmailList(const QString &text)
{
    return containsIgnoringCase(ReadListLines(ComboListFile(EmailListName)), text);
}

bool AddToHrefList(const QString &address)
{
    return addToAddressList(HrefListName, address, true);
}

bool AddToEmailList(const QString &address)
{
    return addToAddressList(EmailListName, address, false);
}

void LoadHrefList(QComboBox *combo)
{
    // Adding to an empty combo box would select the first item; the caller's state stays.
    const int index = combo->currentIndex();
    const QString text = combo->currentText();
    combo->addItems(ReadListLines(ComboListFile(HrefListName)));
    // The edit text is set after the index because changing the index of an editable combo
    // replaces the text in its edit field.
    combo->setCurrentIndex(index);
    if (combo->isEditable())
        combo->setEditText(text);
}

void LoadScreenFonts(QComboBox *combo)
{
    combo->addItems(QFontDatabase::families());
}

bool ListContains(const QComboBox *combo, const QString &text)
{
    return containsIgnoringCase(itemTexts(combo), text);
}

bool ListContains(const QListWidget *list, const QString &text)
{
    return containsIgnoringCase(itemTexts(list), text);
}

void SortedList::AddItem(const QString &text)
{
    // A binary search, so m_items must stay sorted; only AddItem inserts. The comparator orders by
    // ComparePolish, and upper_bound puts the new item after every equal one.
    const auto at = std::upper_bound(m_items.cbegin(), m_items.cend(), text,
                                     [](const QString &a, const QString &b) { return ComparePolish(a, b) < 0; });
    m_items.insert(at, text);
}

SortedList &GlobalList()
{
    // A function-local static: created on the first call and shared by every caller for the rest
    // of the program.
    static SortedList list;
    return list;
}

namespace {

// The items pass through GlobalList, which is left empty again.
QStringList sortedThroughGlobalList(const QStringList &texts, bool ascending)
{
    SortedList &sorted = GlobalList();
    // Cleared first so that leftover items from an earlier use do not mix into this sort.
    sorted.Clear();
    for (const QString &text : texts)
        sorted.AddItem(text);
    // The items are copied before the second Clear, since Items returns a reference into the list
    // that Clear empties.
    QStringList result = sorted.Items();
    sorted.Clear();
    // Reversing the ascending result also reverses the order among equal items.
    if (!ascending)
        std::reverse(result.begin(), result.end());
    return result;
}

} // namespace

void SortList(QComboBox *combo, bool ascending)
{
    ShowBusyStatus(QStringLiteral("Sortowanie..."));
    const QStringList texts = sortedThroughGlobalList(itemTexts(combo), ascending);
    combo->clear();
    combo->addItems(texts);
    // Adding to a combo that was just cleared selects its first item, so the selection is removed
    // again here.
    combo->setCurrentIndex(-1);
    ShowReadyStatus(QString());
}

void SortList(QListWidget *list, bool ascending)
{
    ShowBusyStatus(QStringLiteral("Sortowanie..."));
    const QStringList texts = sortedThroughGlobalList(itemTexts(list), ascending);
    list->clear();
    list->addItems(texts);
    list->setCurrentRow(-1);
    ShowReadyStatus(QString());
}

QStringList SavedFileNames(const QString &folder, const QString &extension)
{
    QStringList names;
    // NoSort, because SortPolish orders the names afterwards.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        const QString fileName = entry.fileName();
        // "Plan.fra" gives "Plan", while a file named just ".fra" is skipped by the size test.
        if (fileName.size() > extension.size() && fileName.endsWith(extension, Qt::CaseSensitive))
            names << fileName.chopped(extension.size());
    }
    SortPolish(names);
    return names;
}

int AddSorted(QComboBox *combo, const QString &text)
{
    int at = 0;
    // A linear scan, unlike SortedList: it stops at the first item that sorts after text, so items
    // equal to text stay in front of it.
    while (at < combo->count() && ComparePolish(combo->itemText(at), text) <= 0)
        ++at;
    combo->insertItem(at, text);
    return at;
}

int AddSorted(QListWidget *list, const QString &text)
{
    int at = 0;
    while (at < list->count() && ComparePolish(list->item(at)->text(), text) <= 0)
        ++at;
    list->insertItem(at, text);
    return at;
}

} // namespace orv
