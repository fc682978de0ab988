/*
 * Keeps a copy of the control's text and records where it no longer matches. NoteEdit records each
 * edit in current offsets and merges it with any stretch it touches. Text mends those stretches
 * from the document, or rebuilds the whole string. Mid serves unchanged ranges straight from the
 * copy. Reset seeds the copy before any edit is noted.
 */
#include "editor/TextCache.h"

#include <algorithm>

namespace orv {

namespace {

// More stretches than this and the two closest are joined.
constexpr size_t kMaxStretches = 16;

} // namespace

void TextCache::Reset(const QString &text)
{
    m_text = text;
    m_valid = true;
    m_stretches.clear();
}

// Offsets are those of the text just before this edit. An invalid cache ignores edits, because its
// next read rebuilds everything anyway.
void TextCache::NoteEdit(qsizetype start, qsizetype removed, qsizetype inserted)
{
    if (!m_valid)
        return;
    const qsizetype end = start + removed;
    // Positions outside the stretches are their cache offsets moved by the growth of the
    // stretches before them.
    qsizetype delta = 0;
    size_t first = 0;
    while (first < m_stretches.size()) {
        const Stretch &stretch = m_stretches[first];
        // Stretches that end before start are kept as they are. A stretch that ends exactly at
        // start touches the edit and is merged with it.
        if (stretch.startOld + delta + stretch.lengthNew >= start)
            break;
        delta += stretch.Growth();
        ++first;
    }
    const qsizetype deltaBefore = delta;
    size_t last = first;
    qsizetype mergedStart = start;
    qsizetype mergedEnd = end;
    while (last < m_stretches.size()) {
        const Stretch &stretch = m_stretches[last];
        const qsizetype stretchStart = stretch.startOld + delta;
        if (stretchStart > end)
            break;
        mergedStart = std::min(mergedStart, stretchStart);
        mergedEnd = std::max(mergedEnd, stretchStart + stretch.lengthNew);
        delta += stretch.Growth();
        ++last;
    }
    // Example: with no stretches, an edit at 10 that removes 3 and inserts 5 gives {10, 13, 5}. A
    // later insert of 1 at 20 then finds delta 2 and gives {18, 18, 1}.
    const Stretch merged{mergedStart - deltaBefore, mergedEnd - delta, mergedEnd - mergedStart - removed + inserted};
    m_stretches.erase(m_stretches.begin() + static_cast<std::ptrdiff_t>(first),
                      m_stretches.begin() + static_cast<std::ptrdiff_t>(last));
    m_stretches.insert(m_stretches.begin() + static_cast<std::ptrdiff_t>(first), merged);

    // Joining the pair with the smallest gap of unchanged cache counts that gap as changed text,
    // so lengthNew grows by it.
    if (m_stretches.size() > kMaxStretches) {
        size_t closest = 0;
        for (size_t i = 1; i + 1 < m_stretches.size(); ++i) {
            if (m_stretches[i + 1].startOld - m_stretches[i].endOld
                < m_stretches[closest + 1].startOld - m_stretches[closest].endOld)
                closest = i;
        }
        Stretch &left = m_stretches[closest];
        const Stretch &right = m_stretches[closest + 1];
        left.lengthNew += (right.startOld - left.endOld) + right.lengthNew;
        left.endOld = right.endOld;
        m_stretches.erase(m_stretches.begin() + static_cast<std::ptrdiff_t>(closest) + 1);
    }
}

QString TextCache::Text(const Reader &read, const std::function<QString()> &rebuild)
{
    if (m_valid && !m_stretches.empty()) {
        qsizetype changed = 0;
        qsizetype growth = 0;
        for (const Stretch &stretch : m_stretches) {
            changed += stretch.lengthNew;
            growth += stretch.Growth();
        }
        // m_text.size() + growth is the current length. The text is rebuilt when more than a
        // quarter of it lies in stretches.
        if (changed > (m_text.size() + growth) / 4) {
            m_valid = false;
        } else {
            std::vector<qsizetype> starts;
            starts.reserve(m_stretches.size());
            qsizetype delta = 0;
            for (const Stretch &stretch : m_stretches) {
                starts.push_back(stretch.startOld + delta);
                delta += stretch.Growth();
            }
            // From the last stretch back, so the cache offsets of the earlier ones still hold.
            for (size_t i = m_stretches.size(); i-- > 0;) {
                const Stretch &stretch = m_stretches[i];
                m_text.replace(stretch.startOld, stretch.endOld - stretch.startOld,
                               read(starts[i], starts[i] + stretch.lengthNew));
            }
        }
    }
    if (!m_valid) {
        m_text = rebuild();
        m_valid = true;
    }
    // Either way the cache now matches the text, so no stretch is left.
    m_stretches.clear();
    return m_text;
}

std::optional<QString> TextCache::Mid(qsizetype start, qsizetype end) const
{
    if (!m_valid)
        return std::nullopt;
    qsizetype delta = 0;
    for (const Stretch &stretch : m_stretches) {
        const qsizetype stretchStart = stretch.startOld + delta;
        if (end <= stretchStart)
            break;
        // The range reaches into this stretch, whose cached characters are stale. A range that
        // starts exactly at the stretch's end still counts as unchanged.
        if (start < stretchStart + stretch.lengthNew)
            return std::nullopt;
        delta += stretch.Growth();
    }
    // delta is the growth of the stretches wholly before the range, which turns current offsets
    // into cache offsets.
    return m_text.mid(start - delta, end - start);
}

} // namespace orv
