// Inserting a file by its kind into the active document, and files dropped on an editor window:
// pictures measured where they lie, MIDI through the embed dialog, text files, table, list and
// script-list files after a question, links for everything else, and the fast-insert count; and
// the same from the fast-insert list, which names the files of its questions differently.

#include "CharSetCommandsFixture.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/CharSetDialogs.h"
#include "editor/FileInsertion.h"
#include "editor/InsertTextFile.h"
#include "platform/Prompts.h"

#include "Oracles.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <optional>
#include <vector>

using namespace orv;

namespace {

// A GIF header for 320 x 240 (bytes 7-10: 40 01 F0 00), 13 bytes in all.
QByteArray GifBytes()
{
    return QByteArray("GIF89a\x40\x01\xF0\x00\x00\x00\x00", 13);
}

// A JFIF file of 640 x 480: start of image, the APP0 segment, a baseline frame header and the
// end of image; 41 bytes.
QByteArray JpegBytes()
{
    return QByteArray("\xFF\xD8"
                      "\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
                      "\xFF\xC0\x00\x11\x08\x01\xE0\x02\x80\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"
                      "\xFF\xD9",
                      41);
}

struct RecordingCounter final : FastInsertCounter
{
    QStringList counted;
    void AddToFastInsertList(const QString &fullPath) override { counted << fullPath; }
};

struct RecordingEmbed final : EmbedInserter
{
    QStringList calls;
    void InsertEmbed(const QString &path, const QString &folder) override { calls << path + u'|' + folder; }
};

struct RecordingProgramFiles final : ProgramFileInserter
{
    QStringList calls;
    void InsertTableFile(const QString &path) override { calls << QStringLiteral("table ") + path; }
    void InsertListFile(const QString &path) override { calls << QStringLiteral("list ") + path; }
    QString InsertJavaScriptList(const QString &path) override
    {
        calls << QStringLiteral("script ") + path;
        return QStringLiteral("<SCRIPT>menu</SCRIPT>");
    }
};

class FileInsertionTest : public orvtest::CharSetCommandsTest
{
protected:
    void SetUp() override
    {
        CharSetCommandsTest::SetUp();
        SetFastInsertCounter(&counter);
        SetEmbedInserter(&embed);
        SetProgramFileInserter(&programFiles);
        ASSERT_TRUE(QDir().mkpath(Path("site/img")));
        ASSERT_TRUE(QDir().mkpath(Path("site/sounds")));
        ASSERT_TRUE(QDir().mkpath(Path("site/listy")));
        ASSERT_TRUE(QDir().mkpath(Path("elsewhere")));
        ASSERT_TRUE(WriteFile("site/img/a.gif", GifBytes()));
        ASSERT_TRUE(WriteFile("site/img/b.jpg", JpegBytes()));
        ASSERT_TRUE(WriteFile("site/img/C.GIF", GifBytes()));
        ASSERT_TRUE(WriteFile("site/page.html", "<p>x"));
        ASSERT_TRUE(WriteFile("site/arch.zip", "PK"));
        ASSERT_TRUE(WriteFile("site/README", "r"));
        ASSERT_TRUE(WriteFile("site/t.tbl", "t"));
        ASSERT_TRUE(WriteFile("site/listy/l.lis", "l"));
        ASSERT_TRUE(WriteFile("site/s.jsl", "s"));
        ASSERT_TRUE(WriteFile("site/notes.txt", "abc"));
        ASSERT_TRUE(WriteFile("site/info.me", "me"));
        ASSERT_TRUE(WriteFile("site/sounds/m.mid", "MThd"));
        ASSERT_TRUE(WriteFile("elsewhere/e.gif", GifBytes()));
        // The program's current folder is neither the document's nor a picture's.
        SetCurrentFolder(Path("elsewhere/"));
    }

    void TearDown() override
    {
        SetFastInsertCounter(nullptr);
        SetEmbedInserter(nullptr);
        SetProgramFileInserter(nullptr);
        IgnoreChange = false;
        CharSetCommandsTest::TearDown();
    }

    // Answers the text file's format form with Windows-1250.
    static void AnswerFormat()
    {
        orvtest::WhenShown<TextFileFormatDialog>([](TextFileFormatDialog &form) {
            form.saveformat->setCurrentIndex(form.saveformat->findText(QStringLiteral("Win1250")));
            form.Command1->click();
        });
    }

    // Drops local files on the editing control of `editor`, as the window system delivers them.
    static bool Drop(TEditor *editor, const QStringList &files)
    {
        QList<QUrl> urls;
        for (const QString &file : files)
            urls << QUrl::fromLocalFile(file);
        QMimeData mime;
        mime.setUrls(urls);
        QWidget *viewport = static_cast<QAbstractScrollArea *>(KeyTarget(editor))->viewport();
        const QPointF at(5, 5);
        // A drop comes after the drag entered the control, which takes local files.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        QCoreApplication::processEvents();
        return enter.isAccepted() && drop.isAccepted();
    }

    RecordingCounter counter;
    RecordingEmbed embed;
    RecordingProgramFiles programFiles;
};

// Every kind through one document in site/, the caret between "<p>" and "</p>" or a selection
// there: what lands in the text, what is asked, what the readers get, and that every file is
// counted, also one the user declines.
TEST_F(FileInsertionTest, EachKindInsertsWhatSuitsIt)
{
    struct Case
    {
        const char *name;
        QString file;                  // below the test's folder
        FileInsertOrigin origin;
        QString selected;              // the text between <p> and </p>, selected when not empty
        std::optional<int> answer;     // to the question, when one is expected
        QString question;              // its text
        bool format;                   // the text file's format form is answered
        QString inserted;              // what stands between <p> and </p> afterwards
        QStringList readers;           // what the embed dialog and the program-file readers got
    };
    const QString site = Path("site/");
    const QString gifTag = QStringLiteral("<IMG SRC=\"img/a.gif\" WIDTH=320 HEIGHT=240 ALT=\"a.gif 13 B\">");
    const auto drop = FileInsertOrigin::Drop;
    const auto manager = FileInsertOrigin::FileManager;
    const auto fast = FileInsertOrigin::FastInsertList;
    const std::vector<Case> cases = {
        {"a GIF in a subfolder is measured where it lies", "site/img/a.gif", drop, "", {}, "", false, gifTag, {}},
        {"a JPEG in a subfolder", "site/img/b.jpg", manager, "", {}, "", false,
         "<IMG SRC=\"img/b.jpg\" WIDTH=640 HEIGHT=480 ALT=\"b.jpg 41 B\">", {}},
        {"a GIF named in capitals", "site/img/C.GIF", drop, "", {}, "", false,
         "<IMG SRC=\"img/C.GIF\" WIDTH=320 HEIGHT=240 ALT=\"C.GIF 13 B\">", {}},
        {"a picture outside the document's folder keeps its full path", "elsewhere/e.gif", drop, "", {}, "", false,
         "<IMG SRC=\"" + Path("elsewhere/e.gif") + "\" WIDTH=320 HEIGHT=240 ALT=\"e.gif 13 B\">", {}},
        {"an HTML file wraps the selection in a link", "site/page.html", drop, "word", {}, "", false,
         "<A HREF=\"page.html\">word</A>", {}},
        {"an archive becomes an empty link at the caret", "site/arch.zip", manager, "", {}, "", false,
         "<A HREF=\"arch.zip\"></A>", {}},
        {"a file without an extension becomes a link", "site/README", drop, "", {}, "", false,
         "<A HREF=\"README\"></A>", {}},
        {"a table declined inserts nothing", "site/t.tbl", drop, "", MsgBox::No, "Wstawić tabelę t", false, "", {}},
        {"a table accepted goes to its reader", "site/t.tbl", manager, "", MsgBox::Yes, "Wstawić tabelę t", false, "",
         {"table " + site + "t.tbl"}},
        {"a list in a subfolder is named with it", "site/listy/l.lis", drop, "", MsgBox::Yes, "Wstawić listę listy/l",
         false, "", {"list " + site + "listy/l.lis"}},
        {"a script list goes in as its reader builds it", "site/s.jsl", drop, "", MsgBox::Yes,
         "Wstawić skrypt javy (lista) s", false, "<SCRIPT>menu</SCRIPT>", {"script " + site + "s.jsl"}},
        {"a script list declined", "site/s.jsl", drop, "", MsgBox::No, "Wstawić skrypt javy (lista) s", false, "", {}},
        {"a text file goes in as a block", "site/notes.txt", drop, "", {}, "", true,
         TextFileBlock(site + "notes.txt", "abc"), {}},
        {"a MIDI file goes to the embed dialog", "site/sounds/m.mid", drop, "", {}, "", false, "",
         {"sounds/m.mid|" + site + "sounds/"}},
        {"a .me file from the file manager is text", "site/info.me", manager, "", {}, "", true,
         TextFileBlock(site + "info.me", "me"), {}},
        {"a dropped .me file is a link", "site/info.me", drop, "", {}, "", false, "<A HREF=\"info.me\"></A>", {}},
        {"a .me file from the fast-insert list is text", "site/info.me", fast, "", {}, "", true,
         TextFileBlock(site + "info.me", "me"), {}},
        {"a text file from the fast-insert list", "site/notes.txt", fast, "", {}, "", true,
         TextFileBlock(site + "notes.txt", "abc"), {}},
        {"a page from the fast-insert list wraps the selection", "site/page.html", fast, "word", {}, "", false,
         "<A HREF=\"page.html\">word</A>", {}},
        {"an unknown kind from the fast-insert list is a link", "site/arch.zip", fast, "", {}, "", false,
         "<A HREF=\"arch.zip\"></A>", {}},
        {"a picture from the fast-insert list", "site/img/a.gif", fast, "", {}, "", false, gifTag, {}},
        {"the fast-insert list names a table with its extension", "site/t.tbl", fast, "", MsgBox::Yes,
         "Wstawić tabelę t.tbl", false, "", {"table " + site + "t.tbl"}},
        {"the fast-insert list names a list without its folder", "site/listy/l.lis", fast, "", MsgBox::No,
         "Wstawić listę l", false, "", {}},
        {"the fast-insert list names a script list without its extension", "site/s.jsl", fast, "", MsgBox::Yes,
         "Wstawić skrypt javy (lista) s", false, "<SCRIPT>menu</SCRIPT>", {"script " + site + "s.jsl"}},
    };

    TEditor *editor = WindowWith(QString(), site + "index.html");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        counter.counted.clear();
        embed.calls.clear();
        programFiles.calls.clear();
        editor->EditedText->SetText("<p>" + c.selected + "</p>");
        editor->EditedText->SetSelStart(3);
        editor->EditedText->SetSelLength(c.selected.size());
        if (c.answer)
            orvtest::Prompts().AnswerMessage(*c.answer);
        if (c.format)
            AnswerFormat();

        InsertFileByKind(Path(c.file), c.origin);
        QCoreApplication::processEvents();

        EXPECT_EQ(editor->EditedText->Text(), "<p>" + (c.inserted.isEmpty() ? c.selected : c.inserted) + "</p>");
        // The fast-insert list counts its own insertions, into the list they were chosen from.
        EXPECT_EQ(counter.counted, c.origin == fast ? QStringList() : QStringList{Path(c.file)});
        QStringList readers = embed.calls + programFiles.calls;
        EXPECT_EQ(readers, c.readers);
        const auto &calls = orvtest::Prompts().Calls();
        if (c.answer) {
            ASSERT_EQ(calls.size(), 1);
            EXPECT_EQ(calls[0].text, c.question);
            EXPECT_EQ(calls[0].title, QStringLiteral("Wstaw plik"));
            EXPECT_EQ(calls[0].style, MsgBox::YesNo | MsgBox::Question);
        } else {
            EXPECT_TRUE(calls.isEmpty()) << orvtest::Prompts().Messages().join(u'\n').toStdString();
        }
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    }
}

// An untitled document has no folder: a picture is still measured in its own folder, and its
// path is written relative to the program's current folder (the whole path from elsewhere).
TEST_F(FileInsertionTest, AnUntitledDocumentMeasuresThePictureInItsOwnFolder)
{
    TEditor *editor = WindowWith(QString(), QStringLiteral("BezTytułu.html"));
    InsertFileByKind(Path("site/img/a.gif"), FileInsertOrigin::Drop);
    EXPECT_EQ(editor->EditedText->Text(), "<IMG SRC=\"" + Path("site/img/a.gif")
                                              + "\" WIDTH=320 HEIGHT=240 ALT=\"a.gif 13 B\">");

    SetCurrentFolder(Path("site/"));
    editor->EditedText->SetText(QString());
    InsertFileByKind(Path("site/img/b.jpg"), FileInsertOrigin::Drop);
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("<IMG SRC=\"img/b.jpg\" WIDTH=640 HEIGHT=480 ALT=\"b.jpg 41 B\">"));
    EXPECT_EQ(counter.counted, (QStringList{Path("site/img/a.gif"), Path("site/img/b.jpg")}));
}

// With no editor window open there is nowhere to insert: nothing happens, nothing is counted.
TEST_F(FileInsertionTest, WithoutADocumentNothingHappens)
{
    CurEditor = nullptr;
    CurText = nullptr;
    for (const char *file : {"site/img/a.gif", "site/t.tbl", "site/page.html", "site/sounds/m.mid"})
        InsertFileByKind(Path(file), FileInsertOrigin::FileManager);
    EXPECT_TRUE(counter.counted.isEmpty());
    EXPECT_TRUE(embed.calls.isEmpty());
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// Files dropped on a window behind the active one go into that window, each in turn at its
// caret, and make it the active one; the other document is left alone.
TEST_F(FileInsertionTest, DroppedFilesGoIntoTheWindowDroppedOn)
{
    TEditor *target = WindowWith(QStringLiteral("<p></p>"), Path("site/index.html"));
    target->EditedText->SetSelStart(3);
    TEditor *front = WindowWith(QStringLiteral("front"), Path("site/other.html"));
    ASSERT_EQ(CurEditor, front);

    EXPECT_TRUE(Drop(target, {Path("site/img/a.gif"), Path("site/page.html")}));

    EXPECT_EQ(CurEditor, target);
    EXPECT_EQ(CurText, target->EditedText);
    EXPECT_EQ(target->EditedText->Text(),
              QStringLiteral("<p><IMG SRC=\"img/a.gif\" WIDTH=320 HEIGHT=240 ALT=\"a.gif 13 B\"><A HREF=\"page.html\"></A></p>"));
    EXPECT_EQ(front->EditedText->Text(), QStringLiteral("front"));
    EXPECT_EQ(counter.counted, (QStringList{Path("site/img/a.gif"), Path("site/page.html")}));

}

// File names from the folder that would end an attribute value or begin a reference: each
// stays inside the attribute it is written into, and a browser reads the name back whole, from
// a drop and from the file manager alike.
TEST_F(FileInsertionTest, NamesWithQuotesOrAmpersandsReadBackAsTheName)
{
    struct Case
    {
        const char *name;
        QString file;        // in site/
        QByteArray bytes;
        QString tag;         // the element written, as a browser names it
        QString attributes;  // its attribute names
        QString named;       // the attribute that names the file
    };
    const QString attribute = QStringLiteral("a\" onerror=\"alert(1)");
    const std::vector<Case> cases = {
        {"a GIF", attribute + QStringLiteral(".gif"), GifBytes(), "img", "src,width,height,alt", "src"},
        {"a JPEG", QStringLiteral("b' x=\"y'.jpg"), JpegBytes(), "img", "src,width,height,alt", "src"},
        {"a page", attribute + QStringLiteral(".html"), "<p>x", "a", "href", "href"},
        {"a GIF with a reference", QStringLiteral("h&amp;i.gif"), GifBytes(), "img", "src,width,height,alt", "src"},
        {"a JPEG with ampersands", QStringLiteral("R&D&copy;&#41.jpg"), JpegBytes(), "img", "src,width,height,alt", "src"},
        {"a page with a reference", QStringLiteral("a&lt;b.html"), "<p>x", "a", "href", "href"},
    };
    TEditor *editor = WindowWith(QString(), Path("site/index.html"));
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteFile("site/" + c.file, c.bytes));
        for (const FileInsertOrigin origin : {FileInsertOrigin::Drop, FileInsertOrigin::FileManager}) {
            SCOPED_TRACE(std::string(c.name) + (origin == FileInsertOrigin::Drop ? ", dropped" : ", file manager"));
            editor->EditedText->SetText(QString());
            if (origin == FileInsertOrigin::Drop)
                EXPECT_TRUE(Drop(editor, {Path("site/" + c.file)}));
            else
                InsertFileByKind(Path("site/" + c.file), origin);
            const QString text = editor->EditedText->Text();
            const orvtest::ReadTag tag = orvtest::OnlyStartTag(text, c.tag, c.attributes);
            EXPECT_EQ(tag.Value(c.named), c.file);
            if (c.tag == u"img") {
                EXPECT_TRUE(tag.Value(QStringLiteral("alt")).value_or(QString()).startsWith(c.file + u' '))
                    << text.toStdString();
            }
        }
    }
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// A dropped UTF-8 text file goes in as the text it is: the format form offers UTF-8, and its
// markup characters are written as references inside the PRE block.
TEST_F(FileInsertionTest, ADroppedUtf8TextFileReadsRightAndStaysText)
{
    ASSERT_TRUE(WriteFile("site/uwagi.txt", QStringLiteral("<tag> & \"cudzysłów\"").toUtf8()));
    TEditor *editor = WindowWith(QStringLiteral("<p></p>"), Path("site/index.html"));
    editor->EditedText->SetSelStart(3);
    orvtest::WhenShown<TextFileFormatDialog>([](TextFileFormatDialog &form) {
        EXPECT_EQ(form.saveformat->currentText(), QStringLiteral("UTF-8"));
        form.Command1->click();
    });

    EXPECT_TRUE(Drop(editor, {Path("site/uwagi.txt")}));

    EXPECT_EQ(editor->EditedText->Text(),
              QStringLiteral("<p>\r\n<!-- wstawiony plik : ") + Path("site/uwagi.txt")
                  + QStringLiteral("-->\r\n<PRE>\r\n&lt;tag&gt; &amp; \"cudzysłów\"\r\n\r\n</PRE>\r\n"
                                   "<!-- wstawiony plik --></p>"));
}

// A drop while the program rewrites a text does nothing at all, not even the count; a declined
// question still counts the file.
TEST_F(FileInsertionTest, ADropWhileTheProgramRewritesDoesNothing)
{
    TEditor *editor = WindowWith(QStringLiteral("<p></p>"), Path("site/index.html"));
    IgnoreChange = true;
    Drop(editor, {Path("site/img/a.gif"), Path("site/t.tbl")});
    IgnoreChange = false;
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("<p></p>"));
    EXPECT_TRUE(counter.counted.isEmpty());
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());

    orvtest::Prompts().AnswerMessage(MsgBox::No);
    EXPECT_TRUE(Drop(editor, {Path("site/t.tbl")}));
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("<p></p>"));
    EXPECT_EQ(counter.counted, QStringList{Path("site/t.tbl")});
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Wstawić tabelę t")});
}

} // namespace
