#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The one text order of the program's sorted lists and combo boxes: Polish alphabetical order
// without regard to letter case ("a" < "ą" < "b", "Lublin" < "Łódź"). Texts that differ only in
// case compare equal.
int ComparePolish(const QString &a, const QString &b);

// Sorts in that order; texts that compare equal keep their relative order in both directions.
void SortPolish(QStringList &list, bool ascending = true);

} // namespace orv
