#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace orv {

class OrvEditor;
class TEditor;

// The find-and-replace dialog "Szukaj & Zastąp": the text to find (with the texts searched for
// during this run), the new text, whole words only, match case; replace with a question for
// each occurrence, or replace all. Like the find dialog it is loaded once and then only hidden
// and shown, and it leaves the search text and options for find next.
//
// Every replacement is recorded for undo: each one of a questioning run is its own undo step,
// a replace-all is one step that undo takes back whole.
class ReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ReplaceDialog(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *Szukaj = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *zastap = nullptr;
    QGroupBox *SSFrame1 = nullptr;
    QCheckBox *wholewords = nullptr;
    QCheckBox *matchcase = nullptr;
    QPushButton *Command2 = nullptr;   // "&Zastąp": with a question for each occurrence
    QPushButton *Command3 = nullptr;   // "Zastąp &wszystkie"
    QPushButton *Command1 = nullptr;   // "&Anuluj"
    QPushButton *Command4 = nullptr;   // help

    int Options() const;

public slots:
    void Command2_Click();
    void Command3_Click();
    void Command1_Click();
    void Szukaj_Change();
    void zastap_Change();

private:
    // What a run works with: the active document's editor and editing control, the text to
    // find and the new text.
    struct Run
    {
        TEditor *editor;
        OrvEditor *text;
        QString what;
        QString with;
    };
    // The steps both runs begin with: the buffer, the list, SearchText and SearchOptions, and the
    // dialog hidden. Nothing is done, and nothing returned, without an active document.
    std::optional<Run> BeginRun();
};

// Shows the find-and-replace dialog modally (created on its first use, centred then).
void mn_findreplace_Click();
// Unloads it: the next use makes it anew.
void UnloadReplaceDialog();

} // namespace orv
