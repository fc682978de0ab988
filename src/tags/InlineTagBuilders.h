#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// The texts of the horizontal rule, font, link, e-mail link and comment, built from what their
// dialogs hold, and the readings of an existing tag that fill those dialogs. Plain functions:
// nothing here touches a widget or a document.

// ---- the sixteen-colour palette of the rule and font dialogs ----

// One option of the palette. Index 0 stands for "no colour", 14 for the user's own colour.
struct PaletteOption
{
    QString Caption;    // the option's label
    QString Value;      // what the tag receives (upper-cased when written); empty for 0 and 14
    int Swatch = -1;    // red + 256 green + 65536 blue; -1 without a swatch
};

inline constexpr int NoColorOption = 0;
inline constexpr int CustomColorOption = 14;
inline constexpr int PaletteSize = 16;

// The options by index, 0 to 15.
const QList<PaletteOption> &ColorPalette();
// The indexes in the order they stand on the page: the left column top down, then the right.
const QList<int> &PaletteLayoutOrder();

// What a colour read from a tag selects: a named option, or the custom option with the value it
// is to write back.
struct PaletteChoice
{
    int Option = NoColorOption;
    QString CustomValue;   // only for the custom option
};
// `color` as written in the tag, quotes removed ("Red", "#ff8000", "ff8000", "lime"). Empty:
// no colour. A name of the palette (any case) selects its option. Six hexadecimal digits, with
// or without "#", give the custom option with "#" and the digits. Anything else is kept as read
// in the custom option, so a colour the palette lacks is written back as it stood.
PaletteChoice ChoiceForColor(const QString &color);
// The COLOR value the tag receives for a selected option and the custom option's value: empty
// for option 0 and for a custom option that holds no colour yet; named options and hexadecimal
// colours upper-cased; any other custom text as it is.
QString ColorToWrite(int option, const QString &customValue);

// ---- reading the tag being edited ----

// The value of attribute `name` (any case) in the tag text, wherever it stands in the tag: quotes
// removed, nothing else ("#top" keeps its "#"); "true" for an attribute written without a value;
// empty when it is missing.
QString EditedTagValue(const QString &tag, const QString &name);
// The start tag itself when `tag` runs on past its first ">" outside quoted values.
QString StartTagOnly(const QString &tag);

// ---- horizontal rule ----

struct HRFields
{
    QString Width;          // as typed
    QString Size;           // as typed
    QString AlignLabel;     // "Centruj", "Do lewej", "Do prawej" or empty
    bool NoShade = false;
    QString Color;          // ColorToWrite of the palette choice
};
inline const QStringList HRAlignLabels = {QStringLiteral("Centruj"), QStringLiteral("Do lewej"),
                                          QStringLiteral("Do prawej")};
// The attributes the rule dialog writes (all others of an edited tag are kept).
inline const QStringList HRHandledAttributes = {QStringLiteral("WIDTH"), QStringLiteral("SIZE"),
                                                QStringLiteral("ALIGN"), QStringLiteral("NOSHADE"),
                                                QStringLiteral("COLOR")};
// "<HR" and the attributes, without the closing ">".
QString HRTagOpen(const HRFields &fields);
// The whole tag.
QString HRTag(const HRFields &fields);
// The dialog's fields for an existing tag; the colour is left to ChoiceForColor of "COLOR".
HRFields HRFieldsFromTag(const QString &tag);

// ---- FONT and BASEFONT ----

struct FontFields
{
    QString Sign;   // "", "+" or "-"
    QString Size;   // as typed
    QString Face;
    QString Color;  // ColorToWrite of the palette choice
};
inline const QStringList FontSigns = {QString(), QStringLiteral("+"), QStringLiteral("-")};
inline const QStringList FontHandledAttributes = {QStringLiteral("SIZE"), QStringLiteral("FACE"),
                                                  QStringLiteral("COLOR")};
// "<" + element and the attributes SIZE, FACE, COLOR, without the closing ">".
QString FontTagOpen(const QString &element, const FontFields &fields);
QString FontTag(const QString &element, const FontFields &fields);
// A SIZE value split into sign and number: "+2" -> "+" "2", "3" -> "" "3", "-01" -> "-" "1".
// A value that does not start with a number keeps its text as the size.
void SplitFontSize(const QString &value, QString &sign, QString &size);
FontFields FontFieldsFromTag(const QString &tag);

// ---- links, e-mail, comments ----

struct AnchorFields
{
    QString Href;
    QString Name;
    QString Target;
};
inline const QStringList AnchorTargets = {QStringLiteral("_self"), QStringLiteral("_blank"),
                                          QStringLiteral("_parent"), QStringLiteral("_top")};
inline const QStringList AnchorHandledAttributes = {QStringLiteral("HREF"), QStringLiteral("NAME"),
                                                    QStringLiteral("TARGET")};
QString AnchorTagOpen(const AnchorFields &fields);
QString AnchorTag(const AnchorFields &fields);
// The dialog's cancel mark: neither address nor label (a target alone does not count).
bool AnchorIsEmpty(const AnchorFields &fields);
AnchorFields AnchorFieldsFromTag(const QString &tag);

// The opening text of an e-mail link: "<A HREF=\"mailto:" + address + "\">".
QString MailtoTag(const QString &address);
// The opening text of a comment: "<!--" directly followed by the typed text, made a body that
// cannot end the comment before "-->" (CommentBody: no "--" in it, no "-" at its end).
QString CommentOpen(const QString &text);
inline const QString CommentClose = QStringLiteral("-->");

} // namespace orv
