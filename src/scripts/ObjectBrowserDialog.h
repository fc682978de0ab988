#pragma once

#include "scripts/ObjectFiles.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace orv {

// "Objekty": the script objects of the folder OBJEKTY and, for the chosen one, its properties,
// methods and events. A double click on a member, or "&Wstaw", inserts "object.member" at the
// caret. The Insert key adds an object, or a member to the current object, and writes it to the
// object's file at once. The four lists stay in Polish alphabetical order.
//
// The dialog has one instance while the program runs: its buttons and Esc only hide it, so the
// next opening shows it with its lists, choices and caption as they were. Its close box unloads
// it, and the next opening reads the folder afresh.
class ObjectBrowserDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ObjectBrowserDialog(QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;      // "Objekty"
    QGroupBox *SSFrame2 = nullptr;      // "Parametry"
    QGroupBox *SSFrame3 = nullptr;      // "Metody"
    QGroupBox *SSFrame4 = nullptr;      // "Zdarzenia"
    QListWidget *Objects = nullptr;
    QListWidget *Properties = nullptr;
    QListWidget *Methods = nullptr;
    QListWidget *Events = nullptr;
    QPushButton *Command2 = nullptr;    // "&Wstaw"
    QPushButton *Command1 = nullptr;    // "&Anuluj"

    QString CurObject() const { return m_curObject; }
    QString CurMember() const { return m_curMember; }

    void Objects_Click();
    void Objects_KeyDown(int keyCode);
    void Member_Click(ObjectMemberKind kind);
    void Member_DblClick(ObjectMemberKind kind, QListWidgetItem *item);
    void Member_KeyDown(ObjectMemberKind kind, int keyCode);
    void Command2_Click();

    QListWidget *MemberList(ObjectMemberKind kind) const;


protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void ClearMembers();

    QString m_curObject;
    QString m_curMember;
};

// Shows the dialog's one instance modally (mn_insertobject); it is made when first needed.
void ShowObjectBrowser();

// The instance, made when missing (for tests and the command alike).
ObjectBrowserDialog &ObjectBrowser();
// Unloads the instance, as its close box does; the next use makes a fresh one.
void UnloadObjectBrowser();
bool IsObjectBrowserLoaded();

} // namespace orv
