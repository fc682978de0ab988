#pragma once

#include "scripts/ColdFusionAttributes.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orv {

// The five ColdFusion tag dialogs. Each is made afresh for every showing, so it opens in its
// design state: empty text boxes, unticked check boxes, history combos showing the last entry
// of their list. None writes into the document: "&Ok" leaves the dialog's attribute text in
// DialogValue and accepts; "&Anuluj", Esc and the close box leave "" and reject. The fields are
// public so that the tag editors can fill them before the dialog is shown.

// "CFQUERY": the data source (text_[0], history "Listy/QSource.lst") and the query name
// (text_[1], history "Listy/Query.lst"); "&Ok" adds both texts to their lists.
class CFQUERY : public QDialog
{
    Q_OBJECT
public:
    explicit CFQUERY(QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;
    std::array<QComboBox *, 2> text_{};
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    CFQueryFields Fields() const;
    void Command2_Click();
    void reject() override;
};

// "CFMAIL": TO and CC share the history "Listy/MailTo.lst", FROM has "Listy/MailFrom.lst",
// QUERY "Listy/Query.lst"; "&Ok" adds the four combos' texts to their lists.
class CFMAIL : public QDialog
{
    Q_OBJECT
public:
    explicit CFMAIL(QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;
    QComboBox *MailTo = nullptr;
    QComboBox *CC = nullptr;
    QComboBox *MailFrom = nullptr;
    QComboBox *MailQuery = nullptr;
    QLineEdit *Subject = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    CFMailFields Fields() const;
    void Command2_Click();
    void reject() override;
};

// "CFFILE": the action (typed or picked; "Upload" when the dialog opens) enables the fields it
// uses, each with its label; any change of the action's text, typed or set, applies the table
// of CFFileFieldStates. VARIABLE offers "Listy/FileVar.lst" and adds nothing to it.
class CFFILE : public QDialog
{
    Q_OBJECT
public:
    explicit CFFILE(QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;
    QGroupBox *SSFrame2 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *action = nullptr;
    QLineEdit *Source = nullptr;
    QLineEdit *Destination = nullptr;
    QLineEdit *Output = nullptr;
    QLineEdit *files = nullptr;
    QComboBox *Variable = nullptr;
    QLineEdit *FileField = nullptr;
    QComboBox *NameConflict = nullptr;
    QLabel *source_ = nullptr;
    QLabel *destination_ = nullptr;
    QLabel *output_ = nullptr;
    QLabel *file_ = nullptr;
    QLabel *variable_ = nullptr;
    QLabel *filefield_ = nullptr;
    QLabel *nameconflict_ = nullptr;
    QToolButton *Toolbar = nullptr;    // browse for the destination folder
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    // The field and its label of one of the seven, by CFFileField.
    QWidget *FieldOf(CFFileField field) const;
    QLabel *LabelOf(CFFileField field) const;

    CFFileFields Fields() const;
    void Action_Click();
    // The folder chooser "Wybierz katalog docelowy": the chosen folder becomes the destination;
    // a cancelled chooser leaves it as it was.
    void Toolbar_ButtonClick();
    // An empty action is refused with "Proszę sprecyzować działanie."; the dialog stays open
    // with the focus in the action.
    void Command2_Click();
    void reject() override;
};

// "CFTable": the query offers "Listy/Query.lst" and adds nothing to it; the numeric fields are
// not checked.
class CFTable : public QDialog
{
    Q_OBJECT
public:
    explicit CFTable(QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;
    QComboBox *Query = nullptr;
    QLineEdit *spacing = nullptr;
    QLineEdit *headerlines = nullptr;
    QLineEdit *maxrows = nullptr;
    QCheckBox *ch = nullptr;   // "Column headers"
    QCheckBox *ht = nullptr;   // "HTML Table"
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    CFTableFields Fields() const;
    void Command2_Click();
    void reject() override;
};

// "CF Table Column": the width is held by CFColWidth whenever its field is left for another
// control.
class CFCOL : public QDialog
{
    Q_OBJECT
public:
    explicit CFCOL(QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;
    QLineEdit *Header = nullptr;
    QLineEdit *text_ = nullptr;
    QComboBox *Align = nullptr;
    QLineEdit *Width_ = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    CFColFields Fields() const;
    void Width__LostFocus();
    void Command2_Click();
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// What the CFML toolbar asks for a new tag: each shows a freshly made dialog and returns its
// attribute text ("" for a cancel, or when "&Ok" found nothing to write).
QString AskCFQuery();
QString AskCFMail();
QString AskCFFile();
QString AskCFTable();
QString AskCFCol();

} // namespace orv
