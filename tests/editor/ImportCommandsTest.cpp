#include "CharSetCommandsFixture.h"

#include "core/RtfImport.h"
#include "core/TagFileImport.h"
#include "editor/ImportCommands.h"
#include "editor/SaveDocument.h"
#include "platform/FormRegistry.h"

#include <QSet>

using namespace orv;

namespace {

const QByteArray kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard {\\b Zaro\\'9cni\\u281\\'eate} pola\\par}";
constexpr char kTagBytes[] = "\x01!\x10\x08Tytu\x88\x10 \x01!tekst\x00}";
const QByteArray kTag(kTagBytes, sizeof kTagBytes - 1);

class ImportCommandsTest : public orvtest::CharSetCommandsTest
{
protected:
    void SetUp() override
    {
        CharSetCommandsTest::SetUp();
        InstallImportCommands(registry);
        MainIni.SetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"), QStringLiteral("UTF-8"));
    }

    // The page of an RTF file as its window holds it: the converter's page, its head declaring
    // the default save set.
    static QString DeclaredPage(const QByteArray &rtf, const QString &path, const QString &set = QStringLiteral("UTF-8"))
    {
        QString page = RtfToHtml(rtf, path);
        page.insert(page.indexOf(QStringLiteral("  <TITLE>")),
                    QStringLiteral(" <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=%1\">\r\n").arg(set));
        return page;
    }

    static QSet<TEditor *> Windows()
    {
        QSet<TEditor *> windows;
        for (QWidget *form : FormRegistry::Forms())
            if (auto *editor = qobject_cast<TEditor *>(form))
                windows.insert(editor);
        return windows;
    }
};

// "&Importuj..." asks for the file with TAG files offered first, RTF files and all files after
// them; an RTF file becomes a new untitled window holding its page, and the window the command
// was chosen in keeps its text.
TEST_F(ImportCommandsTest, RtfFileOpensInANewUntitledWindow)
{
    ASSERT_TRUE(WriteFile("a.html", "<HTML></HTML>"));
    TEditor *first = Open("a.html");
    ASSERT_TRUE(first);
    ASSERT_TRUE(WriteFile("raport.rtf", kRtf));
    const QSet<TEditor *> before = Windows();
    const QString firstText = first->EditedText->Text();

    orvtest::Prompts().AnswerFile(Path("raport.rtf"));
    Choose("mn_import");

    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    const auto &call = orvtest::Prompts().Calls()[0];
    EXPECT_EQ(call.kind, QStringLiteral("open"));
    EXPECT_EQ(call.file.title, QStringLiteral("Importuj"));
    EXPECT_EQ(call.file.filter,
              QStringLiteral("Pliki TAG (*.tag)|*.tag|Pliki RTF (*.rtf)|*.rtf|Wszystkie pliki (*.*)|*.*|"));
    EXPECT_EQ(call.file.filterIndex, 1);

    const QSet<TEditor *> after = Windows();
    ASSERT_EQ(after.size(), before.size() + 1);
    TEditor *imported = CurEditor.data();
    ASSERT_TRUE(imported);
    EXPECT_FALSE(before.contains(imported));
    EXPECT_TRUE(imported->Untitled);
    EXPECT_TRUE(imported->Caption().endsWith(QStringLiteral("BezTytułu.html"))) << imported->Caption().toStdString();
    const QString page = imported->EditedText->Text();
    EXPECT_EQ(page, DeclaredPage(kRtf, Path("raport.rtf")));
    EXPECT_TRUE(page.contains(QStringLiteral("<B>Zarośnięte</B> pola<BR>"))) << page.toStdString();
    EXPECT_EQ(first->EditedText->Text(), firstText);
}

// The extension decides, in any case: RTF and TAG files are imported, any other file and a
// cancelled dialog open nothing; a file that is no TAG file says so and opens nothing.
TEST_F(ImportCommandsTest, WhatTheExtensionImports)
{
    ASSERT_TRUE(WriteFile("RAPORT.RTF", kRtf));
    ASSERT_TRUE(WriteFile("dok.Tag", kTag));
    ASSERT_TRUE(WriteFile("notatka.txt", kRtf));
    ASSERT_TRUE(WriteFile("obcy.tag", "no line mark"));
    ASSERT_TRUE(WriteFile("bez_rozszerzenia", kRtf));
    const struct
    {
        const char *name;
        QString page;
        QStringList messages;
    } cases[] = {
        {"RAPORT.RTF", DeclaredPage(kRtf, Path("RAPORT.RTF")), {}},
        {"dok.Tag", TagFileToHtml(kTag), {}},
        {"notatka.txt", QString(), {}},
        {"bez_rozszerzenia", QString(), {}},
        {"", QString(), {}},
        {"obcy.tag", QString(), {QStringLiteral("Plik nie jest plikiem TAG")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        const QSet<TEditor *> before = Windows();
        orvtest::Prompts().AnswerFile(*c.name ? Path(c.name) : QString());
        Choose("mn_import");
        const QSet<TEditor *> after = Windows();
        EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
        if (c.page.isEmpty()) {
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_EQ(after.size(), before.size() + 1);
        ASSERT_TRUE(CurEditor);
        EXPECT_FALSE(before.contains(CurEditor.data()));
        EXPECT_TRUE(CurEditor->Untitled);
        EXPECT_EQ(CurEditor->EditedText->Text(), c.page);
    }
}

// The imported page is saved in the default save set of the settings, which its head declares:
// never Windows-1250 without a declaration. Read back, the file declares that set and holds the
// page in it.
TEST_F(ImportCommandsTest, AnImportedPageIsSavedInTheDefaultSaveSet)
{
    ASSERT_TRUE(WriteFile("raport.rtf", kRtf));
    struct Case
    {
        QString set;
        QByteArray letters;   // "Zarośnięte" in that set
    };
    const Case cases[] = {
        {QStringLiteral("UTF-8"), QStringLiteral("Zarośnięte").toUtf8()},
        {QStringLiteral("ISO-8859-2"), "Zaro\xb6ni\xeate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set.toStdString());
        MainIni.SetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"), c.set);
        orvtest::Prompts().AnswerFile(Path("raport.rtf"));
        Choose("mn_import");
        ASSERT_TRUE(CurEditor);
        const QString page = CurEditor->EditedText->Text();
        EXPECT_EQ(page, DeclaredPage(kRtf, Path("raport.rtf"), c.set));

        const QString saved = Path(QStringLiteral("raport-%1.html").arg(c.set));
        orvtest::Prompts().AnswerFile(saved);
        ASSERT_TRUE(SaveDocumentAs());
        const QByteArray bytes = ReadFile(QStringLiteral("raport-%1.html").arg(c.set));
        EXPECT_EQ(DocumentDeclaredCharSet(QString::fromLatin1(bytes)), c.set.toLower());
        EXPECT_TRUE(bytes.contains("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=" + c.set.toLatin1()
                                   + "\">"));
        EXPECT_TRUE(bytes.contains("<B>" + c.letters + "</B> pola<BR>")) << bytes.constData();
        EXPECT_EQ(DecodeDocument(bytes).text, page);
    }
}

// A file that cannot be read: the error names it and no window opens.
TEST_F(ImportCommandsTest, UnreadableFileOpensNothing)
{
    ASSERT_TRUE(WriteFile("raport.rtf", kRtf));
    orvtest::RefusedFiles refused;
    refused.RefuseReading(Path("raport.rtf"));
    const QSet<TEditor *> before = Windows();
    orvtest::Prompts().AnswerFile(Path("raport.rtf"));
    Choose("mn_import");
    EXPECT_EQ(Windows(), before);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{"Nie można odczytać pliku " + Path("raport.rtf") + " !"});
}

} // namespace
