/*
 * Tests the server editor, which lists the .ftp files of a temporary program folder in Polish
 * order and loads the picked server into its boxes. The password comes from the run's memory or
 * from an older file's Pass key. Both Command3, which adds and stays open, and Command2, which
 * saves and closes, validate the boxes in a fixed order and write nothing when a check fails.
 * Adding over an existing name asks first, while saving overwrites silently, and no password is
 * ever left in a file. The fixture has the same shape as the send dialog's: fresh folder, empty
 * FTPs, and no passwords remembered for the run.
 */
#include "site/FtpServersDialog.h"

#include "site/FtpServers.h"

#include "CoreTestSupport.h"
#include "ModalDialogs.h"
#include "SecretService.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The first five messages follow the order of the checks: name, name characters, address, user,
// port.
const QString NoServerNameText = QStringLiteral("Proszę podać nazwę do której mam przypisać parametry");
const QString NoServerAddressText = QStringLiteral("Nie podany adres serwera !!");
const QString NoServerUserText = QStringLiteral("Nie podana nazwa użytkownika!!");
const QString BadServerPortText = QStringLiteral("Podany błędny numer port. Port dla serwerów FTP = 21");
const QString BadServerNameText = QStringLiteral("Nazwa zawiera niedozwolone znaki.");
// Asked with Yes/No only when adding over a name that already has a file.
const QString ServerOverwriteText = QStringLiteral("Podana nazwa jest już użyta w liście. Nadpisać ?");

class FtpServersDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        orvtest::UseAsProgramDir(m_program, {});
        ASSERT_TRUE(QDir().mkpath(m_program.File(QStringLiteral("FTPs"))));
        ForgetFtpPasswordsOfRun();
    }
    void TearDown() override { ForgetFtpPasswordsOfRun(); }

    // Writes raw bytes, so tests can set up older layouts such as a file still holding a Pass key.
    void Server(const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(m_program.Write(QStringLiteral("FTPs/") + name + QStringLiteral(".ftp"), bytes));
    }
    // Reads the file back byte for byte, which catches layout changes such as blank lines.
    QByteArray ServerBytes(const QString &name) const
    {
        return orvtest::FileBytes(m_program.File(QStringLiteral("FTPs/") + name + QStringLiteral(".ftp")));
    }
    QStringList Files() const
    {
        // Hidden files are listed too, so a dot-file left by a failed save would also make the
        // list non-empty.
        return QDir(m_program.File(QStringLiteral("FTPs"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Sets all five boxes at once; the port is passed as text because the dialog keeps it as
    // typed.
    static void Fill(FtpServersDialog &dialog, const QString &name, const QString &address, const QString &user,
                     const QString &port, const QString &password)
    {
        dialog.Name_->setText(name);
        dialog.URL->setText(address);
        dialog.User->setText(user);
        dialog.Port->setText(port);
        dialog.Password->setText(password);
    }

    orvtest::NoSecretService m_noKeyring;
    orvtest::TempFolder m_program;
};

TEST_F(FtpServersDialogTest, ShowsItsTextsAndAnEmptyListWithoutServers)
{
    FtpServersDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Serwery FTP"));
    EXPECT_EQ(dialog.Frame1->title(), QStringLiteral("Serwery"));
    EXPECT_EQ(dialog.Frame2->title(), QStringLiteral("Parametry"));
    EXPECT_EQ(dialog.ServersList->toolTip(), orvtest::U("Lista zapamiętanych serwerów"));
    EXPECT_FALSE(dialog.ServersList->isEditable());
    const std::pair<QLineEdit *, const char *> boxes[] = {{dialog.Name_, "Nazwa"}, {dialog.URL, "Adres"},
                                                          {dialog.Port, "Port"},   {dialog.User, "Użytkownik"},
                                                          {dialog.Password, "Hasło"}};
    // Each caption is found through its label's buddy, so the check ties the text to that exact
    // box and not to nearby text.
    for (const auto &[box, label] : boxes) {
        QString caption;
        for (QLabel *found : dialog.findChildren<QLabel *>())
            if (found->buddy() == box)
                caption = found->text();
        EXPECT_EQ(caption, orvtest::U(label));
    }
    // The password box masks what is typed.
    EXPECT_EQ(dialog.Password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.Command3->text(), QStringLiteral("&Dodaj do listy"));
    EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Zapisz"));
    EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Zamknij"));
    EXPECT_EQ(dialog.ServersList->count(), 0);
    for (QLineEdit *box : {dialog.Name_, dialog.URL, dialog.User, dialog.Password})
        EXPECT_EQ(box->text(), QString());
    // The port is the only box with a default: 21, while the others start empty.
    EXPECT_EQ(dialog.Port->text(), QStringLiteral("21"));
}

TEST_F(FtpServersDialogTest, ListsTheServersInPolishOrderAndLoadsTheFirstWithItsPassword)
{
    Server(QStringLiteral("zakład"), "[User]\r\nID=z\r\n[Server]\r\nAddres=z.example\r\nPort=21\r\n");
    // Written through orvtest::U because the name holds Polish letters.
    Server(orvtest::U("łąka"), "[User]\r\nID=l\r\n[Server]\r\nAddres=l.example\r\nPort=21\r\n");
    Server(QStringLiteral("Dom"), "[User]\r\nID=jan\r\n[Server]\r\nAddres=ftp.dom.example\r\nPort=0021\r\n");
    // An older file that still carries its password in a Pass key.
    Server(QStringLiteral("a.b"), "[User]\r\nID=ab\r\nPass=stare\r\n[Server]\r\nAddres=ab.example\r\nPort=2121\r\n");
    // The password for "Dom" is held only in the run's memory, not in its file.
    StoreFtpPassword(QStringLiteral("Dom"), QStringLiteral("hasło-domu"));

    FtpServersDialog dialog;
    // Polish order ignoring case: ł sorts after l and before z, and "Dom" sits between "a.b" and
    // the lower-case names.
    EXPECT_EQ(orvtest::ComboItems(dialog.ServersList),
              QStringList({QStringLiteral("a.b"), QStringLiteral("Dom"), orvtest::U("łąka"), QStringLiteral("zakład")}));
    // The first entry is loaded as soon as the dialog is built, with no pick needed.
    EXPECT_EQ(dialog.ServersList->currentText(), QStringLiteral("a.b"));
    // An older file's password is shown too, and the name box is left alone.
    EXPECT_EQ(dialog.User->text(), QStringLiteral("ab"));
    EXPECT_EQ(dialog.Password->text(), QStringLiteral("stare"));
    EXPECT_EQ(dialog.Port->text(), QStringLiteral("2121"));
    EXPECT_EQ(dialog.URL->text(), QStringLiteral("ab.example"));
    EXPECT_EQ(dialog.Name_->text(), QString());

    // A name typed before picking, to show that a pick does not touch the name box.
    dialog.Name_->setText(QStringLiteral("wpisana"));
    orvtest::PickComboEntry(dialog.ServersList, QStringLiteral("Dom"));
    EXPECT_EQ(dialog.User->text(), QStringLiteral("jan"));
    EXPECT_EQ(dialog.Password->text(), orvtest::U("hasło-domu"));
    // The port is shown as stored, "0021", and not as the number it parses to.
    EXPECT_EQ(dialog.Port->text(), QStringLiteral("0021"));
    EXPECT_EQ(dialog.URL->text(), QStringLiteral("ftp.dom.example"));
    EXPECT_EQ(dialog.Name_->text(), QStringLiteral("wpisana"));

    // A server without a password anywhere shows an empty box, and asks nothing.
    orvtest::PickComboEntry(dialog.ServersList, QStringLiteral("zakład"));
    EXPECT_EQ(dialog.Password->text(), QString());
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// Each case fills all boxes and expects one message and focus on the box at fault. A case with
// several faults shows which check wins. For example, {"dom", "h", "", "0"} has an empty user and
// a bad port, but only the user message appears, because the user is checked before the port.
TEST_F(FtpServersDialogTest, ChecksTheBoxesInTheirOrderAndWritesNothingOnAFailure)
{
    struct Case
    {
        const char *name, *address, *user, *port;
        QString message;
        const char *focused;
    };
    const Case cases[] = {
        {"", "", "", "", NoServerNameText, "Name_"},
        {"", "h", "u", "21", NoServerNameText, "Name_"},
        {"a/b", "h", "u", "21", BadServerNameText, "Name_"},
        {"..", "h", "u", "21", BadServerNameText, "Name_"},
        {"a\nb", "h", "u", "21", BadServerNameText, "Name_"},
        {"dom", "", "", "", NoServerAddressText, "URL"},
        {"dom", "h", "", "0", NoServerUserText, "User"},
        {"dom", "h", "u", "", BadServerPortText, "Port"},
        {"dom", "h", "u", "0", BadServerPortText, "Port"},
        {"dom", "h", "u", "ftp", BadServerPortText, "Port"},
        {"dom", "h", "u", " 0 x", BadServerPortText, "Port"},
        {"dom", "h", "u", "0.5", BadServerPortText, "Port"},
        {"dom", "h", "u", "-21", BadServerPortText, "Port"},
        {"dom", "h", "u", "65536", BadServerPortText, "Port"},
    };
    // A pointer to member runs every case once through Command3 and once through Command2, so both
    // buttons share the same checks.
    for (QPushButton *FtpServersDialog::*button : {&FtpServersDialog::Command3, &FtpServersDialog::Command2}) {
        for (const Case &c : cases) {
            // Cleared for each case, so Messages() holds exactly that case's message.
            orvtest::Prompts().Reset();
            FtpServersDialog dialog;
            dialog.show();
            Fill(dialog, orvtest::U(c.name), orvtest::U(c.address), orvtest::U(c.user), orvtest::U(c.port),
                 QStringLiteral("p"));
            (dialog.*button)->click();
            EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({c.message})) << c.name << "|" << c.port;
            // Only the name message is checked for its OkOnly style and its title.
            if (c.message == NoServerNameText) {
                ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
                EXPECT_EQ(orvtest::Prompts().Calls().front().style, MsgBox::OkOnly);
                EXPECT_EQ(orvtest::Prompts().Calls().front().title, QStringLiteral("Orvanta"));
            }
            ASSERT_TRUE(dialog.focusWidget());
            EXPECT_EQ(dialog.focusWidget()->objectName(), QString::fromUtf8(c.focused)) << c.name << "|" << c.port;
            EXPECT_TRUE(dialog.isVisible());
            // After any failure the FTPs folder is still empty, hidden files included.
            EXPECT_TRUE(Files().isEmpty());
        }
    }
}

TEST_F(FtpServersDialogTest, UsablePortsPassAndAreStoredAsTyped)
{
    // Leading spaces, trailing words, leading zeros, a plus sign and a fraction all pass, because
    // only the number at the start of the text is checked.
    for (const char *port : {"21", "  21", "21 ftp", "0021", "+21", "2121.7", "65535"}) {
        FtpServersDialog dialog;
        Fill(dialog, QStringLiteral("dom"), QStringLiteral("h"), QStringLiteral("u"), QString::fromUtf8(port), QString());
        dialog.Command2->click();
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty()) << port;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << port;
        // The port is written exactly as typed. A fresh file starts with an empty line and has an
        // empty line before [Server].
        EXPECT_EQ(ServerBytes(QStringLiteral("dom")),
                  QByteArray("\r\n[User]\r\nID=u\r\n\r\n[Server]\r\nAddres=h\r\nPort=") + port + "\r\n");
    }
}

TEST_F(FtpServersDialogTest, AddingListsANewServerInItsPlaceAndStaysOpen)
{
    Server(QStringLiteral("beta"), "[User]\r\nID=b\r\n[Server]\r\nAddres=b\r\nPort=21\r\n");
    Server(QStringLiteral("delta"), "[User]\r\nID=d\r\n[Server]\r\nAddres=d\r\nPort=21\r\n");
    FtpServersDialog dialog;
    dialog.show();
    // "delta" is selected before adding, to show that adding does not change the selection.
    orvtest::PickComboEntry(dialog.ServersList, QStringLiteral("delta"));
    Fill(dialog, QStringLiteral("alfa"), QStringLiteral("ftp.alfa.example"), QStringLiteral("ala"), QStringLiteral("21"),
         QStringLiteral("sekret"));
    dialog.Command3->click();
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    // The new name is placed in sorted order, not appended at the end.
    EXPECT_EQ(orvtest::ComboItems(dialog.ServersList),
              QStringList({QStringLiteral("alfa"), QStringLiteral("beta"), QStringLiteral("delta")}));
    EXPECT_EQ(dialog.ServersList->currentText(), QStringLiteral("delta"));
    EXPECT_EQ(ServerBytes(QStringLiteral("alfa")),
              QByteArray("\r\n[User]\r\nID=ala\r\n\r\n[Server]\r\nAddres=ftp.alfa.example\r\nPort=21\r\n"));
    // The password is held for the run but appears in no file of the program folder.
    EXPECT_EQ(FtpStoredPassword(QStringLiteral("alfa")), QStringLiteral("sekret"));
    EXPECT_FALSE(orvtest::AnyFileHolds(m_program.Path(), "sekret"));
}

TEST_F(FtpServersDialogTest, AddingToAnEmptyListSelectsNothing)
{
    FtpServersDialog dialog;
    Fill(dialog, QStringLiteral("pierwszy"), QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("21"), QString());
    dialog.Command3->click();
    EXPECT_EQ(orvtest::ComboItems(dialog.ServersList), QStringList({QStringLiteral("pierwszy")}));
    // With nothing in the list before, the added entry is not selected, and the boxes keep what
    // was typed.
    EXPECT_EQ(dialog.ServersList->currentIndex(), -1);
    EXPECT_EQ(dialog.User->text(), QStringLiteral("u"));
}

TEST_F(FtpServersDialogTest, AddingAnExistingNameAsksBeforeOverwriting)
{
    const QByteArray old = "[User]\r\nID=stary\r\n[Server]\r\nAddres=old\r\nPort=21\r\n";
    Server(QStringLiteral("dom"), old);
    // The old password sits in the run's memory, so the check after "No" can see it stay
    // unchanged.
    StoreFtpPassword(QStringLiteral("dom"), QStringLiteral("stare"));
    {
        FtpServersDialog dialog;
        dialog.show();
        Fill(dialog, QStringLiteral("dom"), QStringLiteral("new"), QStringLiteral("nowy"), QStringLiteral("2121"),
             QStringLiteral("nowe"));
        // The answers are queued before the click that will ask the question.
        orvtest::Prompts().AnswerMessage(MsgBox::No);
        dialog.Command3->click();
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        EXPECT_EQ(orvtest::Prompts().Calls().front().text, ServerOverwriteText);
        EXPECT_EQ(orvtest::Prompts().Calls().front().style, MsgBox::YesNo);
        EXPECT_EQ(orvtest::Prompts().Calls().front().title, QStringLiteral("Orvanta"));
        // After "No" the file and the password are as they were.
        EXPECT_EQ(ServerBytes(QStringLiteral("dom")), old);
        EXPECT_EQ(FtpStoredPassword(QStringLiteral("dom")), QStringLiteral("stare"));
        EXPECT_EQ(dialog.focusWidget(), dialog.Name_);
        // Focus goes back to the name box with its text selected, ready for another name.
        EXPECT_EQ(dialog.Name_->selectedText(), QStringLiteral("dom"));
        EXPECT_TRUE(dialog.isVisible());

        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        dialog.Command3->click();
        // An existing file is rewritten in its own layout, with no empty lines added, unlike a
        // fresh file.
        EXPECT_EQ(ServerBytes(QStringLiteral("dom")),
                  QByteArray("[User]\r\nID=nowy\r\n[Server]\r\nAddres=new\r\nPort=2121\r\n"));
        EXPECT_EQ(FtpStoredPassword(QStringLiteral("dom")), QStringLiteral("nowe"));
        // The overwritten name is listed once, not added a second time.
        EXPECT_EQ(orvtest::ComboItems(dialog.ServersList), QStringList({QStringLiteral("dom")}));
        EXPECT_TRUE(dialog.isVisible());
    }
    // Both queued answers were used, so the question was asked on each of the two clicks.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

TEST_F(FtpServersDialogTest, SavingOverwritesWithoutAskingAndCloses)
{
    Server(QStringLiteral("dom"), "[User]\r\nID=stary\r\n[Server]\r\nAddres=old\r\nPort=21\r\n");
    FtpServersDialog dialog;
    dialog.show();
    Fill(dialog, QStringLiteral("dom"), QStringLiteral("new"), QStringLiteral("nowy"), QStringLiteral("21"), QString());
    dialog.Command2->click();
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    // Unlike Command3, Command2 closes the dialog after a successful save.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ServerBytes(QStringLiteral("dom")), QByteArray("[User]\r\nID=nowy\r\n[Server]\r\nAddres=new\r\nPort=21\r\n"));
}

TEST_F(FtpServersDialogTest, SavingAnUntouchedSelectedServerKeepsItsPassword)
{
    Server(QStringLiteral("dom"), "[User]\r\nID=jan\r\n[Server]\r\nAddres=h\r\nPort=21\r\n");
    StoreFtpPassword(QStringLiteral("dom"), QStringLiteral("w-pamięci"));
    Server(QStringLiteral("stary"), "[User]\r\nID=jan\r\nPass=z-pliku\r\n[Server]\r\nAddres=h\r\nPort=21\r\n");
    // Picking loads the stored password into the box, and saving it unchanged keeps it. For
    // "stary" the password comes from the file's Pass key and is then held for the run.
    for (const auto &[name, password] : {std::pair{"dom", "w-pamięci"}, std::pair{"stary", "z-pliku"}}) {
        FtpServersDialog dialog;
        orvtest::PickComboEntry(dialog.ServersList, QString::fromUtf8(name));
        // The name is typed by hand because a pick does not fill the name box.
        dialog.Name_->setText(QString::fromUtf8(name));
        dialog.Command2->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(FtpStoredPassword(QString::fromUtf8(name)), orvtest::U(password)) << name;
    }
    // The older file's password has left it.
    EXPECT_EQ(ServerBytes(QStringLiteral("stary")), QByteArray("[User]\r\nID=jan\r\n[Server]\r\nAddres=h\r\nPort=21\r\n"));
    EXPECT_FALSE(orvtest::AnyFileHolds(m_program.Path(), "z-pliku"));
    // Emptied on purpose, the box stores the empty password.
    FtpServersDialog dialog;
    orvtest::PickComboEntry(dialog.ServersList, QStringLiteral("dom"));
    dialog.Name_->setText(QStringLiteral("dom"));
    // Emptying the box is saved as an empty password and is not treated as "no password".
    dialog.Password->clear();
    dialog.Command2->click();
    // An empty stored password is returned as it is; the check after it shows that nothing was
    // asked.
    EXPECT_EQ(FtpPasswordForConnection(QStringLiteral("dom")), QString());
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

TEST_F(FtpServersDialogTest, ClosingWritesNothing)
{
    FtpServersDialog dialog;
    dialog.show();
    Fill(dialog, QStringLiteral("dom"), QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("21"), QStringLiteral("p"));
    dialog.Command1->click();
    EXPECT_FALSE(dialog.isVisible());
    // Command1 rejects the dialog; the checks after it show that no file and no password were
    // written.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(FtpStoredPassword(QStringLiteral("dom")), QString());
}

TEST_F(FtpServersDialogTest, EnteringTheAddressUserOrPasswordSelectsItsText)
{
    FtpServersDialog dialog;
    dialog.show();
    Fill(dialog, QStringLiteral("nazwa"), QStringLiteral("adres"), QStringLiteral("jan"), QStringLiteral("21"),
         QStringLiteral("hasło"));
    // Both calls make the dialog the active window, so focus changes below take effect and deliver
    // their events.
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    // Entered with the mouse, where a line box by itself selects nothing.
    const auto enter = [&](QLineEdit *box) {
        // Focus moves away first, so each call really enters the box again.
        dialog.Command1->setFocus(Qt::MouseFocusReason);
        box->deselect();
        // The mouse reason matters here, because a line edit does not select its own text when
        // focus arrives by mouse.
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        return box->hasSelectedText();
    };
    // Entering the address, user and password boxes selects their text.
    for (QLineEdit *box : {dialog.URL, dialog.User, dialog.Password})
        EXPECT_TRUE(enter(box)) << box->objectName().toStdString();
    // The name and port boxes select nothing when entered.
    for (QLineEdit *box : {dialog.Name_, dialog.Port})
        EXPECT_FALSE(enter(box)) << box->objectName().toStdString();
}

} // namespace
