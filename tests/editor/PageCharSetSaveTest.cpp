// Real pages opened in an editor window, edited by keys and saved by the save command: the
// file holds what was typed in the set the page declares (read back by iconv and Python's
// HTML unescaping, which know nothing of this program), a page without a declaration stays in
// the set it was read in, and what the status bar says about a conversion stays on show.

#include "editor/OpenDocument.h"
#include "editor/SaveDocument.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "Oracles.h"

#include <QFile>
#include <QFileInfo>

using namespace orv;

using orvtest::ContentType;
using orvtest::TitledPage;

namespace {

class PageCharSetSaveTest : public orvtest::EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        orvtest::UseAsProgramDir(program, {QStringLiteral("CharSets.Def")});
    }

    void TearDown() override
    {
        for (TEditor *editor : opened)
            if (editor)
                Discard(editor);
        EditorWindowTest::TearDown();
    }

    TEditor *OpenPage(const QByteArray &bytes, const QString &name = QStringLiteral("strona.html"))
    {
        const QString path = File(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
        file.close();
        OpenDocument(path);
        QCoreApplication::processEvents();
        opened << CurEditor.data();
        return CurEditor.data();
    }

    QByteArray Saved(const QString &name = QStringLiteral("strona.html")) const
    {
        QFile file(File(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Types text behind the opening tag `tag` (the body's by default), key by key, and saves by
    // the command.
    void TypeAndSave(TEditor *editor, const QString &text, const QString &tag = QStringLiteral("<BODY>"))
    {
        const qsizetype body = editor->EditedText->Text().indexOf(tag, 0, Qt::CaseInsensitive);
        ASSERT_GE(body, 0);
        Caret(editor, body + tag.size());
        Type(editor, text);
        ASSERT_TRUE(editor->EditedText->Text().contains(text));
        mn_save_Click();
        QCoreApplication::processEvents();
    }

    orvtest::TempFolder program;
    QList<QPointer<TEditor>> opened;
};

const QString kPolishPangram = QStringLiteral("Zażółć gęślą jaźń. ZAŻÓŁĆ GĘŚLĄ JAŹŃ.");

// A page declaring a set, edited with Polish letters and saved: a browser reading the file in
// the declared set shows every letter typed and every character the page held.
TEST_F(PageCharSetSaveTest, TypedLettersReadRightInTheDeclaredSet)
{
    struct Case
    {
        QByteArray declared;
        QString iconvName;
        QByteArray body;      // the page's bytes in that set
        QString bodyText;     // what a browser shows of them
        QString editorText;   // what the editor shows of them; empty: the same
    };
    const std::vector<Case> cases = {
        {"us-ascii", "US-ASCII", "caf&#233; &lt;b&gt;", QStringLiteral("café <b>"), QStringLiteral("caf&#233; &lt;b&gt;")},
        {"latin2", "ISO-8859-2", "\xA9koda \xBF\xF3\xB3w", QStringLiteral("Škoda żółw"), {}},
        {"iso-8859-1", "ISO-8859-1", "\xA9 caf\xE9 \xFC", QStringLiteral("© café ü"), {}},
        {"windows-1252", "WINDOWS-1252", "\x84" "cytat\x94 \x80 \xA9", QStringLiteral("„cytat” € ©"), {}},
        {"cp1250", "CP1250", "\xA9 \xB9", QStringLiteral("© ą"), {}},
        {"l2", "ISO-8859-2", "\xB1", QStringLiteral("ą"), {}},
        {"ibm852", "CP852", "\xA5", QStringLiteral("ą"), {}},
        {"utf8", "UTF-8", "\xC5\xBC\xC3\xB3\xC5\x82w", QStringLiteral("żółw"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.declared.toStdString());
        TEditor *editor = OpenPage(TitledPage(ContentType(c.declared), c.body));
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->EditedText->Text().contains(c.editorText.isEmpty() ? c.bodyText : c.editorText));
        TypeAndSave(editor, kPolishPangram);
        const QString shown = orvtest::AsBrowserReadsIt(Saved(), c.iconvName);
        EXPECT_TRUE(shown.contains(kPolishPangram + QStringLiteral("\r\n<P>") + c.bodyText)) << shown.toStdString();
        Discard(editor);
    }
}

// A page that declares the editor's own set by its record's name, "Win1250", as pages made in
// that set once did: opened through the record (its references read, "Inne..." checked) and saved
// under its own declaration as Windows-1250 bytes, the references it held written as letters.
TEST_F(PageCharSetSaveTest, APageDeclaringWin1250OpensAndSavesAsItAlwaysDid)
{
    const QByteArray declaration = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=Win1250\">";
    TEditor *editor = OpenPage(TitledPage(declaration, "\xBF\xF3\xB3w &#185 &#177 \x80"));
    ASSERT_NE(editor, nullptr);
    const QString text = editor->EditedText->Text();
    EXPECT_TRUE(text.contains(QString::fromLatin1(declaration))) << text.toStdString();
    EXPECT_TRUE(text.contains(orvtest::U("<P>żółw ą &#177 €</P>"))) << text.toStdString();
    EXPECT_EQ(editor->CharSet, QStringLiteral("Win1250"));
    EXPECT_EQ(editor->CharSetMarks, CharSetChecks{.Other = true});
    TypeAndSave(editor, QStringLiteral("ąŻ"));
    const QByteArray saved = Saved();
    EXPECT_TRUE(saved.contains(declaration)) << saved.constData();
    EXPECT_EQ(saved.count("Content-Type"), 1);
    EXPECT_TRUE(saved.contains("<BODY>\xB9\xAF\r\n<P>\xBF\xF3\xB3w \xB9 &#177 \x80</P>")) << saved.constData();
    Discard(editor);
}

// A page without a declaration written as UTF-8 is read as UTF-8, its window checks "Unicode",
// and it is saved as UTF-8: one file in one set. Other undeclared pages stay Windows-1250.
TEST_F(PageCharSetSaveTest, AnUndeclaredUtf8PageIsSavedAsUtf8)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        QString bodyText;
        bool unicode;
        QByteArray typedBytes;   // "ąŻ" as saved
    };
    const std::vector<Case> cases = {
        {"UTF-8", "\xC5\xBC\xC3\xB3\xC5\x82w \xE2\x80\x9E", QStringLiteral("żółw „"), true, "\xC4\x85\xC5\xBB"},
        {"Windows-1250", "\xBF\xF3\xB3w", QStringLiteral("żółw"), false, "\xB9\xAF"},
        {"ASCII", "zolw", QStringLiteral("zolw"), false, "\xB9\xAF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray page = TitledPage("<TITLE>x</TITLE>", c.body);
        TEditor *editor = OpenPage(page);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->EditedText->Text().contains(c.bodyText));
        EXPECT_EQ(editor->CharSetMarks.Unicode, c.unicode);
        EXPECT_EQ(editor->CharSetMarks.Other, !c.unicode);   // the window's mark for a page without a declaration
        TypeAndSave(editor, QStringLiteral("ąŻ"));
        const QByteArray saved = Saved();
        EXPECT_TRUE(saved.contains("<BODY>" + c.typedBytes + "\r\n<P>" + c.body + "</P>")) << saved.toStdString();
        Discard(editor);
    }
}

// What the status bar says about invalid bytes after opening, and about characters written as
// references after saving (by the user or by the autosave), is still there when it is over.
TEST_F(PageCharSetSaveTest, ConversionWarningsStayOnShow)
{
    TEditor *editor = OpenPage(TitledPage(ContentType("utf-8"), "\xC4\x85 \xFF"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(StatusPanelText(1),
              QStringLiteral("Uwaga: plik zawiera bajty niezgodne z zestawem znaków utf-8; zostaną zapisane bez zmian."));
    Discard(editor);

    editor = OpenPage(TitledPage(ContentType("iso-8859-2"), "x"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    TypeAndSave(editor, QStringLiteral("€ą"));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Uwaga: 1 znak spoza zestawu ISO-8859-2 zapisano jako odwołania &#...;"));
    EXPECT_TRUE(Saved().contains("<BODY>&#8364;\xB1\r\n<P>x</P>"));

    Type(editor, QStringLiteral("€€"));
    ShowReadyStatus();
    EXPECT_EQ(AutoSaveDocument(), QStringLiteral("Uwaga: 3 znaki spoza zestawu ISO-8859-2 zapisano jako odwołania &#...;"));
    // Nothing left to save: nothing to say.
    EXPECT_EQ(AutoSaveDocument(), QString());
    Discard(editor);
}

// A macro is Windows-1250 bytes and nothing else, as the macro interpreter reads it: bytes that
// happen to be valid UTF-8 are shown one character per byte, a declaration inside it counts for
// nothing, and what is typed is saved in Windows-1250 (a character the code page lacks as a
// reference).
TEST_F(PageCharSetSaveTest, AMacroIsReadAndWrittenInWindows1250Only)
{
    const QString path = File(QStringLiteral("pogrub.mac"));
    const QByteArray bytes = "<meta charset=\"utf-8\">{beforesel}\xC5\xBC\xC3\xB3\xC5\x82w{/beforesel}";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    OpenDocument(path);
    QCoreApplication::processEvents();
    TEditor *editor = CurEditor.data();
    ASSERT_NE(editor, nullptr);
    opened << editor;
    EXPECT_EQ(editor->FileType, QStringLiteral("makro"));
    EXPECT_EQ(editor->EditedText->Text(),
              QStringLiteral("<meta charset=\"utf-8\">{beforesel}ĹĽĂłĹ‚w{/beforesel}"));

    Caret(editor, editor->EditedText->Text().size());
    Type(editor, QStringLiteral("ą€😀"));
    mn_save_Click();
    QCoreApplication::processEvents();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes + "\xB9\x80&#128512;");
}

// A page behind a UTF-16 byte-order mark is read in UTF-16 (whatever one-byte set its META
// still names), checked "Unicode", and saved in UTF-16 behind the same mark: an unchanged page as
// its bytes, typed letters as units of its order, never as one-byte letters among them.
TEST_F(PageCharSetSaveTest, AUtf16PageIsSavedInUtf16BehindItsMark)
{
    const QString body = QStringLiteral("Żółw „cytat” 😀 漢字");
    struct Case
    {
        const char *name;
        QByteArray mark;
        QString iconvName;
        QByteArray head;
    };
    const std::vector<Case> cases = {
        {"little-endian, declaring windows-1250", "\xFF\xFE", "UTF-16LE", ContentType("windows-1250")},
        {"big-endian, declaring nothing", "\xFE\xFF", "UTF-16BE", "<TITLE>x</TITLE>"},
        {"little-endian, declaring utf-16", "\xFF\xFE", "UTF-16LE", "<meta charset=\"utf-16\">"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = QString::fromLatin1(TitledPage(c.head, "@@")).replace(QStringLiteral("@@"), body);
        const QByteArray bytes = c.mark + orvtest::RunTool(QStringLiteral("iconv"),
                                                           {QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                                            QStringLiteral("-t"), c.iconvName}, page.toUtf8());
        TEditor *editor = OpenPage(bytes);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->EditedText->Text().contains(QStringLiteral("<P>") + body + QStringLiteral("</P>")))
            << editor->EditedText->Text().toStdString();
        EXPECT_EQ(editor->CharSetMarks, CharSetChecks{.Unicode = true});
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        editor->Form_Activate();
        EXPECT_EQ(editor->CharSetMarks, CharSetChecks{.Unicode = true});

        TypeAndSave(editor, QStringLiteral("Qż"));
        const QByteArray saved = Saved();
        EXPECT_TRUE(saved.startsWith(c.mark)) << saved.toHex().constData();
        // The whole file is the editor's text in UTF-16 of that order, as iconv reads it.
        EXPECT_EQ(QString::fromUtf8(orvtest::RunTool(QStringLiteral("iconv"),
                                                     {QStringLiteral("-f"), c.iconvName, QStringLiteral("-t"),
                                                      QStringLiteral("UTF-8")}, saved.mid(2))),
                  editor->EditedText->Text());
        EXPECT_TRUE(editor->EditedText->Text().contains(QStringLiteral("<BODY>Qż\r\n<P>") + body));
        Discard(editor);
    }
}

// Surrogates without their partners are kept as the units they are, the status bar says so, and
// the file keeps their bytes when a letter is typed in front of them; a page saved unchanged is
// its bytes. A file cut in half a unit cannot be kept whole: it is refused with the reason.
TEST_F(PageCharSetSaveTest, ABrokenUtf16PageKeepsItsBytesOrIsRefused)
{
    const QByteArray head = QByteArray("\xFF\xFE", 2) + QByteArray::fromHex("3c0042004f00440059003e00");   // <BODY>
    const QByteArray lone = QByteArray::fromHex("3dd8" "6100" "9cdc" "3dd8");                              // D83D a DC9C D83D
    TEditor *editor = OpenPage(head + lone);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(StatusPanelText(1),
              QStringLiteral("Uwaga: plik zawiera bajty niezgodne z zestawem znaków UTF-16LE; zostaną zapisane bez zmian."));
    editor->NeedToBeSaved = QStringLiteral("True");
    mn_save_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Saved(), head + lone);
    TypeAndSave(editor, QStringLiteral("ą"));
    EXPECT_EQ(Saved(), head + QByteArray::fromHex("0501") + lone);
    Discard(editor);

    const QByteArray cut = head + QByteArray::fromHex("610062");
    const QString path = File(QStringLiteral("uciety.html"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(cut) == cut.size());
    }
    orvtest::Prompts().Reset();
    CurEditor = nullptr;
    OpenDocument(path);
    QCoreApplication::processEvents();
    EXPECT_EQ(CurEditor.data(), nullptr);
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{QStringLiteral("Plik ") + path
                          + QStringLiteral(" jest zapisany w UTF-16, ale ma nieparzystą liczbę bajtów: jest ucięty lub "
                                           "uszkodzony.\r\nNie został otwarty, bo jego ostatniego bajtu nie da się "
                                           "zachować przy zapisie.")});
    EXPECT_FALSE(IgnoreChange);
    EXPECT_EQ(orvtest::FileBytes(path), cut);
}

// A channel file is read and saved in the set its XML declaration names: typed letters go into
// the file in that set (a character the set lacks as a reference), and xmllint, which knows
// nothing of this program, reads the file and every letter. The program's own channel files
// declare windows-1250 and stay as they are; a channel without a declaration keeps the rule of
// an undeclared page, and so does one whose declaration names a set the program cannot read or
// UTF-16 without a byte-order mark: in UTF-8 it stays UTF-8.
TEST_F(PageCharSetSaveTest, AChannelFileIsSavedInTheSetItsXmlDeclarationNames)
{
    struct Case
    {
        const char *name;
        QByteArray declaration;
        QByteArray title;     // the title's bytes in that set
        QString titleText;    // and as read
        QByteArray typed;     // "ąś€" as saved
        bool mislabelled = false; // the bytes are in no set the declaration names: no XML reader reads them
    };
    const std::vector<Case> cases = {
        {"UTF-8, ASCII only", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Kanal", QStringLiteral("Kanal"),
         "\xC4\x85\xC5\x9B\xE2\x82\xAC"},
        {"ISO-8859-2", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>", "Kana\xB3 \xB6wiata", QStringLiteral("Kanał świata"),
         "\xB1\xB6&#8364;"},
        {"the wizard's windows-1250", "<?xml version=\"1.0\" encoding=\"windows-1250\" ?>", "Kana\xB3 \x9Cwiata",
         QStringLiteral("Kanał świata"), "\xB9\x9C\x80"},
        {"none, so Windows-1250", "", "Kana\xB3", QStringLiteral("Kanał"), "\xB9\x9C\x80"},
        {"UTF-16 without a byte-order mark, so UTF-8", "<?xml version=\"1.0\" encoding=\"utf-16\"?>",
         "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", QStringLiteral("Zażółć"), "\xC4\x85\xC5\x9B\xE2\x82\xAC", true},
        {"a name of no set, so UTF-8", "<?xml version=\"1.0\" encoding=\"x-unknown\"?>",
         "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", QStringLiteral("Zażółć"), "\xC4\x85\xC5\x9B\xE2\x82\xAC", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray prolog = c.declaration.isEmpty() ? QByteArray() : c.declaration + "\r\n";
        const QByteArray channel = prolog + "<CHANNEL HREF=\"http://127.0.0.1/a.html\">\r\n  <TITLE>" + c.title
                                   + "</TITLE>\r\n</CHANNEL>\r\n";
        TEditor *editor = OpenPage(channel, QStringLiteral("kanal.cdf"));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->FileType, QStringLiteral("cdf"));
        EXPECT_TRUE(editor->EditedText->Text().contains(QStringLiteral("<TITLE>") + c.titleText + QStringLiteral("</TITLE>")))
            << editor->EditedText->Text().toStdString();
        TypeAndSave(editor, QStringLiteral("ąś€"), QStringLiteral("<TITLE>"));
        const QByteArray saved = Saved(QStringLiteral("kanal.cdf"));
        EXPECT_EQ(saved, QByteArray(channel).replace("<TITLE>", "<TITLE>" + c.typed)) << saved.constData();
        if (!c.declaration.isEmpty() && !c.mislabelled) {
            QString read = QString::fromUtf8(orvtest::RunTool(
                QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--xpath"),
                                            QStringLiteral("string(/CHANNEL/TITLE)"), File(QStringLiteral("kanal.cdf"))}));
            EXPECT_EQ(read.trimmed(), QStringLiteral("ąś€") + c.titleText);
        }
        Discard(editor);
    }
}

} // namespace
