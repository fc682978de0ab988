#pragma once

#include "styles/StyleCss.h"

#include <QString>

namespace orv {

// The forms in which a style's declarations go into a document; the code is what the dialog
// "Znacznik stylu" leaves in DialogResult.
enum StyleInsertionType : int {
    StyleBlockForm = 0,       // <STYLE TYPE="text/css"> with one rule without a selector
    SpanElementForm = 1,      // <SPAN STYLE="..."> with a line break as its content
    StyleAttributeForm = 2,   // STYLE="..."
    RuleBodyForm = 3,         // the declarations in braces
    StyleInsertionCancelled = 255,
};

// The text that inserts `css` in the form `form`; the empty text for a code that names no form.
// Only the rule body differs between the key sets: the old set puts a blank inside each brace.
QString StyleInsertionText(int form, const QString &css, StyleKeySet keySet);

// The insertion of a style file (full path) into the active document at the caret, in front of
// any selection, which stays as it was. The asking variants first show "Znacznik stylu" and,
// when it is cancelled, neither read the file nor insert; the others insert the STYLE block and
// leave DialogResult at 0. A file that cannot be read is reported, the status bar returns to
// "Gotowy" and nothing is inserted; a missing file counts as a style without values.
void InsertStyleOldAsk(const QString &fileName);
void InsertStyleOld(const QString &fileName);
void InsertStyle15Ask(const QString &fileName);
void InsertStyle15(const QString &fileName);

// The same, with the generator chosen by the file's key set.
void InsertStyleFile(const QString &fileName);
void InsertStyleFileAsk(const QString &fileName);

// The declarations of the saved style `styleName` by its key set; a missing style gives those
// of an old-set style without values and is not created. A file that cannot be read is reported
// and gives the empty text.
QString GetStyleFileCss(const QString &styleName);

// Adds the complete rule `rule` (selector and body) to the active document's style sheet: on a
// line of its own in front of the first "</style>" (any case), else in a new STYLE block in front
// of the first "</head>", else in a new STYLE block at the very start of the text. The caret
// stays after the character it followed.
void InsertStyleIntoHead(const QString &rule);

} // namespace orv
