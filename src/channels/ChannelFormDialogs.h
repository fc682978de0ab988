#pragma once

#include "channels/ChannelFormElements.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace orv {

// The element forms of channel documents: each fills in the attributes of one element and
// inserts it at the caret of the active document itself, through InsertTag as one undo step.
// A form is made afresh for every showing, so every control starts from its design default.
// No button is the default, so Enter presses nothing; "&Anuluj", Esc and the close box only
// close the form: nothing is inserted and no shared state changes. Without an editor window OK
// inserts nothing and the form behaves as usual.

// What the ten forms share: the field frame, the "&Ok" / "&Anuluj" row and what OK does.
class ChannelElementForm : public QDialog
{
    Q_OBJECT
public:
    QPushButton *Command2 = nullptr;  // "&Ok"
    QPushButton *Command1 = nullptr;  // "&Anuluj"

    // The element as the controls stand.
    virtual cdf::ChannelTexts Texts() const = 0;

    // Inserts the element and closes the form, unless the form stays open after OK.
    void Command2_Click();

protected:
    enum class AfterOk { Close, StayOpen };

    ChannelElementForm(QWidget *parent, const QString &name, const QString &caption, AfterOk afterOk = AfterOk::Close);

    // The frame's grid, where the form puts its rows.
    QGridLayout *Grid() const { return m_grid; }
    QWidget *Frame() const;
    // A labelled row; `label` may be empty for a control the caption names well enough, and
    // `after` is a control beside the field (a browse button, a unit).
    void AddRow(const QString &label, QWidget *field, QWidget *after = nullptr);
    // A sunken panel over the whole width that tells the user the expected form of the values.
    void AddHint(const QString &text);
    // An editable combo box with its list, showing `shown`.
    QComboBox *NewChoice(const QString &name, const QStringList &items, const QString &shown);
    // A plain text field, holding `text`.
    QLineEdit *NewField(const QString &name, const QString &text = QString());
    // A text field that selects its whole text when it receives the focus.
    QLineEdit *NewSelecting(const QString &name, const QString &text = QString());
    // The browse button beside a distribution file's field.
    QToolButton *NewBrowseButton();
    // Puts the file chosen in the open dialog into `field`, relative to the active document; a
    // cancelled choice leaves the field as it was.
    void BrowseInto(QLineEdit *field, const QString &filter);
    // The button row, after the form's own rows, so that Tab reaches it last.
    void AddButtons();

private:
    QVBoxLayout *m_column = nullptr;
    QGridLayout *m_grid = nullptr;
    AfterOk m_afterOk;
};

// "Jednostka dystrybucyjna": <CODEBASE .../>.
class Channel_CodeBase : public ChannelElementForm
{
    Q_OBJECT
public:
    explicit Channel_CodeBase(QWidget *parent = nullptr);

    QLineEdit *URL = nullptr;
    QToolButton *Toolbar1 = nullptr;  // browses for the file of `URL`
    QComboBox *Style = nullptr;       // "ActiveSetup", "MSICD"
    QLineEdit *Size = nullptr;        // in KB

    cdf::ChannelTexts Texts() const override;
    void Toolbar1_ButtonClick();
};

// "Parametry kanału/elementu": <HTTP-EQUIV NAME=".." VALUE="..">.
class Channel_HttpEquiv : public ChannelElementForm
{
    Q_OBJECT
public:
    explicit Channel_HttpEquiv(QWidget *parent = nullptr);

    QLineEdit *Name_ = nullptr;
    QLineEdit *Value_ = nullptr;

    cdf::ChannelTexts Texts() const override;
};

// "Język": <LANGUAGES VALUE=".."/>.
class Channel_Language : public ChannelElementForm
{
    Q_OBJECT
public:
    explicit Channel_Language(QWidget *parent = nullptr);

    QLineEdit *Value_ = nullptr;      // "pl"

    cdf::ChannelTexts Texts() const override;
};

// "Informacje o klijencie kanały inf.": <LOGTARGET ...></LOGTARGET>.
class Channel_LogTarget : public ChannelElementForm
{
    Q_OBJECT
public:
    explicit Channel_LogTarget(QWidget *parent = nullptr);

    QLineEdit *HREF = nullptr;
    QComboBox *Method = nullptr;      // "POST", "PUT"
    QComboBox *Scope = nullptr;       // "ALL", "ONLINE", "OFFLINE"

    cdf::ChannelTexts Texts() const override;
};

// "System operacyjny": <OS VALUE=".."/>. OK leaves the form open, so that one OS element after
// another can be inserted until "&Anuluj" closes it.
class Channel_Os : public ChannelElementForm
{
    Q_OBJECT
public:
    explicit Channel_Os(QWidget *parent = nullptr);

    QComboBox *Os = nullptr;          // "Mac", "Win32", "Win95", "Winnt"

    cdf::ChannelTexts Texts() const override;
};

// "Wersja systemu operacyjnego": <OSVERSION VALUE=".."/>.
class Channel_OsVersion : public ChannelElementForm
{
    Q_OBJECT
public:
    explicit Channel_OsVersion(QWidget *parent = nullptr);

    QLineEdit *OsVersion = nullptr;   // "0,0,0,0"

    cdf::ChannelTexts Texts() const override;
};

// "Procesor": <PROCESSOR VALUE=".."/>.
class Channel_Processor : public ChannelElementForm
{
    Q_OBJECT
public:
    explicit Channel_Processor(QWidget *parent = nullptr);

    QComboBox *Processor = nullptr;   // "Alpha", "MIPS", "PPC", "x86"

    cdf::ChannelTexts Texts() const override;
};

// "Uaktualnianie": <SCHEDULE STARTDATE=".." ENDDATE=".."></SCHEDULE>.
class Channel_Schedule : public ChannelElementForm
{
    Q_OBJECT
public:
    explicit Channel_Schedule(QWidget *parent = nullptr);

    QLineEdit *StartDate = nullptr;   // "Po dacie": today (RRRR-MM-DD)
    QLineEdit *EndDate = nullptr;     // "Przed datą": a year after today

    cdf::ChannelTexts Texts() const override;
};

// "Jednostka dystrybucyjna": <SOFTDIST ...></SOFTDIST>.
class Channel_SoftDist : public ChannelElementForm
{
    Q_OBJECT
public:
    explicit Channel_SoftDist(QWidget *parent = nullptr);

    QComboBox *AutoInstall = nullptr; // "YES", "NO"
    QLineEdit *HREF = nullptr;
    QToolButton *Toolbar1 = nullptr;  // browses for the file of `HREF`
    QLineEdit *Name_ = nullptr;
    QComboBox *PreCache = nullptr;    // "YES", "NO"
    QComboBox *Style = nullptr;       // "ActiveSetup", "MSICD"
    QLineEdit *Version = nullptr;     // "1,0,0,0"

    cdf::ChannelTexts Texts() const override;
    void Toolbar1_ButtonClick();
};

// "Użycie elementu/jednostki dystryb.": <USAGE VALUE="..">.
class Channel_Usage : public ChannelElementForm
{
    Q_OBJECT
public:
    explicit Channel_Usage(QWidget *parent = nullptr);

    QComboBox *Usage = nullptr;       // "Channel", "Email", "NONE", "DesktopComponent", "ScreenSaver", "SmartScreen"

    cdf::ChannelTexts Texts() const override;
};

} // namespace orv
