#pragma once

#include <QString>

#include <array>

namespace orv {

// What the quick formatting menu puts around a selection and how it rewrites one, apart from
// the menu itself.

// A colour of the menu's "&Kolor" submenu: the item's name, its caption and the colour value
// written into the FONT tag.
struct QuickColour
{
    const char *name;
    const char *caption;   // UTF-8
    const char *value;
};

// The seventeen colours in menu order.
const std::array<QuickColour, 17> &QuickColours();

// The opening FONT tag of a colour value ("Red", "#FF8000"); the closing one is "</FONT>".
QString FontColorTag(const QString &value);

// The messages with which "&Zapisz słownie" refuses a selection.
extern const QString NotANumberMessage;
extern const QString NumberTooLongMessage;

// The words that replace a selected number, or the message that refuses it (then `words` is
// empty). The selection is read from its start as a number (blanks and line breaks skipped,
// "12abc" reads 12); zero, no number and an amount below one (it has no words) are refused
// with NotANumberMessage, a number whose text is longer than six characters ("1234567",
// "999999.5") with NumberTooLongMessage.
struct SelectedAmount
{
    QString words;
    QString message;
};
SelectedAmount SelectedAmountInWords(const QString &selected);


} // namespace orv
