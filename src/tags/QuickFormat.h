#pragma once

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

// The panel a click on a text toolbar stands for: 5 for the quick-start toolbar (1), 2 for the
// others.
int TextToolbarPanel(int number);

} // namespace orv
