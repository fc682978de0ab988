#include "editor/Documents.h"
#include "editor/OpenDocument.h"
#include "editor/RecentFiles.h"
#include "editor/SaveDocument.h"

#include "EditorWindowFixture.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

using namespace orv;

namespace {

QByteArray GeneratorTag()
{
    return "<META HTTP-EQUIV=\"Generator\" CONTENT=\"Orvanta wersja " + VersionText().toUtf8() + "\">";
}

// A page that declares `charset` and already carries the program's Generator tag.
QByteArray Page(const QByteArray &charset, const QByteArray &body)
{
    return "<HTML>\r\n<HEAD>\r\n <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=" + charset +
           "\">\r\n " + GeneratorTag() + "\r\n</HEAD>\r\n<BODY>\r\n" + body + "\r\n</BODY>\r\n</HTML>\r\n";
}

int EditorCount()
{
    int count = 0;
    for (QWidget *form : FormRegistry::Forms())
        if (FormRegistry::Tag(form) == QLatin1String("edytor"))
            ++count;
    return count;
}

class DocumentsTest : public orvtest::EditorWindowTest
{
protected:
    void TearDown() override
    {
        for (QWidget *form : FormRegistry::Forms())
            if (auto *editor = qobject_cast<TEditor *>(form))
                editor->EditedText->SetTextModified(false);
        EditorWindowTest::TearDown();
    }

    bool Write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TEditor *Open(const QString &path)
    {
        OpenDocument(path);
        QCoreApplication::processEvents();
        return CurEditor.data();
    }

    // Marks the document as changed without changing its text, so that saving writes it.
    static void Touch(TEditor *editor) { editor->NeedToBeSaved = QStringLiteral("True"); }

    static void Edit(TEditor *editor, qsizetype at, const QString &text)
    {
        editor->EditedText->SetSelStart(at);
        editor->EditedText->SetSelText(text);
    }
};

} // namespace

// Opening and saving gives back the file's bytes, whatever its character set; an edit changes
// only what was edited; a page that lacks the program's Generator tag gets exactly that tag.
TEST_F(DocumentsTest, OpenAndSaveRoundTrips)
{
    orvtest::TempFolder program;
    orvtest::UseAsProgramDir(program);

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
    const std::vector<Case> cases = {
        {"Windows-1250, unchanged", Page("windows-1250", polishWin), polish, {}, Page("windows-1250", polishWin)},
        {"ISO-8859-2, unchanged", Page("iso-8859-2", polishIso), polish, {}, Page("iso-8859-2", polishIso)},
        {"UTF-8, unchanged", Page("utf-8", polishUtf8), polish, {}, Page("utf-8", polishUtf8)},
        {"ISO-8859-2, edited", Page("iso-8859-2", polishIso), polish, QStringLiteral("<!-- źle -->"),
         Page("iso-8859-2", polishIso).replace("<BODY>", "<!-- \xbcle --><BODY>")},
        {"UTF-8, edited", Page("utf-8", polishUtf8), polish, QStringLiteral("ą"),
         Page("utf-8", polishUtf8).replace("<BODY>", "\xc4\x85<BODY>")},
        {"lone LF line ends stay", QByteArray(Page("utf-8", "x")).replace("\r\n", "\n"), QStringLiteral("x"), {},
         QByteArray(Page("utf-8", "x")).replace("\r\n", "\n")},
        {"a page without the Generator tag gets it",
         "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>b</body>\r\n</html>\r\n", QStringLiteral("b"), {},
         "<html>\r\n<head>\r\n " + GeneratorTag() + "\r\n<title>t</title>\r\n</head>\r\n<body>b</body>\r\n</html>\r\n"},
        {"an older Generator tag is replaced",
         "<HTML><HEAD><META NAME=\"Generator\" CONTENT=\"Orvanta wersja 0.1\"></HEAD></HTML>", QString(), {},
         "<HTML><HEAD>" + GeneratorTag() + "</HEAD></HTML>"},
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
        EXPECT_TRUE(editor->EditedText->Text().contains(c.textHolds));
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("False"));
        EXPECT_FALSE(editor->EditedText->TextModified());
        if (c.insertBefore.isEmpty())
            Touch(editor);
        else
            Edit(editor, editor->EditedText->Text().indexOf(QStringLiteral("<BODY>")), c.insertBefore);
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("True"));

        EXPECT_TRUE(SaveDocument());
        EXPECT_EQ(Read(path), c.saved);
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("False"));
        EXPECT_FALSE(editor->EditedText->TextModified());
        EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
        Discard(editor);
    }
}

TEST_F(DocumentsTest, OpenedWindowState)
{
    const QString path = File(QStringLiteral("INDEX.HST"));
    ASSERT_TRUE(Write(path, "<html><body>x</body></html>"));
    DocumentCounter = 4;
    mainWindow.calls.clear();

    TEditor *editor = Open(path);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Caption(), path);
    EXPECT_EQ(editor->FileType, QStringLiteral("szablon"));
    EXPECT_EQ(editor->CharSet, QStringLiteral("Win1250"));
    EXPECT_FALSE(editor->Untitled);
    EXPECT_TRUE(editor->WordWrapChecked);
    EXPECT_EQ(editor->EditedText->SelStart(), 0);
    EXPECT_EQ(CurText.data(), editor->EditedText);
    EXPECT_EQ(DocumentCounter, 5);
    EXPECT_FALSE(IgnoreChange);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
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
    const std::vector<Case> cases = {
        {"/w/INDEX.HST", "szablon"}, {"/w/page.CDF", "cdf"},   {"/w/a.mac", "makro"},
        {"/w/notes.txt", "html"},    {"/w/README", "html"},    {"/w/my.hst/page", "html"},
        {"/w/page.backup.hst", "html"}, {"BezTytułu.cdf", "cdf"},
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
    refused.RefuseReading(locked);

    struct Case
    {
        const char *name;
        QString path;
        QString message;
    };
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
        EXPECT_EQ(RecentFileEntry(0), QString());
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(DocumentsTest, AnOpenDocumentIsBroughtForwardOnlyForTheSamePath)
{
    const QString path = File(QStringLiteral("a.html"));
    const QString otherCase = File(QStringLiteral("A.html"));
    ASSERT_TRUE(Write(path, "a"));
    ASSERT_TRUE(Write(otherCase, "A"));
    TEditor *first = Open(path);
    TEditor *second = Open(otherCase);
    ASSERT_NE(first, second);
    EXPECT_EQ(EditorCount(), 2);

    const int counter = DocumentCounter;
    EXPECT_EQ(Open(path), first);
    EXPECT_EQ(EditorCount(), 2);
    EXPECT_EQ(DocumentCounter, counter);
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
        CreateNewDocumentWindow();
        TEditor *blank = CurEditor.data();
        ASSERT_TRUE(blank->Untitled);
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
    EXPECT_EQ(BackupPath(QStringLiteral("/www/index.html")), QStringLiteral("/www/index.Bak"));
    EXPECT_EQ(BackupPath(QStringLiteral("/www/a.tar.gz")), QStringLiteral("/www/a.tar.Bak"));
    EXPECT_EQ(BackupPath(QStringLiteral("/w.d/page")), QStringLiteral("/w.d/page.Bak"));
}

TEST_F(DocumentsTest, AnUnchangedDocumentIsNotWritten)
{
    const QString path = File(QStringLiteral("a.html"));
    ASSERT_TRUE(Write(path, "old"));
    TEditor *editor = Open(path);
    editor->EditedText->SetText(QStringLiteral("new"));
    EXPECT_TRUE(SaveDocument());
    EXPECT_EQ(Read(path), "old");

    // Untitled too: no dialog.
    CreateNewDocumentWindow();
    CurText->SetText(QStringLiteral("x"));
    EXPECT_TRUE(SaveDocument());
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// Untitled is the window's state, not its name: a file the user called BezTytułu is saved in
// place, an untitled window goes through the dialog.
TEST_F(DocumentsTest, OnlyAnUntitledWindowAsksForAPath)
{
    const QString named = File(QStringLiteral("BezTytułu.html"));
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
    orvtest::Prompts().AnswerFile(QString());
    EXPECT_FALSE(SaveDocument());
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_EQ(orvtest::Prompts().Calls().first().kind, QStringLiteral("save"));
    EXPECT_EQ(CurEditor->NeedToBeSaved, QStringLiteral("True"));
}

TEST_F(DocumentsTest, SaveAsDialogAndExtensionRules)
{
    const QString htmlFilter = QStringLiteral(
        "Plik HTML (*.HTML,*.HTM,*.SHTML)|*.htm;*.html;*.shtml|Pliki kanałów inf. (*.CDF)|*.cdf|"
        "Plik tekstowy (*.TXT)|*.txt|Plik Map (*.MAP)|*.map|Plik skryptu CGI (*.CGI)|*.cgi|");
    const QString cdfFilter = QStringLiteral(
        "Pliki kanałów inf. (*.CDF)|*.cdf|Plik HTML (*.HTML,*.HTM,*.SHTML)|*.htm;*.html;*.shtml|"
        "Plik tekstowy (*.TXT)|*.txt|Plik Map (*.MAP)|*.map|Plik skryptu CGI (*.CGI)|*.cgi|");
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
        EXPECT_EQ(editor->FileType, c.fileType);
        Discard(editor);
    }
}

TEST_F(DocumentsTest, SaveAsStartsInTheDocumentsFolder)
{
    SetCurrentFolder(File(QStringLiteral("bieżący/")));
    struct Case
    {
        const char *name;
        QString caption;
        QString folder;
    };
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
        orvtest::Prompts().AnswerFile(File(QStringLiteral("page")));
        orvtest::Prompts().AnswerMessage(c.answer);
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
    WriteIni("[Document]\r\nCreateBackup=True\r\n");
    const QString blocker = File(QStringLiteral("plik"));
    ASSERT_TRUE(Write(blocker, "zwykły plik"));
    const QString lockedFolder = File(QStringLiteral("zamkniety/"));
    QDir().mkpath(lockedFolder);
    const QString inLocked = lockedFolder + QStringLiteral("a.html");
    ASSERT_TRUE(Write(inLocked, "stary"));
    const QString readOnly = File(QStringLiteral("tylko.html"));
    ASSERT_TRUE(Write(readOnly, "stary"));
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
    const std::vector<Case> cases = {
        {"a read-only folder: not even the backup can be made", inLocked, {},
         QStringLiteral("Nie można utworzyć kopii zapasowej ") + lockedFolder + QStringLiteral("a.Bak")},
        {"a read-only file", readOnly, {}, QStringLiteral("Nie można zapisać pliku ") + readOnly},
        {"save as below a regular file", File(QStringLiteral("zwykly.html")), blocker + QStringLiteral("/b.html"),
         QStringLiteral("Nie można zapisać pliku ") + blocker + QStringLiteral("/b.html")},
    };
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
        EXPECT_EQ(Read(c.document), "stary");
        ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
        EXPECT_TRUE(orvtest::Prompts().Messages().first().startsWith(c.message))
            << orvtest::Prompts().Messages().first().toStdString();
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("True"));
        EXPECT_TRUE(editor->EditedText->TextModified());
        EXPECT_EQ(editor->Caption(), c.document);
        Discard(editor);
    }
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(DocumentsTest, PreviewFileGetsTheActiveDocumentConverted)
{
    PreviewFile = File(QStringLiteral("Orvanta.html"));
    TEditor *editor = NewWindow(File(QStringLiteral("a.html")));
    editor->EditedText->SetText(QStringLiteral(
        "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=utf-8\"></HEAD>ł</HTML>"));
    editor->NeedToBeSaved = QStringLiteral("True");
    EXPECT_TRUE(SaveTextToFile());
    EXPECT_EQ(Read(PreviewFile),
              "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=utf-8\"></HEAD>\xc5\x82</HTML>");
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
    EXPECT_EQ(entries(), (QStringList{paths[0], "", "", ""}));
    // Every key is written at the first addition.
    const QString ini = QString::fromLatin1(Read(File(QStringLiteral("Orvanta.ini"))));
    EXPECT_TRUE(ini.contains(QStringLiteral("Item3=\r\n"))) << ini.toStdString();

    for (int i = 1; i < 5; ++i)
        Open(paths[i]);
    EXPECT_EQ(entries(), (QStringList{paths[4], paths[3], paths[2], paths[1]}));
    EXPECT_EQ(MainRecentFileCaptions()[0], paths[4]);
    EXPECT_EQ(CurEditor->RecentFileCaptions[3], paths[1]);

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
    first->RecentFileCaptions = {};
    second->RecentFileCaptions = {};
    LoadRecentFilesMenu();
    const std::array<QString, 4> expected = {QStringLiteral("/a.html"), QStringLiteral("/b.html"), QString(), QString()};
    EXPECT_EQ(first->RecentFileCaptions, expected);
    EXPECT_EQ(second->RecentFileCaptions, expected);
}
