#include "mainwindow/FileCommands.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/CloseDocuments.h"
#include "editor/Documents.h"
#include "editor/OpenDocument.h"
#include "editor/SaveDocument.h"
#include "generators/Templ.h"
#include "editor/MainWindowServices.h"
#include "core/Commands.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QVariant>

namespace orv {

namespace {

// A new document from the template `path`: an untitled page, or an untitled channel for a
// template that is a channel definition (channels get no META tags). Its caption is the untitled
// name alone: a folder in front would name a file that does not exist, which tools would be
// handed and the quit's save question would show; the save dialog starts in the current folder.
void NewDocumentFromTemplate(const QString &path)
{
    if (DetectDocumentKind(path) != QLatin1String("channel")) {
        // Only a window made now gets the tags: when the template itself is open, that window
        // is only brought forward and must not be changed.
        if (OpenFileAsNewDocument(path, GetUntitledHtmlName(), NewDocumentFile::Untitled))
            SetNewDocumentMetaTags();
    } else {
        OpenFileAsNewDocument(path, GetUntitledCdfName(), NewDocumentFile::Untitled);
    }
}

} // namespace

void mn_files_new_Click()
{
    SkipOnError([] { ShowTempl(PromptParent()); });
    if (DialogResult == 0)
        return;
    const QString path = DialogValue;
    SkipOnError([&] {
        switch (DialogResult) {
        case 1:
            NewDocumentFromTemplate(path);
            break;
        case 2:
            OpenDocument(path);
            break;
        case 3:
            if (OpenFileAsNewDocument(path, path, NewDocumentFile::Named))
                SetNewDocumentMetaTags();
            break;
        default:
            break;
        }
    });
    SkipOnError([] { EnableToolbars(); });
}

QString OpenDialogFilter()
{
    return QStringLiteral("Pliki HTML (*.HTML,*.HTM,*SHTM)|*.html;*.htm;*.shtm|"
                          "Pliki kanałów inf. (*.CDF)|*.cdf|"
                          "Wszystkie pliki (*.*)|*.*|");
}

void mn_open_Click()
{
    EnableToolbars();
    FileRequest request;
    request.title = QStringLiteral("Otwórz dokument");
    // The dialog starts where the last open or save dialog left the program.
    request.folder = CurrentFolder();
    request.filter = OpenDialogFilter();
    const QString path = Prompts().OpenFileName(request);
    if (path.isEmpty())
        return;
    const QString folder = WithSlash(GetFileDir(path));
    SetCurrentFolder(folder);
    SetFileManagerFolder(folder);
    OpenDocument(path);
}

void mn_open2_Click()
{
    mn_open_Click();
}

void InstallFileCommands(CommandRegistry &commands)
{
    commands.SetButtonCommand(QStringLiteral("new"), mn_files_new_Click);
    commands.SetButtonCommand(QStringLiteral("open"), mn_open_Click);
    commands.SetButtonCommand(QStringLiteral("save"), mn_save_Click);
    commands.SetButtonCommand(QStringLiteral("Close"), CloseCurrentDocument);

    auto run = [](void (*command)()) { return [command](QAction *) { command(); }; };

    commands.SetMenuHandler(QStringLiteral("xmn_files_new"), run(mn_files_new_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_new2"), run(mn_files_new_Click));
    commands.SetMenuHandler(QStringLiteral("xhmn_new"), run(mn_files_new_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_open"), run(mn_open_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_open2"), run(mn_open2_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_save"), run(mn_save_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_save2"), run(mn_save2_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_saveas"), run(mn_saveas_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_saveas2"), run(mn_saveas2_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_close"), run(CloseCurrentDocument));
    commands.SetMenuHandler(QStringLiteral("xmn_close1"), run(CloseCurrentDocument));
    commands.SetMenuHandler(QStringLiteral("xmn_closeall"), run(CloseAllDocuments));
    commands.SetMenuHandler(QStringLiteral("xmn_closeall1"), run(CloseAllDocuments));
    // A recent-file entry opens the path it shows (kept whole in its "path" property, the
    // caption doubling any "&"); an empty entry asks to open an empty path, which names no file.
    for (int i = 0; i <= 3; ++i)
        commands.SetMenuHandler(QStringLiteral("mn_lastopen"),
                         [](QAction *item) { OpenDocument(item->property("path").toString()); }, i);
}

} // namespace orv
