#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The texts of a form's outline (the FORM start tag) and of its fields (INPUT, TEXTAREA,
// SELECT), built from what their dialogs hold, and the reading of an existing FORM tag. Plain
// functions: nothing here touches a widget or a document.

// ---- the form outline ----

struct FormOutlineFields
{
    QString Action;     // ACTION, written also when empty
    QString Method;     // "GET" or "POST", always written
    QString Target;     // TARGET, only when not empty
    QString Enctype;    // ENCTYPE, only when not empty
};

// The methods the outline offers, in the order of its list.
inline const QStringList FormMethods = {QStringLiteral("GET"), QStringLiteral("POST")};
// The target windows the outline offers behind an empty first entry.
inline const QStringList FormTargets = {QString(), QStringLiteral("_blank"), QStringLiteral("_parent"),
                                        QStringLiteral("_self"), QStringLiteral("_top")};
// The attributes the outline writes (all others of an edited tag are kept).
inline const QStringList FormHandledAttributes = {QStringLiteral("ACTION"), QStringLiteral("METHOD"),
                                                  QStringLiteral("TARGET"), QStringLiteral("ENCTYPE")};
// What follows the start tag of a new form: a line break and the end tag.
inline const QString FormClosing = QStringLiteral("\r\n</FORM>");

// "<FORM ACTION=..." and the attributes, without the closing ">".
QString FormTagOpen(const FormOutlineFields &fields);
// The whole start tag.
QString FormTag(const FormOutlineFields &fields);
// The position in FormMethods for a METHOD value as written (any case): POST for "post", GET
// for anything else, an absent method included.
int FormMethodIndex(const QString &method);
// The outline's fields for an existing tag (`tag` from its "<", with or without its ">"):
// values as written, quotes removed, never cut; the method as FormMethodIndex reads it.
FormOutlineFields FormFieldsFromTag(const QString &tag);

// ---- form fields ----

// The kinds of field, by their place in the field dialog's list and the number the forms
// toolbar hands over.
enum class FormElementKind : int {
    Text = 0,
    Password = 1,
    TextArea = 2,
    CheckBox = 3,
    Radio = 4,
    Submit = 5,
    Reset = 6,
    Hidden = 7,
    Image = 8,
    File = 9,
    List = 10,
};
inline constexpr int FormElementKindCount = 11;

// The texts of the kinds as the field dialog's list shows them, in kind order.
const QStringList &FormElementCaptions();
// The kind for a number handed over as text ("0" to "10"); Text for an empty text and for
// anything that is not one of those numbers.
FormElementKind FormElementKindFromText(const QString &text);
// The choices for an image button's ALIGN, behind an empty first entry.
inline const QStringList FormImageAligns = {QString(), QStringLiteral("TOP"), QStringLiteral("BOTTOM"),
                                            QStringLiteral("MIDDLE"), QStringLiteral("LEFT"),
                                            QStringLiteral("RIGHT")};

struct FormElementFields
{
    QString Name;
    QString Value;
    QString Size;        // SIZE; ROWS (and the number of OPTION rows) for a text area and a list
    QString MaxLength;   // MAXLENGTH; COLS for a text area
    QString Src;
    QString Align;       // the chosen entry of FormImageAligns
    bool Checked = false;
};

// No list is given more OPTION rows than this, whatever number was typed.
inline constexpr int MaxOptionRows = 1000;
// The number of OPTION rows for the text of the rows field: the whole part of the number it
// begins with, none for an empty text, 0 or a negative number, at most MaxOptionRows.
int OptionRowCount(const QString &rows);

// What the field dialog inserts: the opening text and the text that goes behind the selection.
struct FormElementTexts
{
    QString Opening;
    QString Closing;
};
// Only the fields that belong to the kind are written; the others are ignored even when they
// hold text.
FormElementTexts FormElementMarkup(FormElementKind kind, const FormElementFields &fields);

} // namespace orv
