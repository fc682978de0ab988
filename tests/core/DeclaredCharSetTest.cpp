// Which set a page is read and written in, as real pages name it: the usual names and aliases
// of the shipped sets, sets only the system's iconv knows, pages without a declaration, and
// declarations that are no part of the page's own head.

#include "core/CharSetConversion.h"
#include "core/SystemCharSets.h"

#include "QtPrinters.h"
#include "CharSetFixture.h"
#include "Oracles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::ContentType;

namespace {

class DeclaredCharSetTest : public orvtest::CharSetFixture
{
};

QByteArray Page(const QByteArray &head, const QByteArray &body)
{
    return "<HTML>\r\n<HEAD>\r\n" + head + "\r\n</HEAD>\r\n<BODY>" + body + "</BODY>\r\n</HTML>\r\n";
}

// The page as the editor holds it, with a body of any characters.
QString PageText(const QByteArray &head, const QString &body)
{
    return QString::fromLatin1(Page(head, "@@")).replace(QStringLiteral("@@"), body);
}

CharSetChecks Marks(bool win, bool iso, bool ascii, bool unicode, bool other)
{
    CharSetChecks checks;
    checks.Win1250 = win;
    checks.Iso88592 = iso;
    checks.Ascii = ascii;
    checks.Unicode = unicode;
    checks.Other = other;
    return checks;
}

const QString kSomePolishLetters = QStringLiteral("ąęółźĄŚ");
const QByteArray kWin = "\xB9\xEA\xF3\xB3\x9F\xA5\x8C";
const QByteArray kIso = "\xB1\xEA\xF3\xB3\xBC\xA1\xA6";
const QByteArray kDos = "\xA5\xA9\xA2\x88\xAB\xA4\x97";
const QByteArray kUtf8 = "\xC4\x85\xC4\x99\xC3\xB3\xC5\x82\xC5\xBA\xC4\x84\xC5\x9A";
const QByteArray kRefs = "&#261;&#281;&#243;&#322;&#378;&#260;&#346;";

// The standard names and aliases of the shipped sets, in any case, name their sets: a page is
// read in that set, gets its mark, and typed letters are saved in it. ConvertCharSet, which
// inserted files use, knows the same names.
TEST_F(DeclaredCharSetTest, AliasesOfTheShippedSetsNameThoseSets)
{
    const CharSetChecks win = Marks(true, false, false, false, false);
    const CharSetChecks iso = Marks(false, true, false, false, false);
    const CharSetChecks ascii = Marks(false, false, true, false, false);
    const CharSetChecks unicode = Marks(false, false, false, true, false);
    const CharSetChecks other = Marks(false, false, false, false, true);
    struct Case
    {
        QByteArray name;
        QByteArray bytes;     // kSomePolishLetters in that set
        CharSetChecks marks;
    };
    const std::vector<Case> cases = {
        {"us-ascii", kRefs, ascii},       {"US-ASCII", kRefs, ascii},   {"ansi_x3.4-1968", kRefs, ascii},
        {"cp1250", kWin, win},            {"x-cp1250", kWin, win},      {"CP1250", kWin, win},
        {"iso_8859-2", kIso, iso},        {"latin2", kIso, iso},        {"l2", kIso, iso},
        {"csISOLatin2", kIso, iso},       {"LATIN2", kIso, iso},        {"cp852", kDos, other},
        {"852", kDos, other},             {"ibm852", kDos, other},      {"utf8", kUtf8, unicode},
        {"UTF8", kUtf8, unicode},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QByteArray page = Page(ContentType(c.name), c.bytes);
        const DecodedDocument decoded = DecodeDocument(page);
        EXPECT_EQ(decoded.text, PageText(ContentType(c.name), kSomePolishLetters));
        EXPECT_EQ(decoded.checks, c.marks);
        EXPECT_EQ(decoded.invalidBytes, 0);

        const QString declared = DocumentDeclaredCharSet(decoded.text);
        const bool symbols = decoded.referencesRead;
        EXPECT_EQ(EncodeDocument(decoded.text, declared, symbols).bytes, page);
        // Letters typed into a page that holds none yet.
        const QString typed = PageText(ContentType(c.name), kSomePolishLetters);
        EXPECT_EQ(EncodeDocument(typed, declared, false).bytes, page);

        if (c.marks != ascii) {
            EXPECT_EQ(ConvertCharSet(c.bytes, QString::fromLatin1(c.name)), kSomePolishLetters);
            EXPECT_EQ(ConvertCharSet(kSomePolishLetters, QStringLiteral("Win1250"), QString::fromLatin1(c.name)), c.bytes);
        }
    }
}

// A set that no record holds but the system's iconv knows is read and written in that set
// exactly: what it cannot hold is written as "&#N;", a byte it does not allow comes back as
// itself, and an unchanged page gives back its bytes. Single-byte sets and sets of longer
// sequences (also one with shifts) alike.
TEST_F(DeclaredCharSetTest, SetsTheSystemKnowsAreReadAndWrittenInThemselves)
{
    struct Case
    {
        QByteArray name;
        QByteArray bytes;       // the body in that set
        QString text;           // as the editor shows it
        QString typed;          // typed in front of the body
        QByteArray typedBytes;  // how it is saved
        int references;
    };
    const std::vector<Case> cases = {
        {"iso-8859-1", "\xA9 \xE9 \xF3", QStringLiteral("© é ó"), QStringLiteral("ąó©"), "&#261;\xF3\xA9", 1},
        {"ISO-8859-1", "\xA9", QStringLiteral("©"), QStringLiteral("Ł"), "&#321;", 1},
        {"windows-1252", "\x80 \x84x\x94 \xA9", QStringLiteral("€ „x” ©"), QStringLiteral("łö"), "&#322;\xF6", 1},
        {"koi8-r", "\xF6\xD6 \xE1", QStringLiteral("Жж А"), QStringLiteral("жź"), "\xD6&#378;", 1},
        {"iso-8859-15", "\xA4", QStringLiteral("€"), QStringLiteral("€ą"), "\xA4&#261;", 1},
        {"shift_jis", "\x93\xFA\x96\x7B", QStringLiteral("日本"), QStringLiteral("本ą"), "\x96\x7B&#261;", 1},
        {"euc-kr", "\xC7\xD1", QStringLiteral("한"), QStringLiteral("😀"), "&#128512;", 1},
        {"iso-2022-jp", "\x1B$BF|K\\\x1B(B", QStringLiteral("日本"), QStringLiteral("日ą"),
         "\x1B$BF|\x1B(B&#261;", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QByteArray page = Page(ContentType(c.name), c.bytes);
        const DecodedDocument decoded = DecodeDocument(page);
        EXPECT_EQ(decoded.text, PageText(ContentType(c.name), c.text));
        EXPECT_EQ(decoded.checks, Marks(false, false, false, false, true));
        EXPECT_EQ(decoded.charSet, QString::fromLatin1(c.name).toLower());
        EXPECT_EQ(decoded.invalidBytes, 0);

        const QString declared = DocumentDeclaredCharSet(decoded.text);
        const SavedText unchanged = EncodeDocument(decoded.text, declared, false);
        EXPECT_EQ(unchanged.bytes, page);
        EXPECT_EQ(unchanged.referencesWritten, 0);

        QString text = decoded.text;
        text.insert(text.indexOf(QStringLiteral("<BODY>")) + 6, c.typed);
        const SavedText saved = EncodeDocument(text, declared, false);
        EXPECT_EQ(saved.bytes, Page(ContentType(c.name), c.typedBytes + c.bytes));
        EXPECT_EQ(saved.referencesWritten, c.references);
        EXPECT_EQ(saved.charSet, QString::fromLatin1(c.name).toLower());
    }
}

TEST_F(DeclaredCharSetTest, BytesASystemSetDoesNotAllowComeBackAsThemselves)
{
    struct Case
    {
        QByteArray name;
        QByteArray body;
        int invalid;
    };
    const std::vector<Case> cases = {
        {"windows-1252", "\x81 \x8D \x8F \x90 \x9D \xE9", 5},
        {"shift_jis", "\x80 \x93\xFA \xA0", 2},
        // A sequence cut off by the end of the file.
        {"euc-kr", "\xC7", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QByteArray page = c.name == "euc-kr" ? ContentType(c.name) + c.body : Page(ContentType(c.name), c.body);
        const DecodedDocument decoded = DecodeDocument(page);
        EXPECT_EQ(decoded.invalidBytes, c.invalid);
        EXPECT_EQ(EncodeDocument(decoded.text, DocumentDeclaredCharSet(decoded.text), false).bytes, page);
    }
}

// Names that are no set of the system's: also none that the system reads as "the locale's
// set", and none that would pass options to it. They go to the record that resembles them.
TEST_F(DeclaredCharSetTest, OnlyPlainNamesOfSetsThatReadAsciiAsAsciiGoToTheSystem)
{
    EXPECT_NE(SystemCharSet::Find(QStringLiteral("iso-8859-1")), nullptr);
    EXPECT_NE(SystemCharSet::Find(QStringLiteral("KOI8-R")), nullptr);
    EXPECT_NE(SystemCharSet::Find(QStringLiteral("windows-1252")), nullptr);
    EXPECT_NE(SystemCharSet::Find(QStringLiteral("shift_jis")), nullptr);
    for (const char *name : {"", "char", "wchar_t", "utf-16", "utf-16le", "ucs-4", "utf-7", "iso-8859-1//translit",
                             "brak-takiego-zestawu", "windows-1259"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SystemCharSet::Find(QString::fromLatin1(name)), nullptr);
    }
    // A page declaring such a name is read through the most resembling record, as before.
    const DecodedDocument decoded = DecodeDocument(Page(ContentType("utf-16"), "x"));
    EXPECT_EQ(decoded.checks, Marks(false, false, false, false, true));
    EXPECT_FALSE(decoded.charSet.isEmpty());
}

// A page without a declaration whose bytes are well-formed UTF-8 with a character outside
// ASCII is read as UTF-8 and gets the mark "Unicode"; every other undeclared page stays
// Windows-1250 without a mark.
TEST_F(DeclaredCharSetTest, UndeclaredUtf8PagesAreReadAsUtf8)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString text;   // as read, when it is read as UTF-8
        bool utf8;
    };
    const std::vector<Case> cases = {
        {"Polish letters", "<html><body>Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87</body></html>",
         QStringLiteral("<html><body>Zażółć</body></html>"), true},
        {"a letter at the very end", "x\xE2\x82\xAC", QStringLiteral("x€"), true},
        {"four bytes", "\xF0\x9F\x98\x80", QStringLiteral("😀"), true},
        {"ASCII only", "<html><body>abc</body></html>", QString(), false},
        {"Windows-1250", "<p>\xB9\xEA</p>", QString(), false},
        {"UTF-8 and one stray byte", "\xC4\x85 \xB9", QString(), false},
        {"a cut sequence at the end", "\xC4\x85\xC4", QString(), false},
        {"an overlong form", "\xC0\xAF", QString(), false},
        {"an encoded surrogate", "\xED\xA0\x80", QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedDocument decoded = DecodeDocument(c.bytes);
        if (c.utf8) {
            EXPECT_EQ(decoded.text, c.text);
            EXPECT_EQ(decoded.checks, Marks(false, false, false, true, false));
            EXPECT_EQ(decoded.charSet, QStringLiteral("utf-8"));
            EXPECT_EQ(EncodeDocument(decoded.text, QStringLiteral("utf-8"), false).bytes, c.bytes);
        } else {
            EXPECT_EQ(decoded.checks, CharSetChecks {});
            EXPECT_EQ(decoded.charSet, QStringLiteral("Win1250"));
            EXPECT_EQ(EncodeDocument(decoded.text, QString(), false).bytes, c.bytes);
        }
    }
}

// A page read as UTF-8, declared either way, checks "Unicode" and nothing else.
TEST_F(DeclaredCharSetTest, Utf8PagesCheckUnicodeAlone)
{
    for (const QByteArray &head : {ContentType("utf-8"), ContentType("UTF-8"), QByteArray("<meta charset=\"utf-8\">"),
                                   ContentType("utf8")}) {
        SCOPED_TRACE(head.toStdString());
        EXPECT_EQ(DecodeDocument(Page(head, "x")).checks, Marks(false, false, false, true, false));
    }
}

// The page's own declaration is the first one in its head, outside comments: a META shown in a
// comment or in the body, before or after it, declares nothing.
TEST_F(DeclaredCharSetTest, TheFirstDeclarationOfTheHeadOutsideCommentsCounts)
{
    struct Case
    {
        const char *name;
        QByteArray document;
        QString declared;
    };
    const std::vector<Case> cases = {
        {"an HTML5 example in a comment", "<head><!-- <meta charset=\"iso-8859-2\"> --><meta charset=\"utf-8\"></head>",
         "utf-8"},
        {"a Content-Type example in a comment",
         "<head><!-- " + ContentType("iso-8859-2") + " --><meta charset=\"utf-8\"></head>", "utf-8"},
        {"an HTML5 declaration before a Content-Type", "<head><meta charset=\"utf-8\">" + ContentType("latin2") + "</head>",
         "utf-8"},
        {"a Content-Type before an HTML5 declaration", "<head>" + ContentType("latin2") + "<meta charset=\"utf-8\"></head>",
         "latin2"},
        {"an example in the body", "<head><meta charset=\"utf-8\"></head><body><pre><meta charset=\"koi8-r\"></pre>",
         "utf-8"},
        {"an example in the body only", "<head><title>t</title></head><body>" + ContentType("koi8-r"), ""},
        {"\"</head>\" inside a comment ends nothing",
         "<head><!-- </head> --><meta charset=\"koi8-r\"></head>", "koi8-r"},
        {"\"<body\" inside a comment ends nothing", "<head><!--<body>--><meta charset=\"koi8-r\">", "koi8-r"},
        {"two comments", "<!-- a --><head><!-- <meta charset=\"x\"> --><!----><meta charset=\"koi8-r\">", "koi8-r"},
        {"a comment that is never closed", "<head><!-- <meta charset=\"utf-8\"></head>", ""},
        {"a comment with letters", "<head><!-- żółw --><meta charset=\"koi8-r\">", "koi8-r"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DocumentDeclaredCharSet(QString::fromLatin1(c.document)), c.declared);
        // Opening finds the same one in the bytes.
        const DecodedDocument decoded = DecodeDocument(c.document);
        EXPECT_EQ(DocumentDeclaredCharSet(decoded.text), c.declared);
        EXPECT_EQ(EncodeDocument(decoded.text, c.declared, false).bytes, c.document);
    }
}

// Where no META names a set, the XML declaration that opens a document names it (a channel
// file, another XML document): opening reads the bytes in that set, saving finds the same
// declaration in the text and gives back the bytes. A META that names a set wins; a declaration
// anywhere but at the start is none, as XML allows it nowhere else. So is one naming a set the
// program cannot read, or UTF-16 without a byte-order mark (XML written to a string and saved
// in UTF-8 says so): the page keeps the rule of an undeclared page, UTF-8 where it is
// well-formed UTF-8.
TEST_F(DeclaredCharSetTest, AnXmlDeclarationNamesTheSetWhereNoMetaDoes)
{
    struct Case
    {
        const char *name;
        QByteArray start;      // what stands before the body
        QString declared;
        QByteArray letters;    // kSomePolishLetters in the set read in; empty: an ASCII body
        QString readIn = QString(); // the set opening reads an undeclared page in; empty: not checked
    };
    const QByteArray channel = "\r\n<CHANNEL HREF=\"a.html\">\r\n  <TITLE>";
    const std::vector<Case> cases = {
        {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + channel, "utf-8", kUtf8},
        {"ISO-8859-2 in single quotes", "<?xml version='1.0' encoding='ISO-8859-2'?>" + channel, "iso-8859-2", kIso},
        {"windows-1250, standalone", "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>" + channel,
         "windows-1250", kWin},
        {"the older template's capitals", "<?XML VERSION=\"1.0\" ENCODING=\"windows-1250\" ?>" + channel,
         "windows-1250", kWin},
        {"blanks around the equals signs", "<?xml version = \"1.0\"\r\n\tencoding = \"latin2\"?>" + channel, "latin2", kIso},
        {"behind a UTF-8 byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + channel, "utf-8",
         kUtf8},
        {"a set only iconv knows", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>" + channel, "iso-8859-1", {}},
        {"no encoding: no declaration", "<?xml version=\"1.0\"?>" + channel, "", {}},
        {"a blank before it", " <?xml version=\"1.0\" encoding=\"utf-8\"?>" + channel, "", {}},
        {"a comment before it", "<!-- x --><?xml version=\"1.0\" encoding=\"utf-8\"?>" + channel, "", {}},
        {"a processing instruction of another name", "<?xml-stylesheet href=\"a.css\" encoding=\"utf-8\"?>" + channel, "",
         {}},
        {"never closed", "<?xml version=\"1.0\" encoding=\"utf-8\"\r\n<CHANNEL>", "", {}},
        {"an encoding behind its end", "<?xml version=\"1.0\"?><A encoding=\"utf-8\">", "", {}},
        {"UTF-16 without a byte-order mark", "<?xml version=\"1.0\" encoding=\"utf-16\"?>" + channel, "", kUtf8,
         "utf-8"},
        {"UTF-16LE without a byte-order mark", "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>" + channel, "", kUtf8,
         "utf-8"},
        {"a name of no set", "<?xml version=\"1.0\" encoding=\"x-unknown\"?>" + channel, "", kUtf8, "utf-8"},
        {"a name of no set, Windows-1250 bytes", "<?xml version=\"1.0\" encoding=\"x-unknown\"?>" + channel, "", kWin,
         "Win1250"},
        {"a META that names a set wins",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<html><head>" + ContentType("iso-8859-2") + "</head><body>",
         "iso-8859-2", kIso},
        {"so does a META charset",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<html><head><meta charset=\"latin2\"></head><body>", "latin2",
         kIso},
        {"a Content-Type without a charset gives way",
         "<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\r\n<html><head>"
         "<meta http-equiv=\"Content-Type\" content=\"text/html\"></head><body>",
         "iso-8859-2", kIso},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray document = c.start + (c.letters.isEmpty() ? QByteArray("abc") : c.letters) + "</TITLE>";
        EXPECT_EQ(DocumentDeclaredCharSet(QString::fromLatin1(document)), c.declared);
        const DecodedDocument decoded = DecodeDocument(document);
        EXPECT_EQ(decoded.invalidBytes, 0);
        if (!c.letters.isEmpty()) {
            EXPECT_TRUE(decoded.text.contains(kSomePolishLetters + QStringLiteral("</TITLE>"))) << decoded.text.toStdString();
        }
        if (!c.readIn.isEmpty()) {
            EXPECT_EQ(decoded.charSet, c.readIn);
        }
        EXPECT_EQ(DocumentDeclaredCharSet(decoded.text), c.declared);
        // Saving writes the declared set, or UTF-8 where an undeclared page was read so.
        const QString saveIn = c.declared.isEmpty() && decoded.charSet == u"utf-8" ? QStringLiteral("utf-8") : c.declared;
        EXPECT_EQ(EncodeDocument(decoded.text, saveIn, false).bytes, document);
        // Typed letters go into the file in that set.
        if (!c.letters.isEmpty()) {
            const QString typed = QString(decoded.text).replace(kSomePolishLetters, kSomePolishLetters + kSomePolishLetters);
            EXPECT_EQ(EncodeDocument(typed, saveIn, false).bytes,
                      QByteArray(document).replace(c.letters, c.letters + c.letters));
        }
    }
}

// A document behind a UTF-16 byte-order mark is UTF-16 in the order of its mark, whatever it
// declares (a page saved in UTF-16 often still names the one-byte set it came from): read unit by
// unit, checked "Unicode", and written back as its bytes, mark first. A surrogate without its
// partner stays that unit; only a last byte without its partner (a cut file) cannot be kept.
TEST_F(DeclaredCharSetTest, Utf16DocumentsAreReadBehindTheirMarkAndWrittenSoAgain)
{
    const QString page = PageText(ContentType("windows-1250"), QStringLiteral("Zażółć gęślą jaźń „cytat” 😀 漢字"));
    const QByteArray little = orvtest::RunTool(QStringLiteral("iconv"), {"-f", "UTF-8", "-t", "UTF-16LE"}, page.toUtf8());
    const QByteArray big = orvtest::RunTool(QStringLiteral("iconv"), {"-f", "UTF-8", "-t", "UTF-16BE"}, page.toUtf8());
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString text;
        Utf16Order order;
        int invalid;
    };
    const std::vector<Case> cases = {
        {"little-endian", "\xFF\xFE" + little, page, Utf16Order::LittleEndian, 0},
        {"big-endian", "\xFE\xFF" + big, page, Utf16Order::BigEndian, 0},
        {"only the mark", "\xFF\xFE", QString(), Utf16Order::LittleEndian, 0},
        {"a second mark is a character", QByteArray("\xFE\xFF\xFE\xFF\0a", 6), QStringLiteral("\uFEFFa"),
         Utf16Order::BigEndian, 0},
        {"surrogates without their partners",
         QByteArray("\xFF\xFE" "a\0" "\x3D\xD8" "b\0" "\x9C\xDC" "\x00\xDC" "\x3D\xD8\x00\xDE" "\x3D\xD8", 18),
         QStringView(u"a\xD83D" u"b\xDC9C\xDC00\xD83D\xDE00\xD83D").toString(), Utf16Order::LittleEndian, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16MarkOf(c.bytes), c.order);
        EXPECT_FALSE(IsCutUtf16(c.bytes));
        const DecodedDocument decoded = DecodeDocument(c.bytes);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.charSet, Utf16SetName(c.order));
        EXPECT_EQ(decoded.checks, Marks(false, false, false, true, false));
        EXPECT_EQ(decoded.invalidBytes, c.invalid);
        EXPECT_EQ(CharSetChecksFor(DocumentDeclaredCharSet(decoded.text), decoded.charSet),
                  Marks(false, false, false, true, false));
        const SavedText saved = EncodeUtf16Document(decoded.text, Utf16OrderOfSet(decoded.charSet));
        EXPECT_EQ(saved.bytes, c.bytes);
        EXPECT_EQ(saved.charSet, decoded.charSet);
        EXPECT_EQ(saved.referencesWritten, 0);
        // The tools that read pages for their links read it so too.
        EXPECT_EQ(DecodePage(c.bytes), c.text);
    }
    // Typed letters go in as units of the file's order.
    EXPECT_EQ(EncodeUtf16Document(QStringLiteral("Qż"), Utf16Order::LittleEndian).bytes, QByteArray("\xFF\xFEQ\0\x7C\x01", 6));
    EXPECT_EQ(EncodeUtf16Document(QStringLiteral("Qż"), Utf16Order::BigEndian).bytes, QByteArray("\xFE\xFF\0Q\x01\x7C", 6));

    // A cut file: its last byte has no unit. Read for its links it ends in a replacement mark.
    const QByteArray cut("\xFF\xFE" "a\0" "b", 5);
    EXPECT_TRUE(IsCutUtf16(cut));
    const DecodedDocument decoded = DecodeDocument(cut);
    EXPECT_EQ(decoded.text, QStringLiteral("a\uFFFD"));
    EXPECT_EQ(decoded.invalidBytes, 1);
    // Without a mark at the very start the bytes are no UTF-16.
    for (const QByteArray &bytes : {QByteArray("\xFF"), QByteArray("a\xFF\xFE"), QByteArray("\xFE\xFE\0a", 4)}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(Utf16MarkOf(bytes), Utf16Order::None);
        EXPECT_FALSE(IsCutUtf16(bytes));
        EXPECT_EQ(DecodeDocument(bytes).charSet, QStringLiteral("Win1250"));
    }
    EXPECT_EQ(Utf16OrderOfSet(QStringLiteral("utf-8")), Utf16Order::None);
    EXPECT_EQ(Utf16OrderOfSet(QStringLiteral("Win1250")), Utf16Order::None);
}

// A page read for its links, from its file or from the network, is read in its own set: the
// declaration, else UTF-8 where its bytes are well-formed UTF-8, else Windows-1250. References
// stay as written, for the link reader to read as a browser does in any set.
TEST_F(DeclaredCharSetTest, PagesReadForTheirLinksAreReadInTheirOwnSet)
{
    const QString name = orvtest::U("żółw-źdźbło-ąś.gif");
    struct Case
    {
        const char *name;
        QByteArray head;
        QByteArray link;   // the file's name as the page's bytes write it
    };
    const std::vector<Case> cases = {
        {"UTF-8, declared", ContentType("utf-8"), name.toUtf8()},
        {"UTF-8, declared by META charset", "<meta charset=\"UTF-8\">", name.toUtf8()},
        {"UTF-8, undeclared", "", name.toUtf8()},
        {"ISO-8859-2", ContentType("iso-8859-2"), "\xBF\xF3\xB3w-\xBC" "d\xBC" "b\xB3o-\xB1\xB6.gif"},
        {"Windows-1250", ContentType("windows-1250"), "\xBF\xF3\xB3w-\x9F" "d\x9F" "b\xB3o-\xB9\x9C.gif"},
        {"undeclared, no UTF-8: Windows-1250", "", "\xBF\xF3\xB3w-\x9F" "d\x9F" "b\xB3o-\xB9\x9C.gif"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray page = Page(c.head, "<img src=\"" + c.link + "\"> &#177");
        const QString text = DecodePage(page);
        EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"") + name + QStringLiteral("\"> &#177")))
            << text.toStdString();
        ASSERT_TRUE(folder.Write(QStringLiteral("page.html"), page));
        EXPECT_EQ(ReadPageFile(folder.File(QStringLiteral("page.html"))), text);
    }
    EXPECT_EQ(ReadPageFile(folder.File(QStringLiteral("missing.html"))), QString());
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("missing.html"))));
}

} // namespace
