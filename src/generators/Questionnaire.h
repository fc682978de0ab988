#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace orv {

// Questionnaires: the definition files (".frm" in SZABLONY, listed by the template catalogue)
// that describe the fields of a form page, and the page the questionnaire creator makes of them.
//
// A definition is INI text (Windows-1250, CR LF, sections and keys without regard to case):
//   [Form]      Name=<title>  Elements=<n>  Element1=<section> ... Element<n>=<section>
//   [<section>] Label, Type, Checked, MaxLength, Size, Name, Value, Rows, Cols
// A missing key reads as empty, a missing section as an empty element.

// The kinds of element, which are also the positions of the creator's type list.
namespace ElementType {
inline constexpr int Text = 0;      // "Pole Tekstowe"
inline constexpr int Password = 1;  // "Pole Hasła"
inline constexpr int Hidden = 2;    // "Pole Ukryte"
inline constexpr int TextBlock = 3; // "Blok Tekstu"
inline constexpr int CheckBox = 4;  // "Przełącznik (CheckBox)"
inline constexpr int Radio = 5;     // "Przełącznik (Radio)"
inline constexpr int Label = 6;     // "Etykieta"
inline constexpr int Count = 7;
} // namespace ElementType

// The entries of the creator's type list, in code order.
const QList<QString> &ElementTypeNames();

// One element of a questionnaire. The numbers are bytes: 0-255.
struct QuestionnaireElement
{
    bool InUse = false;   // the creator's slot holds an element
    QString Name;         // field name in the page, and the element's entry in the creator's list
    QString Label;
    quint8 Type = 0;      // ElementType; a file may give a code above 6, which the page leaves empty
    QString Value;
    bool Checked = false;
    quint8 Size = 0;
    quint8 MaxLength = 0;
    quint8 Rows = 0;
    quint8 Cols = 0;

    bool operator==(const QuestionnaireElement &) const = default;
};

// The most elements a questionnaire holds, and what the creator says when one more comes.
inline constexpr int MaxQuestionnaireElements = 100;
QString ElementLimitMessage();

// A definition as read or to be written.
struct QuestionnaireDefinition
{
    QString Name;                          // [Form] Name: the creator's caption
    QList<QuestionnaireElement> Elements;  // in file order, each InUse; at most 100
    // Elements of the file past the hundredth, which have no place: each is one limit message.
    // Only the entries the file holds count here, so a huge Elements number costs nothing.
    int Dropped = 0;

    bool operator==(const QuestionnaireDefinition &) const = default;
};

// A byte of a definition or of a number field of the creator: the number the text begins with
// (blanks skipped, 0 when it begins with none: "12abc" is 12), rounded half to even (7.5 is 8,
// 6.5 is 6) and kept within 0-255 (300 is 255, -1 is 0).
quint8 DefinitionByte(const QString &text);

// "true" in any letter case is true; every other text, "1" included, is false.
bool DefinitionBoolean(const QString &text);

// Reads the definition in `text` / in the file at `path` (a missing file reads as empty).
// Elements are taken for i = 1 to the number Elements begins with; a number out of range in an
// element is kept within 0-255 and the reading goes on.
QuestionnaireDefinition ParseQuestionnaire(const QString &text);
QuestionnaireDefinition ReadQuestionnaire(const QString &path);

// Where the page's form goes. With MakeSetup the form posts to the form-mail program with the
// four hidden fields; without it the form's ACTION is empty and the other texts are not used.
struct QuestionnaireDelivery
{
    bool MakeSetup = false;
    QString Recipient;   // the e-mail address the filled form is sent to
    QString Redirect;    // the page shown after sending
    QString Subject;     // the title of the message
};

// The form-mail program the configured page posts to, and the page it shows after sending by
// default. They stand on the reserved documentation host: the user puts in a real server.
QString FormMailAddress();
QString DefaultRedirectAddress();
// The default title of the message.
QString DefaultFormSubject();

// The questionnaire page: title and heading "Moja ankieta", the form, one table row per element
// in the given order, then the table of the send and reset buttons. Every line ends in CR LF.
// Texts go into the page as they stand, nothing escaped.
QString QuestionnairePage(const QList<QuestionnaireElement> &elements, const QuestionnaireDelivery &delivery);

} // namespace orv
