#pragma once

#include <QString>
#include <QStringList>

namespace orv {

class INIFile;

// The languages a document may be written in, kept in section [Languages] of Orvanta.ini:
// "Count", then for each language i from 1 to Count its name ("Language" i) and the extension of
// its dictionary files ("Language" i "f"), which the spelling check reads.

// The names in the order the section numbers them. A missing Count reads as 0 and a missing name
// as an empty text.
QStringList ConfiguredLanguages(const INIFile &ini);

// Adds a language after the configured ones: its name as typed, the extension as the first three
// characters of the name, then the new Count, each written in that order.
void AddConfiguredLanguage(INIFile &ini, const QString &name);

// The languages as the document-language list shows them: sorted by SortPolish, equal names
// keeping their order.
QStringList SortedLanguages(QStringList languages);

// The item of the sorted list to preselect for a document whose META Language holds
// `documentLanguage`: the first one equal to it without regard to letter case, else item 0; -1
// for an empty list.
int PreselectedLanguage(const QStringList &sortedLanguages, const QString &documentLanguage);

} // namespace orv
