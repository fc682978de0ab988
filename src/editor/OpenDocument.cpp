#include "editor/OpenDocument.h"

#include "editor/DocumentCharSet.h"
#include "core/DialogHelpers.h"
#include "core/FileFaults.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/RecentFiles.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"
#include "editor/MetaTagsEditor.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"

#include <QFile>
#include <QScopeGuard>

#include <optional>
#include <utility>

namespace orv {

namespace {

const QString kFalse = QStringLiteral("False");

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
    QFile file(path);
    const std::optional<QString> refusal = FileRefusal(FileUse::Read, path);
    if (refusal || !file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Nie można odczytać pliku ") + path + QStringLiteral(" !") + NL +
                  refusal.value_or(file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ShowError(QStringLiteral("Nie można odczytać pliku ") + path + QStringLiteral(" !") + NL + file.errorString());
        return std::nullopt;
    }
    return bytes;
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

} // namespace

QString GeneratorContent()
{
    return QStringLiteral("Orvanta wersja ") + VersionText();
}

void SetNewDocumentMetaTags()
{
    const QString charSet = MainIni.GetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"));
    SetMetaTag(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Content-Type"), QStringLiteral("text/html;CHARSET=") + charSet);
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
    if (BringForward(path))
        return;
    // Taken before the read, so that a change made while reading is not missed.
    const std::optional<FileStamp> stamp = FileStampOf(path);
    const std::optional<QByteArray> bytes = ReadDocumentFile(path);
    if (!bytes)
        return;

    ShowBusyStatus(QStringLiteral("Otwieranie pliku...") + path);
    IgnoreChange = true;
    // Whatever fails below, the program does not stay deaf to the user's edits.
    auto restore = qScopeGuard([] {
        IgnoreChange = false;
        ShowReadyStatus();
    });

    auto *window = new TEditor();
    window->setWindowTitle(path);
    AddToEditorFrame(*window);

    OpenedText opened;
    SkipOnError([&] { opened = ConvertTextOnOpen(*bytes, path); });
    SkipOnError([&] {
        window->CharSetMarks = opened.checks;
        if (opened.referencesRead)
            window->SymbolsChecked = true;
    });
    QString text = std::move(opened.text);
    bool html = false;
    SkipOnError([&] {
        html = LooksLikeHtml(text);
        if (!html)
            window->EditedText->SetUseColorise(false);
    });
    SkipOnError([&] { window->EditedText->SetText(text); });
    // The control now holds the only copy, which the Generator tag is edited into in place.
    text = QString();
    SkipOnError([&] {
        if (html)
            SetGeneratorTag(*window);
    });
    SkipOnError([&] {
        if (window->EditedText->UseColorise())
            ColorizeDocument(window->EditedText);
    });
    window->FileType = FileTypeForPath(path);
    window->DiskFile = stamp.value_or(FileStamp{});
    SkipOnError([&] { UnloadEmptyUntitledExcept(window); });
    SkipOnError([&] { AddToRecentFiles(path); });
    window->CharSet = CurCharSet;
    SkipOnError([] { IncDocumentCounter(); });
    SkipOnError([&] { window->EditedText->SetSelStart(0); });
    SkipOnError([&] {
        window->WordWrapChecked = true;
        window->EditedText->SetWordWrap(true);
    });
    SkipOnError([&] { AddWindowTab(path); });
    window->NeedToBeSaved = kFalse;
    SkipOnError([&] {
        ShowEditorWindow(*window);
        window->ResizeMe();
    });
    SkipOnError([] { RefreshWindowsManager(); });

    restore.dismiss();
    IgnoreChange = false;
    SkipOnError([&] { window->Form_Activate(); });
    // A warning about the file's bytes stays on show: the user is to read it.
    ShowReadyStatus(opened.warning);
    SkipOnError([&] {
        ActivateForm(window);
        window->EditedText->SetFocus();
    });
}

TEditor *OpenFileAsNewDocument(const QString &filePath, const QString &caption, NewDocumentFile file)
{
    if (BringForward(filePath))
        return nullptr;
    const std::optional<FileStamp> stamp = FileStampOf(filePath);
    const std::optional<QByteArray> bytes = ReadDocumentFile(filePath);
    if (!bytes)
        return nullptr;

    ShowBusyStatus(QStringLiteral("Otwieranie pliku...") + filePath);
    IgnoreChange = true;
    auto restore = qScopeGuard([] {
        IgnoreChange = false;
        ShowReadyStatus();
    });

    auto *window = new TEditor();
    window->setWindowTitle(caption);
    if (file == NewDocumentFile::Untitled)
        MarkUntitled(*window);
    AddToEditorFrame(*window);

    // The HTML test looks at the file as read, one character per byte; a new page from an
    // HTML template is coloured whatever the settings say.
    const bool html = LooksLikeHtml(QString::fromLatin1(bytes->left(200)));
    window->EditedText->SetUseColorise(html);
    OpenedText opened = ConvertTextOnOpen(*bytes, filePath);
    window->CharSetMarks = opened.checks;
    if (opened.referencesRead)
        window->SymbolsChecked = true;
    window->EditedText->SetText(std::exchange(opened.text, QString()));
    // Before the colouring, so the tag is coloured with the rest.
    if (html)
        SetGeneratorTag(*window);
    if (window->EditedText->UseColorise())
        ColorizeDocument(window->EditedText);
    window->FileType = FileTypeForPath(caption);
    if (file == NewDocumentFile::Named && caption == filePath)
        window->DiskFile = stamp.value_or(FileStamp{});
    UnloadEmptyUntitledExcept(window);
    AddToRecentFiles(filePath);
    window->CharSet = CurCharSet;
    SkipOnError([] { IncDocumentCounter(); });
    window->EditedText->SetSelStart(0);
    window->WordWrapChecked = true;
    window->EditedText->SetWordWrap(true);
    AddWindowTab(caption);

    WindowsChanged = true;
    window->NeedToBeSaved = kFalse;
    ShowReadyStatus(opened.warning);
    CurEditor = window;
    CurText = window->EditedText;
    WindowsChanged = true;
    ShowEditorWindow(*window);
    window->ResizeMe();
    window->update();
    window->EditedText->SetFocus();
    SelectWindowTab(caption);
    RefreshWindowsManager();

    restore.dismiss();
    IgnoreChange = false;
    window->Form_Load();
    window->Form_Activate();
    return window;
}

void UnloadEmptyUntitled()
{
    UnloadEmptyUntitledExcept(nullptr);
}

QString DetectDocumentKind(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("html");
    const QByteArray bytes = file.readAll().toLower();
    return bytes.contains("<!doctype channel") ? QStringLiteral("channel") : QStringLiteral("html");
}

} // namespace orv
