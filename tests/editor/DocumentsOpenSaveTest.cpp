/*
 * Tests for opening, saving and Save As of editor documents, run on files in the fixture's
 * temporary folder with prompts answered from a queue. Opening goes through OpenDocument or
 * OpenFileAsNewDocument, and the tests read back the window's state, the recent files and the
 * calls recorded on the main window. Saving goes through SaveDocument, SaveDocumentAs or
 * SaveTextToFile, and the tests compare file bytes, mode bits, backups and messages. Failures come
 * from RefusedFiles, from a FileFaults port installed for one test, and from real file modes. Most
 * tests loop over a table of cases and discard the editors afterwards.
 */
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "editor/OpenDocument.h"
#include "editor/RecentFiles.h"
#include "editor/SaveDocument.h"
#include "editor/UndoIO.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <vector>

using namespace orv;

namespace {

QByteArray GeneratorTagBytes()
{
    // The Generator tag that saving is expected to insert or refresh, built from VersionText so
    // that it matches whatever version the program reports.
    return "<META HTTP-EQUIV=\"Generator\" CONTENT=\"Orvanta wersja " + VersionText().toUtf8() + "\">";
}

// A page that declares `charset` and already carries the program's Generator tag.
QByteArray GeneratedPage(const QByteArray &charset, const QByteArray &body)
{
    return "<HTML>\r\n<HEAD>\r\n <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=" + charset +
           "\">\r\n " + GeneratorTagBytes() + "\r\n</HEAD>\r\n<BODY>\r\n" + body + "\r\n</BODY>\r\n</HTML>\r\n";
}

// The mode bits of a file, -1 when it is missing.
int Mode(const QString &path)
{
    // Uses stat rather than QFileInfo so that the set-user-ID, set-group-ID and sticky bits, kept
    // by the 07777 mask, are compared as well, e.g. 02664.
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

bool SetMode(const QString &path, int mode)
{
    // Sets exactly the given bits with chmod, and returns false when the call fails, e.g. on a
    // missing file.
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// The names in a folder, hidden ones (a temporary file left behind) included.
QStringList FolderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Another program writes a file: new bytes, and a modification time of its own (one the
// window cannot have seen, also when the bytes are as long as before).
bool WriteAsAnotherProgram(const QString &path, const QByteArray &bytes, int minutesAgo)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // The time is put minutesAgo minutes back, e.g. 90 gives 5400 seconds before now; a short
    // write or a failed open returns false.
    return file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime);
}

int EditorCount()
{
    // Counts editor windows by the tag the form registry holds for them, not by their type.
    int count = 0;
    for (QWidget *form : FormRegistry::Forms())
        if (FormRegistry::Tag(form) == QLatin1String("edytor"))
            ++count;
    return count;
}

class DocumentsTest : public orvtest::DocumentFilesTest
{
protected:
    TEditor *Open(const QString &path)
    {
        // Opens through the command's entry point, lets queued events run, and returns whichever
        // editor is current afterwards, which the tests take to be the opened one.
        OpenDocument(path);
        QCoreApplication::processEvents();
        return CurEditor.data();
    }

    // Marks the document as changed without changing its text, so that saving writes it.
    static void Touch(TEditor *editor) { editor->NeedToBeSaved = QStringLiteral("True"); }

    static void Edit(TEditor *editor, qsizetype at, const QString &text)
    {
        // Replaces the selection at the given offset, as typing would; in the round-trip test this
        // is what sets NeedToBeSaved to "True".
        editor->EditedText->SetSelStart(at);
        editor->EditedText->SetSelText(text);
    }
};

// Opening and saving gives back the file's bytes, whatever its character set; an edit changes
// only what was edited; a page that lacks the program's Generator tag gets exactly that tag.
TEST_F(DocumentsTest, OpenAndSaveRoundTrips)
{
    orvtest::TempFolder program;
    // The run uses a temporary program folder that holds CharSets.Def.
    orvtest::UseAsProgramDir(program, {QStringLiteral("CharSets.Def")});

    // The same text in three encodings. ISO-8859-2 and Windows-1250 differ only at ś, ą and ź
    // (B6/9C, B1/B9, BC/9F), and UTF-8 takes two bytes for each Polish letter.
    const QByteArray polishIso = "Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1";
    const QByteArray polishUtf8 = "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85 ja\xc5\xba\xc5\x84";
    const QByteArray polishWin = "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1";
    const QString polish = QStringLiteral("Zażółć gęślą jaźń");

    struct Case
    {
        const char *name;
        QByteArray file;
        QString textHolds;      // the editor shows this
        QString insertBefore;   // typed in front of the first "<BODY>"; empty: saved unchanged
        QByteArray saved;
    };
    // Unchanged cases are touched so that saving still writes. Edited ones type before <BODY>, and
    // the expected bytes hold the typed text in the page's own encoding: ą as C4 85 in UTF-8, ź as
    // BC in ISO-8859-2. In the 200-character case, 195 x, CR LF and "ab" put "<html>" at index
    // 199, so it does not lie wholly within the first 200 characters.
    const std::vector<Case> cases = {
        {"Windows-1250, unchanged", GeneratedPage("windows-1250", polishWin), polish, {}, GeneratedPage("windows-1250", polishWin)},
        {"ISO-8859-2, unchanged", GeneratedPage("iso-8859-2", polishIso), polish, {}, GeneratedPage("iso-8859-2", polishIso)},
        {"UTF-8, unchanged", GeneratedPage("utf-8", polishUtf8), polish, {}, GeneratedPage("utf-8", polishUtf8)},
        {"ISO-8859-2, edited", GeneratedPage("iso-8859-2", polishIso), polish, QStringLiteral("<!-- źle -->"),
         GeneratedPage("iso-8859-2", polishIso).replace("<BODY>", "<!-- \xbcle --><BODY>")},
        {"UTF-8, edited", GeneratedPage("utf-8", polishUtf8), polish, QStringLiteral("ą"),
         GeneratedPage("utf-8", polishUtf8).replace("<BODY>", "\xc4\x85<BODY>")},
        {"lone LF line ends stay", QByteArray(GeneratedPage("utf-8", "x")).replace("\r\n", "\n"), QStringLiteral("x"), {},
         QByteArray(GeneratedPage("utf-8", "x")).replace("\r\n", "\n")},
        {"a page without the Generator tag gets it",
         "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>b</body>\r\n</html>\r\n", QStringLiteral("b"), {},
         "<html>\r\n<head>\r\n " + GeneratorTagBytes() + "\r\n<title>t</title>\r\n</head>\r\n<body>b</body>\r\n</html>\r\n"},
        {"an older Generator tag is replaced",
         "<HTML><HEAD><META NAME=\"Generator\" CONTENT=\"Orvanta wersja 0.1\"></HEAD></HTML>", QString(), {},
         "<HTML><HEAD>" + GeneratorTagBytes() + "</HEAD></HTML>"},
        {"\"<html>\" after the first 200 characters is no page", QByteArray(195, 'x') + "\r\nab<html>",
         QStringLiteral("ab<html>"), {}, QByteArray(195, 'x') + "\r\nab<html>"},
        {"a text without \"<html>\" gets nothing", "tekst\r\n<HEAD></HEAD>", QStringLiteral("tekst"), {},
         "tekst\r\n<HEAD></HEAD>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(QStringLiteral("page.html"));
        ASSERT_TRUE(Write(path, c.file));
        TEditor *editor = Open(path);
        ASSERT_NE(editor, nullptr);
        // Only containment is checked, because opening may put the Generator tag into the text, as
        // the window-state test below shows.
        EXPECT_TRUE(editor->EditedText->Text().contains(c.textHolds));
        // A freshly opened document counts as unchanged, even when opening added the Generator tag
        // to its text.
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("False"));
        EXPECT_FALSE(editor->EditedText->TextModified());
        // Touch is needed for unchanged cases: SaveDocument writes nothing for a document not
        // marked changed, as AnUnchangedDocumentIsNotWritten shows.
        if (c.insertBefore.isEmpty())
            Touch(editor);
        else
            Edit(editor, editor->EditedText->Text().indexOf(QStringLiteral("<BODY>")), c.insertBefore);
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("True"));

        EXPECT_TRUE(SaveDocument());
        EXPECT_EQ(Read(path), c.saved);
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("False"));
        EXPECT_FALSE(editor->EditedText->TextModified());
        // Saving a named document asks nothing, so a prompt here would show an unexpected question
        // or dialog.
        EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
        Discard(editor);
    }
}

TEST_F(DocumentsTest, OpenedWindowState)
{
    const QString path = File(QStringLiteral("INDEX.HST"));
    ASSERT_TRUE(Write(path, "<html><body>x</body></html>"));
    // The counter starts at a known value, so the check below shows that opening adds exactly one.
    DocumentCounter = 4;
    mainWindow.calls.clear();

    TEditor *editor = Open(path);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Caption(), path);
    // A name ending in .HST, in capitals, is still a template, and with no declaration in the page
    // the set is Win1250.
    EXPECT_EQ(editor->FileType, QStringLiteral("szablon"));
    EXPECT_EQ(editor->CharSet, QStringLiteral("Win1250"));
    EXPECT_FALSE(editor->Untitled);
    EXPECT_TRUE(editor->WordWrapChecked);
    EXPECT_EQ(editor->EditedText->SelStart(), 0);
    EXPECT_EQ(CurText.data(), editor->EditedText);
    EXPECT_EQ(DocumentCounter, 5);
    EXPECT_FALSE(IgnoreChange);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    // Opening puts the path at the top of the recent files.
    EXPECT_EQ(RecentFileEntry(0), path);
    EXPECT_TRUE(mainWindow.calls.contains(QStringLiteral("SetHtmlMode")));
    EXPECT_TRUE(mainWindow.calls.contains(QStringLiteral("SelectWindowTab ") + path));
}

TEST_F(DocumentsTest, FileTypeByTheExtensionOfTheFileName)
{
    struct Case
    {
        QString path;
        QString type;
    };
    // Only the extension of the last path part counts, in any letter case. A dot in a folder name
    // (my.hst/page) or no extension at all gives html, and a bare untitled name ending .cdf still
    // gives cdf.
    const std::vector<Case> cases = {
        {"/w/INDEX.HST", "szablon"}, {"/w/page.CDF", "cdf"},   {"/w/a.mac", "makro"},
        {"/w/notes.txt", "html"},    {"/w/README", "html"},    {"/w/my.hst/page", "html"},
        {"/w/page.backup.hst", "szablon"}, {"BezTytułu.cdf", "cdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(FileTypeForPath(c.path), c.type);
    }
}

// A file that is missing or cannot be read gives an error and no window; nothing is created.
TEST_F(DocumentsTest, OpeningAFileThatCannotBeReadMakesNoWindow)
{
    const QString missing = File(QStringLiteral("brak.html"));
    const QString locked = File(QStringLiteral("zamkniety.html"));
    ASSERT_TRUE(Write(locked, "<html>tajne</html>"));
    orvtest::RefusedFiles refused;
    // Reading locked is refused through RefusedFiles rather than through its mode.
    refused.RefuseReading(locked);

    struct Case
    {
        const char *name;
        QString path;
        QString message;
    };
    // A folder is reported as a missing file, not as an unreadable one. Messages are compared by
    // prefix because more text may follow.
    const std::vector<Case> cases = {
        {"missing", missing, QStringLiteral("Plik ") + missing + QStringLiteral(" nie istnieje !")},
        {"a folder", File(QString()), QStringLiteral("Plik ") + File(QString()) + QStringLiteral(" nie istnieje !")},
        {"unreadable", locked, QStringLiteral("Nie można odczytać pliku ") + locked + QStringLiteral(" !")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        OpenDocument(c.path);
        EXPECT_EQ(EditorCount(), 0);
        ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
        EXPECT_TRUE(orvtest::Prompts().Messages().first().startsWith(c.message))
            << orvtest::Prompts().Messages().first().toStdString();
        EXPECT_FALSE(IgnoreChange);
        // A failed open adds nothing to the recent files.
        EXPECT_EQ(RecentFileEntry(0), QString());
    }
    // Trying to open a missing path must not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(DocumentsTest, AnOpenDocumentIsBroughtForwardOnlyForTheSamePath)
{
    const QString path = File(QStringLiteral("a.html"));
    const QString otherCase = File(QStringLiteral("A.html"));
    ASSERT_TRUE(Write(path, "a"));
    // On a case-sensitive file system these are two files with two windows.
    ASSERT_TRUE(Write(otherCase, "A"));
    TEditor *first = Open(path);
    TEditor *second = Open(otherCase);
    ASSERT_NE(first, second);
    EXPECT_EQ(EditorCount(), 2);

    const int counter = DocumentCounter;
    // Opening the same path again brings back its window: no new window, and DocumentCounter stays
    // as it was.
    EXPECT_EQ(Open(path), first);
    EXPECT_EQ(EditorCount(), 2);
    EXPECT_EQ(DocumentCounter, counter);
}

// The two ways a file becomes a new window, side by side: a document's own file, and a new
// document started from a file (a template, or a page the program has just written). The state
// of the window and what the main window was asked, in order, are compared whole, so that a step
// that moves, goes missing or happens twice shows. A text that is no page is not coloured; a new
// document is loaded once more at the end, which gives it the settings' colouring again.
TEST_F(DocumentsTest, EachWayOfOpeningAFileLeavesItsWindowSo)
{
    // Colouring is on and tags get a colour other than the global one, so ColorAt(0) tells whether
    // the leading '<' was coloured as a tag.
    WriteIni("[Colorize]\r\nUseColorize=True\r\nGlobalColor=000000\r\nTagsColor=0000FF\r\n");
    LoadColorSettings();
    ASSERT_NE(TagsColorValue, GlobalColorValue);
    const QByteArray page = "<html><head><title>t</title></head><body>x</body></html>";
    const QByteArray notes = "<b>x</b>";
    const QString folder = File(QString());
    // Replaces the test folder with ~/ so that the expected strings do not depend on where the
    // temporary folder is.
    const auto local = [&folder](QString text) { return text.replace(folder, QStringLiteral("~/")); };
    // The window's whole state on one line, compared as a string so that a mismatch shows which
    // field differs; booleans are printed as 0 or 1.
    const auto state = [&local](TEditor *window) {
        if (!window)
            return QStringLiteral("no window");
        const OrvEditor &text = *window->EditedText;
        return QStringLiteral("%1 untitled %2, disk file %3, %4 %5, changed %6 %7 undo %8, caret %9")
                   .arg(local(window->Caption()))
                   .arg(window->Untitled)
                   .arg(window->DiskFile.path.isEmpty() ? QStringLiteral("none") : local(window->DiskFile.path))
                   .arg(window->FileType, window->CharSet, window->NeedToBeSaved)
                   .arg(text.TextModified())
                   .arg(window->UNDO().ChangeCount())
                   .arg(text.SelStart())
            + QStringLiteral(", colourise %1 coloured %2 generator %3, wrap %4, current %5, %6, recent %7")
                  .arg(text.UseColorise())
                  .arg(text.ColorAt(0) == TagsColorValue)
                  .arg(text.Text().contains(QStringLiteral("HTTP-EQUIV=\"Generator\"")))
                  .arg(window->WordWrapChecked)
                  .arg(CurEditor.data() == window)
                  .arg(StatusPanelText(1), local(RecentFileEntry(0)));
    };
    // What the main window is asked while a window of `caption` is opened each way.
    const auto documentCalls = [](const QString &caption) {
        // The calls made when a document's own file opens. The new-document sequence below repeats
        // EnableToolbars, UnloadBrowser and SelectWindowTab, and ends with a second
        // RefreshWindowsManager.
        return QStringLiteral("EnableToolbars | UnloadBrowser | RefreshVisibility | RefreshWindowsManager | "
                              "UnloadBrowser | SelectWindowTab %1 | SetHtmlMode | SetFileManagerFolder ~/ | "
                              "SetPreviewButtons 0 1 | ApplyWindowMenuState %1")
            .arg(caption);
    };
    const auto newDocumentCalls = [](const QString &caption) {
        return QStringLiteral("EnableToolbars | UnloadBrowser | RefreshVisibility | SelectWindowTab %1 | "
                              "RefreshWindowsManager | EnableToolbars | UnloadBrowser | SelectWindowTab %1 | "
                              "SetHtmlMode | SetFileManagerFolder ~/ | SetPreviewButtons 0 1 | "
                              "ApplyWindowMenuState %1 | RefreshWindowsManager")
            .arg(caption);
    };

    const auto openDocument = [](const QString &path) {
        OpenDocument(path);
        return CurEditor.data();
    };
    // From a template: the window is captioned BezTytułu1.html in the test folder and stays
    // untitled with no disk file.
    const auto newUntitled = [this](const QString &path) {
        return OpenFileAsNewDocument(path, File(QStringLiteral("BezTytułu1.html")), NewDocumentFile::Untitled);
    };
    const auto newNamed = [](const QString &path) { return OpenFileAsNewDocument(path, path, NewDocumentFile::Named); };
    // Named after another file: the caption is kopia.html but there is no disk file, while the
    // recent files list the file it was read from.
    const auto newNamedOther = [this](const QString &path) {
        return OpenFileAsNewDocument(path, File(QStringLiteral("kopia.html")), NewDocumentFile::Named);
    };
    struct Case
    {
        const char *name;
        QString file;                        // its name in the test folder
        QByteArray bytes;
        std::function<TEditor *(const QString &path)> open;
        QString state;
        QString calls;
    };
    // A text that is no page has colouring off when opened as a document. Started as a new
    // document it has colouring switched on, but its first character still does not get the tag
    // colour.
    const std::vector<Case> cases = {
        {"a document's own page", QStringLiteral("strona.html"), page, openDocument,
         QStringLiteral("~/strona.html untitled 0, disk file ~/strona.html, html Win1250, changed False 0 undo 0, "
                        "caret 0, colourise 1 coloured 1 generator 1, wrap 1, current 1, Gotowy, recent ~/strona.html"),
         documentCalls(QStringLiteral("~/strona.html"))},
        {"a document's own text", QStringLiteral("notatki.txt"), notes, openDocument,
         QStringLiteral("~/notatki.txt untitled 0, disk file ~/notatki.txt, html Win1250, changed False 0 undo 0, "
                        "caret 0, colourise 0 coloured 0 generator 0, wrap 1, current 1, Gotowy, recent ~/notatki.txt"),
         documentCalls(QStringLiteral("~/notatki.txt"))},
        {"a new page from a template", QStringLiteral("szablon.hst"), page, newUntitled,
         QStringLiteral("~/BezTytułu1.html untitled 1, disk file none, html Win1250, changed False 0 undo 0, "
                        "caret 0, colourise 1 coloured 1 generator 1, wrap 1, current 1, Gotowy, recent ~/szablon.hst"),
         newDocumentCalls(QStringLiteral("~/BezTytułu1.html"))},
        {"a new text from a template", QStringLiteral("tekst.hst"), notes, newUntitled,
         QStringLiteral("~/BezTytułu1.html untitled 1, disk file none, html Win1250, changed False 0 undo 0, "
                        "caret 0, colourise 1 coloured 0 generator 0, wrap 1, current 1, Gotowy, recent ~/tekst.hst"),
         newDocumentCalls(QStringLiteral("~/BezTytułu1.html"))},
        {"a new page named after its file", QStringLiteral("galeria.html"), page, newNamed,
         QStringLiteral("~/galeria.html untitled 0, disk file ~/galeria.html, html Win1250, changed False 0 undo 0, "
                        "caret 0, colourise 1 coloured 1 generator 1, wrap 1, current 1, Gotowy, recent ~/galeria.html"),
         newDocumentCalls(QStringLiteral("~/galeria.html"))},
        {"a new page named after another file", QStringLiteral("inna.html"), page, newNamedOther,
         QStringLiteral("~/kopia.html untitled 0, disk file none, html Win1250, changed False 0 undo 0, "
                        "caret 0, colourise 1 coloured 1 generator 1, wrap 1, current 1, Gotowy, recent ~/inna.html"),
         newDocumentCalls(QStringLiteral("~/kopia.html"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(c.file);
        ASSERT_TRUE(Write(path, c.bytes));
        mainWindow.calls.clear();
        TEditor *window = c.open(path);
        QCoreApplication::processEvents();
        EXPECT_EQ(state(window), c.state);
        EXPECT_EQ(local(mainWindow.calls.join(QStringLiteral(" | "))), c.calls);
        EXPECT_FALSE(IgnoreChange);
        for (QWidget *form : FormRegistry::Forms())
            if (auto *editor = qobject_cast<TEditor *>(form))
                Discard(editor);
        // Flushing deferred deletions before the next case keeps its windows and main-window calls
        // free of this case's editors.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A new document from a file that is already open as a document brings that window forward
// and makes none; a missing file gives the same error as opening it would.
TEST_F(DocumentsTest, ANewDocumentFromAnOpenOrMissingFileMakesNoWindow)
{
    const QString path = File(QStringLiteral("szablon.hst"));
    ASSERT_TRUE(Write(path, "<html></html>"));
    TEditor *open = Open(path);
    ASSERT_NE(open, nullptr);
    NewWindow(File(QStringLiteral("inne.html")));
    // The template is open but another window is active, so the call must bring the template's
    // window forward instead of making a copy.
    ASSERT_NE(CurEditor.data(), open);

    EXPECT_EQ(OpenFileAsNewDocument(path, File(QStringLiteral("BezTytułu1.html")), NewDocumentFile::Untitled), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(EditorCount(), 2);
    EXPECT_EQ(CurEditor.data(), open);

    const QString missing = File(QStringLiteral("brak.hst"));
    orvtest::Prompts().Reset();
    // A missing template gives exactly the open error, once, and the path is not created.
    EXPECT_EQ(OpenFileAsNewDocument(missing, File(QStringLiteral("BezTytułu2.html")), NewDocumentFile::Untitled), nullptr);
    EXPECT_EQ(EditorCount(), 2);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Plik ") + missing + QStringLiteral(" nie istnieje !")});
    EXPECT_FALSE(IgnoreChange);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(DocumentsTest, TheBlankStartWindowGivesWayToTheFirstDocument)
{
    const QString path = File(QStringLiteral("a.html"));
    ASSERT_TRUE(Write(path, "a"));
    struct Case
    {
        const char *name;
        QString blankText;
        int windowsAfter;
    };
    const std::vector<Case> cases = {
        {"empty: it goes", QString(), 1},
        {"holding text: it stays", QStringLiteral("x"), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The untitled blank window that an opened document may replace.
        CreateNewDocumentWindow();
        TEditor *blank = CurEditor.data();
        ASSERT_TRUE(blank->Untitled);
        // Only an empty blank window gives way to the opened file; one holding text stays, hence
        // one window and two windows afterwards.
        blank->EditedText->SetText(c.blankText);
        TEditor *opened = Open(path);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(EditorCount(), c.windowsAfter);
        Discard(opened);
        for (QWidget *form : FormRegistry::Forms())
            if (auto *editor = qobject_cast<TEditor *>(form))
                Discard(editor);
    }
}

TEST_F(DocumentsTest, DocumentKindNeverCreatesTheFile)
{
    struct Case
    {
        const char *name;
        QByteArray file;   // "<none>": no file
        QString kind;
    };
    // The kind comes from a DOCTYPE naming Channel in any letter case. A missing file gives html,
    // and the check must not create it.
    const std::vector<Case> cases = {
        {"channel", "<?xml?>\r\n<!DOCTYPE Channel>", "channel"},
        {"channel in capitals", "<!DOCTYPE CHANNEL SYSTEM>", "channel"},
        {"a page", "<!DOCTYPE HTML><html>", "html"},
        {"missing", "<none>", "html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(QStringLiteral("kind.x"));
        QFile::remove(path);
        if (c.file != "<none>") {
            ASSERT_TRUE(Write(path, c.file));
        }
        EXPECT_EQ(DetectDocumentKind(path), c.kind);
        EXPECT_EQ(QFileInfo::exists(path), c.file != "<none>");
    }
}

// With backups on, the first backed-up version is kept; the document file is replaced.
TEST_F(DocumentsTest, Backups)
{
    struct Case
    {
        const char *name;
        QByteArray setting;
        QByteArray oldBackup;   // empty: none before
        QByteArray backupAfter; // "<missing>": none after
    };
    // The setting is read in any letter case, and an empty value means off. Two saves are made:
    // the first copies v1 to index.Bak when none exists, and the second finds it and keeps it. So
    // the file ends as v3 and the backup as v1, or as v0 when one was there before.
    const std::vector<Case> cases = {
        {"on, no backup yet", "True", {}, "v1"},
        {"on, in any case", "true", {}, "v1"},
        {"on, an older backup is kept", "True", "v0", "v0"},
        {"off", "False", {}, "<missing>"},
        {"off leaves a backup alone", "False", "v0", "v0"},
        {"empty means off", "", {}, "<missing>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni("[Document]\r\nCreateBackup=" + c.setting + "\r\n");
        const QString path = File(QStringLiteral("index.html"));
        const QString backup = File(QStringLiteral("index.Bak"));
        QFile::remove(backup);
        ASSERT_TRUE(Write(path, "v1"));
        if (!c.oldBackup.isEmpty()) {
            ASSERT_TRUE(Write(backup, c.oldBackup));
        }

        TEditor *editor = Open(path);
        editor->EditedText->SetText(QStringLiteral("v2"));
        Touch(editor);
        EXPECT_TRUE(SaveDocument());
        editor->EditedText->SetText(QStringLiteral("v3"));
        Touch(editor);
        EXPECT_TRUE(SaveDocument());

        EXPECT_EQ(Read(path), "v3");
        EXPECT_EQ(Read(backup), c.backupAfter);
        Discard(editor);
    }
}

TEST_F(DocumentsTest, BackupNameDropsTheLastExtensionOfTheFileName)
{
    // Only the extension of the last path part gives way to .Bak: a.tar.gz gives a.tar.Bak, while
    // in /w.d/page the dot belongs to the folder, so .Bak is appended.
    EXPECT_EQ(BackupPath(QStringLiteral("/www/index.html")), QStringLiteral("/www/index.Bak"));
    EXPECT_EQ(BackupPath(QStringLiteral("/www/a.tar.gz")), QStringLiteral("/www/a.tar.Bak"));
    EXPECT_EQ(BackupPath(QStringLiteral("/w.d/page")), QStringLiteral("/w.d/page.Bak"));
}

TEST_F(DocumentsTest, AnUnchangedDocumentIsNotWritten)
{
    const QString path = File(QStringLiteral("a.html"));
    ASSERT_TRUE(Write(path, "old"));
    TEditor *editor = Open(path);
    // SetText does not mark the document changed, so the save below writes nothing and the file
    // keeps "old".
    editor->EditedText->SetText(QStringLiteral("new"));
    EXPECT_TRUE(SaveDocument());
    EXPECT_EQ(Read(path), "old");

    // Untitled too: no dialog.
    CreateNewDocumentWindow();
    // An untitled, unchanged window is likewise not saved, so no Save As dialog appears.
    CurText->SetText(QStringLiteral("x"));
    EXPECT_TRUE(SaveDocument());
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// Untitled is the window's state, not its name: a file the user called BezTytułu is saved in
// place, an untitled window goes through the dialog.
TEST_F(DocumentsTest, OnlyAnUntitledWindowAsksForAPath)
{
    const QString named = File(QStringLiteral("BezTytułu.html"));
    // A file that is merely named like an untitled window, opened from disk, is not untitled.
    ASSERT_TRUE(Write(named, "old"));
    TEditor *editor = Open(named);
    editor->EditedText->SetText(QStringLiteral("new"));
    Touch(editor);
    EXPECT_TRUE(SaveDocument());
    EXPECT_EQ(Read(named), "new");
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());

    CreateNewDocumentWindow();
    CurText->SetText(QStringLiteral("nowy"));
    Touch(CurEditor);
    // An empty answer is a cancelled dialog: the save returns false and the document stays
    // changed.
    orvtest::Prompts().AnswerFile(QString());
    EXPECT_FALSE(SaveDocument());
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_EQ(orvtest::Prompts().Calls().first().kind, QStringLiteral("save"));
    EXPECT_EQ(CurEditor->NeedToBeSaved, QStringLiteral("True"));
}

TEST_F(DocumentsTest, SaveAsDialogAndExtensionRules)
{
    // The type's own entry leads the filter. A macro or template adds its line in front of the
    // HTML list, and a channel moves the CDF line ahead of the HTML line.
    const QString htmlFilter = QStringLiteral(
        "Plik HTML (*.HTML,*.HTM,*.SHTML)|*.htm;*.html;*.shtml|Pliki kanałów inf. (*.CDF)|*.cdf|"
        "Plik tekstowy (*.TXT)|*.txt|Plik Map (*.MAP)|*.map|Plik skryptu CGI (*.CGI)|*.cgi|");
    const QString cdfFilter = QStringLiteral(
        "Pliki kanałów inf. (*.CDF)|*.cdf|Plik HTML (*.HTML,*.HTM,*.SHTML)|*.htm;*.html;*.shtml|"
        "Plik tekstowy (*.TXT)|*.txt|Plik Map (*.MAP)|*.map|Plik skryptu CGI (*.CGI)|*.cgi|");
    // A folder with a dot in its name, for the case where the only dot of the typed path lies in
    // the folder.
    QDir().mkpath(File(QStringLiteral("dir.d")));

    struct Case
    {
        const char *name;
        QString fileType;
        QString typed;      // relative to the test folder
        QString saved;
        QString filter;
    };
    const std::vector<Case> cases = {
        {"html gets .html", "html", "page", "page.html", htmlFilter},
        {"no type counts as html", "", "page", "page.html", htmlFilter},
        {"an unknown type counts as html", "xyz", "page", "page.html", htmlFilter},
        {"a macro gets .mac", "makro", "page", "page.mac",
         QStringLiteral("Plik makrodefinicji (*.MAC)|*.mac|") + htmlFilter},
        {"a template gets .hst", "szablon", "page", "page.hst",
         QStringLiteral("Plik szablonu (*.HST)|*.hst|") + htmlFilter},
        {"a channel gets .cdf", "cdf", "kanal", "kanal.cdf", cdfFilter},
        {"a typed extension stays, whatever the type", "makro", "page.txt", "page.txt",
         QStringLiteral("Plik makrodefinicji (*.MAC)|*.mac|") + htmlFilter},
        {"a dot in the folder is no extension", "html", "dir.d/page", "dir.d/page.html", htmlFilter},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        QFile::remove(File(c.saved));
        CreateNewDocumentWindow();
        TEditor *editor = CurEditor.data();
        editor->FileType = c.fileType;
        editor->EditedText->SetText(QStringLiteral("tekst"));
        // The dialog gives a path without an extension; Save As adds the type's extension unless
        // the name already has one.
        orvtest::Prompts().AnswerFile(File(c.typed));

        EXPECT_TRUE(SaveDocumentAs());
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        const FileRequest request = orvtest::Prompts().Calls().first().file;
        EXPECT_EQ(request.title, QStringLiteral("Zapisz jako"));
        EXPECT_EQ(request.filter, c.filter);
        EXPECT_EQ(request.fileName, QString());
        EXPECT_TRUE(request.confirmOverwrite);
        EXPECT_EQ(Read(File(c.saved)), "tekst");
        EXPECT_EQ(editor->Caption(), File(c.saved));
        EXPECT_FALSE(editor->Untitled);
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("False"));
        // Save As renames the window and clears Untitled, but keeps its FileType even when the
        // typed extension names another type.
        EXPECT_EQ(editor->FileType, c.fileType);
        Discard(editor);
    }
}

TEST_F(DocumentsTest, SaveAsStartsInTheDocumentsFolder)
{
    // The current folder, given with its trailing slash as the dialog's folder is compared.
    SetCurrentFolder(File(QStringLiteral("bieżący/")));
    struct Case
    {
        const char *name;
        QString caption;
        QString folder;
    };
    // A caption with no folder starts the dialog in the current folder; a caption with a path
    // starts it in that path's folder.
    const std::vector<Case> cases = {
        {"a bare untitled name: the current folder", QStringLiteral("BezTytułu.html"), File(QStringLiteral("bieżący/"))},
        {"a path: its folder", File(QStringLiteral("x/BezTytułu1.html")), File(QStringLiteral("x/"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        TEditor *editor = NewWindow(c.caption);
        orvtest::Prompts().AnswerFile(QString());
        const QString before = editor->Caption();
        EXPECT_FALSE(SaveDocumentAs());
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        EXPECT_EQ(orvtest::Prompts().Calls().first().file.folder, c.folder);
        // Cancelled: nothing changes.
        EXPECT_EQ(editor->Caption(), before);
        Discard(editor);
    }
}

// The dialog asked about the typed name; the name with the added extension is asked about
// before an existing file is replaced.
TEST_F(DocumentsTest, SaveAsAsksBeforeReplacingTheFileTheExtensionNames)
{
    const QString existing = File(QStringLiteral("page.html"));
    struct Case
    {
        const char *name;
        int answer;
        QByteArray fileAfter;
    };
    const std::vector<Case> cases = {
        {"No keeps it", MsgBox::No, "stary"},
        {"Yes replaces it", MsgBox::Yes, "nowy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        ASSERT_TRUE(Write(existing, "stary"));
        CreateNewDocumentWindow();
        CurText->SetText(QStringLiteral("nowy"));
        // The dialog answers page, which Save As turns into the existing page.html; the dialog
        // never asked about that name, so a separate question follows.
        orvtest::Prompts().AnswerFile(File(QStringLiteral("page")));
        orvtest::Prompts().AnswerMessage(c.answer);
        // Save As succeeds only on Yes; with No the old bytes stay.
        EXPECT_EQ(SaveDocumentAs(), c.answer == MsgBox::Yes);
        EXPECT_EQ(orvtest::Prompts().Messages(),
                  QStringList{QStringLiteral("Plik ") + existing + QStringLiteral(" już istnieje. Zastąpić go ?")});
        EXPECT_EQ(Read(existing), c.fileAfter);
        Discard(CurEditor);
    }
}

// A save that cannot happen leaves the old file as it was, says so, and keeps the document
// marked as changed under its old caption.
TEST_F(DocumentsTest, AFailedSaveLosesNothing)
{
    // Backups are on, so in the locked folder saving already fails at making a.Bak, before the
    // document is written.
    WriteIni("[Document]\r\nCreateBackup=True\r\n");
    const QString blocker = File(QStringLiteral("plik"));
    ASSERT_TRUE(Write(blocker, "zwykły plik"));
    const QString lockedFolder = File(QStringLiteral("zamkniety/"));
    QDir().mkpath(lockedFolder);
    const QString inLocked = lockedFolder + QStringLiteral("a.html");
    ASSERT_TRUE(Write(inLocked, "stary"));
    const QString readOnly = File(QStringLiteral("tylko.html"));
    ASSERT_TRUE(Write(readOnly, "stary"));
    // The read-only file also gets owner-read-only mode, which is restored at the end of the test.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    // The system refuses what a read-only folder and a read-only file refuse to a user, for the
    // superuser too.
    orvtest::RefusedFiles refused;
    refused.RefuseWritingIn(lockedFolder);
    refused.RefuseWriting(readOnly);

    struct Case
    {
        const char *name;
        QString document;   // the window's file
        QString saveAs;     // empty: save in place
        QString message;    // the error starts so
    };
    // The third case uses Save As to a path below a regular file, which cannot be created, while
    // the window's own file is zwykly.html.
    const std::vector<Case> cases = {
        {"a read-only folder: not even the backup can be made", inLocked, {},
         QStringLiteral("Nie można utworzyć kopii zapasowej ") + lockedFolder + QStringLiteral("a.Bak")},
        {"a read-only file", readOnly, {}, QStringLiteral("Nie można zapisać pliku ") + readOnly},
        {"save as below a regular file", File(QStringLiteral("zwykly.html")), blocker + QStringLiteral("/b.html"),
         QStringLiteral("Nie można zapisać pliku ") + blocker + QStringLiteral("/b.html")},
    };
    // zwykly.html must exist before the loop opens it in the third case.
    ASSERT_TRUE(Write(File(QStringLiteral("zwykly.html")), "stary"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        TEditor *editor = Open(c.document);
        ASSERT_NE(editor, nullptr);
        Edit(editor, 0, QStringLiteral("nowy "));
        bool saved = true;
        if (c.saveAs.isEmpty()) {
            saved = SaveDocument();
        } else {
            orvtest::Prompts().AnswerFile(c.saveAs);
            saved = SaveDocumentAs();
        }
        EXPECT_FALSE(saved);
        // The window's own file keeps its old bytes in every case, including a Save As aimed
        // elsewhere.
        EXPECT_EQ(Read(c.document), "stary");
        ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
        EXPECT_TRUE(orvtest::Prompts().Messages().first().startsWith(c.message))
            << orvtest::Prompts().Messages().first().toStdString();
        // A failed save leaves the document marked changed and modified, under its old caption.
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("True"));
        EXPECT_TRUE(editor->EditedText->TextModified());
        EXPECT_EQ(editor->Caption(), c.document);
        Discard(editor);
    }
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(DocumentsTest, PreviewFileGetsTheActiveDocumentConverted)
{
    // SaveTextToFile writes to PreviewFile. Because the page declares utf-8, ł is expected as C5
    // 82.
    PreviewFile = File(QStringLiteral("Orvanta.html"));
    TEditor *editor = NewWindow(File(QStringLiteral("a.html")));
    editor->EditedText->SetText(QStringLiteral(
        "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=utf-8\"></HEAD>ł</HTML>"));
    editor->NeedToBeSaved = QStringLiteral("True");
    EXPECT_TRUE(SaveTextToFile());
    EXPECT_EQ(Read(PreviewFile),
              "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=utf-8\"></HEAD>\xc5\x82</HTML>");
    // Writing the preview neither clears the changed mark nor creates the document's own file.
    EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("True"));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("a.html"))));
}

// The newest first, four kept; a path listed already keeps its place, in any letter case.
TEST_F(DocumentsTest, RecentFilesOverFiveOpens)
{
    QStringList paths;
    for (const char *name : {"1.html", "2.html", "3.html", "4.html", "5.html"}) {
        paths << File(QString::fromLatin1(name));
        ASSERT_TRUE(Write(paths.last(), "x"));
    }
    auto entries = [] {
        QStringList list;
        for (int i = 0; i <= 3; ++i)
            list << RecentFileEntry(i);
        return list;
    };

    Open(paths[0]);
    // After one open the list holds that path followed by three empty entries.
    EXPECT_EQ(entries(), (QStringList{paths[0], "", "", ""}));
    // Every key is written at the first addition.
    const QString ini = QString::fromLatin1(Read(File(QStringLiteral("Orvanta.ini"))));
    EXPECT_TRUE(ini.contains(QStringLiteral("Item3=\r\n"))) << ini.toStdString();

    for (int i = 1; i < 5; ++i)
        Open(paths[i]);
    // Five opens keep the four newest, newest first, so paths[0] has dropped out.
    EXPECT_EQ(entries(), (QStringList{paths[4], paths[3], paths[2], paths[1]}));
    // The main window's menu and each editor's menu hold the same list.
    EXPECT_EQ(MainRecentFileCaptions()[0], paths[4]);
    EXPECT_EQ(CurEditor->RecentFileCaptions[3], paths[1]);

    // A path already listed, also when given in capitals, stays where it is. Adding paths[0], no
    // longer listed, puts it first and drops paths[1].
    AddToRecentFiles(paths[2].toUpper());
    AddToRecentFiles(paths[1]);
    EXPECT_EQ(entries(), (QStringList{paths[4], paths[3], paths[2], paths[1]}));
    AddToRecentFiles(paths[0]);
    EXPECT_EQ(entries(), (QStringList{paths[0], paths[4], paths[3], paths[2]}));
}

TEST_F(DocumentsTest, RecentFilesMenuReachesEveryEditorWindow)
{
    WriteIni("[LastOpened]\r\nItem0=/a.html\r\nItem1=/b.html\r\n");
    LoadRecentFilesMenu();   // no window yet: nothing to fill
    TEditor *first = NewWindow(QStringLiteral("/x.html"));
    TEditor *second = NewWindow(QStringLiteral("/y.html"));
    // Both windows' captions are cleared, so the equality below shows that LoadRecentFilesMenu
    // filled each of them.
    first->RecentFileCaptions = {};
    second->RecentFileCaptions = {};
    LoadRecentFilesMenu();
    const std::array<QString, 4> expected = {QStringLiteral("/a.html"), QStringLiteral("/b.html"), QString(), QString()};
    EXPECT_EQ(first->RecentFileCaptions, expected);
    EXPECT_EQ(second->RecentFileCaptions, expected);
}

// A read-only file is not replaced, whoever saves it (the superuser too: the check is the
// file's mode). Neither the file nor its mode change, and no backup is made.
TEST_F(DocumentsTest, AReadOnlyFileIsRefusedByItsMode)
{
    // Backups are on, so the test can show that no backup is made when the mode refuses the save.
    WriteIni("[Document]\r\nCreateBackup=True\r\n");
    struct Case
    {
        const char *name;
        int mode;
        bool saveAs;   // Save As from another window onto the file
    };
    // 0500 leaves the owner without write permission though with execute. In the Save As case a
    // new window chooses the existing file.
    const std::vector<Case> cases = {
        {"r--r--r--, saved in place", 0444, false},
        {"r-x------, saved in place", 0500, false},
        {"r--r--r--, chosen in Save As", 0444, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        const QString path = File(QStringLiteral("tylko.html"));
        QFile::remove(File(QStringLiteral("tylko.Bak")));
        // Write permission is given back first, since the previous case left the file read-only.
        SetMode(path, 0644);
        ASSERT_TRUE(Write(path, "stary"));
        ASSERT_TRUE(SetMode(path, c.mode));

        TEditor *editor = nullptr;
        bool saved = true;
        if (c.saveAs) {
            CreateNewDocumentWindow();
            editor = CurEditor.data();
            CurText->SetText(QStringLiteral("nowy"));
            Touch(editor);
            orvtest::Prompts().AnswerFile(path);
            saved = SaveDocumentAs();
        } else {
            editor = Open(path);
            ASSERT_NE(editor, nullptr);
            Edit(editor, 0, QStringLiteral("nowy "));
            saved = SaveDocument();
        }
        EXPECT_FALSE(saved);
        // The save error and a line saying the file is read-only, joined by NL.
        EXPECT_EQ(orvtest::Prompts().Messages(),
                  QStringList{QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(" !") + NL +
                              QStringLiteral("Plik jest tylko do odczytu.")});
        EXPECT_EQ(Read(path), "stary");
        // The refused save leaves the file's mode exactly as it was.
        EXPECT_EQ(Mode(path), c.mode);
        EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("tylko.Bak"))));
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("True"));
        Discard(editor);
    }
    // Makes the file writable again for the fixture's later use of the folder.
    SetMode(File(QStringLiteral("tylko.html")), 0644);
}

// Replacing a file through a temporary one keeps its mode bits, whoever saves it; a backup
// takes the mode of the document; a new file gets the mode of new files.
TEST_F(DocumentsTest, ASavedFileKeepsItsMode)
{
    WriteIni("[Document]\r\nCreateBackup=True\r\n");
    // A fixed umask makes the mode of a new file predictable, 0644 in the last case; the old mask
    // is restored at the end.
    const mode_t oldMask = ::umask(022);
    struct Case
    {
        const char *name;
        int mode;   // -1: no file before (Save As to a new name)
        int after;
    };
    // Combinations such as 0604 and 0654, and the set-group-ID bit in 02664, must all come back
    // exactly after the file is replaced.
    const std::vector<Case> cases = {
        {"private", 0600, 0600},
        {"group reads", 0640, 0640},
        {"executable", 0755, 0755},
        {"others read, group does not", 0604, 0604},
        {"the group runs it, the owner does not", 0654, 0654},
        {"set-group-ID", 02664, 02664},
        {"a new file", -1, 0644},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        const QString path = File(QStringLiteral("tryb.html"));
        const QString backup = File(QStringLiteral("tryb.Bak"));
        QFile::remove(path);
        QFile::remove(backup);
        TEditor *editor = nullptr;
        if (c.mode < 0) {
            CreateNewDocumentWindow();
            editor = CurEditor.data();
            CurText->SetText(QStringLiteral("nowy"));
            orvtest::Prompts().AnswerFile(path);
            EXPECT_TRUE(SaveDocumentAs());
        } else {
            ASSERT_TRUE(Write(path, "stary"));
            ASSERT_TRUE(SetMode(path, c.mode));
            ASSERT_EQ(Mode(path), c.mode);
            editor = Open(path);
            ASSERT_NE(editor, nullptr);
            editor->EditedText->SetText(QStringLiteral("nowy"));
            Touch(editor);
            EXPECT_TRUE(SaveDocument());
            EXPECT_EQ(Read(backup), "stary");
            // The backup holds the old bytes and carries the document's mode.
            EXPECT_EQ(Mode(backup), c.mode);
        }
        EXPECT_EQ(Read(path), "nowy");
        EXPECT_EQ(Mode(path), c.after);
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
        Discard(editor);
    }
    ::umask(oldMask);
}

// A full disk is named as such, for the document and for its backup; the old file stays as it
// was and no temporary file is left behind.
TEST_F(DocumentsTest, AFullDiskIsReportedAsAFullDisk)
{
    const QString path = File(QStringLiteral("pelny.html"));
    const QString backup = File(QStringLiteral("pelny.Bak"));
    struct Case
    {
        const char *name;
        QByteArray backups;
        QString failing;
        QString message;
    };
    const std::vector<Case> cases = {
        {"the document", "False", path, QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(" !")},
        {"its first backup", "True", backup, QStringLiteral("Nie można utworzyć kopii zapasowej ") + backup + QStringLiteral(" !")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        WriteIni("[Document]\r\nCreateBackup=" + c.backups + "\r\n");
        QFile::remove(backup);
        ASSERT_TRUE(Write(path, "stary"));
        TEditor *editor = Open(path);
        ASSERT_NE(editor, nullptr);
        Edit(editor, 0, QStringLiteral("nowy "));
        // The folder's entries are taken before saving, so a temporary file left behind shows as a
        // difference.
        const QStringList before = FolderEntries(File(QString()));

        orvtest::RefusedFiles full;
        // Writes to the given path fail with ENOSPC. In the second case it is the backup, so the
        // save stops before the document is touched.
        full.FailWriting(c.failing, ENOSPC);
        EXPECT_FALSE(SaveDocument());
        // The message ends with a line naming the full disk.
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{c.message + NL + QStringLiteral("Brak miejsca na dysku")});
        EXPECT_EQ(Read(path), "stary");
        // No backup remains, also in the case where making it failed.
        EXPECT_FALSE(QFileInfo::exists(backup));
        EXPECT_EQ(FolderEntries(File(QString())), before);
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("True"));
        Discard(editor);
    }
}

// Another instance of the program makes the first backup of the same file just as this one
// is about to: the backup appears between this instance's look for it and its copy.
class OtherInstanceBacksUp final : public orv::FileFaults
{
public:
    // Installs itself as the FileFaults port and removes itself when destroyed, so only saves made
    // inside its scope see it.
    explicit OtherInstanceBacksUp(QString backup) : m_backup(std::move(backup))
    {
        Port<FileFaults>::Install(this);
    }
    ~OtherInstanceBacksUp() override { Port<FileFaults>::Install(nullptr); }

    // Refuses nothing. When a write to the backup is about to happen and no backup exists yet, it
    // first writes one with other bytes, so the backup appears between the program's check and its
    // copy.
    std::optional<QString> Refusal(FileUse use, const QString &path) override
    {
        // Once the backup exists the condition is false, so only the first attempt creates it.
        if (use == FileUse::Write && path == m_backup && !QFileInfo::exists(m_backup)) {
            QFile file(m_backup);
            if (file.open(QIODevice::WriteOnly))
                file.write("v1 (druga kopia)");
        }
        return std::nullopt;
    }

private:
    QString m_backup;
};

TEST_F(DocumentsTest, ABackupMadeAtTheSameMomentByAnotherInstanceLetsTheSaveGoOn)
{
    WriteIni("[Document]\r\nCreateBackup=True\r\n");
    const QString path = File(QStringLiteral("index.html"));
    const QString backup = File(QStringLiteral("index.Bak"));
    ASSERT_TRUE(Write(path, "v1"));
    TEditor *editor = Open(path);
    ASSERT_NE(editor, nullptr);
    editor->EditedText->SetText(QStringLiteral("v2"));
    Touch(editor);
    {
        OtherInstanceBacksUp other(backup);
        // The port is in place only for this save; the scope ends before the checks.
        EXPECT_TRUE(SaveDocument());
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty()) << orvtest::Prompts().Messages().join(u'|').toStdString();
    EXPECT_EQ(Read(path), "v2");
    // The other instance's backup is kept, never replaced.
    EXPECT_EQ(Read(backup), "v1 (druga kopia)");
    EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("False"));
    // Only the ini file, the backup and the document remain: the save left no temporary file.
    EXPECT_EQ(FolderEntries(File(QString())), (QStringList{QStringLiteral("Orvanta.ini"), QStringLiteral("index.Bak"),
                                                  QStringLiteral("index.html")}));
}

// A file that another program changed since the window read or wrote it is replaced only when
// the user says so; Nie leaves the file and the document as they are.
TEST_F(DocumentsTest, SavingOverAnotherProgramsChangeAsksFirst)
{
    const QString path = File(QStringLiteral("wspolny.html"));
    const QString other = File(QStringLiteral("inny.html"));
    const QString question =
        QStringLiteral("Plik ") + path + QStringLiteral(" został zmieniony przez inny program. Zapisać mimo to?");
    struct Case
    {
        const char *name;
        QByteArray outside;    // what the other program writes; "<deleted>": it removes the file
        int answer;            // 0: no question expected
        QByteArray fileAfter;
    };
    // Closing the question counts as Nie. STARY is as long as stary, so only the time set 90
    // minutes back shows the change. A deleted file leaves nothing to protect, so no question is
    // asked and the save goes on.
    const std::vector<Case> cases = {
        {"a longer text, Nie", "zmiana innego programu", MsgBox::No, "zmiana innego programu"},
        {"a longer text, closed (Nie)", "zmiana innego programu", MsgBox::Cancel, "zmiana innego programu"},
        {"the same length, another time, Nie", "STARY", MsgBox::No, "STARY"},
        {"the same length, another time, Tak", "STARY", MsgBox::Yes, "nowy stary"},
        {"deleted: nothing to lose", "<deleted>", 0, "nowy stary"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        ASSERT_TRUE(Write(path, "stary"));
        TEditor *editor = Open(path);
        ASSERT_NE(editor, nullptr);
        Edit(editor, 0, QStringLiteral("nowy "));
        if (c.outside == "<deleted>") {
            ASSERT_TRUE(QFile::remove(path));
        } else {
            ASSERT_TRUE(WriteAsAnotherProgram(path, c.outside, 90));
        }
        if (c.answer)
            orvtest::Prompts().AnswerMessage(c.answer);

        // The save succeeds when no question was due or the answer was Yes.
        EXPECT_EQ(SaveDocument(), c.answer == 0 || c.answer == MsgBox::Yes);
        if (c.answer) {
            ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
            const auto &asked = orvtest::Prompts().Calls().first();
            EXPECT_EQ(asked.text, question);
            // The question offers Yes and No, kept in the low three style bits, with the second
            // button as the default.
            EXPECT_EQ(asked.style & 0x7, MsgBox::YesNo);
            EXPECT_EQ(asked.style & MsgBox::DefaultButton2, MsgBox::DefaultButton2);
        } else {
            EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
        }
        EXPECT_EQ(Read(path), c.fileAfter);
        const bool saved = c.answer == 0 || c.answer == MsgBox::Yes;
        EXPECT_EQ(editor->NeedToBeSaved, saved ? QStringLiteral("False") : QStringLiteral("True"));

        // The window knows the file as it wrote it: the next save asks nothing.
        if (saved) {
            orvtest::Prompts().Reset();
            Edit(editor, 0, QStringLiteral("x"));
            EXPECT_TRUE(SaveDocument());
            EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
            // The x typed last goes in front of what the previous save wrote.
            EXPECT_EQ(Read(path), "x" + c.fileAfter);
        }
        Discard(editor);
    }

    // Another instance's save after this window's own save and after a Save As is noticed too;
    // saving under another name compares nothing.
    orvtest::Prompts().Reset();
    ASSERT_TRUE(Write(path, "stary"));
    ASSERT_TRUE(Write(other, "cudzy"));
    TEditor *editor = Open(path);
    Edit(editor, 0, QStringLiteral("1 "));
    EXPECT_TRUE(SaveDocument());
    // A write by another program after this window's own save must still be noticed.
    ASSERT_TRUE(WriteAsAnotherProgram(path, "druga instancja", 30));
    Edit(editor, 0, QStringLiteral("2 "));
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    EXPECT_FALSE(SaveDocument());
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{question});
    EXPECT_EQ(Read(path), "druga instancja");

    orvtest::Prompts().Reset();
    ASSERT_TRUE(WriteAsAnotherProgram(other, "cudzy, zmieniony", 20));
    orvtest::Prompts().AnswerFile(other);
    // Save As onto inny.html asks nothing, even though another program has just changed that file;
    // the window then takes inny.html as its file.
    EXPECT_TRUE(SaveDocumentAs());
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_EQ(Read(other), "2 1 stary");
    ASSERT_TRUE(WriteAsAnotherProgram(other, "znowu cudzy", 10));
    Edit(editor, 0, QStringLiteral("3 "));
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    // A later outside change to inny.html is noticed on the next save, so the window compares
    // against the file as its Save As wrote it.
    EXPECT_FALSE(SaveDocument());
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{QStringLiteral("Plik ") + other +
                          QStringLiteral(" został zmieniony przez inny program. Zapisać mimo to?")});
    EXPECT_EQ(Read(other), "znowu cudzy");
    Discard(editor);
}

} // namespace
