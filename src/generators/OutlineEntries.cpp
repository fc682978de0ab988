/*
 * Reads and builds outline item texts, where each level below the first is shown as one LevelMark
 * of six full stops in front of the title. CountLevel and RealTitle read a text back into a level
 * and a title. OutlineList keeps the shown texts and, when given one, an entry table whose records
 * must move with their items. Each Apply operation changes both in the same way and returns the
 * new selection. NestedListText turns a sequence of levels into nested list tags.
 */
#include "generators/OutlineEntries.h"

#include "core/Collation.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"

#include <algorithm>
#include <numeric>

namespace orv {

namespace {

qsizetype LeadingStops(const QString &text)
{
    qsizetype count = 0;
    while (count < text.size() && text.at(count) == u'.')
        ++count;
    return count;
}

QString Marks(int level)
{
    // Level 3 gives 12 full stops; level 1 and below give none.
    return level > 1 ? LevelMark.repeated(level - 1) : QString();
}

} // namespace

int CountLevel(const QString &text)
{
    const qsizetype stops = LeadingStops(text);
    if (stops == text.size())
        return 0;
    // The 1-based position of the first other character, in whole level marks.
    return static_cast<int>((stops + 1) / LevelMark.size()) + 1;
}

QString RealTitle(const QString &text)
{
    const qsizetype stops = LeadingStops(text);
    if (stops == text.size())
        return text;
    return text.mid(stops);
}

void OutlineList::SetEntries(const QVector<OutlineEntry> &entries)
{
    m_entries = entries;
    m_keepsEntries = true;
    m_items.clear();
    m_items.reserve(entries.size());
    for (const OutlineEntry &entry : entries)
        m_items << Marks(entry.Level) + entry.Title;
}

void OutlineList::SetItems(const QStringList &items)
{
    m_items = items;
    m_entries.clear();
    m_keepsEntries = false;
}

void OutlineList::SetItems(const QStringList &items, const QVector<OutlineEntry> &records)
{
    m_items = items;
    m_entries = records;
    m_keepsEntries = true;
}

int OutlineList::Apply(const QString &key, int selected)
{
    if (selected < 0 || selected >= m_items.size())
        return -1;
    const qsizetype i = selected;
    // A record is changed only when the table is kept and reaches this index, so a shorter table
    // is never indexed past its end.
    const bool record = m_keepsEntries && i < m_entries.size();
    const int cur = CountLevel(m_items.at(i));

    if (key == u"right") {
        // An item can be indented only under a previous item and at most one level deeper than it,
        // and never past level 9. Example: under a level-2 item, a level-2 item becomes level 3,
        // and a level-3 item stays at 3.
        if (i > 0 && cur < CountLevel(m_items.at(i - 1)) + 1 && cur + 1 < MaxOutlineLevel + 1) {
            if (record)
                m_entries[i].Level = cur + 1;
            m_items[i] = LevelMark + m_items.at(i);
        }
        return selected;
    }
    if (key == u"left") {
        if (cur > 1) {
            if (record)
                m_entries[i].Level = cur - 1;
            // Outdenting removes one LevelMark's length of characters from the front of the text.
            m_items[i] = m_items.at(i).mid(LevelMark.size());
        }
        return selected;
    }
    if (key == u"up") {
        if (i == 0)
            return selected;
        m_items.swapItemsAt(i, i - 1);
        if (record)
            m_entries.swapItemsAt(i, i - 1);
        return selected - 1;
    }
    if (key == u"down") {
        if (i + 1 >= m_items.size())
            return selected;
        m_items.swapItemsAt(i, i + 1);
        if (m_keepsEntries && i + 1 < m_entries.size())
            m_entries.swapItemsAt(i, i + 1);
        return selected + 1;
    }
    if (key == u"remove") {
        m_items.removeAt(i);
        if (record)
            m_entries.removeAt(i);
        // Removing an item leaves no item selected.
        return -1;
    }
    if (key == u"asc" || key == u"desc") {
        ShowBusyStatus(QStringLiteral("Sortowanie..."));
        // The order of the program's sorted lists, the level marks counting as part of the text;
        // equal texts keep their order, and the descending order is the ascending one backwards.
        QVector<qsizetype> order(m_items.size());
        std::iota(order.begin(), order.end(), 0);
        // The items are sorted as indexes, so the same permutation can reorder the records. The
        // stable sort keeps equal texts in their first order.
        std::stable_sort(order.begin(), order.end(),
                         [this](qsizetype a, qsizetype b) { return ComparePolish(m_items.at(a), m_items.at(b)) < 0; });
        if (key == u"desc")
            std::reverse(order.begin(), order.end());
        QStringList items;
        QVector<OutlineEntry> entries;
        // Records are reordered only when there is exactly one for each item; otherwise the table
        // is left as it was.
        const bool records = m_keepsEntries && m_entries.size() == m_items.size();
        for (const qsizetype from : order) {
            items << m_items.at(from);
            if (records)
                entries << m_entries.at(from);
        }
        m_items = items;
        // The table follows its items, so each record stays with the item it belongs to.
        if (records)
            m_entries = entries;
        ShowReadyStatus(QString());
        return -1;
    }
    return selected;
}

void OutlineList::EditTitle(int selected, int selectedLevel, const QString &title)
{
    if (selected < 0 || selected >= m_items.size())
        return;
    if (m_keepsEntries && selected < m_entries.size())
        m_entries[selected].Title = title;
    // The record's Level is not changed here. Only the shown text takes `selectedLevel`.
    m_items[selected] = Marks(selectedLevel) + title;
}

QString NestedListText(const QString &listTag, const QVector<int> &levels,
                       const std::function<QString(int)> &itemText)
{
    const QString open = QStringLiteral("<") + listTag + QStringLiteral(">");
    const QString close = QStringLiteral("</") + listTag + QStringLiteral(">");
    QString text = open + NL;
    // Depth counts the lists currently open; the outer list is already open.
    int depth = 1;
    for (int i = 0; i < levels.size(); ++i) {
        // An item that shows no level (full stops only) stands at the top level.
        const int level = std::max(1, levels.at(i));
        // Example: levels {1, 3, 2} open two nested lists before the second item and close one
        // before the third. The last two are closed at the end.
        for (; depth < level; ++depth)
            text += u' ' + open + NL;
        for (; depth > level; --depth)
            text += u' ' + close + NL;
        text += QStringLiteral("  <LI>") + itemText(i) + NL;
    }
    // Every list still open is closed, so an empty `levels` gives just the open and close tags.
    for (; depth > 0; --depth)
        text += close + NL;
    return text;
}

} // namespace orv
