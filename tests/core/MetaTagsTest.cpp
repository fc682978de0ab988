/*
 * Checks the functions that read and write HTML META tags in page text. GetMetaContentFromText
 * finds the first tag whose NAME, or else HTTP-EQUIV, equals a key in any case and returns its
 * CONTENT lowered. SetMetaTagInText replaces that tag or inserts a new one, changing the text
 * through its reference and also returning it. With no matching tag, the place to insert is, in
 * turn: after a head start tag, after an html start tag or a DOCTYPE line as a new HEAD block, or
 * around the whole text. LineBreakAt supplies the line break that inserted lines copy, and XML
 * texts get a closed tag.
 */
#include "core/MetaTags.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// This is the tag SetMetaTagInText writes for the Content-Type key: META and CONTENT in capitals,
// the kind as passed, both values quoted, and no closing slash.
const QString CT = QStringLiteral(R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=utf-8">)");

// Builds the block inserted where the text has no head: the HEAD start tag, a break, the tag
// indented by one blank, another break, then the end tag with no break after it. The break is CR
// LF unless one is passed.
QString HeadBlock(const QString &tag, const QString &lineBreak = QStringLiteral("\r\n"))
{
    return "<HEAD>" + lineBreak + " " + tag + lineBreak + "</HEAD>";
}

} // namespace

TEST(MetaTags, GetMetaContentFromText)
{
    struct Case
    {
        QString text;
        QString name;
        QString expected;
    };
    // Each case gives page text, the key looked for, and the content expected back; the answer is
    // empty when no tag matches, so a miss and an empty CONTENT look the same.
    const std::vector<Case> cases = {
        // Keys and contents come back lowered; the name is compared without case.
        {R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html;CHARSET=ISO-8859-2">)", "Content-Type",
         "text/html;charset=iso-8859-2"},
        {R"(<meta http-equiv="content-type" content="text/html; charset=iso-8859-2">)", "CONTENT-TYPE",
         "text/html; charset=iso-8859-2"},
        // NAME wins over HTTP-EQUIV; an empty NAME falls back to HTTP-EQUIV.
        {R"(<META NAME="Generator" HTTP-EQUIV="x" CONTENT="Orvanta">)", "GENERATOR", "orvanta"},
        {R"(<META NAME="Generator" HTTP-EQUIV="x" CONTENT="Orvanta">)", "x", ""},
        {R"(<META NAME="" HTTP-EQUIV="Refresh" CONTENT="5">)", "refresh", "5"},
        // The first tag with the key counts.
        {"<HTML>\r\n<HEAD>\r\n<META NAME=\"a\" CONTENT=\"1\">\r\n<META NAME=\"b\" CONTENT=\"2\">\r\n"
         "<META NAME=\"b\" CONTENT=\"3\">\r\n</HEAD>", "b", "2"},
        // Unquoted CONTENT is one word, even before other quoted attributes.
        {"<meta name=a content=z>", "a", "z"},
        {R"(<meta content=z name="a" scheme="q">)", "a", "z"},
        // The word must be followed by a blank, and CONTENT directly by its "=".
        {"<META\r\nNAME=\"a\" CONTENT=\"z\">", "a", ""},
        {"<METADATA NAME=\"a\" CONTENT=\"z\">", "a", ""},
        {R"(<META NAME="a" CONTENT = "z">)", "a", ""},
        // The "<" is looked for at most eleven characters back; further back, the tag text
        // starts after the word's first letter.
        {R"(<p>Tekst przed: meta name="a" content="z">)", "a", "z"},
        {R"(<p>meta name="a" content="z">)", "a", ""},
        // A tag start with no ">" after it is no tag.
        {R"(<META NAME="a" CONTENT="z")", "a", ""},
        {"", "a", ""},
    };
    // In the eleven-character cases, meta in the first text starts 16 characters after the < of
    // <p>, so the tag text begins after its m and the content z is found. In the second text the <
    // is only three back, so the tag taken starts at <p and holds no key.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " name " + c.name.toStdString());
        EXPECT_EQ(GetMetaContentFromText(c.text, c.name), c.expected);
    }
}

TEST(MetaTags, SetMetaTagInText)
{
    // The defaults describe the Content-Type declaration, so only the cases about other keys give
    // their own kind, name and content.
    struct Case
    {
        const char *what;
        QString text;
        QString expected;
        QString kind = QStringLiteral("HTTP-EQUIV");
        QString name = QStringLiteral("Content-Type");
        QString content = QStringLiteral("text/html; charset=utf-8");
    };
    // This is the expected tag for kind Name: the kind is written as passed, not in capitals,
    // while META and CONTENT stay in capitals.
    const QString lang = QStringLiteral(R"(<META Name="Language" CONTENT="pl">)");
    // A replaced tag keeps its line and gets no indent blank. A new tag goes right after the >
    // that follows a head word, as a break, one blank and the tag; THEAD and head in plain text
    // also count, but only when a > follows. Failing that, a HEAD block goes after the html start
    // tag and its break or after a DOCTYPE line. Without either, the text is placed between new
    // HTML tags with a break on each side.
    const std::vector<Case> cases = {
        {"an existing tag is replaced whole, in the fixed form",
         "<HTML>\r\n<HEAD>\r\n<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-2\" id=1>"
         "\r\n</HEAD>",
         "<HTML>\r\n<HEAD>\r\n" + CT + "\r\n</HEAD>"},
        {"the kind of the old tag is replaced by the kind passed",
         "<HEAD><meta http-equiv=\"language\" content=\"en\"></HEAD>", "<HEAD>" + lang + "</HEAD>",
         "Name", "Language", "pl"},
        {"the first matching tag is replaced, a tag with another key is kept",
         "<HEAD><META NAME=\"Generator\" CONTENT=\"x\"><META NAME=\"Language\" CONTENT=\"en\"></HEAD>",
         "<HEAD><META NAME=\"Generator\" CONTENT=\"x\">" + lang + "</HEAD>", "Name", "Language", "pl"},
        {"after the HEAD start tag and before its line break",
         "<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n<BODY></BODY>\r\n</HTML>",
         "<HTML>\r\n<HEAD>\r\n " + CT + "\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n<BODY></BODY>\r\n</HTML>"},
        {"after the > of a HEAD start tag with attributes",
         "<html>\n<head profile=\"p\">\n</head>", "<html>\n<head profile=\"p\">\n " + CT + "\n</head>"},
        {"a THEAD before any head is taken as the place",
         "<HTML>\r\n<BODY><TABLE><THEAD><TR><TD>x</TD></TR></THEAD></TABLE></BODY>",
         "<HTML>\r\n<BODY><TABLE><THEAD>\r\n " + CT + "<TR><TD>x</TD></TR></THEAD></TABLE></BODY>"},
        {"head as text: after the next >", "<P>Nagłówek (head) strony</P>\r\n<P>x</P>",
         "<P>Nagłówek (head) strony</P>\r\n " + CT + "\r\n<P>x</P>"},
        {"head with no > after it counts as no head", "<HTML>\r\nhead",
         "<HTML>\r\n" + HeadBlock(CT) + "head"},
        {"HTML start tag followed by CR LF", "<HTML>\r\n<BODY>x</BODY>\r\n</HTML>",
         "<HTML>\r\n" + HeadBlock(CT) + "<BODY>x</BODY>\r\n</HTML>"},
        {"HTML start tag followed by LF", "<html>\n<body>x</body>\n</html>",
         "<html>\n" + HeadBlock(CT, "\n") + "<body>x</body>\n</html>"},
        {"HTML start tag followed by CR", "<html>\r<body>x</body>\r</html>",
         "<html>\r" + HeadBlock(CT, "\r") + "<body>x</body>\r</html>"},
        {"HTML start tag with no line break", "<html><body>x</body></html>",
         "<html>" + HeadBlock(CT) + "<body>x</body></html>"},
        {"HTML start tag with attributes", "<html lang=pl>\r\n<body>x</body>\r\n</html>",
         "<html lang=pl>\r\n" + HeadBlock(CT) + "<body>x</body>\r\n</html>"},
        {"HTML start tag with attributes and no line break", "<html lang=pl><body>x</body></html>",
         "<html lang=pl>" + HeadBlock(CT) + "<body>x</body></html>"},
        {"a DOCTYPE naming html is taken as the place",
         "<!DOCTYPE html>\r\n<html>\r\n<body>x</body>\r\n</html>",
         "<!DOCTYPE html>\r\n" + HeadBlock(CT) + "<html>\r\n<body>x</body>\r\n</html>"},
        {"neither head nor html: the text is wrapped", "Zażółć\r\ngęślą",
         "<HTML>" + HeadBlock(CT) + "\r\nZażółć\r\ngęślą\r\n</HTML>"},
        {"empty text", "", "<HTML>" + HeadBlock(CT) + "\r\n\r\n</HTML>"},
        {"meta with no < before it is no tag", "meta name=\"Language\" content=\"en\">",
         "<HTML>" + HeadBlock(lang) + "\r\nmeta name=\"Language\" content=\"en\">\r\n</HTML>", "Name", "Language",
         "pl"},
        {"a tag start with no > after it is no tag", "<HEAD>\r\n<META NAME=\"Language\" CONTENT=\"en\"",
         "<HEAD>\r\n " + lang + "\r\n<META NAME=\"Language\" CONTENT=\"en\"", "Name", "Language", "pl"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString text = c.text;
        const QString result = SetMetaTagInText(text, c.kind, c.name, c.content);
        EXPECT_EQ(result, c.expected);
        // The result is checked both ways, so a caller may use either the return value or its own
        // changed string.
        EXPECT_EQ(text, c.expected) << "the caller's text does not hold the result";
    }
}

// A line the setters insert uses the line break the text has at that place, else the text's first
// one, else CR LF: a file with LF line ends never gets a CR LF.
TEST(MetaTags, NewLinesTakeTheLineBreakOfTheText)
{
    struct Case
    {
        const char *what;
        QString text;
        QString expected;
    };
    // In the third case the head start tag sits on a line ended by LF while the text's first break
    // is CR LF, so LF is inserted. In the HTML case with no break after the start tag, the HEAD
    // block takes the LF that ends that line.
    const std::vector<Case> cases = {
        {"after the HEAD start tag, LF", "<html>\n<head>\n<title>x</title>\n</head>\n</html>\n",
         "<html>\n<head>\n " + CT + "\n<title>x</title>\n</head>\n</html>\n"},
        {"after the HEAD start tag, CR", "<HTML>\r<HEAD>\r</HEAD>\r</HTML>", "<HTML>\r<HEAD>\r " + CT + "\r</HEAD>\r</HTML>"},
        {"the break of the line at the place, not the text's first", "<html>\r\n<head><title>x</title>\n</head>",
         "<html>\r\n<head>\n " + CT + "<title>x</title>\n</head>"},
        {"the last line has none: the text's first break", "<p>x</p>\n<head></head>",
         "<p>x</p>\n<head>\n " + CT + "</head>"},
        {"no line break at all: CR LF", "<head></head>", "<head>\r\n " + CT + "</head>"},
        {"HEAD block after the HTML start tag and its LF", "<!DOCTYPE html>\n<html lang=\"pl\">\n<body>x</body>\n</html>\n",
         "<!DOCTYPE html>\n" + HeadBlock(CT, "\n") + "<html lang=\"pl\">\n<body>x</body>\n</html>\n"},
        {"HEAD block after an HTML start tag without a break: the line's LF",
         "<html><body>x</body>\n</html>", "<html>" + HeadBlock(CT, "\n") + "<body>x</body>\n</html>"},
        {"wrapped, LF", "Zażółć\ngęślą", "<HTML>" + HeadBlock(CT, "\n") + "\nZażółć\ngęślą\n</HTML>"},
        {"wrapped, CR", "a\rb", "<HTML>" + HeadBlock(CT, "\r") + "\ra\rb\r</HTML>"},
        {"wrapped, no break", "tekst", "<HTML>" + HeadBlock(CT) + "\r\ntekst\r\n</HTML>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString text = c.text;
        SetMetaTagInText(text, "HTTP-EQUIV", "Content-Type", "text/html; charset=utf-8");
        // The key matches no tag in any case here, so each result shows only where the new tag
        // went and which break it took.
        EXPECT_EQ(text, c.expected);
    }
}

// The line break a line inserted at a position takes.
TEST(MetaTags, LineBreakAt)
{
    struct Case
    {
        QString text;
        qsizetype position;
        QString expected;
    };
    // The text is a0 b1 LF2 c3 d4 CR5 LF6 e7 f8. Position 3 starts the line that CR LF ends, and
    // position 7 lies on the last line, which has no break, so the first break in the text, LF, is
    // used. Position 99 in a three-character text falls back the same way.
    const std::vector<Case> cases = {
        {"ab\ncd\r\nef", 0, "\n"},      // the break that ends the line
        {"ab\ncd\r\nef", 2, "\n"},      // at the break itself
        {"ab\ncd\r\nef", 3, "\r\n"},
        {"ab\ncd\r\nef", 5, "\r\n"},    // between CR and LF: the CR LF
        {"ab\ncd\r\nef", 7, "\n"},      // the last line: the text's first break
        {"ab\rcd", 1, "\r"},
        {"abc", 1, "\r\n"},             // none at all
        {"", 0, "\r\n"},
        {"ab\n", 99, "\n"},             // beyond the end: clamped
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " at " + std::to_string(c.position));
        EXPECT_EQ(LineBreakAt(c.text, c.position), c.expected);
    }
}

// The words are found in any letter case, and only as written in ASCII letters.
TEST(MetaTags, WordsAreFoundInAnyCase)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    // This is the expected tag: the kind and key are written as passed, whatever case the old tag
    // used.
    const QString gen = QStringLiteral(R"(<META HTTP-EQUIV="Generator" CONTENT="g">)");
    // The first two old tags use NAME, or lack CONTENT, yet are replaced, because matching goes by
    // key and not by kind. In the run of m letters only the tag that starts at <mm is replaced,
    // and the text before it is kept. A full-width M is not the letter, so no META is found, and
    // HEAD in plain text takes the tag after the next >, with CR LF because the text has no break.
    const std::vector<Case> cases = {
        {"<MeTa NaMe=\"GENERATOR\" content=\"x\">", gen},
        {"<mEtA http-equiv=generator>", gen},
        {"<Html>\r\n<HeAd>\r\n</HeAd>", "<Html>\r\n<HeAd>\r\n " + gen + "\r\n</HeAd>"},
        {"<hTmL>\r\n<body></body>", "<hTmL>\r\n" + HeadBlock(gen) + "<body></body>"},
        // Many first letters before the word: each candidate is checked in turn.
        {"mmmMMMmMmeta <mm Meta name=generator>", "mmmMMMmMmeta " + gen},
        {"<p>Ｍeta HEAD</p>", "<p>Ｍeta HEAD</p>\r\n " + gen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        QString text = c.text;
        SetMetaTagInText(text, "HTTP-EQUIV", "Generator", "g");
        EXPECT_EQ(text, c.expected);
    }
}

TEST(MetaTags, SettingTwiceLeavesOneTagWithTheSecondContent)
{
    QString text = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n</HTML>");
    SetMetaTagInText(text, "HTTP-EQUIV", "Content-Type", "text/html; charset=iso-8859-2");
    // The second key differs only in case, so this call finds the tag the first call inserted and
    // replaces it in place, writing the key as now passed.
    SetMetaTagInText(text, "HTTP-EQUIV", "content-type", "text/html; charset=windows-1250");
    EXPECT_EQ(text, "<HTML>\r\n<HEAD>\r\n <META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; "
                    "charset=windows-1250\">\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n</HTML>");
    // The reader matches the key in any case and returns the second content.
    EXPECT_EQ(GetMetaContentFromText(text, "Content-Type"), "text/html; charset=windows-1250");
}

TEST(MetaTags, WrappedTextReadsBack)
{
    QString text = QStringLiteral("tekst");
    SetMetaTagInText(text, "Name", "Generator", "Orvanta Wersja 1.0");
    // The tag inside the new HTML and HEAD wrapper must be found by the reader, which returns its
    // content lowered.
    EXPECT_EQ(GetMetaContentFromText(text, "generator"), "orvanta wersja 1.0");
}

// The page's character-set declaration is taken only by its own key: an empty name or another
// name never replaces it, so the page is saved and read in its set as before.
TEST(MetaTags, TheCharSetDeclarationIsReplacedOnlyByItsOwnKey)
{
    const QString html5 = QStringLiteral("<meta charset=\"utf-8\">");
    const QString old = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    struct Case
    {
        const char *what;
        QString head;      // the line after <head>
        QString kind, name, content;
        QString expected;  // the head after the call
    };
    // Wraps the given lines in html and head tags with LF breaks, so each case states only what
    // lies between them.
    const auto head = [](const QString &lines) { return "<html>\n<head>\n" + lines + "\n</head>\n</html>"; };
    // In every case except Content-Type, the old tag stays and a new tag is inserted after the
    // head start tag with one blank. The HTML5 charset form has no key, so even an empty name must
    // not match it, and a tag with a charset is kept even when its NAME equals the key.
    const std::vector<Case> cases = {
        {"an empty name beside an HTML5 declaration", html5, "NAME", "", "x",
         head(" <META NAME=\"\" CONTENT=\"x\">\n" + html5)},
        {"an empty HTTP-EQUIV name beside an HTML5 declaration", html5, "HTTP-EQUIV", "", "x",
         head(" <META HTTP-EQUIV=\"\" CONTENT=\"x\">\n" + html5)},
        {"another name beside an HTML5 declaration", html5, "NAME", "author", "Ja",
         head(" <META NAME=\"author\" CONTENT=\"Ja\">\n" + html5)},
        {"an empty name beside a Content-Type declaration", old, "NAME", "", "x",
         head(" <META NAME=\"\" CONTENT=\"x\">\n" + old)},
        {"a declaration that also has a NAME keeps its place", "<meta name=\"set\" charset=\"utf-8\">", "NAME", "set",
         "y", head(" <META NAME=\"set\" CONTENT=\"y\">\n<meta name=\"set\" charset=\"utf-8\">")},
        {"Content-Type replaces its own declaration", old, "HTTP-EQUIV", "Content-Type", "text/html; charset=iso-8859-2",
         head("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-2\">")},
        {"an empty name takes no tag without a key either", "<meta property=\"og:title\" content=\"T\">", "NAME", "",
         "x", head(" <META NAME=\"\" CONTENT=\"x\">\n<meta property=\"og:title\" content=\"T\">")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString text = head(c.head);
        SetMetaTagInText(text, c.kind, c.name, c.content);
        EXPECT_EQ(text, c.expected);
        // DeclaredSetNames lists the character-set declarations in a text; its size must be the
        // same before and after the call.
        EXPECT_EQ(DeclaredSetNames(text).size(), DeclaredSetNames(head(c.head)).size());
    }
}

// A double quote of a name or a value stays inside its value, and reads back as typed.
TEST(MetaTags, AQuoteStaysInsideItsValue)
{
    QString text = QStringLiteral("<HEAD>\r\n</HEAD>");
    SetMetaTagInText(text, QStringLiteral("NAME"), QStringLiteral("description"), QStringLiteral("Strona \"Pod lipą\""));
    // Quotes in the content are written as &quot;, so the attribute value stays closed.
    EXPECT_EQ(text, QStringLiteral("<HEAD>\r\n <META NAME=\"description\" CONTENT=\"Strona &quot;Pod lipą&quot;\">\r\n</HEAD>"));
    // MetaTagText builds the tag on its own, escaping a quote in the key the same way and writing
    // empty content as an empty quoted value.
    EXPECT_EQ(MetaTagText(QStringLiteral("NAME"), QStringLiteral("a\"b"), QString()),
              QStringLiteral("<META NAME=\"a&quot;b\" CONTENT=\"\">"));
}

// A text that opens with an XML declaration is XHTML: the tag is written closed (" />") in each
// place it goes, as XML needs; a text that does not keeps the HTML form. The declaration counts
// as XmlDeclaredEncoding finds one: at the very start, behind a byte-order mark, in any case,
// with or without an encoding.
TEST(MetaTags, AnXmlTextGetsItsTagClosed)
{
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n");
    const QString tag = QStringLiteral(R"(<META NAME="author" CONTENT="Jan")");
    // The XML form differs from the HTML one only by " />" in place of the final ">". An open tag
    // being replaced is closed, a closed tag in an HTML text is written open, and the capitals
    // case has no break, so it gets CR LF.
    const struct { const char *name; QString text; QString expected; } cases[] = {
        {"replacing a closed tag", xml + "<head>\n<meta name=\"author\" content=\"Ewa\" />\n</head>",
         xml + "<head>\n" + tag + " />\n</head>"},
        {"replacing a tag left open", xml + "<head>\n<meta name=\"author\" content=\"Ewa\">\n</head>",
         xml + "<head>\n" + tag + " />\n</head>"},
        {"after the head", xml + "<html><head>\n</head></html>", xml + "<html><head>\n " + tag + " />\n</head></html>"},
        {"in a new head", xml + "<html>\n<body/></html>",
         xml + "<html>\n<HEAD>\n " + tag + " />\n</HEAD><body/></html>"},
        {"with an encoding, in capitals", "<?XML VERSION='1.0' ENCODING='UTF-8'?><head></head>",
         "<?XML VERSION='1.0' ENCODING='UTF-8'?><head>\r\n " + tag + " /></head>"},
        {"behind a byte-order mark", QStringLiteral("\u00ef\u00bb\u00bf") + xml + "<head>\n</head>",
         QStringLiteral("\u00ef\u00bb\u00bf") + xml + "<head>\n " + tag + " />\n</head>"},
        {"HTML", "<head>\n<meta name=\"author\" content=\"Ewa\" />\n</head>", "<head>\n" + tag + ">\n</head>"},
        {"a declaration not at the start", "\n" + xml + "<head>\n</head>", "\n" + xml + "<head>\n " + tag + ">\n</head>"},
        {"a declaration without its end", "<?xml version=\"1.0\"\n<head>\n</head>", "<?xml version=\"1.0\"\n<head>\n " + tag + ">\n</head>"},
        {"a processing instruction of another name", "<?xml-stylesheet href=\"a.css\"?>\n<head>\n</head>",
         "<?xml-stylesheet href=\"a.css\"?>\n<head>\n " + tag + ">\n</head>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        SetMetaTagInText(text, QStringLiteral("NAME"), QStringLiteral("author"), QStringLiteral("Jan"));
        EXPECT_EQ(text, c.expected);
    }
    // MetaTagText takes the end form as an argument, and MetaTagEnd::Xml gives the closed form.
    EXPECT_EQ(MetaTagText(QStringLiteral("NAME"), QStringLiteral("a"), QStringLiteral("b"), MetaTagEnd::Xml),
              QStringLiteral("<META NAME=\"a\" CONTENT=\"b\" />"));
}
