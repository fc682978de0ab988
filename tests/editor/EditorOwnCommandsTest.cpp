// The editor window's own commands: linking an external style sheet, a number in words.

#include "editor/EditorOwnCommands.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/EditCommands.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Prompts.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "Oracles.h"
#include "QtPrinters.h"
#include "SelectionPicture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

using orvtest::Load;
using orvtest::Picture;

// The tag expected for a sheet at style/strona.css linked from strona.html in the same folder; it
// has the same form that StyleSheetLinkTag is checked to produce below.
const QString Link = QStringLiteral("<LINK REL=\"STYLESHEET\" TYPE=\"text/css\" HREF=\"style/strona.css\">");

class EditorOwnCommandsTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // Writes a one-rule CSS file and returns true only if the file opened and more than zero bytes
    // were written. The callers ASSERT on it, so a folder that could not be made stops the case
    // before the dialog is answered.
    static bool WriteFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("body { color: black }") > 0;
    }

    // Clears the text's modified flag before the base fixture's teardown, so the edits each test
    // made are not left pending. This is done only when an editor exists.
    void TearDown() override
    {
        if (editor)
            Text().SetTextModified(false);
        ActiveEditorWindowTest::TearDown();
    }
};

// The tag is compared character for character: the attribute order, the capitals and the path
// written unchanged, blank included.
TEST(StyleSheetLinkTest, TheTagAsItIsWritten)
{
    EXPECT_EQ(StyleSheetLinkTag(QStringLiteral("a b/c.css")),
              QStringLiteral("<LINK REL=\"STYLESHEET\" TYPE=\"text/css\" HREF=\"a b/c.css\">"));
}

// The link goes behind the HEAD start tag however it is written, and never into a tag: without
// a HEAD start tag behind the HTML start tag, without either at the start.
TEST(StyleSheetLinkTest, WhereTheLinkGoes)
{
    // One case per place rule. Each text carries a single "|" at the offset where
    // StyleSheetLinkPosition must point once the marker is removed.
    struct Case
    {
        const char *name;
        QString text;   // "|" marks where the link goes
    };
    const std::vector<Case> cases = {
        {"head in small letters", QStringLiteral("<html><head>|<title>t</title></head></html>")},
        {"head in capitals", QStringLiteral("<HTML>\r\n<HEAD>|\r\n</HEAD>\r\n</HTML>")},
        {"head with attributes", QStringLiteral("<HTML><HEAD PROFILE=\"http://x/p\">|<TITLE>t</TITLE>")},
        {"a > inside a quoted value", QStringLiteral("<html><head data-x=\"a>b\">|</head>")},
        {"head with a line break before its >", QStringLiteral("<html><head\r\n>|</head>")},
        {"no head: behind the HTML start tag", QStringLiteral("<HTML>|\r\n<BODY>Ala</BODY>\r\n</HTML>")},
        {"no head, HTML with attributes", QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\">|<body></body></html>")},
        {"<header> is not the head", QStringLiteral("<html>|<body><header>x</header></body></html>")},
        {"<thead> is not the head", QStringLiteral("|<table><thead><tr><td>x</table>")},
        {"neither: at the start", QStringLiteral("|Ala ma kota")},
        {"an empty text", QStringLiteral("|")},
        {"a HEAD start tag without its end", QStringLiteral("<html>|<head")},
        {"the first HEAD counts", QStringLiteral("<head>|<head>")},
    };
    // For "<html><head>|<title>..." the marker stands at index 12 (6 + 6). Removing it leaves the
    // real text, and 12 is the expected result.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        const qsizetype expected = text.indexOf(u'|');
        text.remove(expected, 1);
        EXPECT_EQ(StyleSheetLinkPosition(text), expected);
    }
}

// Choosing a style sheet links it relative to the document's folder, behind the head's start
// tag, as one undo step; the user's caret or selection stays with its characters.
TEST_F(EditorOwnCommandsTest, LinkingAStyleSheet)
{
    // The document's path is given through the window title, and the sheet is made in a style
    // sub-folder beside it. That is why Link carries the relative path style/strona.css.
    editor->setWindowTitle(File(QStringLiteral("strona.html")));
    QDir().mkpath(File(QStringLiteral("style")));
    ASSERT_TRUE(WriteFile(File(QStringLiteral("style/strona.css"))));
    struct Case
    {
        const char *name;
        QString before;
        QString after;
    };
    // Picture notation: "|" is the caret and "[...]" a selection. In the first case the caret sits
    // after the insertion point and moves on by the length of Link. In the selection case the link
    // lands inside the selection, which grows to hold it.
    const std::vector<Case> cases = {
        {"caret behind the head", QStringLiteral("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>Al|a</BODY></HTML>"),
         QStringLiteral("<HTML><HEAD>") + Link + QStringLiteral("<TITLE>t</TITLE></HEAD><BODY>Al|a</BODY></HTML>")},
        {"caret before the head", QStringLiteral("|<html><head></head></html>"),
         QStringLiteral("|<html><head>") + Link + QStringLiteral("</head></html>")},
        {"a selection that holds the place", QStringLiteral("<ht[ml><head></he]ad></html>"),
         QStringLiteral("<ht[ml><head>") + Link + QStringLiteral("</he]ad></html>")},
        {"head with attributes", QStringLiteral("<HTML><HEAD PROFILE=\"p\">|</HEAD></HTML>"),
         QStringLiteral("<HTML><HEAD PROFILE=\"p\">|") + Link + QStringLiteral("</HEAD></HTML>")},
        {"no head", QStringLiteral("<HTML><BODY>|</BODY></HTML>"),
         QStringLiteral("<HTML>") + Link + QStringLiteral("<BODY>|</BODY></HTML>")},
        {"no tags at all", QStringLiteral("Ala|"), Link + QStringLiteral("Ala|")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's answers and calls, so Calls() below counts only this case's
        // dialog.
        orvtest::Prompts().Reset();
        Load(Text(), c.before);
        // The answer is queued before the command runs, because the scripted dialog takes it from
        // the queue when the command asks.
        orvtest::Prompts().AnswerFile(File(QStringLiteral("style/strona.css")));
        LinkExternalStyleSheet();
        EXPECT_EQ(Picture(Text()), c.after);
        // Exactly one dialog per run. Its title and filter are checked as written, including the
        // trailing "|" of the filter.
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        const FileRequest &request = orvtest::Prompts().Calls().first().file;
        EXPECT_EQ(request.title, QStringLiteral("Użyj zewnętrznego arkusza"));
        EXPECT_EQ(request.filter, QStringLiteral("Plik stylu (*.CSS)|*.css|"));
        // After the choice, the current folder becomes the chosen sheet's folder, with a trailing
        // separator.
        EXPECT_EQ(CurrentFolder(), File(QStringLiteral("style/")));
        // One undo takes the link away again.
        UndoLastChange();
        // Only the plain text is compared after undo, with the markers stripped by Plain, so the
        // caret's place after undo is not part of this check.
        EXPECT_EQ(Text().Text(), orvtest::Plain(c.before));
    }
}

TEST_F(EditorOwnCommandsTest, TheStyleSheetPathIsRelativeToTheDocument)
{
    struct Case
    {
        const char *name;
        QString document;
        QString sheet;
        QString href;
    };
    // A folder apart from the document's. A sheet there has no path below the document's folder,
    // so the expected href is its full path.
    orvtest::TempFolder elsewhere;
    const QString otherFolder = elsewhere.File(QStringLiteral("wspólny.css"));
    const std::vector<Case> cases = {
        {"beside the document", File(QStringLiteral("a.html")), File(QStringLiteral("a.css")), QStringLiteral("a.css")},
        {"in a sub-folder", File(QStringLiteral("a.html")), File(QStringLiteral("css/nowe/a.css")),
         QStringLiteral("css/nowe/a.css")},
        {"elsewhere: the full path", File(QStringLiteral("a.html")), otherFolder, otherFolder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        editor->setWindowTitle(c.document);
        // Makes folders such as css/nowe for the sub-folder case before the sheet is written.
        QDir().mkpath(GetFileDir(c.sheet));
        ASSERT_TRUE(WriteFile(c.sheet));
        Load(Text(), QStringLiteral("<head>|"));
        orvtest::Prompts().AnswerFile(c.sheet);
        LinkExternalStyleSheet();
        // The whole text is compared, so the tag must come right after "<head>" and nothing else
        // may change.
        EXPECT_EQ(Text().Text(), QStringLiteral("<head>") + StyleSheetLinkTag(c.href));
    }
}

// A style sheet whose name would end the attribute value or begin a reference: the link still
// names that file as a browser reads it, and no attribute comes from the name.
TEST_F(EditorOwnCommandsTest, ASheetNamedWithAQuoteOrAnAmpersandStaysItsName)
{
    editor->setWindowTitle(File(QStringLiteral("a.html")));
    // One name holds a quote that would close HREF and start an attribute. The others hold "&amp;"
    // and bare ampersands that a reader would take as references.
    for (const QString &name : {QStringLiteral("a\" onload=\"alert(1).css"), QStringLiteral("h&amp;i.css"),
                                QStringLiteral("R&D&copy.css")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(WriteFile(File(name)));
        Load(Text(), QStringLiteral("<head>|"));
        orvtest::Prompts().AnswerFile(File(name));
        LinkExternalStyleSheet();
        // Parses the result and expects a single link start tag with only rel, type and href. An
        // attribute injected from the name would show up here.
        const orvtest::ReadTag link =
            orvtest::OnlyStartTag(Text().Text(), QStringLiteral("link"), QStringLiteral("rel,type,href"));
        // The href value as read back must equal the raw name. For "h&amp;i.css" the literal
        // "&amp;" must survive reading.
        EXPECT_EQ(link.Value(QStringLiteral("href")), name);
    }
}

TEST_F(EditorOwnCommandsTest, ACancelledDialogChangesNothing)
{
    Load(Text(), QStringLiteral("<head>|</head>"));
    // Counts undo records before the command, so the check below can show that a cancel adds none.
    const int records = editor->UNDO().ChangeCount();
    // An empty path is how the scripted dialog gives a cancel.
    orvtest::Prompts().AnswerFile(QString());
    LinkExternalStyleSheet();
    EXPECT_EQ(Picture(Text()), QStringLiteral("<head>|</head>"));
    EXPECT_EQ(editor->UNDO().ChangeCount(), records);
    // The one queued answer was used, which shows that the dialog really was shown.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// What each answer gives: the words, an error, or nothing. An answer never puts an error text
// into the document.
TEST(NumberInWordsTest, WordsOrAnError)
{
    // The error texts are compared exactly, trailing blanks included.
    const QString tooLong = QStringLiteral("Za długa liczba. Maks. 6 cyfr");
    const QString notANumber = QStringLiteral("bląd 01! -- liczba jest równa zero lub argument nie jest iczbą ");
    const QString moreDigits = QStringLiteral("bląd 02! -- argument ma wiecej niz 6 cyfr ");
    struct Case
    {
        QString answer;
        QString words;
        QString error;
    };
    // Worked cases: " 12 " is trimmed; "12.75" and "1,5" keep only the whole part before the
    // fraction or the comma; "12abc" reads its leading number. "abcdefgh" gives the too-long error
    // rather than not-a-number, so its length alone rejects it. "1e9" is short but reads as more
    // than six digits. "0.4" and an empty answer give neither words nor an error.
    const std::vector<Case> cases = {
        {QStringLiteral("123456"), AmountInWords(123456.0), {}},
        {QStringLiteral("1"), QStringLiteral("jeden"), {}},
        {QStringLiteral(" 12 "), QStringLiteral("dwanaście"), {}},
        {QStringLiteral("-5"), QStringLiteral("minus pięć"), {}},
        {QStringLiteral("12.75"), QStringLiteral("dwanaście"), {}},
        {QStringLiteral("999999"), AmountInWords(999999.0), {}},
        {QStringLiteral("1234567"), {}, tooLong},
        {QStringLiteral("abcdefgh"), {}, tooLong},
        {QStringLiteral("1e9"), {}, moreDigits},
        {QStringLiteral("abc"), {}, notANumber},
        {QStringLiteral("12abc"), QStringLiteral("dwanaście"), {}},
        {QStringLiteral("1,5"), QStringLiteral("jeden"), {}},
        {QStringLiteral(" "), {}, notANumber},
        {QStringLiteral("0"), {}, notANumber},
        {QStringLiteral("0.4"), {}, {}},
        {QString(), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        const NumberInWordsResult result = NumberInWords(c.answer);
        EXPECT_EQ(result.words, c.words);
        EXPECT_EQ(result.error, c.error);
    }
    // Guards the expected values built with AmountInWords: if it returned empty, the first and
    // sixth cases would pass trivially.
    EXPECT_FALSE(AmountInWords(123456.0).isEmpty());
}

// The command asks, then inserts the words at the caret or does nothing; after an error the box
// asks again with the answer in it, so that the user can correct it or cancel.
TEST_F(EditorOwnCommandsTest, NumberInWordsAtTheCaret)
{
    const QString tooLong = QStringLiteral("Za długa liczba. Maks. 6 cyfr");
    const QString notANumber = QStringLiteral("bląd 01! -- liczba jest równa zero lub argument nie jest iczbą ");
    const QString moreDigits = QStringLiteral("bląd 02! -- argument ma wiecej niz 6 cyfr ");
    struct Case
    {
        const char *name;
        // Answers in the order the boxes appear. std::nullopt is a cancel.
        std::vector<std::optional<QString>> answers;
        QString after;
        QStringList errors;
    };
    // After "1e9" fails and "12345678" is too long, the third box's "1e3" writes "jeden tysiąc".
    // Words always go in at the caret, and the caret ends behind them.
    const std::vector<Case> cases = {
        {"a number", {QStringLiteral("21")}, QStringLiteral("Kwota: dwadzieścia jeden| zł"), {}},
        {"thousands, one blank apart", {QStringLiteral("123456")},
         QStringLiteral("Kwota: sto dwadzieścia trzy tysiące czterysta pięćdziesiąt sześć| zł"), {}},
        {"seven digits, corrected", {QStringLiteral("1000000"), QStringLiteral("100000")},
         QStringLiteral("Kwota: sto tysięcy| zł"), {tooLong}},
        {"seven digits, then cancelled", {QStringLiteral("1234567"), std::nullopt}, QStringLiteral("Kwota: | zł"),
         {tooLong}},
        {"more than six digits read, corrected twice", {QStringLiteral("1e9"), QStringLiteral("12345678"), QStringLiteral("1e3")},
         QStringLiteral("Kwota: jeden tysiąc| zł"), {moreDigits, tooLong}},
        {"not a number, then cancelled", {QStringLiteral("dużo"), std::nullopt}, QStringLiteral("Kwota: | zł"),
         {notANumber}},
        {"an empty answer", {QString()}, QStringLiteral("Kwota: | zł"), {}},
        {"cancelled", {std::nullopt}, QStringLiteral("Kwota: | zł"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        Load(Text(), QStringLiteral("Kwota: | zł"));
        // All answers are queued up front; each box takes the next one.
        for (const std::optional<QString> &answer : c.answers)
            orvtest::Prompts().AnswerInput(answer);
        WriteNumberInWords();
        EXPECT_EQ(Picture(Text()), c.after);
        // The error messages shown, in order, must match the case's list: none when the first
        // answer is used or cancelled.
        EXPECT_EQ(orvtest::Prompts().Messages(), c.errors);
        // Every queued answer was consumed, so there was no missing box and no box asked too many
        // times.
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());

        // Each box asks the same; the first opens empty, each later one with the answer before it.
        QStringList boxes;
        // Only input boxes are checked here; the error messages are recorded as calls of another
        // kind.
        for (const orvtest::ScriptedPrompts::Call &call : orvtest::Prompts().Calls()) {
            if (call.kind != QStringLiteral("input"))
                continue;
            EXPECT_EQ(call.title, QStringLiteral("Zapisz słownie"));
            EXPECT_EQ(call.text, QStringLiteral("Podaj liczbę, którą mam zapisać słownie (maks. 6 cyfr)"));
            boxes << call.defaultText;
        }
        // The expected starting texts: empty for the first box, then each answer except the last.
        // For {"1000000", "100000"} that is {"", "1000000"}. A cancel ends the asking, so it never
        // precedes another box.
        QStringList opened{QString()};
        for (std::size_t i = 0; i + 1 < c.answers.size(); ++i)
            opened << c.answers[i].value_or(QString());
        EXPECT_EQ(boxes, opened);
    }
}

// Runs without the fixture, so no editor window exists. The null CurText is asserted first, so the
// empty call list then shows that neither command asked anything.
TEST(EditorOwnCommandsWithoutWindowTest, NothingIsAskedWithoutAnEditorWindow)
{
    ASSERT_EQ(CurText.data(), nullptr);
    LinkExternalStyleSheet();
    WriteNumberInWords();
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

} // namespace
