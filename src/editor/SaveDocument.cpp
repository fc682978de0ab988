#include "editor/SaveDocument.h"

#include "core/AnsiText.h"
#include "editor/DocumentCharSet.h"
#include "core/DialogHelpers.h"
#include "core/FileFaults.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QFileInfo>
#include <QScopedValueRollback>

namespace orv {

namespace {

const QString HtmlFilter = QStringLiteral("Plik HTML (*.HTML,*.HTM,*.SHTML)|*.htm;*.html;*.shtml|");
const QString CdfFilter = QStringLiteral("Pliki kanałów inf. (*.CDF)|*.cdf|");
const QString OtherFilters = QStringLiteral("Plik tekstowy (*.TXT)|*.txt|"
                                            "Plik Map (*.MAP)|*.map|"
                                            "Plik skryptu CGI (*.CGI)|*.cgi|");

bool BackupsWanted()
{
    return StrToBool(MainIni.GetSubItemValue(QStringLiteral("Document"), QStringLiteral("CreateBackup")));
}

// The first backed-up version is kept: a backup is made only when there is none yet. It is a
// copy, so the document's file stays in place until the new text has replaced it. Another
// instance of the program that backs up the same file at the same moment may make it first;
// its backup holds the same first version, and the save goes on.
bool MakeBackup(const QString &path)
{
    if (!BackupsWanted() || !FileExists(path))
        return true;
    const QString backup = BackupPath(path);
    QString error;
    if (CopyFileOnce(path, backup, &error) != CopyResult::Failed)
        return true;
    ShowError(QStringLiteral("Nie można utworzyć kopii zapasowej ") + backup + QStringLiteral(" !") + NL + error);
    return false;
}

// The status text about characters written as references by the last save, for the autosave
// to leave on show.
QString g_conversionWarning;

} // namespace

bool WriteConvertedText(const QString &path, const QString &text, bool symbols, const QString &readIn)
{
    const SavedDocument saved = ConvertFileForSave(path, text, symbols, readIn);
    g_conversionWarning = saved.warning;
    QString error;
    if (!WriteFileAtomic(path, saved.bytes, &error)) {
        ShowError(QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(" !") + NL + error);
        return false;
    }
    return true;
}

namespace {

// Whether `path` is the file the window last read or wrote and another program has changed it
// since: its size or its modification time differ from what the window recorded then. A file
// that is gone holds nothing to lose.
bool ChangedOutside(const TEditor &editor, const QString &path)
{
    if (editor.DiskFile.path.isEmpty() || editor.DiskFile.path != path)
        return false;
    const std::optional<FileStamp> now = FileStampOf(path);
    return now && !now->SameFileState(editor.DiskFile);
}

// Who saves: the user (a command, closing a window), who is asked before another program's
// change is overwritten, or the autosave, which asks nothing and overwrites no such change.
enum class Saver { User, Autosave };

// Set when the autosave left a file alone that another program changed: the status text.
QString g_heldBack;

// Writes the window's text to `path`: backup first, then the refreshed and converted text
// through a temporary file that replaces the old one. Failures are shown. Afterwards the
// window knows the file as it wrote it.
bool WriteDocument(TEditor &editor, const QString &path, Saver saver)
{
    // Replacing the file through a temporary one would get round a file the user made
    // read-only, even for the superuser; such a file is left alone.
    if (IsReadOnlyFile(path)) {
        ShowError(QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(" !") + NL + ReadOnlyFileText());
        return false;
    }
    if (ChangedOutside(editor, path)) {
        if (saver == Saver::Autosave) {
            g_heldBack = QStringLiteral("Autozapis pominięty: plik ") + path +
                         QStringLiteral(" został zmieniony przez inny program.");
            return false;
        }
        const int answer = Prompts().MessageBox(QStringLiteral("Plik ") + path +
                                                    QStringLiteral(" został zmieniony przez inny program. Zapisać mimo to?"),
                                                MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2,
                                                QStringLiteral("Orvanta"));
        if (answer != MsgBox::Yes)
            return false;
    }
    if (!MakeBackup(path))
        return false;
    if (!WriteConvertedText(path, editor.EditedText->Text(), editor.SymbolsChecked, SetToSaveIn(editor)))
        return false;
    editor.DiskFile = FileStampOf(path).value_or(FileStamp{});
    return true;
}

void MarkSaved(TEditor &editor)
{
    editor.NeedToBeSaved = FalseText;
    editor.EditedText->SetTextModified(false);
    // The rebuild takes the tab's mark away and gives it the window's caption.
    SkipOnError([] { RefreshWindowsManager(); });
}

// A save is under way: its dialog or one of its messages is open, and the autosave timer still
// ticks behind it. A second save then would stack another dialog on the first and write the
// document twice, so it does nothing.
bool g_saving = false;

} // namespace

QString SaveDialogFilter(const QString &fileType)
{
    const QString type = fileType.toLower();
    const QString html = HtmlFilter + CdfFilter + OtherFilters;
    if (type == QLatin1String("szablon"))
        return QStringLiteral("Plik szablonu (*.HST)|*.hst|") + html;
    if (type == QLatin1String("makro"))
        return QStringLiteral("Plik makrodefinicji (*.MAC)|*.mac|") + html;
    if (type == QLatin1String("cdf"))
        return CdfFilter + HtmlFilter + OtherFilters;
    return html;
}

QString DefaultSaveExtension(const QString &fileType)
{
    const QString type = fileType.toLower();
    if (type == QLatin1String("szablon"))
        return QStringLiteral(".hst");
    if (type == QLatin1String("makro"))
        return QStringLiteral(".mac");
    if (type == QLatin1String("cdf"))
        return QStringLiteral(".cdf");
    return QStringLiteral(".html");
}

QString BackupPath(const QString &path)
{
    return RemoveFileExt(path) + QStringLiteral(".Bak");
}

namespace {

bool SaveDocumentAsNow(Saver saver);

bool SaveDocumentNow(Saver saver)
{
    TEditor *editor = CurEditor.data();
    if (!editor)
        return true;
    if (editor->NeedToBeSaved == FalseText)
        return true;
    if (editor->Untitled)
        return SaveDocumentAsNow(saver);
    if (!WriteDocument(*editor, editor->Caption(), saver))
        return false;
    MarkSaved(*editor);
    return true;
}

bool SaveDocumentAsNow(Saver saver)
{
    TEditor *editor = CurEditor.data();
    if (!editor)
        return false;
    const QString oldPath = editor->Caption();

    FileRequest request;
    request.title = QStringLiteral("Zapisz jako");
    const QString oldFolder = GetFileDir(oldPath);
    request.folder = oldFolder.isEmpty() ? CurrentFolder() : WithSlash(oldFolder);
    request.filter = SaveDialogFilter(editor->FileType);
    request.confirmOverwrite = true;
    QString path = Prompts().SaveFileName(request);
    if (path.isEmpty())
        return false;
    SetCurrentFolder(WithSlash(GetFileDir(path)));

    // The extension belongs to the file name: a dot in a folder name (~/.local) is none.
    if (!GetFileName(path).contains(QLatin1Char('.'))) {
        path += DefaultSaveExtension(editor->FileType);
        // The dialog asked about the name as typed, not about the one with the extension.
        if (QFileInfo::exists(path)) {
            const int answer = Prompts().MessageBox(QStringLiteral("Plik ") + path +
                                                        QStringLiteral(" już istnieje. Zastąpić go ?"),
                                                    MsgBox::YesNo | MsgBox::Exclamation, QStringLiteral("Orvanta"));
            if (answer != MsgBox::Yes)
                return false;
        }
    }

    // The window takes the new path only once its document is there.
    if (!WriteDocument(*editor, path, saver))
        return false;
    editor->setWindowTitle(path);
    editor->Untitled = false;
    editor->LastDir = WithSlash(GetFileDir(path));
    MarkSaved(*editor);
    return true;
}

} // namespace

bool SaveDocument()
{
    if (g_saving)
        return false;
    const QScopedValueRollback<bool> saving(g_saving, true);
    return SaveDocumentNow(Saver::User);
}

QString AutoSaveDocument()
{
    if (g_saving)
        return QString();
    const QScopedValueRollback<bool> saving(g_saving, true);
    g_heldBack.clear();
    g_conversionWarning.clear();
    SaveDocumentNow(Saver::Autosave);
    return g_heldBack.isEmpty() ? g_conversionWarning : g_heldBack;
}

bool SaveDocumentAs()
{
    if (g_saving)
        return false;
    const QScopedValueRollback<bool> saving(g_saving, true);
    return SaveDocumentAsNow(Saver::User);
}

bool SaveTextToFile()
{
    auto *editor = qobject_cast<TEditor *>(ActiveChildWindow());
    if (!editor)
        return false;
    return WriteConvertedText(PreviewFile, editor->EditedText->Text(), editor->SymbolsChecked, SetToSaveIn(*editor));
}

void mn_save_Click()
{
    if (IsEditorOpen2())
        SaveDocument();
}

void mn_save2_Click()
{
    mn_save_Click();
}

void mn_saveas_Click()
{
    if (IsEditorOpen2())
        SaveDocumentAs();
}

void mn_saveas2_Click()
{
    mn_saveas_Click();
}

} // namespace orv
