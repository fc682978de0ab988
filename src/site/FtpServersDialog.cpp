/*
 * Edits the stored FTP servers. The combo lists their names sorted by SortPolish, and choosing one
 * fills the boxes from its file and the password store through ServersList_Change. "&Dodaj do
 * listy" and "&Zapisz" both check the boxes with BoxesChecked and then write through WriteServer.
 * The first keeps the dialog open and adds a new name to the combo; the second closes the dialog
 * on success. The address, user and password boxes select their whole text when they get the
 * focus, through the dialog's event filter.
 */
#include "site/FtpServersDialog.h"

#include "core/Collation.h"
#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "core/PathUtils.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "site/FtpServers.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace ftpserversdialog {

// The caption of the message boxes this dialog raises through Prompts().
const QString ProgramTitle = QStringLiteral("Orvanta");

// Puts one labelled box in row `row` of the grid: the caption in column 0, the box in column 1,
// and the caption set as the box's buddy.
QLineEdit *ServerField(QGridLayout *grid, int row, const QString &label, const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    auto *caption = new QLabel(label, parent);
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    return field;
}

// A button that is not auto-default, appended to `row` after whatever it already holds.
QPushButton *ServerButton(QHBoxLayout *row, const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

void FocusBox(QLineEdit *box)
{
    box->setFocus(Qt::OtherFocusReason);
}

} // namespace ftpserversdialog

FtpServersDialog::FtpServersDialog(QWidget *parent)
    : QDialog(parent ? parent : PromptParent())
{
    using namespace ftpserversdialog;
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("FTPServers"), QStringLiteral("Serwery FTP"));

    Frame1 = new QGroupBox(QStringLiteral("Serwery"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *servers = new QVBoxLayout(Frame1);
    ServersList = new QComboBox(Frame1);
    ServersList->setObjectName(QStringLiteral("ServersList"));
    ServersList->setEditable(false);
    ServersList->setToolTip(QStringLiteral("Lista zapamiętanych serwerów"));
    servers->addWidget(ServersList);
    layout->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Parametry"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(Frame2);
    Name_ = ServerField(grid, 0, QStringLiteral("Nazwa"), QStringLiteral("Name_"), Frame2);
    URL = ServerField(grid, 1, QStringLiteral("Adres"), QStringLiteral("URL"), Frame2);
    Port = ServerField(grid, 2, QStringLiteral("Port"), QStringLiteral("Port"), Frame2);
    // A new server starts with the usual FTP port.
    Port->setText(QStringLiteral("21"));
    User = ServerField(grid, 3, QStringLiteral("Użytkownik"), QStringLiteral("User"), Frame2);
    Password = ServerField(grid, 4, QStringLiteral("Hasło"), QStringLiteral("Password"), Frame2);
    Password->setEchoMode(QLineEdit::Password);
    grid->setColumnStretch(1, 1);
    layout->addWidget(Frame2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Command3 = ServerButton(buttons, QStringLiteral("&Dodaj do listy"), QStringLiteral("Command3"), this);
    Command2 = ServerButton(buttons, QStringLiteral("&Zapisz"), QStringLiteral("Command2"), this);
    Command1 = ServerButton(buttons, QStringLiteral("&Zamknij"), QStringLiteral("Command1"), this);
    layout->addLayout(buttons);

    // Name and Port get no filter, so their text is not selected when they get the focus.
    for (QLineEdit *box : {URL, User, Password})
        box->installEventFilter(this);

    // activated fires only when the user chooses an item, not on setCurrentIndex. This is why the
    // constructor calls ServersList_Change itself.
    connect(ServersList, &QComboBox::activated, this, [this] { ServersList_Change(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    QStringList names = FtpServerNames();
    SortPolish(names);
    ServersList->addItems(names);
    if (!names.isEmpty()) {
        ServersList->setCurrentIndex(0);
        ServersList_Change();
    }
}

void FtpServersDialog::ServersList_Change()
{
    // The name box is left as it is; only the address, port, user and password follow the chosen
    // server. The password comes from FtpStoredPassword, which may wait on the keyring before it
    // answers.
    const QString name = ServersList->currentText();
    if (name.isEmpty())
        return;
    const FtpServerFields fields = ReadFtpServerFields(name);
    User->setText(fields.user);
    Password->setText(FtpStoredPassword(name));
    Port->setText(fields.port);
    URL->setText(fields.address);
}

// Checks the name, then the address, the user and the port. The first check that fails shows its
// message, takes the focus to its box and returns false, so the later boxes are not checked.
bool FtpServersDialog::BoxesChecked()
{
    using ftpserversdialog::FocusBox;
    if (Name_->text().isEmpty()) {
        Prompts().MessageBox(QStringLiteral("Proszę podać nazwę do której mam przypisać parametry"), MsgBox::OkOnly,
                             ftpserversdialog::ProgramTitle);
        FocusBox(Name_);
        return false;
    }
    // The name becomes the server file's name: it must stay a plain name inside FTPs.
    if (!CheckNameAllowed(Name_->text())) {
        FocusBox(Name_);
        return false;
    }
    if (URL->text().isEmpty()) {
        ShowError(QStringLiteral("Nie podany adres serwera !!"));
        FocusBox(URL);
        return false;
    }
    if (User->text().isEmpty()) {
        ShowError(QStringLiteral("Nie podana nazwa użytkownika!!"));
        FocusBox(User);
        return false;
    }
    // A text that gives no port a connection can use ("0.5", "-21", "70000") is as wrong as 0.
    const int port = FtpPortNumber(Port->text());
    if (Val(Port->text()) == 0 || port < 1 || port > 65535) {
        ShowError(QStringLiteral("Podany błędny numer port. Port dla serwerów FTP = 21"));
        FocusBox(Port);
        return false;
    }
    return true;
}

bool FtpServersDialog::WriteServer(const QString &name)
{
    // The boxes go in the order of FtpServerFields: user, address, port, password.
    const FtpServerFields fields{User->text(), URL->text(), Port->text(), Password->text()};
    if (WriteFtpServer(name, fields))
        return true;
    // A line break in a box cannot stand in the file's lines; anything else is the system's.
    for (const QString &text : {fields.user, fields.address, fields.port}) {
        // WriteFtpServer refuses a line break in these three values before it writes anything, so
        // such a box explains the failure; otherwise the file could not be written.
        if (ContainsLineBreak(text)) {
            ShowError(QStringLiteral("Nazwa zawiera niedozwolone znaki."));
            return false;
        }
    }
    ShowError(QStringLiteral("Nie można zapisać pliku ") + FtpServerFilePath(name));
    return false;
}

void FtpServersDialog::Command3_Click()
{
    if (!BoxesChecked())
        return;
    const QString name = Name_->text();
    // Taken before the write, because the write creates the file. It decides both whether to ask
    // about overwriting and whether the combo needs a new name.
    const bool existed = QFileInfo(FtpServerFilePath(name)).isFile();
    if (existed
        && Prompts().MessageBox(QStringLiteral("Podana nazwa jest już użyta w liście. Nadpisać ?"), MsgBox::YesNo,
                                ftpserversdialog::ProgramTitle)
               != MsgBox::Yes) {
        // Declining keeps the dialog open with the name selected so it can be retyped.
        ftpserversdialog::FocusBox(Name_);
        Name_->selectAll();
        return;
    }
    if (!WriteServer(name))
        return;
    // A name that already had a file, or one the combo already lists, needs no new entry.
    if (existed || ServersList->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    // The new name takes its place in the sorted list; the selection stays where it was.
    const int selected = ServersList->currentIndex();
    int at = 0;
    // Finds the first item that sorts after `name`: with {"a", "c"} and "b", `at` ends at 1.
    while (at < ServersList->count() && ComparePolish(ServersList->itemText(at), name) <= 0)
        ++at;
    ServersList->insertItem(at, name);
    // Keeps the same server selected: with "c" at 1 selected, inserting "b" at 1 moves the
    // selection to 2. No selection stays no selection.
    ServersList->setCurrentIndex(selected < 0 ? -1 : (at <= selected ? selected + 1 : selected));
}

void FtpServersDialog::Command2_Click()
{
    if (!BoxesChecked())
        return;
    // Closes only when the file was written. The combo is not updated, because the dialog ends.
    if (WriteServer(Name_->text()))
        accept();
}

bool FtpServersDialog::eventFilter(QObject *watched, QEvent *event)
{
    // FocusIn on a watched box selects all its text; the event is still passed on, so the box also
    // takes the focus as usual.
    if (event->type() == QEvent::FocusIn)
        SelectAllText(static_cast<QWidget *>(watched));
    return QDialog::eventFilter(watched, event);
}

} // namespace orv
