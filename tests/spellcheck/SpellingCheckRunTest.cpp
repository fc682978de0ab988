// Whole checks as a user runs them: the control scans the active document with the real
// dictionaries, its dialog answers by script, and the host selects, replaces and records each
// correction in the document.

#include "spellcheck/SpellcheckCommands.h"

#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "SpellingHostFixture.h"

#include <QComboBox>
#include <QPushButton>

using namespace orv;
using orvtest::PageIn;
using orvtest::SpellingHostTest;
using orvtest::TwoLanguages;
using orvtest::U;

namespace {

using SpellingCheckRunTest = SpellingHostTest;

TEST_F(SpellingCheckRunTest, APolishPageIsCorrectedWordByWordAndEachCorrectionUndoesAlone)
{
    Configure(TwoLanguages);
    const QString body = U("<P>Ten dyży dom stoi szypko nad zzqwe i qqxw,\r\na dyży kot śpi.</P>"
                           "<!-- dyży --> Zzqwe <B>QQXW</B>.");
    const QString page = PageIn(QStringLiteral("Polski"), body);
    Text().SetText(page);
    const int steps = editor->UNDO().ChangeCount();
    dialogs.answers = {{OrvDicDialogs::Change, U("duży")},
                       {OrvDicDialogs::Change, QStringLiteral("szybko")},
                       {OrvDicDialogs::Add, QString()},
                       {OrvDicDialogs::Ignore, QString()},
                       {OrvDicDialogs::Change, U("DUŻY")}};
    host->mn_checkspeeling_Click();

    EXPECT_EQ(dialogs.asked, (QStringList{U("dyży"), QStringLiteral("szypko"), QStringLiteral("zzqwe"),
                                          QStringLiteral("qqxw"), U("dyży")}));
    const QString corrected = PageIn(QStringLiteral("Polski"),
                                     U("<P>Ten duży dom stoi szybko nad zzqwe i qqxw,\r\na duży kot śpi.</P>"
                                       "<!-- dyży --> Zzqwe <B>QQXW</B>."));
    EXPECT_EQ(Text().Text(), corrected);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Sprawdzanie pisowni zakończone")});
    EXPECT_EQ(Status(), QStringLiteral("Gotowy"));
    EXPECT_TRUE(QFile(UserDictionaryFile()).exists());
    EXPECT_TRUE(orvtest::FileBytes(UserDictionaryFile()).contains(" zzqwe "));

    ASSERT_EQ(editor->UNDO().ChangeCount(), steps + 3);
    editor->UNDO().DoUndo(&Text());
    EXPECT_EQ(Text().Text(), PageIn(QStringLiteral("Polski"),
                                    U("<P>Ten duży dom stoi szybko nad zzqwe i qqxw,\r\na dyży kot śpi.</P>"
                                      "<!-- dyży --> Zzqwe <B>QQXW</B>.")));
    editor->UNDO().DoUndo(&Text());
    editor->UNDO().DoUndo(&Text());
    EXPECT_EQ(Text().Text(), page);
}

TEST_F(SpellingCheckRunTest, CancelAsksAndYesStopsTheCheck)
{
    Configure(TwoLanguages);
    const QString page = PageIn(QStringLiteral("polski"), U("<P>dyży dom, szypko i qqxw</P>"));
    Text().SetText(page);
    dialogs.answers = {{OrvDicDialogs::Cancel, QString()}, {OrvDicDialogs::Cancel, QString()}};
    dialogs.stops = {false, true};
    host->mn_checkspeeling_Click();
    EXPECT_EQ(dialogs.asked, (QStringList{U("dyży"), QStringLiteral("szypko")}));
    EXPECT_EQ(dialogs.stopQuestions, 2);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Sprawdzanie pisowni przerwane")});
    EXPECT_EQ(Status(), QStringLiteral("Gotowy"));
    EXPECT_EQ(Text().Text(), page);
    // The last word asked about stays selected.
    EXPECT_EQ(Text().SelText(), QStringLiteral("szypko"));
}

TEST_F(SpellingCheckRunTest, AnEnglishPageIsCheckedWithTheEnglishDictionary)
{
    Configure(TwoLanguages);
    Text().SetText(PageIn(QStringLiteral("Angielski"), QStringLiteral("<P>The hous is very big.</P>")));
    dialogs.answers = {{OrvDicDialogs::Change, QStringLiteral("house")}};
    host->mn_checkspeeling_Click();
    EXPECT_EQ(dialogs.asked, QStringList{QStringLiteral("hous")});
    EXPECT_EQ(Text().Text(), PageIn(QStringLiteral("Angielski"), QStringLiteral("<P>The house is very big.</P>")));
    EXPECT_EQ(control->Language(), 2);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Sprawdzanie pisowni zakończone")});
}

// The check cuts words at an apostrophe; the English dictionary knows the pieces of the list's
// contractions, but not the fragments of other words with an apostrophe (Shi'ite, fo'c'sle,
// bos'n), which would let those typos pass.
TEST_F(SpellingCheckRunTest, EnglishContractionsAreKnownAndOtherFragmentsAreNot)
{
    Configure(TwoLanguages);
    const QString page = PageIn(QStringLiteral("Angielski"),
                                QStringLiteral("<P>It doesn't matter, isn't it? We'll see what I've done. You'll "
                                               "know they've gone, we're late, I'd say it's so, don't wait, I'm "
                                               "here. Not ite, sle or bos.</P>"));
    Text().SetText(page);
    host->mn_checkspeeling_Click();
    EXPECT_EQ(dialogs.asked, (QStringList{QStringLiteral("ite"), QStringLiteral("sle"), QStringLiteral("bos")}));
    EXPECT_EQ(Text().Text(), page);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Sprawdzanie pisowni zakończone")});
}

TEST_F(SpellingCheckRunTest, APageWithoutALanguageIsCheckedInTheOneChosen)
{
    Configure(TwoLanguages);
    Text().SetText(QStringLiteral("<HTML><HEAD></HEAD><BODY>To jest dyży dom.</BODY></HTML>"));
    EXPECT_TRUE(CheckWithLanguageDialog([](DocumentLanguageDialog &dialog) {
        dialog.Language->setCurrentIndex(dialog.Language->findText(QStringLiteral("Polski")));
        dialog.Command3->click();
    }));
    EXPECT_EQ(dialogs.asked, QStringList{U("dyży")});
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Sprawdzanie pisowni zakończone")});
}

} // namespace
