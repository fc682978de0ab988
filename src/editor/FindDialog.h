#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace orv {

// The find dialog "Szukaj": the text to find (with the texts searched for during this run),
// whole words only, match case. It is loaded once and afterwards only hidden and shown again,
// so its text, options and list keep their values between uses. A search starts at SearchPos
// (not at the caret), selects the occurrence in the active document and leaves the search
// text and options for find next; any edit of the text makes the next search start at the
// beginning of the document.
class FindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FindDialog(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *Szukaj = nullptr;
    QGroupBox *SSFrame1 = nullptr;
    QCheckBox *wholewords = nullptr;
    QCheckBox *matchcase = nullptr;
    QPushButton *Command2 = nullptr;   // "&Szukaj"
    QPushButton *Command1 = nullptr;   // "&Anuluj"
    QPushButton *Command3 = nullptr;   // help

    // The options as SearchOptions keeps them: 2 whole words, 4 match case.
    int Options() const;

public slots:
    void Command2_Click();
    void Szukaj_Change();
};

// Shows the find dialog modally (created on its first use, centred then).
void mn_fibd_Click();
// Unloads it: the next use makes it anew, with an empty list and cleared options.
void UnloadFindDialog();

} // namespace orv
