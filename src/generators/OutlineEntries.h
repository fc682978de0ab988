#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace orv {

// The outline the contents, links and file-list wizards build from a flat list of entries: each
// entry shows its title behind one level mark per level below the first, and is written as
// nested OL or UL lists.

inline const QString LevelMark = QStringLiteral("......");
inline constexpr int MaxOutlineLevel = 9;

// The level an item text shows: 1 without leading full stops, one more for each whole six of
// them (five already count); 0 for an empty text or one of full stops only.
int CountLevel(const QString &text);
// The text without all its leading full stops; an empty text or one of full stops only is
// returned unchanged.
QString RealTitle(const QString &text);

struct OutlineEntry
{
    QString Target;     // what the entry's link points to
    QString Title;      // the link text
    int Level = 1;      // 1 to 9
    friend bool operator==(const OutlineEntry &, const OutlineEntry &) = default;
};

// The entry list of a wizard: the item texts as the list box shows them, and (for the wizards
// that keep one) the entry table in step with them. An operation on the selected item changes
// both the same way and tells which item is selected afterwards (-1: none).
class OutlineList
{
public:
    OutlineList() = default;

    // An item for each entry, its text the level marks and its title.
    void SetEntries(const QVector<OutlineEntry> &entries);
    // Items of the file-list wizard, which keeps no entry table: levels are read from the texts.
    void SetItems(const QStringList &items);
    // The same, each item with a record of its own that every operation keeps with it (the
    // file-list wizard's form of an item for the page); the records' levels follow the texts.
    void SetItems(const QStringList &items, const QVector<OutlineEntry> &records);

    const QStringList &Items() const { return m_items; }
    const QVector<OutlineEntry> &Entries() const { return m_entries; }

    // The toolbar operation of `key` ("up", "down", "left", "right", "remove", "asc", "desc") on
    // the item `selected` (-1: none, and then nothing happens); any other key does nothing.
    // Returns the item selected afterwards.
    int Apply(const QString &key, int selected);

    // The title of item `selected` edited to `title`, shown at `selectedLevel`; nothing happens
    // when no item is selected.
    void EditTitle(int selected, int selectedLevel, const QString &title);

private:
    QStringList m_items;
    QVector<OutlineEntry> m_entries;
    bool m_keepsEntries = false;
};

// The nested list ("OL" or "UL") of the items at `levels`, each item line holding two blanks,
// "<LI>" and the item text of `itemText(i)`; lines end with CR LF. A level below 1 is written as
// level 1.
QString NestedListText(const QString &listTag, const QVector<int> &levels,
                       const std::function<QString(int)> &itemText);

} // namespace orv
