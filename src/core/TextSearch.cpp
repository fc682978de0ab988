#include "core/TextSearch.h"

#include "core/LargeText.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace orv {

namespace {

Qt::CaseSensitivity Sensitivity(int options)
{
    return (options & SearchOption::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// Every BMP code unit whose case folding differs from itself, with what it folds to, in the
// order of what it folds to: the characters a search without case takes for one another.
struct FoldsTo
{
    char32_t folded;
    char16_t ch;
};
const std::vector<FoldsTo> &FoldingUnits()
{
    static const std::vector<FoldsTo> units = [] {
        std::vector<FoldsTo> all;
        for (char32_t ch = 0; ch <= 0xFFFF; ++ch) {
            const char32_t folded = QChar::toCaseFolded(ch);
            if (folded != ch && !QChar::isSurrogate(ch))
                all.push_back({folded, static_cast<char16_t>(ch)});
        }
        std::stable_sort(all.begin(), all.end(), [](const FoldsTo &a, const FoldsTo &b) { return a.folded < b.folded; });
        return all;
    }();
    return units;
}

// Finds `what` in `window` at or after a position, found as QStringView::indexOf finds it. A
// replace-all asks again and again, further on each time, through a long document; a
// rolling hash over case-folded characters costs much at every position, so the search
// looks only where a character that can begin an occurrence stands, each such character
// found by the library's fast character search and remembered until it is passed.
class Finder
{
public:
    Finder(QStringView window, QStringView what, Qt::CaseSensitivity cs) : m_window(window), m_what(what), m_cs(cs)
    {
        if (what.isEmpty())
            return;
        const char16_t first = what.front().unicode();
        if (cs == Qt::CaseSensitive) {
            m_leads.push_back({first});
            return;
        }
        // Compared without case, a surrogate half folds together with its neighbour; such
        // texts are left to the library.
        if (std::any_of(what.begin(), what.end(), [](QChar ch) { return ch.isSurrogate(); }))
            return;
        // Text compared without case agrees with `what` in its first character folded alone.
        const char32_t folded = QChar::toCaseFolded(char32_t(first));
        if (folded <= 0xFFFF && QChar::toCaseFolded(folded) == folded && !QChar::isSurrogate(folded))
            m_leads.push_back({static_cast<char16_t>(folded)});
        const std::vector<FoldsTo> &units = FoldingUnits();
        auto it = std::partition_point(units.begin(), units.end(), [folded](const FoldsTo &u) { return u.folded < folded; });
        for (; it != units.end() && it->folded == folded; ++it)
            m_leads.push_back({it->ch});
    }

    qsizetype Next(qsizetype from)
    {
        const qsizetype last = m_window.size() - m_what.size();   // the last start that leaves room
        if (m_leads.empty() || from > last || from < 0)
            return m_window.indexOf(m_what, from, m_cs);
        while (from <= last) {
            qsizetype at = -1;
            for (Lead &lead : m_leads) {
                if (lead.from > from || (lead.next >= 0 && lead.next < from)) {
                    lead.from = from;
                    lead.next = m_window.indexOf(QChar(lead.ch), from);
                }
                if (lead.next >= 0 && (at < 0 || lead.next < at))
                    at = lead.next;
            }
            if (at < 0 || at > last)
                return -1;
            if (m_window.sliced(at, m_what.size()).compare(m_what, m_cs) == 0)
                return at;
            from = at + 1;
        }
        return -1;
    }

private:
    struct Lead
    {
        char16_t ch;
        qsizetype from = std::numeric_limits<qsizetype>::max();   // where `next` was looked for from
        qsizetype next = -1;                                       // the first one there, -1 for none
    };
    QStringView m_window;
    QStringView m_what;
    Qt::CaseSensitivity m_cs;
    std::vector<Lead> m_leads;   // the characters an occurrence can begin with; none: the library searches
};

// The next occurrence in the finder's window from `from` on that passes the whole-word test,
// with the character before a candidate given by `beforeOf`.
template<typename BeforeOf>
qsizetype FindFrom(Finder &finder, QStringView text, QStringView what, qsizetype from, int options,
                   BeforeOf beforeOf)
{
    if (what.isEmpty())
        return -1;
    const bool wholeWords = options & SearchOption::WholeWords;
    for (qsizetype found = finder.Next(from); found >= 0; found = finder.Next(found + 1)) {
        if (!wholeWords || IsWholeWordAt(text, found, what, beforeOf(found)))
            return found;
    }
    return -1;
}

} // namespace

bool IsWordCharacter(QChar ch)
{
    return ch.isLetterOrNumber();
}

bool IsWholeWordAt(QStringView text, qsizetype start, QStringView what, QChar before)
{
    if (what.isEmpty())
        return false;
    if (IsWordCharacter(what.front()) && !before.isNull() && IsWordCharacter(before))
        return false;
    const qsizetype end = start + what.size();
    if (IsWordCharacter(what.back()) && end < text.size() && IsWordCharacter(text.at(end)))
        return false;
    return true;
}

qsizetype FindText(QStringView text, QStringView what, qsizetype start, qsizetype end, int options)
{
    end = std::clamp<qsizetype>(end, 0, text.size());
    Finder finder(text.first(end), what, Sensitivity(options));
    return FindFrom(finder, text, what, std::clamp<qsizetype>(start, 0, end), options,
                    [text](qsizetype at) { return at > 0 ? text.at(at - 1) : QChar(); });
}

ReplaceAllResult ReplaceAllIn(QStringView text, QStringView what, QStringView with, qsizetype start, int options)
{
    ReplaceAllResult result;
    qsizetype copiedTo = -1;   // end of the last replaced occurrence in the old text
    // Before an occurrence right behind the last one stands what the new text holds there:
    // the end of the replacement (or, for an empty one, whatever came before it).
    auto beforeOf = [&](qsizetype at) -> QChar {
        if (at == copiedTo && !result.replacement.isEmpty())
            return result.replacement.back();
        if (at == copiedTo && result.from > 0)
            return text.at(result.from - 1);
        return at > 0 && at != copiedTo ? text.at(at - 1) : QChar();
    };
    Finder finder(text, what, Sensitivity(options));
    for (qsizetype found = FindFrom(finder, text, what, std::clamp<qsizetype>(start, 0, text.size()), options, beforeOf);
         found >= 0; found = FindFrom(finder, text, what, copiedTo, options, beforeOf)) {
        if (result.count == 0) {
            result.from = found;
            // A replacement no longer than the text it replaces never needs more room than the
            // rest of the text; a longer one grows as it goes.
            ReserveLarge(result.replacement, text.size() - found);
        } else {
            result.replacement.append(text.sliced(copiedTo, found - copiedTo));
        }
        result.lastStart = result.from + result.replacement.size();
        result.replacement.append(with);
        copiedTo = found + what.size();
        ++result.count;
    }
    result.to = result.count > 0 ? copiedTo : result.from;
    // Room taken for the rest of a long text that a few occurrences near its start did not use.
    if (result.replacement.capacity() > 2 * result.replacement.size() + 4096)
        result.replacement.squeeze();
    return result;
}

} // namespace orv
