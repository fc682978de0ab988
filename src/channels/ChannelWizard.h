#pragma once

#include <QList>
#include <QString>

#include <array>

namespace orv {

// What the channel wizard keeps of its items, apart from its window: the 101 item slots, the
// list of entries that own them and the rules that tie the two together.

namespace cdf {

// One item's options as the wizard's second step shows them.
struct ChannelItemSlot
{
    QString Abstract;              // the short description as typed (written trimmed)
    int PageCache = 2;             // 0 "Tak", 1 "Nie", 2 "Domyślnie"
    bool Usage = true;             // "Użyj" chosen
    bool UsageChannel = false;
    bool UsageEmailNotify = false;
    bool UsageScreenSaver = false;
    bool UsageDeskTop = false;
    qint16 UsageHeight = 0;
    qint16 UsageWidth = 0;
    bool Hidden = false;           // "Ukryj" chosen
    bool Free = true;              // no entry owns the slot

    bool operator==(const ChannelItemSlot &) const = default;
};

// An entry of the item list: the page as the link chooser gave it, the folder of the document
// that was active when it was added (a relative page is read from there) and its slot.
struct ChannelWizardEntry
{
    QString Path;
    QString Folder;
    int Slot = 0;

    bool operator==(const ChannelWizardEntry &) const = default;
};

// The longest short description an item keeps.
inline constexpr int ItemAbstractLength = 255;

// A width or a height as typed: the number the text begins with, rounded, and held within
// -32768..32767 ("12abc" gives 12, "" and "abc" give 0).
qint16 UsageSizeFromText(const QString &text);

// The 101 slots and the entries that own them, in the order in which they were added.
class ChannelWizardItems
{
public:
    static constexpr int SlotCount = 101;

    ChannelWizardItems() { InitDefs(); }

    // The lowest free slot, -1 when all are in use.
    int FindEmpty() const;
    // Every slot back to its start values; the entries are forgotten.
    void InitDefs();
    // Gives slot `slot` its start values (free among them).
    void RemoveItem(int slot);

    // Appends an entry for the page in the lowest free slot, which then starts from its start
    // values and is in use. The new entry's row, or -1 when all slots are in use (nothing added).
    int AddEntry(const QString &path, const QString &folder);
    // Frees the slot of the entry in `row` and removes the entry; a row out of range does nothing.
    void RemoveEntry(int row);

    // Stores the values of the step-2 controls into `slot`, provided an entry still owns it;
    // the slot's Free mark is never changed here. False when nothing was stored.
    bool SaveSlot(int slot, const ChannelItemSlot &shown);

    const ChannelItemSlot &Slot(int slot) const { return m_slots.at(slot); }
    const QList<ChannelWizardEntry> &Entries() const { return m_entries; }

private:
    std::array<ChannelItemSlot, SlotCount> m_slots;
    QList<ChannelWizardEntry> m_entries;
};

} // namespace cdf

} // namespace orv
