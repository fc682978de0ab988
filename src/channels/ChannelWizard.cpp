/*
 * Keeps the wizard's 101 item slots and its entry list in step. AddEntry takes the lowest free
 * slot, RemoveEntry frees an entry's slot and then drops its row, and SaveSlot writes only into a
 * slot that an entry holds. Rows and slots diverge once entries are removed, so callers reach a
 * slot through the entry's Slot field.
 */
#include "channels/ChannelWizard.h"

#include "core/Numbers.h"

#include <algorithm>
#include <limits>

namespace orv::cdf {

qint16 UsageSizeFromText(const QString &text)
{
    const qint64 number = RoundHalfEven(Val(text));
    // Clamping before the cast keeps out-of-range numbers from wrapping: "40000" gives 32767 and
    // "-40000" gives -32768.
    return static_cast<qint16>(std::clamp<qint64>(number, std::numeric_limits<qint16>::min(),
                                                  std::numeric_limits<qint16>::max()));
}

int ChannelWizardItems::FindEmpty() const
{
    for (int slot = 0; slot < SlotCount; ++slot)
        if (m_slots[slot].Free)
            return slot;
    return -1;
}

void ChannelWizardItems::InitDefs()
{
    m_slots.fill(ChannelItemSlot());
    m_entries.clear();
}

void ChannelWizardItems::RemoveItem(int slot)
{
    if (slot >= 0 && slot < SlotCount)
        m_slots[slot] = ChannelItemSlot();
}

int ChannelWizardItems::AddEntry(const QString &path, const QString &folder)
{
    const int slot = FindEmpty();
    if (slot < 0)
        return -1;
    // Resetting the slot means a reused slot never keeps an earlier item's values. Example: with
    // slots 0 and 1 used and row 0 removed, the next entry takes slot 0 but becomes row 1.
    m_slots[slot] = ChannelItemSlot();
    m_slots[slot].Free = false;
    m_entries.append({path, folder, slot});
    return int(m_entries.size()) - 1;
}

void ChannelWizardItems::RemoveEntry(int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    RemoveItem(m_entries.at(row).Slot);
    m_entries.removeAt(row);
}

bool ChannelWizardItems::SaveSlot(int slot, const ChannelItemSlot &shown)
{
    if (slot < 0 || slot >= SlotCount || m_slots[slot].Free)
        return false;
    ChannelItemSlot stored = shown;
    // The description is cut to 255 characters, a PageCache outside 0..2 is pulled in (5 becomes
    // 2), and the slot stays marked as in use.
    stored.Abstract = shown.Abstract.left(ItemAbstractLength);
    stored.PageCache = std::clamp(shown.PageCache, 0, 2);
    stored.Free = false;
    m_slots[slot] = stored;
    return true;
}

} // namespace orv::cdf
