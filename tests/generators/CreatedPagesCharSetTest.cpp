// The pages the program makes itself (a new page, an imported RTF document, the two pages of the
// links-list wizard) declare the default save set of the settings by a name every reader knows:
// the registered name of the set, whatever the program's own record for it is called. Read back
// by xmllint, which knows nothing of this program, each page shows its Polish letters.

#include "core/CharSetDefs.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/CloseDocuments.h"
#include "editor/Documents.h"
#include "editor/ImportCommands.h"
#include "editor/OpenDocument.h"
#include "editor/SaveDocument.h"
#include "generators/LinksListPages.h"

#include "CharSetCommandsFixture.h"
#include "Oracles.h"
#include "TestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::U;

namespace {

// Each entry of "Domyślny format zapisu" (the records of the shipped CharSets.Def and UTF-8) and
// the name a page saved in it declares: the set's name in the character-set registry.
struct ShippedSet
{
    const char *setting;
    const char *declared;
};

constexpr ShippedSet kShippedSets[] = {
    {"Win1250", "windows-1250"},
    {"Windows-1250", "Windows-1250"},
    {"ISO-8859-2", "ISO-8859-2"},
    {"ASCII", "US-ASCII"},
    {"CP852", "CP852"},
    {"IBM852", "IBM852"},
    {"UTF-8", "UTF-8"},
};

const QByteArray kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard {\\b Zaro\\'9cni\\u281\\'eate} pola\\par}";
const QString kPangram = U("Zażółć gęślą jaźń");

class CreatedPagesCharSetTest : public orvtest::CharSetCommandsTest
{
protected:
    void SetUp() override
    {
        CharSetCommandsTest::SetUp();
        InstallImportCommands(registry);
    }

    // What xmllint shows of the page at `path` for the XPath expression `xpath` (a string()),
    // without the line break it ends its answer with.
    static QString AsXmllintReadsIt(const QString &path, const QString &xpath)
    {
        QString text = QString::fromUtf8(orvtest::RunTool(QStringLiteral("xmllint"),
                                                          {QStringLiteral("--html"), QStringLiteral("--nonet"),
                                                           QStringLiteral("--xpath"), xpath, path}));
        if (text.endsWith(u'\n'))
            text.chop(1);
        return text;
    }

    // The page at `path` declares `declared`, in the one Content-Type META the program writes.
    void ExpectDeclares(const QString &path, const QString &declared)
    {
        const QByteArray bytes = orvtest::FileBytes(path);
        EXPECT_EQ(bytes.count("Content-Type"), 1) << bytes.constData();
        EXPECT_TRUE(bytes.contains("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=" + declared.toLatin1()
                                   + "\">"))
            << bytes.constData();
    }

    // A new untitled page from a template, as "&Nowy..." makes it, saved under `name`.
    QString SavedNewPage(const QString &name)
    {
        WriteFile(QStringLiteral("szablon.html"),
                  ("<HTML>\r\n<HEAD>\r\n<TITLE>" + kPangram + "</TITLE>\r\n</HEAD>\r\n<BODY>" + kPangram
                   + "</BODY>\r\n</HTML>\r\n")
                      .toUtf8());
        if (!OpenFileAsNewDocument(Path(QStringLiteral("szablon.html")), GetUntitledHtmlName(), NewDocumentFile::Untitled))
            return QString();
        SetNewDocumentMetaTags();
        orvtest::Prompts().AnswerFile(Path(name));
        return SaveDocumentAs() ? Path(name) : QString();
    }

    // An RTF document imported by "&Importuj..." and saved under `name`.
    QString SavedImport(const QString &name)
    {
        WriteFile(QStringLiteral("raport.rtf"), kRtf);
        orvtest::Prompts().AnswerFile(Path(QStringLiteral("raport.rtf")));
        Choose(QStringLiteral("mn_import"));
        orvtest::Prompts().AnswerFile(Path(name));
        return SaveDocumentAs() ? Path(name) : QString();
    }
};

TEST_F(CreatedPagesCharSetTest, TheTableNamesEveryShippedSet)
{
    QSet<QString> listed;
    for (const ShippedSet &set : kShippedSets)
        listed.insert(QString::fromLatin1(set.setting));
    const int count = CountCharSetDefs(QStringLiteral("CharSets.Def"));
    ASSERT_GT(count, 0);
    for (int i = 1; i <= count; ++i) {
        const QString name = TrimFixed(LoadCharSetDefAt(QStringLiteral("CharSets.Def"), i).Name);
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
    }
}

// In every shipped set a new page, an RTF import and the links-list pages declare the set's
// registered name, and xmllint reads their letters; the setting keeps the record's own name.
TEST_F(CreatedPagesCharSetTest, CreatedPagesDeclareTheRegisteredName)
{
    int n = 0;
    for (const ShippedSet &set : kShippedSets) {
        SCOPED_TRACE(set.setting);
        const QString setting = QString::fromLatin1(set.setting);
        const QString declared = QString::fromLatin1(set.declared);
        MainIni.SetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"), setting);
        ++n;

        const QString page = SavedNewPage(QStringLiteral("nowa%1.html").arg(n));
        ASSERT_FALSE(page.isEmpty());
        ExpectDeclares(page, declared);
        EXPECT_EQ(AsXmllintReadsIt(page, QStringLiteral("string(//title)")), kPangram);
        EXPECT_EQ(AsXmllintReadsIt(page, QStringLiteral("string(//body)")), kPangram);

        const QString import = SavedImport(QStringLiteral("raport%1.html").arg(n));
        ASSERT_FALSE(import.isEmpty());
        ExpectDeclares(import, declared);
        EXPECT_EQ(AsXmllintReadsIt(import, QStringLiteral("string(//b)")), U("Zarośnięte"));

        LinksPagesRequest request;
        request.folder = Path(QString());
        request.documentName = QStringLiteral("strona.html");
        request.listPageName = QStringLiteral("Spis%1.html").arg(n);
        request.mainPageName = QStringLiteral("Index%1.html").arg(n);
        request.entries = {{QStringLiteral("a.html"), kPangram, 1}};
        ASSERT_EQ(MakeLinksPages(request), LinksPagesOutcome::Written);
        for (const QString &name : {request.mainPageName, request.listPageName}) {
            SCOPED_TRACE(name.toStdString());
            ExpectDeclares(Path(name), declared);
            EXPECT_EQ(AsXmllintReadsIt(Path(name), QStringLiteral("string(//a)")), kPangram);
        }
        EXPECT_EQ(AsXmllintReadsIt(Path(request.mainPageName), QStringLiteral("string(//title)")), U("Lista łączników"));

        EXPECT_EQ(MainIni.GetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset")), setting);
    }
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

// A page made in the program's own Windows-1250 format declares windows-1250, so it opens again
// as a page in that set: its letters as they were, the menu's mark on "&Windows-1250", and an
// unchanged save gives back its bytes.
TEST_F(CreatedPagesCharSetTest, APageMadeInTheOwnFormatOpensAgainAsAWindows1250Page)
{
    MainIni.SetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"), QStringLiteral("Win1250"));
    const QString page = SavedNewPage(QStringLiteral("nowa.html"));
    ASSERT_FALSE(page.isEmpty());
    const QByteArray saved = orvtest::FileBytes(page);
    ASSERT_TRUE(saved.contains("Za\xbf\xf3\xb3\xe6"));  // "Zażółć" in Windows-1250

    CloseAllDocuments();
    TEditor *editor = Open(QStringLiteral("nowa.html"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->EditedText->Text().contains(kPangram));
    EXPECT_EQ(editor->CharSetMarks, Marks(&CharSetChecks::Win1250));
    ASSERT_TRUE(SaveDocument());
    EXPECT_EQ(orvtest::FileBytes(page), saved);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

} // namespace
