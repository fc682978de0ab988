#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orv {

// The texts of the FRAMESET, FRAME and IFRAME start tags built from what their dialogs hold, and
// the readings of an existing tag that fill those dialogs. Plain functions: nothing here touches
// a widget or a document.
//
// A fixed choice of a dialog (a drop-down list, the border box) cannot show every value a page
// may hold: FRAMEBORDER="1", SCROLLING="maybe", ALIGN="absmiddle", a BORDER without a value. Such
// an attribute is read into `Kept`: the dialog shows its choice empty, and the attribute stays in
// the tag as it was written unless the user sets that choice. An attribute the tag does not have
// is not written unless the user sets it.

// ---- FRAMESET ----

// The items of the border list: no choice, "TAK" (YES), "NIE" (NO).
inline const QStringList FrameSetBorderItems = {QString(), QStringLiteral("TAK"), QStringLiteral("NIE")};

struct FrameSetFields
{
    QString Cols = QStringLiteral("*");
    QString Rows = QStringLiteral("*");
    int Border = -1;                     // index in FrameSetBorderItems; -1 nothing selected
    QString Spacing = QStringLiteral("0");
    QString LnBorder;                    // the border width as typed
    QStringList Kept;                    // see above; only from a tag being edited
};
inline const QStringList FrameSetHandledAttributes = {QStringLiteral("COLS"), QStringLiteral("ROWS"),
                                                      QStringLiteral("FRAMEBORDER"), QStringLiteral("FRAMESPACING"),
                                                      QStringLiteral("BORDER")};
// "<FRAMESET" and the attributes COLS, ROWS, FRAMEBORDER, FRAMESPACING, BORDER, without ">".
// The two numbers are written as the number their text begins with, and only when it is above 0.
QString FrameSetTagOpen(const FrameSetFields &fields);
QString FrameSetTag(const FrameSetFields &fields);
FrameSetFields FrameSetFieldsFromTag(const QString &tag);

// ---- FRAME and IFRAME ----

// The items of the scrolling list and the keywords they write.
inline const QStringList ScrollingItems = {QStringLiteral("Automatyczne"), QStringLiteral("Tak"),
                                           QStringLiteral("Nie")};
inline const QStringList ScrollingKeywords = {QStringLiteral("AUTO"), QStringLiteral("YES"), QStringLiteral("NO")};
// The selection of the scrolling list when a dialog is loaded: "Nie".
inline constexpr int DefaultScrolling = 2;

struct FrameFields
{
    QString Src;
    QString Name;
    QString MarginWidth;                 // the numbers as typed, written when they begin above 0
    QString MarginHeight;
    QString FrameSpacing = QStringLiteral("0");
    bool NoResize = false;
    bool FrameBorderShown = false;       // the state of the border box
    std::optional<bool> FrameBorder = false;   // what FRAMEBORDER writes; nothing when empty
    int Scrolling = DefaultScrolling;    // index in ScrollingItems; -1 writes no SCROLLING
    QStringList Kept;
};
inline const QStringList FrameHandledAttributes = {
    QStringLiteral("SRC"),         QStringLiteral("NAME"),        QStringLiteral("MARGINWIDTH"),
    QStringLiteral("MARGINHEIGHT"), QStringLiteral("NORESIZE"),   QStringLiteral("FRAMEBORDER"),
    QStringLiteral("FRAMESPACING"), QStringLiteral("SCROLLING")};
// "<FRAME" and its attributes, without ">": SRC always, NAME when not empty, the margins and the
// spacing when their text begins with a number above 0, NORESIZE, FRAMEBORDER and SCROLLING.
QString FrameTagOpen(const FrameFields &fields);
QString FrameTag(const FrameFields &fields);
FrameFields FrameFieldsFromTag(const QString &tag);

// The items of the IFRAME alignment list after its empty first item, and their ALIGN values are
// those the core alignment wordings give them (TOP, MIDDLE, BOTTOM, LEFT, RIGHT).
inline const QStringList IFrameAlignItems = {QString(),
                                             QStringLiteral("Na górze"),
                                             QStringLiteral("Na środku"),
                                             QStringLiteral("Na dole"),
                                             QStringLiteral("Po lewej"),
                                             QStringLiteral("Po prawej")};
// The ALIGN value of an item of IFrameAlignItems, upper-cased; empty for the empty item or -1.
QString IFrameAlignValue(int item);
// The item for an ALIGN value read from a tag (any case); -1 for an empty or unknown value.
int IFrameAlignItem(const QString &value);

struct IFrameFields
{
    QString Src;
    QString Name;
    QString Height;                      // as typed, written when they begin above 0
    QString Width;
    QString MarginWidth;
    QString MarginHeight;
    bool FrameBorderShown = false;
    std::optional<bool> FrameBorder = false;
    int Scrolling = DefaultScrolling;
    int Align = -1;                      // index in IFrameAlignItems
    QStringList Kept;
};
inline const QStringList IFrameHandledAttributes = {
    QStringLiteral("SRC"),          QStringLiteral("NAME"),         QStringLiteral("HEIGHT"),
    QStringLiteral("WIDTH"),        QStringLiteral("MARGINWIDTH"),  QStringLiteral("MARGINHEIGHT"),
    QStringLiteral("FRAMEBORDER"),  QStringLiteral("SCROLLING"),    QStringLiteral("ALIGN")};
QString IFrameTagOpen(const IFrameFields &fields);
QString IFrameTag(const IFrameFields &fields);
IFrameFields IFrameFieldsFromTag(const QString &tag);

} // namespace orv
