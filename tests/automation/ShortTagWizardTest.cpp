// "Kreator skrótów": the macro it writes, and when it stays open.

#include "automation/ShortTagWizard.h"

#include "core/SharedState.h"

#include "DialogButtons.h"
#include "MacroFolderFixture.h"
#include "ModalDialogs.h"
#include "TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orv;
using orvtest::U;

namespace {

TEST(ShortTagMacroText, IsTheFourLinesEachEndedByCrLf)
{
    EXPECT_EQ(ShortTagMacroText(QStringLiteral("<B>"), QStringLiteral("</B>")),
              QStringLiteral("{ALLBEFORESEL}\r\n<B>\r\n{ALLAFTERSEL}\r\n</B>\r\n"));
    EXPECT_EQ(ShortTagMacroText(QString(), QString()), QStringLiteral("{ALLBEFORESEL}\r\n\r\n{ALLAFTERSEL}\r\n\r\n"));
}

class ShortTagWizardTest : public orvtest::MacroFolderTest
{
protected:
    // Shows the wizard as the toolbar does and drives it; true when it was shown.
    static bool Drive(const std::function<void(ShortTagWizard &)> &drive)
    {
        return orvtest::DriveModal<ShortTagWizard>([] { ShowShortTagWizard(); }, drive);
    }

    orvtest::StepsCloseDialogs m_stepsClose;
};

TEST_F(ShortTagWizardTest, TheFormHasItsCaptionLabelsHintAndButtons)
{
    ASSERT_TRUE(Drive([](ShortTagWizard &wizard) {
        EXPECT_EQ(wizard.windowTitle(), U("Kreator skrótów"));
        EXPECT_TRUE(wizard.isModal());
        EXPECT_TRUE(wizard.findChild<QLabel *>(QStringLiteral("Label1")));
        EXPECT_EQ(wizard.findChild<QLabel *>(QStringLiteral("Label1"))->text(), U("Przed kursorem (otwarcie znacznika)"));
        EXPECT_EQ(wizard.findChild<QLabel *>(QStringLiteral("Label2"))->text(), U("Za kursorem (zamknięcie znacznika)"));
        EXPECT_EQ(wizard.Hint->text(),
                  U("W pola obok, należy wpisać strukturę znaczników. Po utworzeniu tej struktury, trzeba jeszcze "
                    "przypisać do niej kombinacje klawiszy, których wybranie będzie powodowało wstawienie tejże "
                    "struktury. Należy tego dokonać wybierając z menu OPCJE pozycję DOSTOSUJ. Tam z listy "
                    "makrodefinicji wybieramy tą, do której przypisaliśmy tą strukturę."));
        EXPECT_EQ(wizard.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(wizard.Command1->text(), QStringLiteral("&Anuluj"));
        EXPECT_TRUE(wizard.StartTag->text().isEmpty());
        EXPECT_TRUE(wizard.EndTag->text().isEmpty());
        Cancel(wizard);
    }));
}

// "&Ok" with the name bold writes MAKRO/bold.mac byte for byte and closes; the editor has the
// focus again.
TEST_F(ShortTagWizardTest, OkWritesTheFourLineMacro)
{
    TEditor *editor = WindowWith(QStringLiteral("abc"));
    Asked().AnswerInput(QStringLiteral("bold"));
    bool closed = false;
    ASSERT_TRUE(Drive([&](ShortTagWizard &wizard) {
        wizard.StartTag->setText(QStringLiteral("<B>"));
        wizard.EndTag->setText(QStringLiteral("</B>"));
        Ok(wizard);
        closed = !wizard.isVisible();
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(Read(MacroPath(QStringLiteral("bold"))), QByteArray("{ALLBEFORESEL}\r\n<B>\r\n{ALLAFTERSEL}\r\n</B>\r\n"));
    ASSERT_EQ(Asked().Calls().size(), 1);
    EXPECT_EQ(Asked().Calls()[0].text, U("Podaj nazwę dla makrodefinicji"));
    EXPECT_EQ(Asked().Calls()[0].title, U("Kreator skrótów"));
    EXPECT_EQ(CurEditor.data(), editor);
}

// The texts go in as typed, Polish letters as Windows-1250 bytes and a character the code page
// lacks as its reference, so nothing typed is lost.
TEST_F(ShortTagWizardTest, TheMacroIsWrittenInWindows1250)
{
    Asked().AnswerInput(U("cytat łączony"));
    ASSERT_TRUE(Drive([](ShortTagWizard &wizard) {
        wizard.StartTag->setText(U("<Q TITLE=\"żółw ✓\">"));
        wizard.EndTag->setText(QStringLiteral("</Q>"));
        Ok(wizard);
    }));
    EXPECT_EQ(Read(MacroPath(U("cytat łączony"))),
              QByteArray("{ALLBEFORESEL}\r\n<Q TITLE=\"\xbf\xf3\xb3w &#10003;\">\r\n{ALLAFTERSEL}\r\n</Q>\r\n"));
}

// An empty name, Cancel, an existing macro and a refused name keep the wizard open with what
// was typed; nothing is written until a good name is given.
TEST_F(ShortTagWizardTest, TheWizardStaysOpenUntilAUsableName)
{
    ASSERT_TRUE(m_program.Write(QStringLiteral("MAKRO/bold.mac"), "stary"));
    Asked().AnswerInput(QString());
    Asked().AnswerInput(std::nullopt);
    Asked().AnswerInput(QStringLiteral("bold"));
    Asked().AnswerMessage(MsgBox::Ok);
    Asked().AnswerInput(QStringLiteral("a/b"));
    Asked().AnswerMessage(MsgBox::Ok);
    Asked().AnswerInput(QStringLiteral("kursywa"));
    QList<bool> openAfter;
    ASSERT_TRUE(Drive([&](ShortTagWizard &wizard) {
        wizard.StartTag->setText(QStringLiteral("<I>"));
        wizard.EndTag->setText(QStringLiteral("</I>"));
        for (int i = 0; i < 3; ++i) {
            Ok(wizard);
            openAfter << wizard.isVisible();
        }
        EXPECT_EQ(wizard.StartTag->text(), QStringLiteral("<I>"));
        EXPECT_EQ(MacroFiles(), QStringList({"bold.mac"}));
        Ok(wizard);
        openAfter << wizard.isVisible();
    }));
    EXPECT_EQ(openAfter, QList<bool>({true, true, true, false}));
    EXPECT_EQ(Asked().Messages(), QStringList({U("Makrodefinicja o podanej nazwie już istnieje"),
                                               U("Nazwa zawiera niedozwolone znaki.")}));
    // The existing macro's message is an error: the stop icon and the program's title.
    const auto calls = Asked().Calls();
    EXPECT_EQ(calls[3].style, MsgBox::OkOnly | MsgBox::Critical);
    EXPECT_EQ(calls[3].title, QStringLiteral("Orvanta"));
    EXPECT_EQ(Read(MacroPath(QStringLiteral("bold"))), QByteArray("stary"));
    EXPECT_EQ(Read(MacroPath(QStringLiteral("kursywa"))), QByteArray("{ALLBEFORESEL}\r\n<I>\r\n{ALLAFTERSEL}\r\n</I>\r\n"));
    EXPECT_TRUE(Asked().AllAnswered());
}

// "&Anuluj", Esc and the close box write nothing and ask nothing.
TEST_F(ShortTagWizardTest, EveryWayOutButOkWritesNothing)
{
    for (const auto &[way, close] : CancelWays) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(Drive([close = close](ShortTagWizard &wizard) {
            wizard.StartTag->setText(QStringLiteral("<B>"));
            close(wizard);
        }));
    }
    EXPECT_TRUE(MacroFiles().isEmpty());
    EXPECT_TRUE(Asked().Calls().isEmpty());
}

} // namespace
