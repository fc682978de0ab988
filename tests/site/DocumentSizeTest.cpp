// The weight of the active page: its text in the editor and the local files it refers to,
// found in sub-folders and in other letter case, each file once.

#include "site/DocumentSize.h"

#include "core/SharedState.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

class DocumentSizeTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        ASSERT_TRUE(site.Write(QStringLiteral("obrazki/a.gif"), QByteArray(1000, 'a')));
        ASSERT_TRUE(site.Write(QStringLiteral("obrazki/Logo.GIF"), QByteArray(300, 'l')));
        ASSERT_TRUE(site.Write(QStringLiteral("tlo.png"), QByteArray(20, 't')));
        ASSERT_TRUE(site.Write(QStringLiteral("strona.html"), QByteArray(7, 's')));
    }

    // The page's text in an editor window captioned with its path in the site folder.
    qint64 SizeOf(const QString &text, const QString &name = QStringLiteral("strona.html"))
    {
        // The window is captioned with the page's full path, so references are resolved against
        // the site folder.
        WindowWith(text, site.File(name));
        return GetDocumentTotalSize();
    }

    orvtest::TempFolder site;
};

TEST_F(DocumentSizeTest, AddsTheFilesThePageRefersTo)
{
    struct Case
    {
        const char *what;
        QString text;
        qint64 files;   // the bytes the files add to the text
    };
    const std::vector<Case> cases = {
        {"no references", "<P>Tekst</P>", 0},
        {"a picture in a sub-folder", "<IMG SRC=\"obrazki/a.gif\">", 1000},
        {"written with a backslash", "<IMG SRC=\"obrazki\\a.gif\">", 1000},
        {"a name in other letter case", "<IMG SRC=\"OBRAZKI/logo.gif\">", 300},
        {"a missing file", "<IMG SRC=\"obrazki/brak.gif\">", 0},
        {"a picture used twice", "<IMG SRC=obrazki/a.gif><IMG SRC=\"obrazki/a.gif\">", 1000},
        {"the same name in capitals", "<IMG SRC=obrazki/a.gif><IMG SRC=OBRAZKI/A.GIF>", 1000},
        {"other spellings of the path", "<IMG SRC=obrazki/a.gif><IMG SRC=./obrazki/a.gif>"
                                         "<IMG SRC=obrazki//a.gif><IMG SRC=brak/../obrazki/a.gif>", 1000},
        {"a background", "<BODY BACKGROUND=\"tlo.png\">", 20},
        {"a background without quotes", "<BODY BACKGROUND=tlo.png>", 20},
        {"a background with blanks around its equals sign", "<BODY BACKGROUND = \"tlo.png\">", 20},
        {"a background without an equals sign", "<BODY BACKGROUND tlo.png>", 0},
        {"a link to the page itself", "<A HREF=\"strona.html\">", 0},
        {"web and mail", "<A HREF=\"http://host/tlo.png\"><A HREF=mailto:a@tlo.png>", 0},
        {"a keyword at the text's start", " src=tlo.png", 0},
        {"everything", "<BODY BACKGROUND=\"tlo.png\"><IMG SRC=obrazki/a.gif><IMG SRC=obrazki/logo.gif>"
                       "<A HREF=strona.html><IMG SRC=brak.gif>", 1320},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The expected size is the text's length plus the bytes of the files. For example,
        // "everything" gives 20 + 1000 + 300 = 1320, while strona.html and the missing brak.gif
        // add nothing.
        EXPECT_EQ(SizeOf(c.text), c.text.size() + c.files);
    }
}

TEST_F(DocumentSizeTest, TheTextIsTakenFromTheEditorNotFromTheFile)
{
    const QString text = QStringLiteral("<P>Zmieniony tekst, dłuższy niż plik</P>");
    EXPECT_EQ(SizeOf(text), text.size());
}

TEST_F(DocumentSizeTest, CountsAHundredFilesAtMost)
{
    QString text;
    // 150 distinct files of 1 to 150 bytes, so any cap on the number of files counted shows up in
    // the sum.
    for (int i = 1; i <= 150; ++i) {
        const QString name = QStringLiteral("wiele/p%1.gif").arg(i);
        ASSERT_TRUE(site.Write(name, QByteArray(i, 'p')));
        text += "<IMG SRC=" + name + ">";
    }
    // The first hundred in the text: 1 + 2 + ... + 100 bytes.
    EXPECT_EQ(SizeOf(text), text.size() + 5050);
}

TEST_F(DocumentSizeTest, AddsSizesBeyondTheFloatsPrecision)
{
    // 16777217 is 2^24 + 1, the first integer a single-precision float cannot represent, so adding
    // sizes in float would lose its last byte.
    ASSERT_TRUE(site.Write(QStringLiteral("duzy.gif"), QByteArray(16777217, 'd')));
    const QString text = QStringLiteral("<IMG SRC=duzy.gif>");
    EXPECT_EQ(SizeOf(text), text.size() + 16777217);
}

TEST_F(DocumentSizeTest, AnUntitledPageCountsItsTextAlone)
{
    const QString text = QStringLiteral("<IMG SRC=\"obrazki/a.gif\">");
    // The caption has no folder, which makes the page untitled, so its references are not resolved
    // at all.
    WindowWith(text, QStringLiteral("BezTytułu.html"));
    EXPECT_EQ(GetDocumentTotalSize(), text.size());
}

TEST_F(DocumentSizeTest, WithNoEditorWindowTheSizeIsNothing)
{
    // With no active window both globals are null, and the size comes out as 0.
    CurEditor = nullptr;
    CurText = nullptr;
    EXPECT_EQ(GetDocumentTotalSize(), 0);
}

} // namespace
