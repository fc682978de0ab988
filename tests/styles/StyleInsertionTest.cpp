/*
 * Tests the style-insertion functions against a live editor window, plus the dialog that picks one
 * of four insertion forms. The fixture points ProgramDir at a temporary folder and saves two
 * styles under STYLE: "Nowy" with the 1.5 key set and "Prosty" with the old one. Asking insertions
 * run inside orvtest::DriveModal, which lets the test answer the modal StyleInsertTypeDialog the
 * way a user would. Each test then checks the editor text through caret and selection pictures,
 * the undo count, the shared DialogResult and the prompts that were raised.
 */
#include "styles/StyleInsertion.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "styles/StyleCss.h"
#include "styles/StyleInsertTypeDialog.h"

#include "EditorWindowFixture.h"
#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "SelectionPicture.h"
#include "StyleTestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace orv;

namespace {

using orvtest::EmptyOldCss;
using orvtest::Style15Css;
using orvtest::Style15File;
using orvtest::StyleOldCss;
using orvtest::StyleOldFile;

// The dialog "Znacznik stylu" as the user answers it: an option, then OK; or one of the ways
// of cancelling it.
enum class Answer { Ok, Cancel, Esc, CloseBox };

// Builds a dialog answerer; Command2 is the OK button and Command1 the cancel button, as the
// caption checks below confirm ("&Ok" and "&Anuluj").
std::function<void(StyleInsertTypeDialog &)> Choose(int option, Answer answer = Answer::Ok)
{
    return [option, answer](StyleInsertTypeDialog &dialog) {
        // A negative option clicks nothing, so the option checked when the dialog opens (the
        // first) stays chosen.
        if (option >= 0)
            dialog.typ[option]->click();
        switch (answer) {
        case Answer::Ok:
            dialog.Command2->click();
            break;
        case Answer::Cancel:
            dialog.Command1->click();
            break;
        // Escape is sent as a real key press to the dialog, so the dialog's own key handling must
        // turn it into a cancel.
        case Answer::Esc: {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &esc);
            break;
        }
        case Answer::CloseBox:
            // close() raises a close event, which stands for the window's close box rather than
            // either button.
            dialog.close();
            break;
        }
    };
}

// The fixture sets ProgramDir to a fresh folder for each test, so styles are looked up there and
// the saved files never leak between tests.
class StyleInsertionTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        ProgramDir = m_program.Path();
        QDir(ProgramDir).mkpath(QStringLiteral("STYLE"));
        // "Nowy" holds the 1.5 key set and "Prosty" the old one; the expected declarations for
        // them are Style15Css and StyleOldCss.
        m_program.Write(QStringLiteral("STYLE/Nowy.stl"), Style15File);
        m_program.Write(QStringLiteral("STYLE/Prosty.stl"), StyleOldFile);
    }

    // Maps a style name to its file, e.g. "Nowy" gives <program>/STYLE/Nowy.stl, the same place
    // GetStyleFileCss reads by name.
    QString StylePath(const QString &name) const { return m_program.File(QStringLiteral("STYLE/") + name + ".stl"); }
    QString Style15() const { return StylePath(QStringLiteral("Nowy")); }
    QString StyleOld() const { return StylePath(QStringLiteral("Prosty")); }
    void WriteStyle(const QString &name, const QByteArray &bytes) const
    {
        m_program.Write(QStringLiteral("STYLE/") + name + ".stl", bytes);
    }

    // Runs an asking insertion and answers its dialog; false when no dialog was shown.
    bool Asked(const std::function<void()> &insert, const std::function<void(StyleInsertTypeDialog &)> &answer)
    {
        return orvtest::DriveModal<StyleInsertTypeDialog>(insert, answer);
    }

    QStringList StyleFolder() const
    {
        // Hidden files are listed too, and sorting by name keeps two listings comparable, so any
        // file a reading creates would show up.
        return QDir(m_program.File(QStringLiteral("STYLE"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Temporary folder that serves as the program directory; it is the parent of STYLE.
    orvtest::TempFolder m_program;
};

// The four forms, character for character; only the rule body tells the key sets apart.
TEST(StyleInsertionTextTest, TheFourFormsOfEachKeySet)
{
    const QString css = QStringLiteral("font-weight: bold;");
    struct Case
    {
        int form;
        StyleKeySet keySet;
        QString expected;
    };
    // Forms 0 to 2 are the same for both key sets; only form 3 differs, with the old set padding
    // the braces with spaces. Any code outside 0 to 3, including 255 (cancel) and -1, gives an
    // empty string.
    const std::vector<Case> cases = {
        {0, StyleKeySet::Old, "<STYLE TYPE=\"text/css\">\r\n<!-- {font-weight: bold;} -->\r\n</STYLE>"},
        {0, StyleKeySet::Version15, "<STYLE TYPE=\"text/css\">\r\n<!-- {font-weight: bold;} -->\r\n</STYLE>"},
        {1, StyleKeySet::Old, "<SPAN STYLE=\"font-weight: bold;\">\r\n</SPAN>"},
        {1, StyleKeySet::Version15, "<SPAN STYLE=\"font-weight: bold;\">\r\n</SPAN>"},
        {2, StyleKeySet::Old, "STYLE=\"font-weight: bold;\""},
        {2, StyleKeySet::Version15, "STYLE=\"font-weight: bold;\""},
        {3, StyleKeySet::Old, "{ font-weight: bold; }"},
        {3, StyleKeySet::Version15, "{font-weight: bold;}"},
        {4, StyleKeySet::Old, ""},
        {255, StyleKeySet::Version15, ""},
        {-1, StyleKeySet::Old, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << c.form << (c.keySet == StyleKeySet::Old ? " old" : " 1.5"));
        EXPECT_EQ(StyleInsertionText(c.form, css, c.keySet), c.expected);
    }
    // Without any declaration the form stays whole around nothing.
    EXPECT_EQ(StyleInsertionText(0, QString(), StyleKeySet::Version15),
              "<STYLE TYPE=\"text/css\">\r\n<!-- {} -->\r\n</STYLE>");
}

// The dialog: its texts, the first option chosen when it opens, each option's code on OK, and
// 255 for every way of cancelling it, the close box included.
TEST_F(StyleInsertionTest, DialogGivesTheChosenFormOrCancel)
{
    bool looked = false;
    // This first showing checks the captions and the opening state before the result codes are
    // tried.
    ASSERT_TRUE(orvtest::DriveModal<StyleInsertTypeDialog>([] { ShowStyleInsertType(); },
                                                           [&](StyleInsertTypeDialog &dialog) {
                                                               looked = true;
                                                               EXPECT_EQ(dialog.windowTitle(), "Znacznik stylu");
                                                               EXPECT_EQ(dialog.Label1->text(), "Wybierz znacznik");
                                                               QStringList captions;
                                                               for (QRadioButton *option : dialog.typ)
                                                                   captions << option->text();
                                                               EXPECT_EQ(captions,
                                                                         QStringList({"<STYLE>..</STYLE>",
                                                                                      "<SPAN STYLE>..</SPAN>", "STYLE=",
                                                                                      "{..}"}));
                                                               EXPECT_TRUE(dialog.typ[0]->isChecked());
                                                               // DialogResult is already 0 while the dialog is
                                                               // open, before any button is pressed.
                                                               EXPECT_EQ(DialogResult, 0);
                                                               EXPECT_EQ(dialog.Command2->text(), "&Ok");
                                                               EXPECT_EQ(dialog.Command1->text(), "&Anuluj");
                                                               dialog.Command2->click();
                                                           }));
    EXPECT_TRUE(looked);
    EXPECT_EQ(DialogResult, 0);

    struct Case
    {
        const char *what;
        int option;
        Answer answer;
        int expected;
    };
    const std::vector<Case> cases = {
        {"OK untouched", -1, Answer::Ok, 0},
        {"SPAN", 1, Answer::Ok, 1},
        {"STYLE=", 2, Answer::Ok, 2},
        {"rule body", 3, Answer::Ok, 3},
        {"back to the block", 0, Answer::Ok, 0},
        {"Anuluj", 2, Answer::Cancel, 255},
        {"Esc", 3, Answer::Esc, 255},
        {"close box untouched", -1, Answer::CloseBox, 255},
        {"close box after a choice", 1, Answer::CloseBox, 255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier answer never carries over: each showing starts at the first option.
        DialogResult = 77;
        int shown = -1;
        ASSERT_TRUE(orvtest::DriveModal<StyleInsertTypeDialog>([&] { shown = ShowStyleInsertType(); },
                                                               [&](StyleInsertTypeDialog &dialog) {
                                                                   // Showing the dialog resets DialogResult to 0 before
                                                                   // the answer is given.
                                                                   EXPECT_EQ(DialogResult, 0);
                                                                   Choose(c.option, c.answer)(dialog);
                                                               }));
        EXPECT_EQ(DialogResult, c.expected);
        // ShowStyleInsertType returns the same code it leaves in DialogResult.
        EXPECT_EQ(shown, c.expected);
    }
}

// Each form of each key set goes in at the caret, or in front of a selection that stays as it
// was, as one undo step; the caret ends behind the inserted text.
TEST_F(StyleInsertionTest, AskingInsertionPutsTheChosenFormAtTheCaret)
{
    struct KeySetCase
    {
        const char *what;
        std::function<void(const QString &)> insert;
        QString file;
        QString css;
        QString body;   // form 3
    };
    // The "by the file" cases use the same style files; InsertStyleFileAsk has to work out the key
    // set from the file itself, which gives the same forms as the dedicated functions.
    const std::vector<KeySetCase> keySets = {
        {"old", InsertStyleOldAsk, StyleOld(), StyleOldCss, "{ " + StyleOldCss + " }"},
        {"1.5", InsertStyle15Ask, Style15(), Style15Css, "{" + Style15Css + "}"},
        {"old by the file", InsertStyleFileAsk, StyleOld(), StyleOldCss, "{ " + StyleOldCss + " }"},
        {"1.5 by the file", InsertStyleFileAsk, Style15(), Style15Css, "{" + Style15Css + "}"},
    };
    for (const KeySetCase &set : keySets) {
        // Indexed by the dialog option, so forms[2] is what option "STYLE=" inserts.
        const QString forms[] = {
            "<STYLE TYPE=\"text/css\">\r\n<!-- {" + set.css + "} -->\r\n</STYLE>",
            "<SPAN STYLE=\"" + set.css + "\">\r\n</SPAN>",
            "STYLE=\"" + set.css + "\"",
            set.body,
        };
        for (int form = 0; form < 4; ++form) {
            // In a picture "|" marks the caret and "[...]" a selection; both starting pictures
            // expect the same result, so the selected "cd" is kept and not replaced.
            for (const QString &picture : {QStringLiteral("<P>ab|cd</P>"), QStringLiteral("<P>ab[cd]</P>")}) {
                SCOPED_TRACE(testing::Message() << set.what << ", form " << form << ", " << picture.toStdString());
                orvtest::Load(Text(), picture);
                // The undo count is taken before inserting, so the insertion can be shown to add
                // exactly one step.
                const int steps = editor->UNDO().ChangeCount();

                ASSERT_TRUE(Asked([&] { set.insert(set.file); }, Choose(form)));
                EXPECT_EQ(DialogResult, form);
                EXPECT_EQ(orvtest::Picture(Text()), "<P>ab" + forms[form] + "|cd</P>");
                EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
                // One undo brings back the original text, so the insertion was a single step.
                editor->UNDO().DoUndo(&Text());
                EXPECT_EQ(Text().Text(), "<P>abcd</P>");
            }
        }
    }
    // No case raised any message, so both style files were read without error.
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// Cancelled, the file is not even read: a file that cannot be read is not reported.
TEST_F(StyleInsertionTest, CancelledInsertionReadsAndInsertsNothing)
{
    // Reading both files is made to fail; since the test expects no message afterwards, a file
    // must not be read before the dialog is answered.
    orvtest::RefusedFiles refused;
    refused.RefuseReading(Style15());
    refused.RefuseReading(StyleOld());
    const std::vector<std::function<void()>> asks = {
        [&] { InsertStyle15Ask(Style15()); },
        [&] { InsertStyleOldAsk(StyleOld()); },
    };
    for (const auto &ask : asks) {
        for (Answer answer : {Answer::Cancel, Answer::Esc, Answer::CloseBox}) {
            orvtest::Load(Text(), "<P>ab[cd]</P>");
            // Nothing is chosen before cancelling; every cancelling answer leaves 255 and the
            // selection untouched.
            ASSERT_TRUE(Asked(ask, Choose(-1, answer)));
            EXPECT_EQ(DialogResult, 255);
            EXPECT_EQ(orvtest::Picture(Text()), "<P>ab[cd]</P>");
        }
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// The toolbar's insertion asks nothing and always inserts the STYLE block, whatever form was
// chosen last, leaving DialogResult at 0.
TEST_F(StyleInsertionTest, InsertionWithoutAskingIsTheStyleBlock)
{
    struct Case
    {
        const char *what;
        std::function<void(const QString &)> insert;
        QString file;
        QString css;
    };
    const std::vector<Case> cases = {
        {"old", InsertStyleOld, StyleOld(), StyleOldCss},
        {"1.5", InsertStyle15, Style15(), Style15Css},
        {"old by the file", InsertStyleFile, StyleOld(), StyleOldCss},
        {"1.5 by the file", InsertStyleFile, Style15(), Style15Css},
    };
    for (const Case &c : cases) {
        for (const QString &picture : {QStringLiteral("x|y"), QStringLiteral("x[y]")}) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << picture.toStdString());
            orvtest::Load(Text(), picture);
            // DialogResult is preset to 3, so the expectation of 0 proves that the non-asking
            // insertion resets it.
            DialogResult = 3;
            // Choose(1) would insert SPAN if a dialog appeared; the false result shows none was
            // shown.
            EXPECT_FALSE(Asked([&] { c.insert(c.file); }, Choose(1)));
            EXPECT_EQ(DialogResult, 0);
            EXPECT_EQ(orvtest::Picture(Text()), "x<STYLE TYPE=\"text/css\">\r\n<!-- {" + c.css + "} -->\r\n</STYLE>|y");
        }
    }
}

// The key set is the old one unless Version is exactly "1.5".
TEST_F(StyleInsertionTest, KeySetIsVersion15OnlyForExactly15)
{
    // A [Font] section appended after the Version line, so every case has the same values and only
    // the Version text differs.
    const QByteArray values = "\r\n[Font]\r\nfont-size=12\r\nfont-size-j=pt\r\n";
    struct Case
    {
        const char *version;
        QString css;
        QString body;
    };
    // Only the exact "1.5" selects the 1.5 set; "1.50", a trailing or leading space and an empty
    // value all fall back to the old set.
    const std::vector<Case> cases = {
        {"1.5", Style15Css, "{" + Style15Css + "}"},
        {"1.50", EmptyOldCss, "{ " + EmptyOldCss + " }"},
        {"1.5 ", EmptyOldCss, "{ " + EmptyOldCss + " }"},
        {" 1.5", EmptyOldCss, "{ " + EmptyOldCss + " }"},
        {"", EmptyOldCss, "{ " + EmptyOldCss + " }"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        // Written as raw bytes with CRLF line ends, the way the saved style files are laid out.
        WriteStyle(QStringLiteral("Wersja"), "\r\n[Style]\r\nVersion=" + QByteArray(c.version) + "\r\n" + values);
        orvtest::Load(Text(), "|");
        // Option 3 is the rule body, the only form whose text depends on the key set, so it shows
        // which set was chosen.
        ASSERT_TRUE(Asked([&] { InsertStyleFileAsk(StylePath(QStringLiteral("Wersja"))); }, Choose(3)));
        EXPECT_EQ(Text().Text(), c.body);
        // Reading by name gives the same declarations the insertion used.
        EXPECT_EQ(GetStyleFileCss(QStringLiteral("Wersja")), c.css);
    }
}

// The declarations alone, by name and key set; a style without a file gives those of an empty
// old-set style and is not created by the reading.
TEST_F(StyleInsertionTest, GetStyleFileCssByNameCreatesNothing)
{
    // The folder listing is taken first, so it can be compared afterwards to show the readings
    // created no file.
    const QStringList before = StyleFolder();
    EXPECT_EQ(GetStyleFileCss(QStringLiteral("Nowy")), Style15Css);
    EXPECT_EQ(GetStyleFileCss(QStringLiteral("Prosty")), StyleOldCss);
    EXPECT_EQ(GetStyleFileCss(QStringLiteral("Brak")), EmptyOldCss);
    // An empty name behaves like a missing style: empty old-set declarations.
    EXPECT_EQ(GetStyleFileCss(QString()), EmptyOldCss);
    EXPECT_FALSE(QFileInfo::exists(StylePath(QStringLiteral("Brak"))));
    EXPECT_EQ(StyleFolder(), before);
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// A style file that cannot be read is reported; nothing is inserted and the status bar shows
// "Gotowy" again.
TEST_F(StyleInsertionTest, UnreadableStyleFileIsReportedAndNothingInserted)
{
    orvtest::RefusedFiles refused;
    refused.RefuseReading(Style15());
    refused.RefuseReading(StyleOld());
    struct Case
    {
        const char *what;
        QString file;
        std::function<void()> insert;
        bool asks;
    };
    const std::vector<Case> cases = {
        {"1.5 without asking", Style15(), [&] { InsertStyle15(Style15()); }, false},
        {"old without asking", StyleOld(), [&] { InsertStyleOld(StyleOld()); }, false},
        {"1.5 asked", Style15(), [&] { InsertStyle15Ask(Style15()); }, true},
        {"old asked", StyleOld(), [&] { InsertStyleOldAsk(StyleOld()); }, true},
        {"by the file", Style15(), [&] { InsertStyleFile(Style15()); }, false},
        // The key set cannot be told, so the form is not asked for either.
        {"by the file, asking", StyleOld(), [&] { InsertStyleFileAsk(StyleOld()); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Prompts are reset for each case, so exactly one message per failing insertion can be
        // asserted.
        orvtest::Prompts().Reset();
        orvtest::Load(Text(), "<P>ab|cd</P>");
        // The busy text is set beforehand, so the final "Gotowy" shows the failure path restores
        // the status panel.
        ShowBusyStatus(QStringLiteral("Wstawiam styl..."));
        // The answer Choose(2) is only applied in the cases that do ask; asks states whether the
        // dialog must appear.
        EXPECT_EQ(Asked(c.insert, Choose(2)), c.asks);
        EXPECT_EQ(orvtest::Picture(Text()), "<P>ab|cd</P>");
        const QStringList messages = orvtest::Prompts().Messages();
        ASSERT_EQ(messages.size(), 1);
        // Only the start of the message is checked: the path followed by " !" and CRLF.
        EXPECT_TRUE(messages.first().startsWith("Nie można odczytać pliku " + c.file + " !\r\n"))
            << messages.first().toStdString();
        EXPECT_EQ(StatusPanelText(1), "Gotowy");
    }

    orvtest::Prompts().Reset();
    // Reading by name from an unreadable file gives an empty string and one message, unlike a
    // missing file, which gives EmptyOldCss silently.
    EXPECT_EQ(GetStyleFileCss(QStringLiteral("Nowy")), QString());
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);
}

// Without an editor window the dialog is still asked and the file read, but nothing goes
// anywhere.
TEST_F(StyleInsertionTest, NoEditorWindowInsertsNothing)
{
    // The window is discarded and both current pointers are cleared, so no editor or text is there
    // to receive an insertion.
    Discard(editor);
    CurEditor = nullptr;
    CurText = nullptr;
    ASSERT_TRUE(Asked([&] { InsertStyle15Ask(Style15()); }, Choose(2)));
    // The dialog still runs and records the choice even though nothing can be inserted.
    EXPECT_EQ(DialogResult, 2);
    InsertStyleOld(StyleOld());
    // Inserting into the head without a window also raises no message.
    InsertStyleIntoHead(QStringLiteral(".a {color: red}"));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// A rule goes in front of the first "</style>" (any case, even one in the body), else in a new
// STYLE block in front of "</head>", else in a new STYLE block at the start; the caret stays
// after the character it followed, also when the insertion is exactly at the caret.
TEST_F(StyleInsertionTest, RuleGoesIntoTheStyleSheetAndTheCaretStaysWithItsText)
{
    const QString rule = QStringLiteral(".Cien {color: gray}");
    // The rule goes in as its own line: CRLF, one space, the rule, CRLF.
    const QString line = "\r\n " + rule + "\r\n";
    // A new block ends with CRLF after "</STYLE>", so the following text starts on its own line.
    const QString block = "<STYLE TYPE=\"text/css\">" + line + "</STYLE>\r\n";
    struct Case
    {
        const char *what;
        QString picture;
        QString expected;
    };
    // Cases in which the insertion point lies before the caret show the caret moving with its
    // text; cases with the caret at or after the end tag show it staying at the same offset.
    const std::vector<Case> cases = {
        {"style block, caret in the body", "<HEAD>\r\n<STYLE>\r\nP {}\r\n</STYLE>\r\n</HEAD>\r\n<BODY>t|xt</BODY>",
         "<HEAD>\r\n<STYLE>\r\nP {}\r\n" + line + "</STYLE>\r\n</HEAD>\r\n<BODY>t|xt</BODY>"},
        {"style block, caret before it", "<HE|AD>\r\n<STYLE>\r\nP {}\r\n</STYLE>\r\n</HEAD>",
         "<HE|AD>\r\n<STYLE>\r\nP {}\r\n" + line + "</STYLE>\r\n</HEAD>"},
        {"style block, caret exactly at it", "<HEAD>\r\n<STYLE>\r\nP {}\r\n|</STYLE>\r\n</HEAD>",
         "<HEAD>\r\n<STYLE>\r\nP {}\r\n|" + line + "</STYLE>\r\n</HEAD>"},
        {"style block, caret inside its end tag", "<STYLE>\r\n</ST|YLE>", "<STYLE>\r\n" + line + "</ST|YLE>"},
        {"style block in lower case", "<head><style>\r\n</style></head><body>|</body>",
         "<head><style>\r\n" + line + "</style></head><body>|</body>"},
        {"end tag in mixed case", "<STYLE>|</StYlE>", "<STYLE>|" + line + "</StYlE>"},
        {"a style block in the body comes before the end of the head",
         "<HEAD></HEAD><BODY><STYLE></STYLE>|</BODY>", "<HEAD></HEAD><BODY><STYLE>" + line + "</STYLE>|</BODY>"},
        {"head only, caret in the body", "<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n<BODY>|</BODY>",
         "<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n\r\n" + block + "</HEAD>\r\n<BODY>|</BODY>"},
        {"head only, caret before", "<HTML>\r\n<HEAD>\r\n<TITLE>|x</TITLE>\r\n</HEAD>",
         "<HTML>\r\n<HEAD>\r\n<TITLE>|x</TITLE>\r\n\r\n" + block + "</HEAD>"},
        {"head only, caret exactly at its end", "<HEAD>\r\n|</HEAD>", "<HEAD>\r\n|\r\n" + block + "</HEAD>"},
        {"head in capitals and lower case", "<head>\r\n</HeAd>|", "<head>\r\n\r\n" + block + "</HeAd>|"},
        {"neither, caret at the start", "|<P>tekst</P>", "|" + block + "<P>tekst</P>"},
        {"neither, caret inside", "<P>te|kst</P>", block + "<P>te|kst</P>"},
        {"neither, empty document", "|", "|" + block},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::Load(Text(), c.picture);
        const int steps = editor->UNDO().ChangeCount();
        // No dialog is involved here; the rule is passed in whole.
        InsertStyleIntoHead(rule);
        EXPECT_EQ(orvtest::Picture(Text()), c.expected);
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
        editor->UNDO().DoUndo(&Text());
        // Removing the caret marker from the picture gives the original text, which one undo must
        // restore exactly.
        EXPECT_EQ(Text().Text(), QString(c.picture).remove(u'|'));
    }
}

} // namespace
