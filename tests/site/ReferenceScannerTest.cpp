// The references to local files found in a page's text: where a keyword may stand, how values
// are read, which are left out, and how a reference finds its file.

#include "site/LocalFiles.h"
#include "site/ReferenceScanner.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class ReferenceScannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"a.gif", "Logo.GIF", "img/b.png", "Zdjecia/Lato.JPG", "httpd.gif", "page.html",
                                 "tlo.gif", "skrypt.js"})
            ASSERT_TRUE(site.Write(QString::fromLatin1(name), "x"));
    }

    // "value -> file below the site folder" for each reference reported.
    QStringList Scan(const QString &text, const ReferenceScanSettings &given) const
    {
        ReferenceScanSettings settings = given;
        settings.BaseFolder = site.Path();
        QStringList found;
        ScanReferences(text, settings, [&](const FoundReference &reference) {
            EXPECT_EQ(reference.LoweredValue, reference.Value.toLower());
            QString file = reference.FilePath;
            file.replace(QStringLiteral("//"), QStringLiteral("/"));
            found << reference.Value + " -> " + file.mid(site.Path().size());
            return true;
        });
        return found;
    }

    orvtest::TempFolder site;
};

ReferenceScanSettings KeepingWindow()
{
    ReferenceScanSettings settings;
    settings.KeepWindowAtTextStart = true;
    settings.BackgroundName = QStringLiteral("background=");
    return settings;
}

ReferenceScanSettings FromTextStart()
{
    ReferenceScanSettings settings;
    settings.KeepWindowAtTextStart = false;
    settings.LoweredPrefixTest = false;
    return settings;
}

TEST_F(ReferenceScannerTest, FindsTheReferencesOfATable)
{
    struct Case
    {
        const char *what;
        QString text;
        QStringList keeping;     // KeepingWindow()
        QStringList fromStart;   // FromTextStart()
    };
    const QStringList none;
    const QStringList a = {"a.gif -> a.gif"};
    const std::vector<Case> cases = {
        {"keyword at the very start", " src=a.gif", none, a},
        {"keyword at the second character", "  src=a.gif", a, a},
        {"keyword at the first character is never sought", "src=a.gif", none, none},
        {"a later keyword after one at the start", " src=a.gif src=tlo.gif", {"tlo.gif -> tlo.gif"},
         {"a.gif -> a.gif", "tlo.gif -> tlo.gif"}},
        {"in a tag", "<IMG SRC=a.gif>", a, a},
        {"inside another name", "<IMG LOWSRC=a.gif>", none, none},
        {"in plain text", "<P>see href=a.gif here</P>", a, a},
        {"quoted", "<A HREF=\"page.html\">x</A>", {"page.html -> page.html"}, {"page.html -> page.html"}},
        {"quoted with blanks around", "<A HREF=\"a.gif\" TITLE=\"x y\">", a, a},
        {"single quotes quote as double ones do", "<IMG SRC='a.gif'><A HREF='page.html'><BODY BACKGROUND='tlo.gif'>",
         {"a.gif -> a.gif", "page.html -> page.html", "tlo.gif -> tlo.gif"},
         {"a.gif -> a.gif", "page.html -> page.html", "tlo.gif -> tlo.gif"}},
        {"a NUL in the value names no file", QStringLiteral("<IMG SRC=\"a.gif") + QChar(0) + QStringLiteral(".gif\">"), none,
         none},
        {"an anchor", "<A HREF=\"#top\">", none, none},
        {"a link into a page", "<A HREF=\"page.html#part\">", none, none},
        {"a folder", "<A HREF=\"img\">", none, none},
        {"a missing file", "<IMG SRC=brak.gif>", none, none},
        {"a script", "<SCRIPT SRC=\"skrypt.js\"></SCRIPT>", {"skrypt.js -> skrypt.js"}, {"skrypt.js -> skrypt.js"}},
        {"background quoted", "<BODY BACKGROUND=\"tlo.gif\">", {"tlo.gif -> tlo.gif"}, {"tlo.gif -> tlo.gif"}},
        {"background unquoted", "<BODY BACKGROUND=tlo.gif>", none, {"tlo.gif -> tlo.gif"}},
        {"background unquoted from a dot", "<BODY BACKGROUND=./tlo.gif>", {"/tlo.gif -> tlo.gif"},
         {"./tlo.gif -> ./tlo.gif"}},
        {"background without its equals sign", "<TD BACKGROUND tlo.gif>", none, none},
        {"web", "<A HREF=\"http://host/a.gif\"><A HREF=https://host/a.gif>", none, none},
        {"file transfer and mail", "<A HREF=ftp://host/a.gif><A HREF=\"mailto:a@a.gif\">", none, none},
        {"a local name beginning with the web prefix", "<IMG SRC=httpd.gif>", none, none},
        {"the prefix in capitals", "<IMG SRC=Httpd.gif>", none, {"Httpd.gif -> httpd.gif"}},
        {"a name in other letter case", "<IMG SRC=\"logo.gif\">", {"logo.gif -> Logo.GIF"}, {"logo.gif -> Logo.GIF"}},
        {"a folder in other letter case and backslashes", "<IMG SRC=\"zdjecia\\lato.jpg\">",
         {"zdjecia\\lato.jpg -> Zdjecia/Lato.JPG"}, {"zdjecia\\lato.jpg -> Zdjecia/Lato.JPG"}},
        {"repeats in other case and with other slashes",
         "<IMG SRC=img/b.png><IMG SRC=IMG/B.PNG><IMG SRC=img\\b.png>",
         {"img/b.png -> img/b.png", "IMG/B.PNG -> img/b.png", "img\\b.png -> img/b.png"},
         {"img/b.png -> img/b.png", "IMG/B.PNG -> img/b.png", "img\\b.png -> img/b.png"}},
        {"the window ends 100 characters on", "<IMG SRC=\"" + QString(95, u'x') + "a.gif\">", none, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Scan(c.text, KeepingWindow()), c.keeping);
        EXPECT_EQ(Scan(c.text, FromTextStart()), c.fromStart);
    }
}

TEST_F(ReferenceScannerTest, WithoutAFolderNothingIsResolved)
{
    ReferenceScanSettings settings = FromTextStart();
    int found = 0;
    ScanReferences(QStringLiteral("<IMG SRC=a.gif>"), settings, [&](const FoundReference &) {
        ++found;
        return true;
    });
    EXPECT_EQ(found, 0);
}

TEST_F(ReferenceScannerTest, TheCallerEndsTheScan)
{
    ReferenceScanSettings settings = FromTextStart();
    settings.BaseFolder = site.Path();
    QStringList seen;
    ScanReferences(QStringLiteral("<IMG SRC=a.gif><IMG SRC=tlo.gif>"), settings, [&](const FoundReference &reference) {
        seen << reference.Value;
        return false;
    });
    EXPECT_EQ(seen, QStringList{"a.gif"});
}

TEST_F(ReferenceScannerTest, ResolvesExactPathsFirstAndThenByLetterCase)
{
    ASSERT_TRUE(site.Write(QStringLiteral("dwa/A.gif"), "1"));
    ASSERT_TRUE(site.Write(QStringLiteral("dwa/a.gif"), "2"));
    struct Case
    {
        QString reference;
        QString expected;   // below the site folder; "" for none
    };
    const std::vector<Case> cases = {
        {"dwa/A.gif", "dwa/A.gif"},
        {"dwa\\a.gif", "dwa/a.gif"},
        {"DWA/a.GIF", "dwa/A.gif"},
        {"img/../a.gif", "img/../a.gif"},
        {"IMG/../A.GIF", "img/../a.gif"},
        {"img", ""},
        {"img/", ""},
        {"brak/b.png", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        const QString found = ResolveLocalFile(site.Path(), c.reference);
        EXPECT_EQ(found.isEmpty() ? QString() : found.mid(site.Path().size()), c.expected);
    }
}

} // namespace
