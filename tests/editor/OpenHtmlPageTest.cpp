#include "editor/OpenDocument.h"

#include "EditorWindowFixture.h"

#include "core/SharedState.h"
#include "editor/Colorize.h"
#include "editor/MetaTagsEditor.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/FormRegistry.h"

#include "QtPrinters.h"

#include <QFile>

#include <vector>

using namespace orv;

namespace {

QString GeneratorTag()
{
    return QStringLiteral("<META HTTP-EQUIV=\"Generator\" CONTENT=\"Orvanta wersja ") + VersionText() + QStringLiteral("\">");
}

// A page as pages are written today: a DOCTYPE, an HTML start tag with attributes, LF line ends.
const QByteArray Html5Page = "<!DOCTYPE html>\n<html lang=\"pl\" class=\"light\">\n<head>\n<meta charset=\"UTF-8\">\n"
                             "<title>Strona</title>\n</head>\n<body>\n<p class=\"x\">tekst</p>\n</body>\n</html>\n";

class OpenHtmlPageTest : public orvtest::EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        WriteIni("[Colorize]\r\nUseColorize=True\r\nGlobalColor=000000\r\nTagsColor=0000FF\r\n"
                 "LinksColor=00FF00\r\nCommentsColor=808080\r\n");
        // As the main window's start does.
        LoadColorSettings();
        ASSERT_TRUE(ColorizeEnabled);
        ASSERT_NE(TagsColorValue, GlobalColorValue);
        ASSERT_NE(LinksColorValue, GlobalColorValue);
        ASSERT_NE(LinksColorValue, TagsColorValue);
    }

    void TearDown() override
    {
        orvtest::ForgetChanges();
        EditorWindowTest::TearDown();
    }

    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = File(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    // The page with the Generator tag where opening puts it: on a line of its own after the
    // HEAD start tag, with the page's own line break.
    static QString WithGenerator(const QByteArray &page)
    {
        return QString::fromUtf8(page).replace(QStringLiteral("<head>\n"), "<head>\n " + GeneratorTag() + "\n");
    }

    // What the user sees of an opened page: the Generator tag and the tags in the tag colour, the
    // values in the value colour, and the control colouring what the user types.
    static void ExpectColouredWithGenerator(const TEditor &window, const QString &expectedText)
    {
        const OrvEditor &text = *window.EditedText;
        EXPECT_EQ(text.Text(), expectedText);
        EXPECT_TRUE(text.UseColorise());
        const QString shown = text.Text();
        const qsizetype generator = shown.indexOf(GeneratorTag());
        ASSERT_GE(generator, 0);
        EXPECT_EQ(text.ColorAt(generator), TagsColorValue);
        EXPECT_EQ(text.ColorAt(shown.indexOf(QStringLiteral("Orvanta"), generator)), LinksColorValue);
        EXPECT_EQ(text.ColorAt(shown.indexOf(QStringLiteral("<html"))), TagsColorValue);
        EXPECT_EQ(text.ColorAt(shown.indexOf(QStringLiteral("<p"))), TagsColorValue);
        EXPECT_EQ(text.ColorAt(shown.indexOf(QStringLiteral("x\">"))), LinksColorValue);
        EXPECT_FALSE(text.TextModified());
        EXPECT_EQ(window.NeedToBeSaved, QStringLiteral("False"));
    }
};

// A text is an HTML page when its first 200 characters hold, in any case, an HTML start tag
// ("<html" and a blank or ">") or a DOCTYPE naming html.
TEST(LooksLikeHtml, StartTagOrDoctypeInTheFirst200Characters)
{
    struct Case
    {
        QString text;
        bool html;
    };
    const std::vector<Case> cases = {
        {"<html>", true},
        {"<HTML>\r\n<BODY>", true},
        {"<html lang=\"pl\">", true},
        {"<HTML\r\nLANG=pl>", true},
        {"<html\tclass=x>", true},
        {"<!DOCTYPE html>\n<title>x</title>", true},
        {"<!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", true},
        {"<!DOCTYPE\n  html>", true},
        {QString(150, u' ') + "<html lang=pl>", true},
        // Not an HTML start tag.
        {"<htmlx>", false},
        {"<html", false},
        {"<htm>", false},
        {"</html>", false},
        {"html lang=pl", false},
        {"<!DOCTYPE channel>", false},
        {"<!DOCTYPEhtml>", false},
        {"To jest plik tekstowy.", false},
        {"", false},
        // Beyond the first 200 characters.
        {QString(196, u' ') + "<html>", false},
        {QString(200, u' ') + "<!DOCTYPE html>", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(LooksLikeHtml(c.text), c.html);
    }
}

// A page whose HTML start tag has attributes opens coloured, with the Generator tag written in
// the page's own line breaks and coloured too.
TEST_F(OpenHtmlPageTest, AnHtml5PageOpensColouredWithTheGeneratorTag)
{
    const QString path = Write(QStringLiteral("strona.html"), Html5Page);
    OpenDocument(path);
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurEditor);
    EXPECT_EQ(CurEditor->Caption(), path);
    ExpectColouredWithGenerator(*CurEditor, WithGenerator(Html5Page));
    EXPECT_FALSE(CurEditor->EditedText->Text().contains(u'\r'));
    EXPECT_EQ(CurEditor->EditedText->SelStart(), 0);
    EXPECT_EQ(CurEditor->UNDO().ChangeCount(), 0);
}

// A text that is no page stays as it is, uncoloured.
TEST_F(OpenHtmlPageTest, APlainTextOpensUncolouredWithoutTheGeneratorTag)
{
    const QByteArray notes = "Notatki <b>pogrubione</b> i <head>.\n";
    OpenDocument(Write(QStringLiteral("notatki.txt"), notes));
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurEditor);
    EXPECT_EQ(CurEditor->EditedText->Text(), QString::fromUtf8(notes));
    EXPECT_FALSE(CurEditor->EditedText->UseColorise());
    EXPECT_EQ(CurEditor->EditedText->ColorAt(notes.indexOf("<b>")), GlobalColorValue);
}

// A new page from an HTML5 template: coloured, the Generator tag in its line breaks and colours,
// also after the new-document command has set its tags again.
TEST_F(OpenHtmlPageTest, ANewPageFromAnHtml5TemplateIsColouredWithTheGeneratorTag)
{
    const QString path = Write(QStringLiteral("szablon.hst"), Html5Page);
    TEditor *window = OpenFileAsNewDocument(path, File(QStringLiteral("BezTytułu1.html")), NewDocumentFile::Untitled);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window);
    ExpectColouredWithGenerator(*window, WithGenerator(Html5Page));

    // What the new-document command then does: the character set and the Generator again.
    SetMetaTag(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Content-Type"), QStringLiteral("text/html;CHARSET=UTF-8"));
    SetMetaTag(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Generator"), GeneratorContent());
    const QString shown = window->EditedText->Text();
    EXPECT_FALSE(shown.contains(u'\r'));
    const qsizetype generator = shown.indexOf(GeneratorTag());
    ASSERT_GE(generator, 0);
    EXPECT_EQ(window->EditedText->ColorAt(generator), TagsColorValue);
    EXPECT_EQ(window->EditedText->ColorAt(shown.indexOf(QStringLiteral("Orvanta"), generator)), LinksColorValue);
    const qsizetype contentType = shown.indexOf(QStringLiteral("<META HTTP-EQUIV=\"Content-Type\""));
    ASSERT_GE(contentType, 0);
    EXPECT_EQ(window->EditedText->ColorAt(contentType), TagsColorValue);
}

// A template that already names an older generator: the new-document command replaces the tag,
// and the new one is coloured at once, not only when the page is opened again.
TEST_F(OpenHtmlPageTest, TheGeneratorOfANewPageIsColouredAfterTheCommandSetsIt)
{
    const QByteArray page = "<HTML>\r\n<HEAD>\r\n <META HTTP-EQUIV=\"Generator\" CONTENT=\"Orvanta wersja 0.1\">\r\n"
                            "<TITLE></TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n";
    TEditor *window = OpenFileAsNewDocument(Write(QStringLiteral("stary.hst"), page), File(QStringLiteral("BezTytułu1.html")),
                                            NewDocumentFile::Untitled);
    ASSERT_TRUE(window);
    SetMetaTag(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Generator"), GeneratorContent());
    const QString shown = window->EditedText->Text();
    const qsizetype generator = shown.indexOf(GeneratorTag());
    ASSERT_GE(generator, 0);
    EXPECT_EQ(shown.count(QStringLiteral("Generator")), 1);
    EXPECT_EQ(window->EditedText->ColorAt(generator), TagsColorValue);
    EXPECT_EQ(window->EditedText->ColorAt(shown.indexOf(QStringLiteral("Orvanta"), generator)), LinksColorValue);
    EXPECT_EQ(window->EditedText->ColorAt(shown.indexOf(u'>', generator)), TagsColorValue);
}

} // namespace
