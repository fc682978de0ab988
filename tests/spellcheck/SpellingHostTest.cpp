// The host of the spelling check in an editor window offscreen: the control's events select and
// replace words in the document (each replacement one undo step), the progress and the end are
// shown, and a check is prepared from the document's language, the configured languages and the
// dictionary folders. The events are raised through the control's own object, as its scan
// raises them.

#include "spellcheck/SpellcheckCommands.h"

#include "core/Commands.h"
#include "core/IniFile.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "SpellingHostFixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>

using namespace orv;
using orvtest::PageIn;
using orvtest::SpellingHostTest;
using orvtest::TwoLanguages;
using orvtest::U;

namespace {

// --- The events -------------------------------------------------------------------------------

struct ReplacementStep
{
    // startAt is the word's position in the text as the control received it, before any earlier
    // replacement changed the document.
    qint32 startAt;     // 1-based, in the text as handed to the control
    QString was;
    QString shouldBe;
    qsizetype selectedFrom;   // where the word is selected in the document (0-based)
    // seekAfter is the value SeekInLength should report after this replacement: the running sum of
    // the length changes so far. In the first case the values run "kot"→"pies" (+1, so 1),
    // "psa"→"kot" (+0, still 1), "oraz"→"i" (−3, so −2) and "kota"→"psa" (−1, so −3).
    qint32 seekAfter;
};

struct ReplacementCase
{
    const char *name;
    QString text;
    QList<ReplacementStep> steps;
    QString result;
};

TEST_F(SpellingHostTest, ReplacementsMoveTheLaterWordsAndEachIsItsOwnUndoStep)
{
    // The selection start in the document is startAt − 1 + SeekInLength. In the second case,
    // "bardzo"→"b" moves the offset to −5, so "dzien" at 14 is selected from 13 − 5 = 8. "dzień
    // dobry" then adds 6 letters, giving 1. In the third case, the "\r\n" before "zyje" counts two
    // in the document too, so 1-based 9 becomes 0-based 8.
    const QList<ReplacementCase> cases = {
        {"as long as their words, then one letter longer, then a word after both",
         QStringLiteral("Ala kot ma psa i kotka oraz dom kota."),
         {{5, QStringLiteral("kot"), QStringLiteral("pies"), 4, 1},
          {12, QStringLiteral("psa"), QStringLiteral("kot"), 12, 1},
          {24, QStringLiteral("oraz"), QStringLiteral("i"), 24, -2},
          {33, QStringLiteral("kota"), QStringLiteral("psa"), 30, -3}},
         QStringLiteral("Ala pies ma kot i kotka i dom psa.")},
        {"shorter first: the later positions move left",
         QStringLiteral("bardzo dobry dzien"),
         {{1, QStringLiteral("bardzo"), QStringLiteral("b"), 0, -5},
          {14, QStringLiteral("dzien"), U("dzień dobry"), 8, 1}},
         U("b dobry dzień dobry")},
        {"line breaks count two, as in the text handed over",
         QStringLiteral("<P>kto\r\nzyje\r\nwiatr</P>"),
         {{9, QStringLiteral("zyje"), U("żyje"), 8, 0}, {15, QStringLiteral("wiatr"), QStringLiteral("wiatry"), 14, 1}},
         U("<P>kto\r\nżyje\r\nwiatry</P>")},
        {"an empty replacement takes the word out",
         QStringLiteral("raz dwa trzy"),
         {{5, QStringLiteral("dwa"), QString(), 4, -3}, {9, QStringLiteral("trzy"), QStringLiteral("4"), 5, -6}},
         QStringLiteral("raz  4")},
    };
    for (const ReplacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        Text().SetText(c.text);
        const int stepsBefore = editor->UNDO().ChangeCount();
        // Restart sets SeekInLength back to 0, so the offsets of one case do not carry into the
        // next.
        control->Restart();
        QStringList texts = {c.text};
        for (const ReplacementStep &step : c.steps) {
            // The length is that of the original word, because both events describe the word as it
            // stands in the text handed to the control.
            const qint32 length = static_cast<qint32>(step.was.size());
            Selection(step.startAt, length);
            EXPECT_EQ(Text().SelStart(), step.selectedFrom);
            EXPECT_EQ(Text().SelText(), step.was);
            Replace(step.was, step.shouldBe, step.startAt, length);
            EXPECT_EQ(control->SeekInLength(), step.seekAfter);
            texts << Text().Text();
        }
        EXPECT_EQ(Text().Text(), c.result);
        // Each Replace adds exactly one undo step.
        ASSERT_EQ(editor->UNDO().ChangeCount(), stepsBefore + c.steps.size());
        // Each undo takes back one replacement, newest first.
        for (qsizetype i = texts.size() - 2; i >= 0; --i) {
            editor->UNDO().DoUndo(&Text());
            EXPECT_EQ(Text().Text(), texts.at(i));
        }
    }
}

TEST_F(SpellingHostTest, TheWordsPlacesFromTheExample)
{
    // Three-letter words at 4 and 20, the second replaced by four letters; a third word at 30.
    Text().SetText(QStringLiteral("ab abc defghijklmn abc efghijklm abc"));
    control->Restart();
    Selection(4, 3);
    Replace(QStringLiteral("abc"), QStringLiteral("xyz"), 4, 3);
    // "abc"→"xyz" keeps the length, so the offset stays 0 and later positions do not move.
    EXPECT_EQ(control->SeekInLength(), 0);
    Selection(20, 3);
    EXPECT_EQ(Text().SelStart(), 19);
    Replace(QStringLiteral("abc"), QStringLiteral("wxyz"), 20, 3);
    // "wxyz" is one letter longer, so the offset becomes 1.
    EXPECT_EQ(control->SeekInLength(), 1);
    Selection(30, 3);
    // Position 30 of the text handed over is selected from 30 − 1 + 1 = 30 in the changed
    // document.
    EXPECT_EQ(Text().SelStart(), 30);
    EXPECT_EQ(Text().SelLength(), 3);
    EXPECT_EQ(Text().Text(), QStringLiteral("ab xyz defghijklmn wxyz efghijklm abc"));
}

// The check's own dialogs come between its progress reports: the pointer stays the default one.
TEST_F(SpellingHostTest, ProgressLeavesTheDefaultPointer)
{
    // A non-default pointer is set first, so the test can see the progress event put it back to 0.
    orv::SetMousePointer(11);
    qint32 words = 30;
    // The event's arguments are references, so locals are passed through Q_ARG instead of
    // literals.
    quint8 percent = 2;
    ASSERT_TRUE(QMetaObject::invokeMethod(control->Object(), "NextPartDone", Qt::DirectConnection,
                                          Q_ARG(qint32 &, words), Q_ARG(quint8 &, percent)));
    EXPECT_EQ(Status(), U("Pisownia...2 % (30 słów)"));
    EXPECT_EQ(orv::MousePointer(), 0);
}

TEST_F(SpellingHostTest, ProgressAndTheTwoEndsAreShown)
{
    qint32 words = 120;
    quint8 percent = 40;
    ASSERT_TRUE(QMetaObject::invokeMethod(control->Object(), "NextPartDone", Qt::DirectConnection,
                                          Q_ARG(qint32 &, words), Q_ARG(quint8 &, percent)));
    EXPECT_EQ(Status(), U("Pisownia...40 % (120 słów)"));
    // A progress report only updates the status panel and raises no prompt.
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());

    ASSERT_TRUE(QMetaObject::invokeMethod(control->Object(), "CheckingFinished", Qt::DirectConnection,
                                          Q_ARG(qint32 &, words)));
    EXPECT_EQ(Status(), QStringLiteral("Gotowy"));
    // A progress report after the end, followed by a stop, must still leave "Gotowy" in the status
    // panel and add exactly one more message.
    ASSERT_TRUE(QMetaObject::invokeMethod(control->Object(), "NextPartDone", Qt::DirectConnection,
                                          Q_ARG(qint32 &, words), Q_ARG(quint8 &, percent)));
    ASSERT_TRUE(QMetaObject::invokeMethod(control->Object(), "CheckingStoped", Qt::DirectConnection,
                                          Q_ARG(qint32 &, words), Q_ARG(quint8 &, percent)));
    EXPECT_EQ(Status(), QStringLiteral("Gotowy"));

    const QList<orvtest::ScriptedPrompts::Call> &calls = orvtest::Prompts().Calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(0).text, U("Sprawdzanie pisowni zakończone"));
    EXPECT_EQ(calls.at(1).text, U("Sprawdzanie pisowni przerwane"));
    for (const orvtest::ScriptedPrompts::Call &call : calls) {
        EXPECT_EQ(call.style, MsgBox::OkOnly);
        EXPECT_EQ(call.title, QStringLiteral("Orvanta"));
    }
}

// --- Preparing a check ------------------------------------------------------------------------

TEST_F(SpellingHostTest, TheLanguageNumberFollowsTheExtension)
{
    // The extension is compared without regard to case, and only "pol" and "ang" give a number.
    // "Eng" and the prefix "po" give 0, as do an unknown or empty extension.
    const QList<std::pair<QString, quint8>> cases = {
        {QStringLiteral("pol"), 1}, {QStringLiteral("Pol"), 1}, {QStringLiteral("POL"), 1},
        {QStringLiteral("ang"), 2}, {QStringLiteral("ANG"), 2}, {QStringLiteral("Eng"), 0},
        {QStringLiteral("niem"), 0}, {QString(), 0},        {QStringLiteral("po"), 0},
    };
    for (const auto &[extension, language] : cases)
        EXPECT_EQ(SpellingLanguageOf(extension), language) << extension.toStdString();
}

// PreparedCase holds what the control should be set to when a document in the given language is
// checked under the given configuration.
struct PreparedCase
{
    const char *name;
    QString configuration;
    QString language;           // the document's META Language
    QString extension;          // the dictionaries used
    quint8 languageNumber;
    bool ignoreCapitalized;
    bool ignoreNumbers;
};

TEST_F(SpellingHostTest, TheControlIsPreparedFromTheDocumentsLanguageAndTheSettings)
{
    const QString spelling = QStringLiteral("[Spelling]\r\nIgnoreUpperCase=TRUE\r\nIgnoreNumbers=yes\r\n");
    // In the second case, "IgnoreUpperCase=TRUE" turns that setting on, while "IgnoreNumbers=yes"
    // leaves it off. In the third case, "polski" at Language2 matches "Polski" before Language3
    // does, so its "POL" is used, lowered to "pol".
    const QList<PreparedCase> cases = {
        {"Polish, the name in another case", TwoLanguages, QStringLiteral("POLSKI"), QStringLiteral("pol"), 1, false,
         false},
        {"English", TwoLanguages + spelling, QStringLiteral("Angielski"), QStringLiteral("ang"), 2, true, false},
        {"the first equal name decides; the extension in capitals",
         U("[Languages]\r\nCount=3\r\nLanguage1=Niemiecki\r\nLanguage1f=Nie\r\nLanguage2=polski\r\nLanguage2f=POL\r\n"
           "Language3=Polski\r\nLanguage3f=ang\r\n[Spelling]\r\nIgnoreUpperCase=false\r\nIgnoreNumbers=True\r\n"),
         QStringLiteral("Polski"), QStringLiteral("pol"), 1, false, true},
    };
    for (const PreparedCase &c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.configuration);
        const QString page = PageIn(c.language, QStringLiteral("<P>Ala</P>"));
        Text().SetText(page);
        // A non-zero offset is set before the check, so the 0 read afterwards shows that the check
        // restarted the control.
        control->SetSeekInLength(7);
        host->mn_checkspeeling_Click();
        const QString installed = InstalledDictionaryFolder();
        EXPECT_EQ(control->MainDic(), installed + QStringLiteral("orvantas.") + c.extension);
        EXPECT_EQ(control->MainIndex(), installed + QStringLiteral("orvantai.") + c.extension);
        // The user dictionary path lies under the program's SLOWNIKI folder, and that folder is
        // created by the check.
        EXPECT_EQ(control->UserDic(), ProgramDir + QStringLiteral("SLOWNIKI/orvantau.") + c.extension);
        EXPECT_TRUE(QFileInfo(ProgramDir + QStringLiteral("SLOWNIKI")).isDir());
        EXPECT_EQ(DictionaryExt, c.extension);
        EXPECT_EQ(UserDictionaryFile(), control->UserDic());
        EXPECT_EQ(control->Language(), c.languageNumber);
        EXPECT_EQ(control->IgnoreCapitalized(), c.ignoreCapitalized);
        EXPECT_EQ(control->IgnoreNumbers(), c.ignoreNumbers);
        EXPECT_EQ(control->TextToCheck(), page);
        // The check restarted the control.
        EXPECT_EQ(control->SeekInLength(), 0);
        EXPECT_EQ(control->LastError(), QString());
        EXPECT_EQ(Text().Text(), page);
    }
}

TEST_F(SpellingHostTest, TheUsersFolderIsTakenWhenItHoldsBothFilesWhateverTheirCase)
{
    Configure(U("[Languages]\r\nCount=1\r\nLanguage1=Polski\r\nLanguage1f=Pol\r\n"));
    Text().SetText(PageIn(QStringLiteral("Polski"), QString()));

    // Only the word file: the installed dictionaries are used.
    CopyToUserFolder(QStringLiteral("orvantas.pol"), QStringLiteral("ORVANTAS.POL"));
    host->mn_checkspeeling_Click();
    EXPECT_EQ(control->MainDic(), InstalledDictionaryFolder() + QStringLiteral("orvantas.pol"));
    EXPECT_EQ(control->MainIndex(), InstalledDictionaryFolder() + QStringLiteral("orvantai.pol"));

    // Both: the user's own, by the names they have.
    CopyToUserFolder(QStringLiteral("orvantai.pol"), QStringLiteral("Orvantai.Pol"));
    host->mn_checkspeeling_Click();
    EXPECT_EQ(control->MainDic(), DictionaryFolder() + QStringLiteral("ORVANTAS.POL"));
    EXPECT_EQ(control->MainIndex(), DictionaryFolder() + QStringLiteral("Orvantai.Pol"));
    EXPECT_EQ(control->UserDic(), DictionaryFolder() + QStringLiteral("orvantau.pol"));
    EXPECT_EQ(DictionaryExt, QStringLiteral("pol"));
    EXPECT_EQ(control->Language(), 1);
}

TEST_F(SpellingHostTest, TheDictionaryFilesAreFoundWithoutRegardToCase)
{
    const QList<QString> extensions = {QStringLiteral("pol"), QStringLiteral("Pol"), QStringLiteral("ANG"),
                                       QStringLiteral("aNg")};
    for (const QString &extension : extensions) {
        const std::optional<OrvDicFiles> files = SpellingDictionaryFiles(extension);
        ASSERT_TRUE(files) << extension.toStdString();
        // Whatever the case of the extension asked for, the paths carry it lowered. No user
        // dictionary is set here.
        EXPECT_EQ(files->mainDic, InstalledDictionaryFolder() + QStringLiteral("orvantas.") + extension.toLower());
        EXPECT_EQ(files->mainIndex, InstalledDictionaryFolder() + QStringLiteral("orvantai.") + extension.toLower());
        EXPECT_EQ(files->userDic, QString());
    }
    // "eng" and the empty extension have no dictionary files, so no files are returned.
    EXPECT_FALSE(SpellingDictionaryFiles(QStringLiteral("eng")));
    EXPECT_FALSE(SpellingDictionaryFiles(QString()));
}

TEST_F(SpellingHostTest, ALanguageWithoutDictionariesIsRefusedAndNothingIsTouched)
{
    struct Case
    {
        const char *name;
        QString configuration;
        QString language;
        QString named;
    };
    // The message names the language as the configuration writes it: the page says "łotewski", but
    // the expected text has "Łotewski".
    const QList<Case> cases = {
        {"an extension of no dictionary",
         U("[Languages]\r\nCount=1\r\nLanguage1=Łotewski\r\nLanguage1f=Łot\r\n"), U("łotewski"), U("Łotewski")},
        {"English as an earlier configuration listed it",
         U("[Languages]\r\nCount=2\r\nLanguage1=Polski\r\nLanguage1f=Pol\r\nLanguage2=English\r\nLanguage2f=Eng\r\n"),
         QStringLiteral("English"), QStringLiteral("English")},
        {"no extension at all", U("[Languages]\r\nCount=1\r\nLanguage1=Czeski\r\n"), QStringLiteral("Czeski"),
         QStringLiteral("Czeski")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        Configure(c.configuration);
        const QString page = PageIn(c.language, QStringLiteral("<P>tekst</P>"));
        Text().SetText(page);
        // A selection and a status text are set before the check, so the test can show that a
        // refused check leaves both as they were.
        Text().SetSelStart(3);
        SetStatusPanel(QStringLiteral("status"), QStringLiteral("przed"));
        const int steps = editor->UNDO().ChangeCount();
        host->mn_checkspeeling_Click();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Brak słownika dla języka ") + c.named});
        EXPECT_EQ(orvtest::Prompts().Calls().value(0).style, MsgBox::OkOnly | MsgBox::Critical);
        EXPECT_EQ(control->MainDic(), QString());
        EXPECT_EQ(control->TextToCheck(), QString());
        EXPECT_EQ(DictionaryExt, QString());
        EXPECT_EQ(Text().Text(), page);
        EXPECT_EQ(Text().SelStart(), 3);
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
        EXPECT_EQ(Status(), QStringLiteral("przed"));
        // The refusal comes before the dictionary folder would be made, so the folder does not
        // exist afterwards.
        EXPECT_FALSE(QFileInfo::exists(DictionaryFolder()));
    }
}

TEST_F(SpellingHostTest, ADictionaryTheControlCannotReadIsReported)
{
    // A folder where the user dictionary should be: the control cannot read it and the check
    // ends there, without its end event.
    Configure(TwoLanguages);
    // A directory stands where the user dictionary file would be, so the control's Restart fails
    // with an error.
    ASSERT_TRUE(QDir().mkpath(DictionaryFolder() + QStringLiteral("orvantau.pol")));
    const QString page = PageIn(QStringLiteral("Polski"), QStringLiteral("<P>tekst</P>"));
    Text().SetText(page);
    SetStatusPanel(QStringLiteral("status"), QStringLiteral("przed"));
    host->mn_checkspeeling_Click();
    ASSERT_NE(control->LastError(), QString());
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{control->LastError()});
    EXPECT_EQ(orvtest::Prompts().Calls().value(0).style, MsgBox::OkOnly | MsgBox::Critical);
    // The status still ends at "Gotowy", and the only prompt is the control's own error text.
    EXPECT_EQ(Status(), QStringLiteral("Gotowy"));
    EXPECT_EQ(Text().Text(), page);
}

TEST_F(SpellingHostTest, ALanguageTheListDoesNotHoldIsNotChecked)
{
    const QList<std::pair<QString, QString>> cases = {
        {TwoLanguages, QStringLiteral("Niemiecki")},
        {QString(), QStringLiteral("Polski")},
        {U("[Languages]\r\nCount=0\r\nLanguage1=Polski\r\nLanguage1f=pol\r\n"), QStringLiteral("Polski")},
    };
    for (const auto &[configuration, language] : cases) {
        SCOPED_TRACE(language.toStdString() + " in " + configuration.toStdString());
        Configure(configuration);
        Text().SetText(PageIn(language, QString()));
        host->mn_checkspeeling_Click();
        EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
        EXPECT_EQ(control->MainDic(), QString());
        EXPECT_EQ(DictionaryExt, QString());
    }
}

TEST_F(SpellingHostTest, ADocumentWithoutALanguageAsksForItFirst)
{
    Configure(TwoLanguages);
    const QString page = QStringLiteral("<HTML><HEAD></HEAD><BODY>tekst</BODY></HTML>");

    // Cancelled: nothing happens.
    Text().SetText(page);
    SetStatusPanel(QStringLiteral("status"), QStringLiteral("przed"));
    // Command2 cancels the language dialog; the document, the control and the status stay as they
    // were.
    EXPECT_TRUE(CheckWithLanguageDialog([](DocumentLanguageDialog &dialog) { dialog.Command2->click(); }));
    EXPECT_EQ(Text().Text(), page);
    EXPECT_EQ(control->MainDic(), QString());
    EXPECT_EQ(Status(), QStringLiteral("przed"));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());

    // Chosen: the document states it and the check runs in it.
    EXPECT_TRUE(CheckWithLanguageDialog([](DocumentLanguageDialog &dialog) {
        dialog.Language->setCurrentIndex(dialog.Language->findText(QStringLiteral("Angielski")));
        dialog.Command3->click();
    }));
    // The language chosen is written into the page's META before the check, and the text handed to
    // the control includes it.
    EXPECT_TRUE(Text().Text().contains(QStringLiteral("CONTENT=\"Angielski\"")));
    EXPECT_EQ(control->MainDic(), InstalledDictionaryFolder() + QStringLiteral("orvantas.ang"));
    EXPECT_EQ(control->Language(), 2);
    EXPECT_EQ(control->TextToCheck(), Text().Text());
}

// --- The command ------------------------------------------------------------------------------

TEST_F(SpellingHostTest, WithoutAControlTheCommandAndTheButtonStayOff)
{
    CommandRegistry commands;
    SetSpellcheckCommands(commands, host.get());
    EXPECT_TRUE(commands.MenuHandlerOf(QStringLiteral("xmn_checkspeeling")));
    // Setting the commands again without a host removes the menu handler, and the button press
    // then reports false.
    SetSpellcheckCommands(commands, nullptr);
    EXPECT_FALSE(commands.MenuHandlerOf(QStringLiteral("xmn_checkspeeling")));
    EXPECT_FALSE(commands.PressButton(QStringLiteral("spelling")));
}

TEST_F(SpellingHostTest, TheCommandRunsTheCheckOfTheActiveDocument)
{
    Configure(TwoLanguages);
    Text().SetText(PageIn(QStringLiteral("Polski"), QStringLiteral("<P>Ala</P>")));
    CommandRegistry commands;
    SetSpellcheckCommands(commands, host.get());
    // The handler is called with a null argument. The check only needs the active document, which
    // gives TextToCheck its value.
    commands.MenuHandlerOf(QStringLiteral("xmn_checkspeeling"))(nullptr);
    EXPECT_EQ(control->TextToCheck(), Text().Text());
    // TextToCheck is cleared before the button press, so the later equality shows the button ran a
    // check of its own.
    control->SetTextToCheck(QString());
    EXPECT_TRUE(commands.PressButton(QStringLiteral("spelling")));
    EXPECT_EQ(control->TextToCheck(), Text().Text());
}

} // namespace
