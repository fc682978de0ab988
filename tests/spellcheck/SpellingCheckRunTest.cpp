// Whole checks as a user runs them: the control scans the active document with the real
// dictionaries, its dialog answers by script, and the host selects, replaces and records each
// correction in the document.

#include "spellcheck/SpellcheckCommands.h"

#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "ModalDialogs.h"
#include "OrvDicCheckSupport.h"
#include "SpellingHostFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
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
    // The second "dyży" inside the HTML comment, "Zzqwe" and "QQXW" come after words answered Add
    // and Ignore. The expected page leaves all three untouched, and "asked" shows the check never
    // asks about them.
    const QString body = U("<P>Ten dyży dom stoi szypko nad zzqwe i qqxw,\r\na dyży kot śpi.</P>"
                           "<!-- dyży --> Zzqwe <B>QQXW</B>.");
    const QString page = PageIn(QStringLiteral("Polski"), body);
    Text().SetText(page);
    // The undo count is taken after SetText, so only the check's own replacements are counted
    // below.
    const int steps = editor->UNDO().ChangeCount();
    // The answers are consumed in order, one per word asked. The last answer types "DUŻY", but the
    // expected page gets "duży": the typed text takes the case of the word it replaces.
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
    // The Add answer creates the user dictionary file. The file holds the word lowered and set
    // between spaces.
    EXPECT_TRUE(QFile(UserDictionaryFile()).exists());
    EXPECT_TRUE(orvtest::FileBytes(UserDictionaryFile()).contains(" zzqwe "));

    // Only the three Change answers alter the text, so three undo steps are added; Add and Ignore
    // add none.
    ASSERT_EQ(editor->UNDO().ChangeCount(), steps + 3);
    // One undo takes back only the newest correction, the second "dyży". The first correction,
    // "duży", and "szybko" stay.
    editor->UNDO().DoUndo(&Text());
    EXPECT_EQ(Text().Text(), PageIn(QStringLiteral("Polski"),
                                    U("<P>Ten duży dom stoi szybko nad zzqwe i qqxw,\r\na dyży kot śpi.</P>"
                                      "<!-- dyży --> Zzqwe <B>QQXW</B>.")));
    editor->UNDO().DoUndo(&Text());
    // Two more undos take back "szybko" and the first "duży", which restores the page exactly as
    // it was set.
    editor->UNDO().DoUndo(&Text());
    EXPECT_EQ(Text().Text(), page);
}

TEST_F(SpellingCheckRunTest, CancelAsksAndYesStopsTheCheck)
{
    Configure(TwoLanguages);
    // The META value "polski" is lower case here, yet the check still runs in Polish, so the
    // language name is matched without regard to case.
    const QString page = PageIn(QStringLiteral("polski"), U("<P>dyży dom, szypko i qqxw</P>"));
    Text().SetText(page);
    dialogs.answers = {{OrvDicDialogs::Cancel, QString()}, {OrvDicDialogs::Cancel, QString()}};
    // Each Cancel asks whether to stop. The first answer, false, lets the scan go on to "szypko";
    // the second, true, ends the check before "qqxw".
    dialogs.stops = {false, true};
    host->mn_checkspeeling_Click();
    EXPECT_EQ(dialogs.asked, (QStringList{U("dyży"), QStringLiteral("szypko")}));
    EXPECT_EQ(dialogs.stopQuestions, 2);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Sprawdzanie pisowni przerwane")});
    EXPECT_EQ(Status(), QStringLiteral("Gotowy"));
    // Neither answer was Change, so the page keeps every word.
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
    // The extension "ang" gives language number 2, which turns on the English look-alikes.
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
    // Only the three fragments are asked about; every piece of the contractions, such as "doesn"
    // and "t", passed as a word.
    EXPECT_EQ(dialogs.asked, (QStringList{QStringLiteral("ite"), QStringLiteral("sle"), QStringLiteral("bos")}));
    EXPECT_EQ(Text().Text(), page);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Sprawdzanie pisowni zakończone")});
}

TEST_F(SpellingCheckRunTest, APageWithoutALanguageIsCheckedInTheOneChosen)
{
    Configure(TwoLanguages);
    // The page has no META Language, so the check first shows the language dialog.
    Text().SetText(QStringLiteral("<HTML><HEAD></HEAD><BODY>To jest dyży dom.</BODY></HTML>"));
    EXPECT_TRUE(CheckWithLanguageDialog([](DocumentLanguageDialog &dialog) {
        dialog.Language->setCurrentIndex(dialog.Language->findText(QStringLiteral("Polski")));
        // Command3 confirms the language chosen in the combo box; the scan then runs in Polish.
        dialog.Command3->click();
    }));
    EXPECT_EQ(dialogs.asked, QStringList{U("dyży")});
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Sprawdzanie pisowni zakończone")});
}

// The control's own dialog over a page: the proposal clicked in its list goes into the page in
// the case of the word it replaces, as a replacement typed does.
TEST_F(SpellingCheckRunTest, AProposalChosenFromTheListTakesTheCaseOfTheWordItReplaces)
{
    struct Case
    {
        const char *what;
        const char16_t *word;
        const char16_t *proposal;
        const char16_t *written;
    };
    const std::vector<Case> cases = {
        {"a first capital, at the start of a sentence", u"Pojechalismy", u"pojechaliśmy", u"Pojechaliśmy"},
        {"all capitals", u"POJECHALISMY", u"pojechaliśmy", u"POJECHALIŚMY"},
        {"lower case", u"pojechalismy", u"pojechaliśmy", u"pojechaliśmy"},
        {"a one-letter proposal", u"Aq", u"a", u"A"},
        {"a Polish capital first", u"Źlee", u"źle", u"Źle"},
        {"Polish capitals", u"ŹLEE", u"źle", u"ŹLE"},
    };
    Configure(TwoLanguages);
    // With no scripted dialogs set, the control shows its own "NotFound" dialog, which DriveModal
    // then answers.
    control->SetDialogs(nullptr);
    orvtest::StepsCloseDialogs stepsClose;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case ends in its own "finished" message, so the prompts are reset first to leave
        // exactly one to compare.
        orvtest::Prompts().Reset();
        const QString word = QString::fromUtf16(c.word), proposal = QString::fromUtf16(c.proposal);
        Text().SetText(PageIn(QStringLiteral("Polski"), QStringLiteral("<P>") + word + U(" do domu.</P>")));
        const auto chooseAndChange = [&](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("NotFound"));
            auto *lista = dialog.findChild<QListWidget *>(QStringLiteral("Lista"));
            auto *changeTo = dialog.findChild<QLineEdit *>(QStringLiteral("ChangeTo"));
            auto *change = dialog.findChild<QPushButton *>(QStringLiteral("Command4"));
            ASSERT_TRUE(lista && changeTo && change);
            const QList<QListWidgetItem *> found = lista->findItems(proposal, Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty())
                << "proposals shown: " << orvtest::check::ListEntries(*lista).join(u' ').toStdString();
            // Clicking the entry copies the proposal into ChangeTo, which is checked next. Change
            // then writes it in the case of the replaced word: for "POJECHALISMY", "pojechaliśmy"
            // is written as "POJECHALIŚMY".
            orvtest::check::ClickListEntry(*lista, lista->row(found.first()));
            EXPECT_EQ(changeTo->text(), proposal);
            change->click();
        };
        // The page's one unknown word opens the dialog, and chooseAndChange answers it.
        EXPECT_TRUE(orvtest::DriveModal<QDialog>([this] { host->mn_checkspeeling_Click(); }, chooseAndChange));
        const QString written = QString::fromUtf16(c.written);
        EXPECT_EQ(Text().Text(),
                  PageIn(QStringLiteral("Polski"), QStringLiteral("<P>") + written + U(" do domu.</P>")));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Sprawdzanie pisowni zakończone")});
    }
}

} // namespace
