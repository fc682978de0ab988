#include "editor/MetaTagsEditor.h"

#include "core/MetaTags.h"
#include "core/SharedState.h"
#include "editor/Colorize.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "QtPrinters.h"
#include "SelectionPicture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv;

namespace {

const QString CT = QStringLiteral(R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=utf-8">)");

QString HeadBlock(const QString &tag, const QString &lineBreak = QStringLiteral("\r\n"))
{
    return "<HEAD>" + lineBreak + " " + tag + lineBreak + "</HEAD>";
}

using orvtest::Load;
using orvtest::Picture;
using orvtest::Plain;

class MetaTagsEditorTest : public testing::Test
{
protected:
    void SetUp() override { Activate(); }

    void Activate()
    {
        window = std::make_unique<TEditor>();
        CurEditor = window.get();
        CurText = window->EditedText;
    }

    OrvEditor &Text() { return *window->EditedText; }

    std::unique_ptr<TEditor> window;
};

// A new tag goes where the text side puts it; the caret stays after the character it followed;
// the insertion is undone like any insertion.
TEST_F(MetaTagsEditorTest, NewTagGoesIntoTheHeadAndTheCaretKeepsItsPlace)
{
    struct Case
    {
        const char *what;
        QString picture;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"after the HEAD start tag, CR LF", "<HTML>\r\n<HEAD>\r\n<TITLE>x|</TITLE>\r\n</HEAD>\r\n</HTML>",
         "<HTML>\r\n<HEAD>\r\n " + CT + "\r\n<TITLE>x|</TITLE>\r\n</HEAD>\r\n</HTML>"},
        {"after the HEAD start tag, LF", "<html>\n<head>\n<title>x</title>\n</head>\n<body>|</body>",
         "<html>\n<head>\n " + CT + "\n<title>x</title>\n</head>\n<body>|</body>"},
        {"after the > of a HEAD start tag with attributes", "<head profile=\"p\">\r\n|",
         "<head profile=\"p\">\r\n " + CT + "\r\n|"},
        {"caret before the insertion stays", "|<HTML>\r\n<HEAD>\r\n</HEAD>",
         "|<HTML>\r\n<HEAD>\r\n " + CT + "\r\n</HEAD>"},
        {"caret at the insertion point stays after the >", "<HEAD>|\r\n</HEAD>",
         "<HEAD>|\r\n " + CT + "\r\n</HEAD>"},
        {"caret at the end", "<HEAD></HEAD>|", "<HEAD>\r\n " + CT + "</HEAD>|"},
        {"HTML start tag followed by CR LF", "<HTML>\r\n<BODY>|x</BODY>\r\n</HTML>",
         "<HTML>\r\n" + HeadBlock(CT) + "<BODY>|x</BODY>\r\n</HTML>"},
        {"HTML start tag followed by LF", "<html>\n<body>x|</body>\n</html>",
         "<html>\n" + HeadBlock(CT, "\n") + "<body>x|</body>\n</html>"},
        {"HTML start tag followed by CR", "<html>\r<body>x</body>\r</html>|",
         "<html>\r" + HeadBlock(CT, "\r") + "<body>x</body>\r</html>|"},
        {"HTML start tag with no line break", "<html><body>|x</body></html>",
         "<html>" + HeadBlock(CT) + "<body>|x</body></html>"},
        {"caret between the HTML start tag and its line break",
         "<HTML>|\r\n<BODY></BODY>", "<HTML>|\r\n" + HeadBlock(CT) + "<BODY></BODY>"},
        {"caret after the line break stays after it", "<HTML>\r\n|<BODY></BODY>",
         "<HTML>\r\n|" + HeadBlock(CT) + "<BODY></BODY>"},
        {"caret further on moves with its text", "<HTML>\r\n<|BODY></BODY>",
         "<HTML>\r\n" + HeadBlock(CT) + "<|BODY></BODY>"},
        {"neither head nor html: wrapped, the head block after <HTML> and its line break",
         "Zażółć|\r\ngęślą", "<HTML>\r\n" + HeadBlock(CT) + "Zażółć|\r\ngęślą\r\n</HTML>"},
        {"neither, LF: the wrapping and the head block take LF", "Zażółć|\ngęślą",
         "<HTML>\n" + HeadBlock(CT, "\n") + "Zażółć|\ngęślą\n</HTML>"},
        {"neither, caret at the start", "|tekst", "<HTML>\r\n" + HeadBlock(CT) + "|tekst\r\n</HTML>"},
        {"empty document", "|", "<HTML>\r\n" + HeadBlock(CT) + "|\r\n</HTML>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Activate();
        Load(Text(), c.picture);

        SetMetaTag("HTTP-EQUIV", "Content-Type", "text/html; charset=utf-8");
        EXPECT_EQ(Picture(Text()), c.expected);

        const int steps = window->UNDO().ChangeCount();
        EXPECT_GT(steps, 0);
        for (int i = 0; i < steps; ++i)
            window->UNDO().DoUndo(&Text());
        EXPECT_EQ(Text().Text(), Plain(c.picture));
    }
}

// The editor and the text side agree wherever the text side puts the tag itself (it wraps a
// bare text differently: its head block stands directly after "<HTML>").
TEST_F(MetaTagsEditorTest, SameTextAsTheTextSide)
{
    const std::vector<QString> texts = {
        "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n</HTML>",
        "<html>\n<body>x</body>\n</html>",
        "<!DOCTYPE html>\r\n<html>\r\n<body>x</body>\r\n</html>",
        "<HTML>\r\n<BODY><TABLE><THEAD><TR><TD>x</TD></TR></THEAD></TABLE></BODY>",
        "<HEAD>\r\n<META NAME=\"Language\" CONTENT=\"en\"",
        "<HEAD><meta name=\"x\" content=\"1\"><meta http-equiv=\"content-type\" content=\"a\" id=2></HEAD>",
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        Activate();
        Text().SetText(text);
        SetMetaTag("HTTP-EQUIV", "Content-Type", "text/html; charset=utf-8");
        QString expected = text;
        SetMetaTagInText(expected, "HTTP-EQUIV", "Content-Type", "text/html; charset=utf-8");
        EXPECT_EQ(Text().Text(), expected);
    }
}

// An existing tag is replaced in place, whole and in the fixed form, as one undo step that
// brings the old tag back; the caret stays with the character it stood at, before or behind the
// tag, also when the tag changes length.
TEST_F(MetaTagsEditorTest, ExistingTagIsReplacedAsOneUndoStep)
{
    const QString before = "<HTML>\r\n<HEAD>\r\n<meta http-equiv=\"content-type\" content=\"text/html; "
                           "charset=iso-8859-2\" id=1>\r\n</HEAD>\r\n<BODY>tekst</BODY>";
    const QString after = "<HTML>\r\n<HEAD>\r\n" + CT + "\r\n</HEAD>\r\n<BODY>tekst</BODY>";
    for (const char *at : {"tekst", "<HEAD>", "</HEAD>"}) {
        SCOPED_TRACE(at);
        Activate();
        Text().SetText(before);
        Text().SetSelStart(before.indexOf(QString::fromLatin1(at)));

        SetMetaTag("HTTP-EQUIV", "Content-Type", "text/html; charset=utf-8");
        EXPECT_EQ(Text().Text(), after);
        EXPECT_EQ(Text().SelStart(), after.indexOf(QString::fromLatin1(at)));
        EXPECT_EQ(Text().SelLength(), 0);
        EXPECT_EQ(window->UNDO().ChangeCount(), 1);

        window->UNDO().DoUndo(&Text());
        EXPECT_EQ(Text().Text(), before);
    }
}

// Setting the same key twice leaves one tag with the second content; each setting is an undo
// step of its own.
TEST_F(MetaTagsEditorTest, SettingTwiceLeavesOneTag)
{
    Load(Text(), "<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n<BODY>|</BODY>\r\n</HTML>");
    SetMetaTag("Name", "Language", "en");
    SetMetaTag("Name", "LANGUAGE", "pl");
    EXPECT_EQ(Picture(Text()), "<HTML>\r\n<HEAD>\r\n <META Name=\"LANGUAGE\" CONTENT=\"pl\">\r\n"
                               "<TITLE>x</TITLE>\r\n</HEAD>\r\n<BODY>|</BODY>\r\n</HTML>");
    EXPECT_EQ(window->UNDO().ChangeCount(), 2);
    EXPECT_EQ(GetMetaContent("language"), "pl");
    window->UNDO().DoUndo(&Text());
    EXPECT_EQ(GetMetaContent("language"), "en");
}

TEST_F(MetaTagsEditorTest, GetMetaContentFindsOnlyCapitalMeta)
{
    struct Case
    {
        QString text;
        QString name;
        QString expected;
    };
    const std::vector<Case> cases = {
        // The CONTENT comes back as written.
        {R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html;CHARSET=ISO-8859-2">)", "content-type",
         "text/html;CHARSET=ISO-8859-2"},
        // The word in lower or mixed case is not found.
        {R"(<meta http-equiv="Content-Type" content="text/html">)", "Content-Type", ""},
        {R"(<Meta http-equiv="Content-Type" content="text/html">)", "Content-Type", ""},
        // Keys and names are compared lowered; NAME wins over HTTP-EQUIV.
        {R"(<META NAME="Generator" CONTENT="Orvanta wersja 1.0">)", "GENERATOR", "Orvanta wersja 1.0"},
        {R"(<META NAME="Generator" HTTP-EQUIV="Refresh" CONTENT="5">)", "refresh", ""},
        {R"(<META NAME="" HTTP-EQUIV="Refresh" CONTENT="5">)", "refresh", "5"},
        // The first tag with the key counts; lower-case tags before it are skipped.
        {"<HEAD>\r\n<meta name=\"a\" content=\"0\">\r\n<META NAME=\"a\" CONTENT=\"1\">\r\n"
         "<META NAME=\"a\" CONTENT=\"2\">\r\n</HEAD>", "a", "1"},
        // No blank is needed after the word (a longer word is found too), and "=" may have
        // blanks around it.
        {"<METADATA NAME=\"a\" CONTENT = \"z\">", "a", "z"},
        {R"(<META NAME="a" CONTENT=z>)", "a", "z"},
        // The "<" may stand up to ten characters before the word.
        // further back, the tag text starts after the word's first letter.
        {R"(<N NAME=a META CONTENT="z">)", "a", "z"},
        {R"(<N  NAME=a  META CONTENT="z">)", "a", ""},
        // A tag without its ">" is none.
        {R"(<META NAME="a" CONTENT="z")", "a", ""},
        {"", "a", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " name " + c.name.toStdString());
        Text().SetText(c.text);
        EXPECT_EQ(GetMetaContent(c.name), c.expected);
    }
}

// A tag that replaces an older one is coloured like every other tag (a page made from a template
// that names an older generator shows the new tag in colour at once); the caret keeps its place.
TEST_F(MetaTagsEditorTest, AReplacedTagIsColoured)
{
    ColorizeEnabled = true;
    TagsColorValue = 0x0000FF;
    LinksColorValue = 0x00FF00;
    const QString before = "<HTML>\r\n<HEAD>\r\n <META HTTP-EQUIV=\"Generator\" CONTENT=\"Orvanta wersja 0.1\">"
                           "\r\n</HEAD>\r\n<BODY>tekst</BODY>\r\n</HTML>";
    Text().SetText(before);
    ColorizeDocument(&Text());
    Text().SetSelStart(before.indexOf("tekst"));
    const qsizetype caret = Text().SelStart();

    SetMetaTag("HTTP-EQUIV", "Generator", "Orvanta wersja 2.0");
    const QString after = Text().Text();
    const qsizetype tag = after.indexOf("<META");
    ASSERT_GE(tag, 0);
    EXPECT_EQ(after.mid(tag, after.indexOf('>', tag) + 1 - tag),
              R"(<META HTTP-EQUIV="Generator" CONTENT="Orvanta wersja 2.0">)");
    EXPECT_EQ(Text().ColorAt(tag), TagsColorValue);
    EXPECT_EQ(Text().ColorAt(after.indexOf("CONTENT", tag)), TagsColorValue);
    EXPECT_EQ(Text().ColorAt(after.indexOf("Orvanta", tag)), LinksColorValue);
    EXPECT_EQ(Text().ColorAt(after.indexOf('>', tag)), TagsColorValue);
    EXPECT_EQ(Text().SelStart(), caret);
    EXPECT_EQ(window->UNDO().ChangeCount(), 1);
}

// The program's own tag on a text just put into the control: the same text as the text side
// gives, made by an edit at the place, so the colours already set stay on their characters, no
// undo record is made, and the caret stays after the character it followed.
TEST_F(MetaTagsEditorTest, InControlGivesTheTextSidesTextByAnEdit)
{
    const std::vector<QString> pictures = {
        "<HTML>\r\n<HEAD>\r\n<TITLE>x|</TITLE>\r\n</HEAD>\r\n</HTML>",
        "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>|</body>\n</html>\n",
        "<html>\r<body>x</body>\r</html>|",
        "<html><body>|x</body></html>",
        "|<HEAD><META NAME=\"Generator\" CONTENT=\"stary\" ID=1></HEAD><P>x</P>",
        "<HEAD><META NAME=\"Generator\" CONTENT=\"stary\"></HEAD><P>|x</P>",
        "Zażółć|\ngęślą <B>x</B>",
        "|",
    };
    for (const QString &picture : pictures) {
        SCOPED_TRACE(testing::PrintToString(picture));
        Activate();
        ColorizeEnabled = true;
        TagsColorValue = 0x0000FF;
        Load(Text(), picture);
        ColorizeDocument(&Text());
        const qsizetype caret = picture.indexOf(u'|');
        Text().SetSelStart(caret);
        const QString last = Plain(picture).mid(Plain(picture).lastIndexOf(u'<'));

        SetMetaTagInControl(Text(), "HTTP-EQUIV", "Generator", "Orvanta wersja 2.0");
        QString expected = Plain(picture);
        SetMetaTagInText(expected, "HTTP-EQUIV", "Generator", "Orvanta wersja 2.0");
        EXPECT_EQ(Text().Text(), expected);
        EXPECT_EQ(window->UNDO().ChangeCount(), 0);
        // The caret follows the character before it.
        const QString before = Plain(picture).left(caret);
        if (!before.isEmpty()) {
            EXPECT_EQ(Text().TextMid(Text().SelStart() - 1, 1), before.right(1));
        }
        // A tag that stood after the place keeps the colour it had.
        if (last.startsWith(u'<') && last.contains(u'>')) {
            EXPECT_EQ(Text().ColorAt(Text().Text().lastIndexOf(last)), TagsColorValue);
        }
    }
}

// Neither an empty nor another name takes the page's <meta charset>: the new tag goes into the
// head beside it. An empty name has no content to show, and a quote reads back as typed.
TEST_F(MetaTagsEditorTest, TheCharSetDeclarationStaysWhereItIs)
{
    const QString page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n</html>";
    for (const QString name : {"", "author"}) {
        SCOPED_TRACE(name.toStdString());
        Activate();
        Text().SetText(page);
        EXPECT_EQ(GetMetaContent(name), "");
        SetMetaTag("NAME", name, "Pan \"X\"");
        EXPECT_EQ(Text().Text(), "<!DOCTYPE html>\n<html>\n<head>\n <META NAME=\"" + name
                                     + "\" CONTENT=\"Pan &quot;X&quot;\">\n<meta charset=\"utf-8\">\n</head>\n</html>");
        if (!name.isEmpty()) {
            EXPECT_EQ(GetMetaContent(name), "Pan \"X\"");
        }
    }
}

TEST(MetaTagsEditorWithoutWindow, DoNothing)
{
    EXPECT_EQ(GetMetaContent("Generator"), "");
    SetMetaTag("HTTP-EQUIV", "Generator", "x");
    EXPECT_EQ(LastInsBefore, "");
}

} // namespace
