#include "editor/OpenDocument.h"

#include "editor/DocumentCharSet.h"
#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/MetaTags.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Colorize.h"
#include "editor/CreatedPages.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/RecentFiles.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"
#include "editor/MetaTagsEditor.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"

#include <optional>
#include <utility>

#include <malloc.h>

namespace orv {

namespace {

const QString kFalse = QStringLiteral("False");

// Characters of a text from which opening it hands the freed heap back to the system.
constexpr qsizetype kLargeText = 1000000;

// The window already showing `caption`, brought forward with its tab selected.
bool BringForward(const QString &caption)
{
    for (QWidget *form : FormRegistry::Forms()) {
        if (FormRegistry::Caption(form) != caption)
            continue;
        SkipOnError([&] { ActivateForm(form); });
        if (auto *editor = qobject_cast<TEditor *>(form))
            SkipOnError([&] { editor->EditedText->SetFocus(); });
        SkipOnError([&] { SelectWindowTab(caption); });
        return true;
    }
    return false;
}

// The whole file, or the error the user is shown when it is missing or cannot be read. A file
// that exists but cannot be read must not become an empty window: a save would then overwrite
// the file with nothing.
std::optional<QByteArray> ReadDocumentFile(const QString &path)
{
    if (!FileExists(path)) {
        ShowError(QStringLiteral("Plik ") + path + QStringLiteral(" nie istnieje !"));
        return std::nullopt;
    }
    QString error;
    std::optional<QByteArray> bytes = ReadFileBytes(path, &error);
    if (!bytes)
        ShowError(QStringLiteral("Nie można odczytać pliku ") + path + QStringLiteral(" !") + NL + error);
    return bytes;
}

// A document behind a UTF-16 mark whose bytes end in half a unit: its last byte has no place in
// the editor's text, so a save would lose it. It is refused, the user told why; a macro is
// read byte by byte in Windows-1250 and has no such trouble.
bool RefusedAsCutUtf16(const QByteArray &bytes, const QString &path)
{
    if (IsMacroFile(path) || !IsCutUtf16(bytes))
        return false;
    ShowError(QStringLiteral("Plik ") + path
              + QStringLiteral(" jest zapisany w UTF-16, ale ma nieparzystą liczbę bajtów: jest ucięty lub uszkodzony.")
              + NL + QStringLiteral("Nie został otwarty, bo jego ostatniego bajtu nie da się zachować przy zapisie."));
    return true;
}

// Gives a page just put into `window` the program's Generator META tag, as an edit of the
// control's text: the text is not copied, and the page is still unchanged for the user.
void SetGeneratorTag(TEditor &window)
{
    SetMetaTagInControl(*window.EditedText, QStringLiteral("HTTP-EQUIV"), QStringLiteral("Generator"), GeneratorContent());
    window.EditedText->SetTextModified(false);
}

void UnloadEmptyUntitledExcept(const TEditor *keep)
{
    QList<const QWidget *> tried;
    for (;;) {
        TEditor *blank = nullptr;
        for (QWidget *form : FormRegistry::Forms()) {
            auto *editor = qobject_cast<TEditor *>(form);
            if (!editor || editor == keep || tried.contains(editor) || FormRegistry::Tag(form) != QLatin1String("edytor"))
                continue;
            if (editor->Untitled && editor->Caption() == QStringLiteral("BezTytułu.html") && editor->EditedText->Length() == 0) {
                blank = editor;
                break;
            }
        }
        if (!blank)
            return;
        tried << blank;
        SkipOnError([&] { UnloadWindow(blank); });
    }
}

// The file a new window is made from, read whole.
struct FileToOpen
{
    QString path;
    std::optional<FileStamp> stamp;  // taken before the read, so that a change made while reading is not missed
    QByteArray bytes;
};

// The file at `path`, read for a new window; nothing when a window already shows that path
// (it is brought forward) or when the file is missing or cannot be read (the user was told).
std::optional<FileToOpen> ReadFileToOpen(const QString &path)
{
    if (BringForward(path))
        return std::nullopt;
    std::optional<FileStamp> stamp = FileStampOf(path);
    std::optional<QByteArray> bytes = ReadDocumentFile(path);
    if (!bytes || RefusedAsCutUtf16(*bytes, path))
        return std::nullopt;
    return FileToOpen {path, std::move(stamp), std::move(*bytes)};
}

// While a new window is made and filled: the status bar says the file is being opened and
// IgnoreChange keeps the change handlers out. Whatever fails, the program does not stay deaf to
// the user's edits.
class QuietWhileOpening
{
public:
    explicit QuietWhileOpening(const QString &path)
    {
        ShowBusyStatus(QStringLiteral("Otwieranie pliku...") + path);
        IgnoreChange = true;
    }
    ~QuietWhileOpening()
    {
        if (!m_ended) {
            IgnoreChange = false;
            ShowReadyStatus();
        }
    }
    QuietWhileOpening(const QuietWhileOpening &) = delete;
    QuietWhileOpening &operator=(const QuietWhileOpening &) = delete;

    // The window is ready: its change handlers count again; the caller sets the status.
    void End()
    {
        m_ended = true;
        IgnoreChange = false;
    }

private:
    bool m_ended = false;
};

// What opening a document's own file and starting a new document from a file differ in while
// the window is made and filled.
struct WindowFromFile
{
    QString caption;               // the window's caption and tab; its file type follows it
    bool untitled = false;         // a new document without a file of its own: saving asks for a path
    bool ownFile = true;           // the window writes back to the file it was read from: it keeps
                                   // the file's stamp, so that another program's change is noticed
    bool recentFile = true;        // the file goes to the recent files (not a text without a file)
    bool generatorTag = true;      // an HTML page gets the program's Generator tag (not a page
                                   // taken as it came, from a server)
    // The HTML test looks at the file's first bytes as read, and an HTML page is coloured
    // whatever the settings say (a new page from a template). Otherwise the test looks at the
    // text, and only a text that is no page loses its colouring.
    bool templateColouring = false;
    // A step that fails stops the opening (a new document); otherwise the opening goes on past
    // it, so that the document's window is there.
    bool stopAtFailure = false;
};

struct FilledWindow
{
    TEditor *window = nullptr;
    QString warning;           // about the file's bytes, for the status bar once the window is shown
};

// A new editor window in the frame, holding the file's text: its character-set marks, the
// Generator tag for an HTML page, colouring, file type, the recent files and its tab. Not shown
// yet, and unchanged for the user. The file's bytes are let go once they are decoded.
FilledWindow MakeWindowFromFile(FileToOpen &file, const WindowFromFile &way)
{
    const auto step = [&way](const auto &run) {
        if (way.stopAtFailure)
            run();
        else
            SkipOnError(run);
    };

    auto *window = new TEditor();
    window->setWindowTitle(way.caption);
    if (way.untitled)
        MarkUntitled(*window);
    AddToEditorFrame(*window);

    bool html = false;
    if (way.templateColouring) {
        // The HTML test looks at the file as read, one character per byte; a new page from an
        // HTML template is coloured whatever the settings say.
        html = LooksLikeHtml(QString::fromLatin1(file.bytes.left(200)));
        window->EditedText->SetUseColorise(html);
    }
    OpenedText opened;
    step([&] { opened = ConvertTextOnOpen(file.bytes, file.path); });
    // A large page is then never held as bytes and as text while it is coloured.
    file.bytes = QByteArray();
    step([&] {
        window->CharSetMarks = opened.checks;
        if (opened.referencesRead)
            window->SymbolsChecked = true;
    });
    if (!way.templateColouring) {
        step([&] {
            html = LooksLikeHtml(opened.text);
            if (!html)
                window->EditedText->SetUseColorise(false);
        });
    }
    // The control then holds the only copy, which the Generator tag is edited into in place.
    step([&] { window->EditedText->SetText(std::exchange(opened.text, QString())); });
    // Before the colouring, so the tag is coloured with the rest.
    step([&] {
        if (html && way.generatorTag)
            SetGeneratorTag(*window);
    });
    step([&] {
        if (window->EditedText->UseColorise())
            ColorizeDocument(window->EditedText);
    });
    window->FileType = FileTypeForPath(way.caption);
    if (way.ownFile)
        window->DiskFile = file.stamp.value_or(FileStamp{});
    step([&] { UnloadEmptyUntitledExcept(window); });
    if (way.recentFile)
        step([&] { AddToRecentFiles(file.path); });
    window->CharSet = CurCharSet;
    if (Utf16OrderOfSet(window->CharSet) != Utf16Order::None)
        step([&] { window->DeclaredWhenRead = DocumentDeclaredCharSet(window->EditedText->Text()); });
    SkipOnError([] { IncDocumentCounter(); });
    step([&] { window->EditedText->SetSelStart(0); });
    step([&] {
        window->WordWrapChecked = true;
        window->EditedText->SetWordWrap(true);
    });
    step([&] { AddWindowTab(way.caption); });
    window->NeedToBeSaved = kFalse;
    // Reading, decoding and colouring a large page freed as much again as the page holds, and
    // the freed room of the heap stays with the process until it is handed back; a
    // millisecond or two to hand it back is little beside the open.
    if (window->EditedText->Length() > kLargeText)
        malloc_trim(0);
    return {window, opened.warning};
}

// Shows a window just made and filled, ends the quiet of the opening, activates the window and
// gives it the focus; a step that fails does not stop the others.
void ShowOpenedWindow(const FilledWindow &filled, QuietWhileOpening &quiet)
{
    TEditor *window = filled.window;
    SkipOnError([&] {
        ShowEditorWindow(*window);
        window->ResizeMe();
    });
    SkipOnError([] { RefreshWindowsManager(); });

    quiet.End();
    SkipOnError([&] { window->Form_Activate(); });
    // A warning about the file's bytes stays on show: the user is to read it.
    ShowReadyStatus(filled.warning);
    SkipOnError([&] {
        ActivateForm(window);
        window->EditedText->SetFocus();
    });
}

} // namespace

QString GeneratorContent()
{
    return QStringLiteral("Orvanta wersja ") + VersionText();
}

void SetNewDocumentMetaTags()
{
    SetMetaTag(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Content-Type"),
               CharSetDeclarationContent(DefaultSaveCharSet()));
    SetMetaTag(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Generator"), GeneratorContent());
}

bool LooksLikeHtml(QStringView text)
{
    const auto isBlank = [](QChar ch) {
        return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u'\f';
    };
    const QStringView start = text.left(200);
    for (qsizetype open = start.indexOf(u'<'); open >= 0; open = start.indexOf(u'<', open + 1)) {
        const QStringView rest = start.mid(open + 1);
        if (rest.startsWith(u"html", Qt::CaseInsensitive)) {
            if (rest.size() > 4 && (isBlank(rest.at(4)) || rest.at(4) == u'>'))
                return true;
        } else if (rest.startsWith(u"!doctype", Qt::CaseInsensitive)) {
            qsizetype at = 8;
            while (at < rest.size() && isBlank(rest.at(at)))
                ++at;
            if (at > 8 && rest.mid(at).startsWith(u"html", Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

QString FileTypeForPath(const QString &path)
{
    const QString extension = GetFileExt(path).toLower();
    if (extension == QLatin1String("hst"))
        return QStringLiteral("szablon");
    if (extension == QLatin1String("mac"))
        return QStringLiteral("makro");
    if (extension == QLatin1String("cdf"))
        return QStringLiteral("cdf");
    return QStringLiteral("html");
}

void OpenDocument(const QString &path)
{
    std::optional<FileToOpen> file = ReadFileToOpen(path);
    if (!file)
        return;
    QuietWhileOpening quiet(path);

    WindowFromFile way;
    way.caption = path;
    ShowOpenedWindow(MakeWindowFromFile(*file, way), quiet);
}

TEditor *OpenFileAsNewDocument(const QString &filePath, const QString &caption, NewDocumentFile file)
{
    std::optional<FileToOpen> read = ReadFileToOpen(filePath);
    if (!read)
        return nullptr;
    QuietWhileOpening quiet(filePath);

    WindowFromFile way;
    way.caption = caption;
    way.untitled = file == NewDocumentFile::Untitled;
    way.ownFile = file == NewDocumentFile::Named && caption == filePath;
    way.templateColouring = true;
    way.stopAtFailure = true;
    const FilledWindow filled = MakeWindowFromFile(*read, way);
    TEditor *window = filled.window;
    ShowReadyStatus(filled.warning);
    CurEditor = window;
    CurText = window->EditedText;
    WindowsChanged = true;
    ShowEditorWindow(*window);
    window->ResizeMe();
    window->update();
    window->EditedText->SetFocus();
    SelectWindowTab(caption);
    RefreshWindowsManager();

    quiet.End();
    // Loaded once more, as when it was made: the settings apply again (the colouring the
    // template forced was for its first colouring) and the toolbars are enabled.
    window->Form_Load();
    window->Form_Activate();
    return window;
}

TEditor *OpenBytesAsNewDocument(const QByteArray &bytes, const QString &caption)
{
    if (RefusedAsCutUtf16(bytes, caption))
        return nullptr;
    // The caption stands for the file name the text would have: its character-set declaration
    // is read from the text, its file type follows the caption.
    FileToOpen text {caption, std::nullopt, bytes};
    QuietWhileOpening quiet(caption);

    WindowFromFile way;
    way.caption = caption;
    way.untitled = true;
    way.ownFile = false;
    way.recentFile = false;
    way.generatorTag = false;
    const FilledWindow filled = MakeWindowFromFile(text, way);
    SkipOnError([&] { SelectWindowTab(caption); });
    // Nothing of it is on disk: closing the window asks whether to save it.
    filled.window->NeedToBeSaved = QStringLiteral("True");
    SkipOnError([&] { MarkWindowTabChanged(caption); });
    ShowOpenedWindow(filled, quiet);
    return filled.window;
}

void UnloadEmptyUntitled()
{
    UnloadEmptyUntitledExcept(nullptr);
}

QString DetectDocumentKind(const QString &path)
{
    const std::optional<QByteArray> read = ReadFileBytes(path);
    if (!read)
        return QStringLiteral("html");
    const QByteArray bytes = read->toLower();
    return bytes.contains("<!doctype channel") ? QStringLiteral("channel") : QStringLiteral("html");
}

} // namespace orv
