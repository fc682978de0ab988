/*
 * Compares and sorts texts in Polish alphabetical order through a QCollator that ignores case,
 * compares digits as characters rather than as numbers, and keeps punctuation significant.
 */
#include "core/Collation.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace orv {
namespace {

// A collator instance is not meant to be shared between threads; each thread gets its own.
const QCollator &polishCollator()
{
    // Built once per thread on first use, and reused by later calls on that thread.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

} // namespace

int ComparePolish(const QString &a, const QString &b)
{
    const int result = polishCollator().compare(a, b);
    // QCollator may return any negative or positive value, so the result is folded to -1, 0 or 1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

void SortPolish(QStringList &list, bool ascending)
{
    const QCollator &collator = polishCollator();
    if (ascending)
        std::stable_sort(list.begin(), list.end(),
                         [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    else
        std::stable_sort(list.begin(), list.end(),
                         [&collator](const QString &a, const QString &b) { return collator.compare(a, b) > 0; });
}

} // namespace orv
