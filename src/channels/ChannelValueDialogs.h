#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QDateTime;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace orv {

class SpinButton;

// The six small dialogs that ask for the value of one channel element. Each answers through
// DialogValue: it reads its entry value there as it is made (its load), and leaves its answer
// there when it closes. "&Anuluj", Esc and the close box are one and the same cancel: the answer
// is "" ("-1" for the CHANNEL dialog), so a caller never reads its own entry value back. No
// button is the default; Esc is "&Anuluj". A dialog is made afresh for every use, so its
// controls start from their design defaults.

// --- What the dialogs compute, without the windows ---------------------------------------------

namespace cdf {

// The five date fields (year, month, day, hour, minute) for an entry value: with an empty entry
// the date and time `now`, each a plain number; otherwise the first five runs of digits of the
// entry as they stand, leading zeros kept ("1998-03-05T14:07+0100" gives 1998, 03, 05, 14, 07;
// the zone's digits are dropped). A field the entry has no run of digits for holds "0".
std::array<QString, 5> DateFields(const QString &entry, const QDateTime &now);

// What the time dialog's arrows make of the number box: up adds 1 while the number the text
// starts with is below 60, down takes 1 off while it is above 1; otherwise the text stays as it
// is. Typing is free, so the text may be anything.
QString SpinUpText(const QString &text);
QString SpinDownText(const QString &text);

} // namespace cdf

// --- The dialogs ------------------------------------------------------------------------------

// What the six share: OK and "&Anuluj" (Command2, Command1) and the cancel answer.
class ChannelValueDialog : public QDialog
{
    Q_OBJECT
public:
    QPushButton *Command2 = nullptr;  // "&Ok"
    QPushButton *Command1 = nullptr;  // "&Anuluj"

    // "&Anuluj", Esc and the close box: the cancel answer, then the dialog closes.
    void reject() override;

protected:
    // `cancelAnswer` is what any cancel leaves in DialogValue; it stands there from the moment
    // the dialog has read its entry value until OK answers.
    ChannelValueDialog(QWidget *parent, const QString &cancelAnswer);

    // Builds the frame (the form's name and caption) and returns the column for the fields;
    // AddButtons puts the OK/Cancel row below them. The dialog connects OK itself.
    QVBoxLayout *Begin(const QString &name, const QString &caption);
    void AddButtons(QVBoxLayout *column);

    // Leaves `value` in DialogValue and closes.
    void Answer(const QString &value);
    // The entry value read when the dialog was made.
    const QString &EntryValue() const { return m_entry; }

private:
    QString m_entry;
    QString m_cancelAnswer;
};

// "Nowy kanał": the attributes of a CHANNEL. Made with DialogValue empty, OK inserts the CHANNEL
// element around the selection of the active document itself and leaves DialogValue empty; made
// with any other entry value (the tag editors pass EditModeMarker), OK answers the attribute text
// instead, a single blank when there is none. Every cancel answers "-1".
class ChannelChannelDialog : public ChannelValueDialog
{
    Q_OBJECT
public:
    explicit ChannelChannelDialog(QWidget *parent = nullptr);

    QLineEdit *Base = nullptr;
    QLineEdit *HREF = nullptr;
    QLineEdit *Level = nullptr;

    bool EditMode() const { return !EntryValue().isEmpty(); }
    void Command2_Click();
};

// A text with a history list; the caller sets the caption and the label Info. The entry value
// names the history list relative to the program folder ("Listy/CHAuthor.lst"), or is empty for
// none. OK (also Enter in the box) remembers a non-empty text in the list and answers the text.
class ChannelMultiEditDialog : public ChannelValueDialog
{
    Q_OBJECT
public:
    explicit ChannelMultiEditDialog(QWidget *parent = nullptr);

    QLabel *Info = nullptr;
    QComboBox *Items = nullptr;

    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A date: the entry value is the date to edit (its runs of digits), or empty for now. A field
// that loses the focus to another control shows the number its text starts with; OK answers the
// dotted date with the zone -0500 (DateValue).
class ChannelDateDialog : public ChannelValueDialog
{
    Q_OBJECT
public:
    explicit ChannelDateDialog(QWidget *parent = nullptr);

    QLabel *Info = nullptr;
    QLineEdit *Year_ = nullptr;
    QLineEdit *Month_ = nullptr;
    QLineEdit *Day_ = nullptr;
    QLineEdit *Hour_ = nullptr;
    QLineEdit *Min_ = nullptr;

    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// "Element kanału": the four attributes of an ITEM. Made with DialogValue empty (a new item) its
// PRECACHE box shows "YES"; otherwise it is left to the caller. OK remembers the address in
// Listy/CHHref.lst and answers the attribute text (ItemAttributes).
class ChannelItemDialog : public ChannelValueDialog
{
    Q_OBJECT
public:
    explicit ChannelItemDialog(QWidget *parent = nullptr);

    QComboBox *HREF = nullptr;
    QLineEdit *ModDate = nullptr;
    QComboBox *PreCache = nullptr;
    QLineEdit *Level = nullptr;

    void Command2_Click();
};

// A time: a unit (DAY, HOUR, MIN, SEC) and a number of at most two characters whose arrows keep
// it between 1 and 60; the caller sets the caption and the label Info. OK answers unit=number.
class ChannelTimeDialog : public ChannelValueDialog
{
    Q_OBJECT
public:
    explicit ChannelTimeDialog(QWidget *parent = nullptr);

    QLabel *Info = nullptr;
    QComboBox *SeekType = nullptr;
    SpinButton *SpinButton1 = nullptr;
    QLineEdit *SeekTime = nullptr;    // the box of SpinButton1

    void SpinButton1_SpinUp();
    void SpinButton1_SpinDown();
    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// "Edycja loga kanału": a picture (typed, picked from Listy/CHLogo.lst or chosen in the picture
// chooser) and its style. OK remembers the picture and answers the attribute text
// (LogoAttributes).
class ChannelLogoDialog : public ChannelValueDialog
{
    Q_OBJECT
public:
    explicit ChannelLogoDialog(QWidget *parent = nullptr);

    QComboBox *Items = nullptr;
    QComboBox *Typ = nullptr;
    QToolButton *Toolbar1 = nullptr;

    // The picture chooser's answer becomes the picture, "" when it was cancelled.
    void Toolbar1_ButtonClick();
    void Command2_Click();
};

// Shows a dialog modally, gives the focus back to the editor afterwards, and answers what the
// dialog left in DialogValue.
QString AskChannelValue(ChannelValueDialog &dialog);

} // namespace orv
