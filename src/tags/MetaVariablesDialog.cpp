/*
 * Provides a dialog for setting a META tag of the open document, under a NAME or an HTTP-EQUIV
 * name. A pair of radio buttons decides which name combo is enabled. Any change of text in either
 * combo looks up that name's current content with GetMetaContent and shows it in the value field.
 * Confirming requires a non-empty name, saves both combos' texts to their lists, and writes the
 * tag with SetMetaTag if an editor is open. mn_ustawzmienne_Click builds a new dialog on the stack
 * for each use and returns focus to the editor afterwards.
 */
#include "tags/MetaVariablesDialog.h"

#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "editor/Documents.h"
#include "editor/MetaTagsEditor.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orv {

MetaVariablesDialog::MetaVariablesDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ustaw zmienne"));
    setObjectName(QStringLiteral("Variables"));

    auto *SSFrame1 = new QGroupBox(this);
    auto *grid = new QGridLayout(SSFrame1);
    typ[0] = new QRadioButton(QStringLiteral("Nazwa"), SSFrame1);
    typ[1] = new QRadioButton(QStringLiteral("HTTP-EQUIV"), SSFrame1);
    auto *group = new QButtonGroup(this);
    // Button ids 0 and 1 equal the typ indexes and are passed straight to typ_Click.
    for (int i = 0; i < 2; ++i) {
        typ[i]->setObjectName(QStringLiteral("typ%1").arg(i));
        group->addButton(typ[i], i);
    }
    // Editable with NoInsert, so a typed name joins the list only through AddComboTextToList when
    // the user confirms.
    nazwa = new QComboBox(SSFrame1);
    nazwa->setObjectName(QStringLiteral("nazwa"));
    nazwa->setEditable(true);
    nazwa->setInsertPolicy(QComboBox::NoInsert);
    http = new QComboBox(SSFrame1);
    http->setObjectName(QStringLiteral("http"));
    http->setEditable(true);
    http->setInsertPolicy(QComboBox::NoInsert);
    wartosc = new QLineEdit(SSFrame1);
    wartosc->setObjectName(QStringLiteral("wartosc"));
    grid->addWidget(typ[0], 0, 0);
    grid->addWidget(nazwa, 0, 1);
    grid->addWidget(typ[1], 1, 0);
    grid->addWidget(http, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wartość"), SSFrame1), 2, 0);
    grid->addWidget(wartosc, 2, 1);

    auto *buttons = new QHBoxLayout;
    // Uses "&Ustaw" as the OK caption. Enter presses the focused button or OK, and a help button
    // is added with context 70012.
    AddOkCancelButtons(this, buttons, Command2, Command1,
                       {.enter = EnterPresses::FocusedOrOk, .okCaption = QStringLiteral("&Ustaw"), .help = &Command3,
                        .helpContext = 70012});
    // This dialog's help button shows "?", not the picture.
    Command3->setIcon(QIcon());
    Command3->setText(QStringLiteral("?"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSFrame1);
    layout->addLayout(buttons);

    // This sets by hand the state typ_Click(0) would give, since checking a button from code does
    // not emit idClicked.
    typ[0]->setChecked(true);
    http->setEnabled(false);
    // What the user types as soon as the dialog opens is the name.
    nazwa->setFocus();

    // Runs before the signals are connected, so filling the lists fires no change handler;
    // Form_Load calls the lookups itself.
    Form_Load();

    connect(group, &QButtonGroup::idClicked, this, [this](int id) { typ_Click(id); });
    // Every change of a name, each typed character included, looks the value up again.
    connect(nazwa, &QComboBox::currentTextChanged, this, [this] { nazwa_Change(); });
    connect(http, &QComboBox::currentTextChanged, this, [this] { http_Change(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    wartosc->installEventFilter(this);
}

void MetaVariablesDialog::Form_Load()
{
    SkipOnError([&] { CenterForm(this); });
    LoadComboFromList(nazwa, NamesList());
    // Both lookups write the value field. When both lists have a current item, the HTTP-EQUIV
    // value shows, because it is looked up second.
    if (nazwa->currentIndex() >= 0)
        nazwa_Change();
    LoadComboFromList(http, HttpList());
    if (http->currentIndex() >= 0)
        http_Change();
}

void MetaVariablesDialog::typ_Click(int index)
{
    // Any id other than 0 or 1 changes nothing.
    if (index == 0) {
        nazwa->setEnabled(true);
        http->setEnabled(false);
    } else if (index == 1) {
        nazwa->setEnabled(false);
        http->setEnabled(true);
    }
}

void MetaVariablesDialog::nazwa_Change()
{
    // The name is lower-cased for the lookup, so "Keywords" looks up "keywords".
    wartosc->setText(GetMetaContent(nazwa->currentText().toLower()));
}

void MetaVariablesDialog::http_Change()
{
    wartosc->setText(GetMetaContent(http->currentText().toLower()));
}

void MetaVariablesDialog::Command2_Click()
{
    // A tag without a name is no variable; written, it would take the place of the first tag
    // that has no name of its own either.
    QComboBox *name = typ[0]->isChecked() ? nazwa : http;
    // The name is trimmed before the test, so a name of only spaces counts as empty.
    if (name->currentText().trimmed().isEmpty()) {
        Prompts().MessageBox(EmptyNameMessage(), MsgBox::OkOnly | MsgBox::Exclamation, windowTitle());
        name->setFocus();
        return;
    }
    // Both combos' texts are saved to their lists, whichever one is active.
    AddComboTextToList(http, HttpList());
    AddComboTextToList(nazwa, NamesList());
    // Without an open editor, only the lists are saved and the dialog closes.
    if (IsEditorOpen()) {
        // The name is written as shown, not lower-cased, together with the value as typed.
        if (typ[0]->isChecked())
            SetMetaTag(QStringLiteral("NAME"), nazwa->currentText(), wartosc->text());
        else
            SetMetaTag(QStringLiteral("HTTP-EQUIV"), http->currentText(), wartosc->text());
    }
    accept();
}

bool MetaVariablesDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Every focus-in selects the whole value; the event is still passed on to QDialog.
    if (watched == wartosc && event->type() == QEvent::FocusIn)
        SelectAllText(wartosc);
    return QDialog::eventFilter(watched, event);
}

void mn_ustawzmienne_Click()
{
    if (!IsEditorOpen())
        return;
    // A new dialog is made for each use, so the lists are read again and nothing carries over from
    // the last use.
    MetaVariablesDialog dialog;
    dialog.exec();
    // The editor gets focus back after either button closes the dialog.
    ReturnToEditor();
}

} // namespace orv
