#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The start tags of TABLE, TR, TD and TH built from what their dialogs hold, and the readings of
// an existing tag that fill those dialogs. Plain functions: nothing here touches a widget or a
// document.
//
// A number field's attribute is written only when the number its text begins with is above 0,
// and then with the text exactly as typed. A list's entry 0 is empty and writes nothing.

// A background colour of a table, row or cell.
struct TableColor
{
    bool Set = false;   // the "Wypełnij kolorem" box
    int Value = 0;      // red + 256 green + 65536 blue; black until a colour is chosen or read
    // A colour read from a tag that is neither "#RRGGBB", six hexadecimal digits nor one of the
    // sixteen HTML names, kept as written so that it goes back unchanged; emptied when the user
    // chooses a colour.
    QString AsRead;
};
// The colour of BGCOLOR in `tag`; not set when the attribute is missing or empty.
TableColor TableColorFromTag(const QString &tag);
// " BGCOLOR=\"#RRGGBB\"" (or the colour as read), empty when the box is clear.
QString TableColorAttribute(const TableColor &color);

// True when `name` stands in `tag` as an attribute, with or without a value: a flag such as
// NOWRAP is set by its presence, NOWRAP="nowrap" included.
bool HasFlagAttribute(const QString &tag, const QString &name);

// ---- TABLE ----

struct TableFields
{
    QString Border = QStringLiteral("0");
    QString Height;
    QString Width;
    QString Background;
    TableColor BgColor;
    int Align = 0;      // entry of TableAlignLabels, 0 for none
    int VAlign = 0;     // entry of TableVAlignLabels
    bool NoFlow = false;
    bool NoWrap = false;
    QString CellSpacing;
    QString CellPadding;
};
// The list entries after the empty one; entry i writes word i of TableAlignWords or
// TableVAlignWords.
const QStringList &TableAlignLabels();
const QStringList &TableVAlignLabels();
inline const QStringList TableHandledAttributes = {
    QStringLiteral("BORDER"), QStringLiteral("HEIGHT"), QStringLiteral("WIDTH"), QStringLiteral("BACKGROUND"),
    QStringLiteral("BGCOLOR"), QStringLiteral("ALIGN"), QStringLiteral("VALIGN"), QStringLiteral("NOFLOW"),
    QStringLiteral("NOWRAP"), QStringLiteral("CELLSPACING"), QStringLiteral("CELLPADDING")};
// "<TABLE" and the attributes, without the closing ">".
QString TableTagOpen(const TableFields &fields);
QString TableTag(const TableFields &fields);
// The dialog's fields for an existing tag. A BORDER written without a value is a border of 1.
TableFields TableFieldsFromTag(const QString &tag);

// ---- TR ----

struct TableRowFields
{
    int Align = 0;      // entry of TableRowAlignLabels
    int VAlign = 0;     // entry of TableRowVAlignLabels
    TableColor BgColor;
};
const QStringList &TableRowAlignLabels();
const QStringList &TableRowVAlignLabels();
// The keywords the row entries write: LEFT, RIGHT, CENTER and TOP, MIDDLE, BOTTOM, BASELINE.
const QStringList &TableRowAlignWords();
const QStringList &TableRowVAlignWords();
inline const QStringList TableRowHandledAttributes = {QStringLiteral("ALIGN"), QStringLiteral("VALIGN"),
                                                      QStringLiteral("BGCOLOR")};
QString TableRowTagOpen(const TableRowFields &fields);
QString TableRowTag(const TableRowFields &fields);
TableRowFields TableRowFieldsFromTag(const QString &tag);

// ---- TD and TH ----

struct TableCellFields
{
    int Align = 0;      // entry of TableCellAlignLabels: word i of CellAlignWords
    int VAlign = 0;     // entry of TableCellVAlignLabels: word i of CellVAlignWords
    QString Background;
    TableColor BgColor;
    bool NoWrap = false;
    QString Width;
    QString Height;
    QString RowSpan;
    QString ColSpan;
};
const QStringList &TableCellAlignLabels();
const QStringList &TableCellVAlignLabels();
inline const QStringList TableCellHandledAttributes = {
    QStringLiteral("ALIGN"), QStringLiteral("VALIGN"), QStringLiteral("BACKGROUND"), QStringLiteral("BGCOLOR"),
    QStringLiteral("NOWRAP"), QStringLiteral("WIDTH"), QStringLiteral("HEIGHT"), QStringLiteral("ROWSPAN"),
    QStringLiteral("COLSPAN")};
// `element` is "TD" or "TH".
QString TableCellTagOpen(const QString &element, const TableCellFields &fields);
QString TableCellTag(const QString &element, const TableCellFields &fields);
TableCellFields TableCellFieldsFromTag(const QString &tag);

// The ALIGN and VALIGN of `oldTag` that a rewrite keeps as written: a value that no entry of its
// list names (the list showed empty), while the user left that list empty. Choosing an entry
// replaces it; the other attributes are the dialog's own.
QStringList TableKeptKeywords(const QString &oldTag, int align, const QStringList &alignWords, int valign,
                              const QStringList &valignWords);

} // namespace orv
