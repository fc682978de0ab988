#pragma once

#include <QList>
#include <QString>

namespace orv {

// What the tag list on the page "&Znaczniki" works with, apart from its widgets.

// A list the toolbar Toolbar10 can put into the combo.
struct TagListChoice
{
    QString ButtonKey;   // the key of its Toolbar10 button
    QString Key;         // what TagListKey holds while the list is shown
    QString Hint;        // the button's hint
    QString ListFile;    // the list file, relative to the program folder
};

// The five lists in the order of their buttons: tags, attributes, ColdFussion, ASP, the user's.
const QList<TagListChoice> &TagListChoices();
// The list whose Toolbar10 button has this key (compared exactly); nullptr for another key.
const TagListChoice *TagListChoiceByButton(const QString &buttonKey);
// The list that TagListKey names; nullptr for an empty or unknown key.
const TagListChoice *TagListChoiceByKey(const QString &key);

// An entry of the tag list as it is inserted and remembered: element and attribute names in
// upper case, everything else as typed. Values, quoted or not, keep their letters (paths and
// addresses are case-sensitive), and so do the text between tags, comments, processing
// instructions and server-side code ("<!-- -->", "<? ?>", "<% %>"). A text without any "<" is
// taken as attributes ('href="Strona.html"' gives 'HREF="Strona.html"').
QString UpperCaseTagNames(const QString &text);

} // namespace orv
