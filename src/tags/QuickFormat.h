#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace orv {

// Everyday markup one click away: each procedure wraps the selection of the active editor
// window in a pair of tags, or inserts one text at the caret, through InsertTag (nothing
// happens without an editor window).
void FormatStrong();
void FormatEmphasis();
void FormatTeletype();
void FormatStrike();
void FormatPre();
void FormatSub();
void FormatSup();
void FormatFontBigger();
void FormatFontSmaller();
// Level 1 to 6; other levels do nothing.
void FormatHeading(int level);
void FormatH1();
void FormatH2();
void FormatH3();
void FormatH4();
void FormatH5();
void FormatH6();
void InsertParagraph();
// The non-breaking space at the caret, in front of a selection.
void InsertNbsp();

// One button of the text toolbars: its key, its hint and what it does. Buttons whose command
// the program does not have yet carry no action and stay disabled. A button without a key is a
// separator. The label is the button's picture; without one the toolbar takes a label for the key.
struct TextToolbarButton
{
    QString Key;
    QString Hint;
    std::function<void()> Action;
    QString Label;
};

// The buttons of the quick-start toolbar (1, tab "&Szybki start") and of the font toolbar
// (2, tab "&Fonty") in their order, and those of the tag toolbars (tags/TagToolbars.h); empty
// for other numbers.
const QList<TextToolbarButton> &TextToolbarButtons(int number);
// The panel a click on the toolbar stands for: 5 for the quick-start toolbar, 2 for the fonts.
int TextToolbarPanel(int number);
// A click on a button of a text toolbar: runs the action of the button whose key equals `key`
// exactly. False when the toolbar has no such button or the button has no action.
bool TextToolbarButtonClick(int number, const QString &key);
// The same over any list of buttons: runs the action of the button whose key equals `key`
// exactly; false when there is no such button or it has no action.
bool ToolbarButtonClick(const QList<TextToolbarButton> &buttons, const QString &key);

} // namespace orv
