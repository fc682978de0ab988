// The macro toolbar as data, and what its buttons "new", "open" and "run" do with the macro
// files, apart from the page that shows them.

#include "automation/MacroToolbar.h"
#include "automation/ShortTagWizard.h"

#include "core/SharedState.h"
#include "platform/Prompts.h"
#include "editor/TEditor.h"

#include "MacroFolderFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace orv;
using orvtest::U;

namespace {

// The scripted prompts, with the text each input box offered recorded.
class OfferedTexts final : public PromptService
{
public:
    OfferedTexts() { SetPromptService(this); }
    ~OfferedTexts() override { SetPromptService(&orvtest::Prompts()); }

    QStringList offered;

    int MessageBox(const QString &text, int style, const QString &title) override
    {
        return orvtest::Prompts().MessageBox(text, style, title);
    }
    std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        offered << defaultText;
        return orvtest::Prompts().InputBox(prompt, title, defaultText);
    }
    QString OpenFileName(const FileRequest &request) override { return orvtest::Prompts().OpenFileName(request); }
    QString SaveFileName(const FileRequest &request) override { return orvtest::Prompts().SaveFileName(request); }
    std::optional<QColor> ChooseColor(const QColor &initial) override { return orvtest::Prompts().ChooseColor(initial); }
    std::optional<QFont> ChooseFont(const QFont &initial) override { return orvtest::Prompts().ChooseFont(initial); }
};

TEST(MacroToolbarData, HoldsTheFiveButtonsAndTheSeparatorWithoutACategory)
{
    const ToolbarData &toolbar = MacroToolbar();
    EXPECT_EQ(toolbar.Number, 16);
    EXPECT_EQ(MacroToolbarNumber, 16);
    // Its buttons cannot be bound to keys.
    EXPECT_TRUE(toolbar.Category.isEmpty());
    struct Expected
    {
        const char *key;
        const char *description;
        const char *toolTip;
    };
    const Expected expected[] = {
        {"run", "Uruchom makro", "Uruchom makro"},
        {"new", "Nowe makro", "Nowe makro"},
        {"open", "Edytuj makro", "Edytuj makro"},
        {"param", "Skróty klawiszowe", "Skróty klawiszowe"},
        {"", "", ""},
        {"creator", "Kreator znacznikow", "Kreator znaczników"},
    };
    ASSERT_EQ(toolbar.Buttons.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < toolbar.Buttons.size(); ++i) {
        const ToolbarButton &button = toolbar.Buttons.at(i);
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(button.Key, U(expected[i].key));
        EXPECT_EQ(button.IsSeparator(), *expected[i].key == '\0');
        EXPECT_EQ(button.Description, U(expected[i].description));
        EXPECT_EQ(button.ToolTip(), U(expected[i].toolTip));
        EXPECT_FALSE(button.NeedsEditor);
        if (!button.IsSeparator()) {
            EXPECT_FALSE(button.Label.isEmpty());
        }
    }
}

// The examples the program ships are macro files as the program writes them: Windows-1250 text,
// every line ended by CR LF. One wraps the selection in B as the short-tag wizard would write it,
// the other inserts today's date.
TEST(ShippedMacros, AreTheTwoExamplesInTheProgramsForm)
{
    const QString folder = QStringLiteral(ORV_SOURCE_DATA_DIR "/MAKRO/");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"Dzisiejsza data.mac", "Pogrubienie.mac"}));
    EXPECT_EQ(orvtest::FileBytes(folder + QStringLiteral("Pogrubienie.mac")),
              ShortTagMacroText(QStringLiteral("<B>"), QStringLiteral("</B>")).toLatin1());
    EXPECT_EQ(orvtest::FileBytes(folder + QStringLiteral("Dzisiejsza data.mac")),
              QByteArray("{insert type=\"currentdate\"}\r\n"));
}

using MacroFilesTest = orvtest::MacroFolderTest;

TEST_F(MacroFilesTest, TheMacroNamesAreTheMacFilesSorted)
{
    for (const char *name : {"Żaba.mac", "zebra.mac", "Beta.mac", "ćma.mac", "alfa.mac", "inne.txt", "Duże.MAC", ".mac"})
        ASSERT_TRUE(m_program.Write(QStringLiteral("MAKRO/") + U(name), "\r\n"));
    ASSERT_TRUE(QDir(m_program.Path()).mkpath(QStringLiteral("MAKRO/katalog.mac")));
    EXPECT_EQ(SavedMacroNames(), QStringList({"alfa", "Beta", "ćma", "zebra", U("Żaba")}));
    EXPECT_EQ(SavedMacroPath(U("ćma")), m_program.Path() + U("MAKRO/ćma.mac"));
}

// "new": a refused name is asked for again with the typed text offered; a good one makes the
// file with one empty line and is answered.
TEST_F(MacroFilesTest, NewAsksAgainForARefusedNameThenMakesTheFile)
{
    Asked().AnswerInput(QStringLiteral("../ucieczka"));
    Asked().AnswerMessage(MsgBox::Ok);
    Asked().AnswerInput(U("Pogrubione łącze"));
    OfferedTexts offers;
    EXPECT_EQ(CreateNewMacro(), U("Pogrubione łącze"));
    EXPECT_EQ(offers.offered, QStringList({QString(), QStringLiteral("../ucieczka")}));

    const QList<orvtest::ScriptedPrompts::Call> calls = Asked().Calls();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].kind, QStringLiteral("input"));
    EXPECT_EQ(calls[0].text, U("Podaj nazwę dla makra"));
    EXPECT_EQ(calls[0].title, QStringLiteral("Makro"));
    EXPECT_EQ(calls[1].text, U("Nazwa zawiera niedozwolone znaki."));
    EXPECT_EQ(calls[2].kind, QStringLiteral("input"));
    EXPECT_EQ(Read(MacroPath(U("Pogrubione łącze"))), QByteArray("\r\n"));
    EXPECT_FALSE(QFileInfo::exists(m_program.File(QStringLiteral("ucieczka.mac"))));
    EXPECT_TRUE(Asked().AllAnswered());
}

// Cancel, an empty name and an existing macro make nothing; a file that cannot be made is
// reported and its name is not answered.
TEST_F(MacroFilesTest, NewMakesNothingWithoutAUsableName)
{
    ASSERT_TRUE(m_program.Write(QStringLiteral("MAKRO/stare.mac"), "{insted}x"));
    struct Case
    {
        const char *what;
        std::optional<QString> answer;
        QStringList messages;
    };
    const Case cases[] = {
        {"Cancel", std::nullopt, {}},
        {"empty", QString(), {}},
        {"existing", QStringLiteral("stare"), {U("Makro o podanej nazwie już istnieje !")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Asked().Reset();
        Asked().AnswerInput(c.answer);
        Asked().AnswerMessage(MsgBox::Ok);
        EXPECT_EQ(CreateNewMacro(), QString());
        EXPECT_EQ(Asked().Messages(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(Asked().Calls().constLast().title, QStringLiteral("Makro"));
            EXPECT_EQ(Asked().Calls().constLast().style, MsgBox::OkOnly);
        }
    }
    EXPECT_EQ(Read(MacroPath(QStringLiteral("stare"))), QByteArray("{insted}x"));
    EXPECT_EQ(MacroFiles(), QStringList({"stare.mac"}));

    // A folder stands where the file would go: nothing can be made there.
    ASSERT_TRUE(QDir(m_program.Path()).mkpath(QStringLiteral("MAKRO/zajęte.mac")));
    Asked().Reset();
    Asked().AnswerInput(U("zajęte"));
    Asked().AnswerMessage(MsgBox::Ok);
    EXPECT_EQ(CreateNewMacro(), QString());
    ASSERT_EQ(Asked().Messages().size(), 1);
    EXPECT_TRUE(Asked().Messages().constFirst().startsWith(U("Nie można utworzyć pliku ") + MacroPath(U("zajęte")) + " !"));
    EXPECT_EQ(Asked().Calls().constLast().title, QStringLiteral("Orvanta"));
}

// The macro folder is made again when the user has removed it.
TEST_F(MacroFilesTest, NewMakesTheMacroFolderWhenItIsGone)
{
    ASSERT_TRUE(QDir(m_program.File(QStringLiteral("MAKRO"))).removeRecursively());
    Asked().AnswerInput(QStringLiteral("pierwsze"));
    EXPECT_EQ(CreateNewMacro(), QStringLiteral("pierwsze"));
    EXPECT_EQ(Read(MacroPath(QStringLiteral("pierwsze"))), QByteArray("\r\n"));
}

// "open" shows the macro in an editor window as a macro document; an empty name opens nothing,
// and a missing file is reported as every open reports it.
TEST_F(MacroFilesTest, OpenShowsTheMacroInAnEditorWindow)
{
    ASSERT_TRUE(m_program.Write(QStringLiteral("MAKRO/wstaw.mac"), "{insert type=\"docname\"}\r\n"));
    EditMacro(QString());
    EXPECT_FALSE(CurEditor);
    EXPECT_TRUE(Asked().Calls().isEmpty());

    EditMacro(QStringLiteral("wstaw"));
    ASSERT_TRUE(CurEditor);
    EXPECT_EQ(CurEditor->Caption(), MacroPath(QStringLiteral("wstaw")));
    EXPECT_EQ(CurEditor->FileType, QStringLiteral("makro"));
    EXPECT_EQ(CurText->Text(), QStringLiteral("{insert type=\"docname\"}\r\n"));

    EditMacro(QStringLiteral("brak"));
    EXPECT_EQ(Asked().Messages(), QStringList({"Plik " + MacroPath(QStringLiteral("brak")) + " nie istnieje !"}));
}

// "run" with no name shown does nothing.
TEST_F(MacroFilesTest, RunWithNoNameDoesNothing)
{
    TEditor *editor = WindowWith(QStringLiteral("abc"));
    Caret(editor, 1, 1);
    RunMacroNamed(QString());
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("abc"));
    EXPECT_TRUE(Asked().Calls().isEmpty());
}

} // namespace
