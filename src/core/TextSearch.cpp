#include "core/TextSearch.h"

#include <algorithm>

namespace orv {

namespace {

Qt::CaseSensitivity Sensitivity(int options)
{
    return (options & SearchOption::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// The first occurrence of `what` in `window` at or after `from`, found as QStringView::indexOf
// finds it. A long document is searched a great many times over by a replace-all, so the
// search goes from one possible first character to the next and compares the whole text only
// there: a cheap test on each character instead of a rolling hash over case-folded ones.
qsizetype IndexOf(QStringView window, QStringView what, qsizetype from, Qt::CaseSensitivity cs)
{
    const qsizetype last = window.size() - what.size();   // the last start that leaves room
    if (what.isEmpty() || from > last)
        return window.indexOf(what, from, cs);
    const char16_t first = what.front().unicode();
    if (cs == Qt::CaseSensitive) {
        for (qsizetype at = window.indexOf(QChar(first), from); at >= 0 && at <= last;
             at = window.indexOf(QChar(first), at + 1)) {
            if (window.sliced(at, what.size()) == what)
                return at;
        }
        return -1;
    }
    // Compared without case, a surrogate half folds together with its neighbour; such texts are
    // rare enough to be left to the library.
    if (std::any_of(what.begin(), what.end(), [](QChar ch) { return ch.isSurrogate(); }))
        return window.indexOf(what, from, cs);
    // Text compared without case agrees in its first character folded on its own, and a plain
    // ASCII character folds by its letter case alone.
    const auto fold = [](char16_t ch) -> char32_t {
        if (ch < 0x80)
            return ch >= u'A' && ch <= u'Z' ? ch + (u'a' - u'A') : ch;
        return QChar::toCaseFolded(char32_t(ch));
    };
    const char32_t folded = fold(first);
    const char16_t *chars = window.utf16();
    for (qsizetype at = std::max<qsizetype>(from, 0); at <= last; ++at) {
        if (fold(chars[at]) == folded && window.sliced(at, what.size()).compare(what, cs) == 0)
            return at;
    }
    return -1;
}

// The next occurrence in text[.., end) from `from` on that passes the whole-word test, with the
// character before a candidate given by `beforeOf`.
template<typename BeforeOf>
qsizetype FindFrom(QStringView text, QStringView what, qsizetype from, qsizetype end, int options,
                   BeforeOf beforeOf)
{
    if (what.isEmpty())
        return -1;
    end = std::clamp<qsizetype>(end, 0, text.size());
    from = std::clamp<qsizetype>(from, 0, end);
    const QStringView window = text.first(end);
    const Qt::CaseSensitivity cs = Sensitivity(options);
    const bool wholeWords = options & SearchOption::WholeWords;
    for (qsizetype found = IndexOf(window, what, from, cs); found >= 0; found = IndexOf(window, what, found + 1, cs)) {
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
    return FindFrom(text, what, start, end, options,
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
    for (qsizetype found = FindFrom(text, what, start, text.size(), options, beforeOf); found >= 0;
         found = FindFrom(text, what, copiedTo, text.size(), options, beforeOf)) {
        if (result.count == 0) {
            result.from = found;
        } else {
            result.replacement.append(text.sliced(copiedTo, found - copiedTo));
        }
        result.lastStart = result.from + result.replacement.size();
        result.replacement.append(with);
        copiedTo = found + what.size();
        ++result.count;
    }
    result.to = result.count > 0 ? copiedTo : result.from;
    return result;
}

} // namespace orv
