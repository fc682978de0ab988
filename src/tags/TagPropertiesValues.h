#pragma once

#include "tags/PropertyRows.h"

#include <QString>
#include <QStringList>

namespace orv {

// What the tag-properties dialog shows for a tag and writes back, without the window: one value
// per attribute row and per event row (in the rows' order), and the class or defined style of
// the " Styl" tab.
struct PropertyValues
{
    QStringList Attributes;   // the text of Value_(i) of each used attribute row
    QStringList Events;       // the text of EvValue_(i) of each used event row
    bool UseClass = false;    // "Użyj klasy" selected (else "Użyj definicji")
    QString ClassName;        // the text of ClassList
    QString StyleCss;         // the declarations of the defined style chosen, "" for none
};

// The value of the attribute `name` (compared without case) as the tag writes it: the quotes
// around it removed, a leading "#" kept; "true" for an attribute written without a value; ""
// when the tag lacks it or the name is empty. The whole tag is read, however long.
QString PropertyValueOf(const QString &tag, const QString &name);

// The values the dialog opens with for `tag` (from "<" up to its ">", not included): each row
// filled from the attribute its caption names, and "Użyj klasy" with the class when the tag has
// a CLASS attribute.
PropertyValues ReadPropertyValues(const PropertyRows &rows, const QString &tag);

// The tag the dialog writes on OK. "<" + the tag's name in upper case; for each row with a value
// " NAME" (value "true" in any case), nothing (empty or "false"), or " NAME=\"value\"" with the
// value as typed; the events the same way; STYLE with the chosen style's declarations, else the
// old STYLE attribute as written; CLASS while "Użyj klasy" is selected and a class is given;
// then every attribute of `oldTag` that no used row, CLASS or STYLE stands for, as written;
// then ">" (" />" when the old tag closed itself).
QString BuildPropertiesTag(const QString &tagName, const PropertyRows &rows, const PropertyValues &values,
                           const QString &oldTag);

// The class names that the first STYLE block of `text` defines for the tag `tagName`: every
// selector written as the tag name (any case, not the end of a longer name), ".", and the class
// name, which ends at the next blank, line break, "{" or ","; in the order found and in the case
// the text writes them, a name found twice listed twice. A selector whose name runs to the end
// of the block ends the scan.
QStringList StyleBlockClasses(const QString &text, const QString &tagName);

// The style sheet the first LINK tag of `documentText` links with rel="stylesheet": its path as
// written, relative paths taken in `documentFolder`. "" when there is none, when the link has a
// scheme ("http:") or when the path is empty.
QString LinkedStyleSheetPath(const QString &documentText, const QString &documentFolder);

} // namespace orv
