/*
 * Wires the main window to the rest of the program in three steps: DeclareToolbars gives the
 * registry every folder's toolbar data, InstallAllCommands hands the registry to each subsystem's
 * installer so menu items and buttons get handlers, and InstallPorts binds the window's
 * implementations to the ports lower folders call through. Ports builds one table of bindings that
 * InstallPorts and UninstallPorts both walk, so taking back covers exactly what installing
 * covered. Each binding installs only into an empty port and clears only a port still holding its
 * own object.
 */
#include "mainwindow/Install.h"

#include "automation/AutomationCommands.h"
#include "site/SiteCommands.h"
#include "database/DatabaseCommands.h"
#include "spellcheck/SpellcheckCommands.h"
#include "channels/ChannelCommands.h"
#include "channels/ChannelToolbars.h"
#include "automation/AutomationPorts.h"
#include "automation/MacroToolbar.h"
#include "editor/EditPopup.h"
#include "editor/EditorFrame.h"
#include "editor/EditCommands.h"
#include "editor/FileInsertion.h"
#include "editor/MainWindowServices.h"
#include "editor/ShortcutTable.h"
#include "editor/TagProperties.h"
#include "generators/GeneratorCommands.h"
#include "tablewizards/TableWizardCommands.h"
#include "styles/DefinedStylesForTags.h"
#include "styles/StyleCommands.h"
#include "scripts/ScriptCommands.h"
#include "scripts/ScriptToolbars.h"
#include "mainwindow/help/AboutBox.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/filemanager/FileManagerCommands.h"
#include "mainwindow/filemanager/FolderChooser.h"
#include "mainwindow/filemanager/GeneratedFiles.h"
#include "mainwindow/filemanager/GraphicFileDialog.h"
#include "mainwindow/help/HelpWindow.h"
#include "mainwindow/help/HomePage.h"
#include "mainwindow/Lifecycle.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/preview/MidiPlayer.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/OrvanServices.h"
#include "mainwindow/PanelCommands.h"
#include "mainwindow/panels/FastInsertPage.h"
#include "mainwindow/panels/PanelsCommandLine.h"
#include "mainwindow/panels/PanelsLeftPanel.h"
#include "mainwindow/panels/ProjectCommands.h"
#include "mainwindow/panels/ProjectPanel.h"
#include "mainwindow/filemanager/PictureViewer.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/filemanager/ProgramFileInsertion.h"
#include "mainwindow/preview/Preview.h"
#include "mainwindow/settings/SettingsDialog.h"
#include "mainwindow/panels/StyleTab.h"
#include "mainwindow/panels/TagList.h"
#include "mainwindow/Toolbars.h"
#include "mainwindow/UploadPreparation.h"
#include "mainwindow/WindowArrangement.h"
#include "tags/TagCommands.h"
#include "tags/DefinedStyles.h"
#include "tags/TagsPorts.h"
#include "tags/TagToolbars.h"
#include "core/Commands.h"
#include "core/SharedState.h"
#include "platform/Port.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QList>

#include <functional>

namespace orv {

namespace {

// The main window's own commands: leaving the program, moving between the editor windows,
// arranging the toolbars, the About box.
void InstallMainWindowCommands(CommandRegistry &commands, Orvan *mainWindow)
{
    // The quit path closes the main window, so the lifecycle filter still asks "Chcesz zakończyć
    // pracę ?" and may keep the program running.
    commands.SetMenuHandler(QStringLiteral("xmn_quit"), [](QAction *) { xmn_quit_Click(); });
    // "&O programie": the About box, modal; closing it returns to the active editor.
    commands.SetMenuHandler(QStringLiteral("xmn_about"), [](QAction *) { mn_about_Click(); });

    commands.SetMenuHandler(QStringLiteral("mn_nextwindow"), [](QAction *) { NextWindow(); });
    commands.SetMenuHandler(QStringLiteral("mn_prevwindow"), [](QAction *) { PreviousWindow(); });

    // A guarded pointer, because the handler can outlive the window; once the window is gone, or
    // has no toolbars, the item does nothing.
    const QPointer<Orvan> frame(mainWindow);
    commands.SetMenuHandler(QStringLiteral("xmn_customize"), [frame](QAction *) {
        if (frame && frame->Toolbars())
            frame->Toolbars()->mn_customize_Click();
    });
    // Choosing "&Anuluj" only closes the menu.
    commands.SetMenuHandler(QStringLiteral("xpmn_cancel"), [](QAction *) {});
}

// The main window's internal preview, made the first time: one per main window, also when its
// commands are installed into a second registry. Its buttons go to the window panel.
PreviewController &PreviewOf(Orvan &frame)
{
    // The preview is stored in the window's services, so later calls, including those for a second
    // registry, reuse the one made first.
    OrvanServices *services = frame.Services();
    PreviewController *preview = services ? services->Preview() : nullptr;
    if (!preview) {
        // Parented to the frame, which owns it and destroys it with the window.
        preview = new PreviewController(frame.MdiArea(), frame.WindowsPanel, &frame);
        if (services)
            services->SetPreview(preview);
    }
    return *preview;
}

} // namespace

// Each folder supplies its own toolbar data; the standard and macro toolbars come as single
// declarations, the others as lists.
void DeclareToolbars(CommandRegistry &commands)
{
    commands.DeclareToolbar(StandardToolbar());
    commands.DeclareToolbars(TagToolbars());
    commands.DeclareToolbars(TagListToolbars());
    commands.DeclareToolbars(StyleTabToolbars());
    commands.DeclareToolbars(ScriptToolbars());
    commands.DeclareToolbars(ChannelToolbars());
    commands.DeclareToolbar(MacroToolbar());
}

// Each installer receives only the registry plus the parts of the frame its commands act on.
void InstallAllCommands(Orvan &frame, CommandRegistry &commands)
{
    InstallEditorCommands(commands);
    InstallTagCommands(commands);
    InstallTableWizardCommands(commands);
    InstallGeneratorCommands(commands);
    InstallStyleCommands(commands);
    InstallScriptCommands(commands);
    InstallChannelCommands(commands);
    InstallAutomationCommands(commands);
    InstallSiteCommands(commands);
    InstallDatabaseCommands(commands);
    InstallSpellcheckCommands(commands, frame);
    InstallFileCommands(commands);
    InstallPrintCommands(commands);
    InstallPanelCommands(commands, &frame);
    InstallFileManagerCommands(commands, frame.FileManager());
    InstallProjectCommands(commands, frame.Menadzerplikow->Projects, frame.MenuBar());
    InstallMainWindowCommands(commands, &frame);
    // Makes the window's preview on its first use, so its buttons exist before the preview
    // commands are bound to them.
    InstallPreviewCommands(commands, PreviewOf(frame));
    InstallSettingsCommands(commands, frame.Panels());
    InstallHelpCommands(commands, frame, *frame.MenuBar());
    InstallWindowArrangementCommands(commands, frame.MdiArea());
    InstallUploadPreparationCommands(commands);
    InstallHomePageCommands(commands);
    // A tag link of the MIDI kind plays the file it names.
    commands.SetTagLinkHandler(TagLinkAction::PlayMidi, [](const QString &file) { PlayMidiFile(file); });
}

namespace {

// One rule for every port: an implementation installed before the main window (a test's
// recorder) stays in force, and the main window takes back only what is still its own.
struct PortBinding
{
    // Installs the implementation only into an empty port.
    std::function<void()> install;
    // Empties the port only when it still holds this implementation.
    std::function<void()> takeBack;
};

// The lambdas capture the implementation by reference, so it has to stay alive as long as the port
// may hand it out.
template <class Interface>
PortBinding Bind(Interface &implementation)
{
    return {[&implementation] {
                // An implementation installed earlier, such as a test's recorder, is left in force
                // and this one is dropped.
                if (!Port<Interface>::Installed())
                    Port<Interface>::Install(&implementation);
            },
            [&implementation] {
                // Compared by address, so a port another window or a test has filled since is left
                // alone.
                if (Port<Interface>::Installed() && &Port<Interface>::InForce() == &implementation)
                    Port<Interface>::Install(nullptr);
            }};
}

// Every port the main window installs, in one table for installing and taking back.
QList<PortBinding> Ports(Orvan &frame)
{
    // The table is built anew on each call; installing and taking back both build it the same way,
    // so the pairs match.
    QList<PortBinding> ports = {
        Bind<CommandRegistry>(*frame.Commands()),
        Bind<MainWindowServices>(*frame.Services()),
        Bind<EditorFrame>(*frame.EditorWindowsFrame()),
        Bind<TagPropertiesService>(TagPropertiesDialog()),
        Bind<DefinedStyles>(DefinedStylesForTags()),
        Bind<ShortcutTable>(AssignedShortcutTable()),
        Bind<GraphicFileChooser>(PictureChooserForm()),
        Bind<ImageFileViewer>(PictureViewerFormInForce()),
        Bind<FolderChooser>(TargetFolderChooser()),
        Bind<MidiFilePlayer>(MidiPlayerFormInForce()),
        Bind<EmbedInserter>(EmbedInsertionDialog()),
        Bind<ProgramFileInserter>(ProgramFileInsertion()),
        Bind<FastInsertCounter>(*frame.Menadzerplikow->FastInsert),
        Bind<HelpService>(ProgramHelp()),
        Bind<GeneratedFilesList>(GeneratedFilesListOf(frame.FileManager())),
        Bind<UploadPreparationDialog>(SiteUploadPreparationDialog()),
        Bind<ProjectListRefresh>(*frame.Menadzerplikow->Projects),
    };
    // The saved-style listener is bound only when the command-line panel has a styles page;
    // otherwise that port is neither installed nor taken back.
    if (StyleTabPage *styles = frame.commandline ? frame.commandline->Styles() : nullptr)
        ports << Bind<SavedStyleNamesListener>(*styles);
    return ports;
}

} // namespace

void InstallPorts(Orvan &frame)
{
    for (const PortBinding &port : Ports(frame))
        port.install();
    // Prompts belong to the main window and file dialogs start in the program's folder.
    SetPromptParent(&frame);
    // A function rather than a fixed path, so each dialog starts in whatever folder is current
    // when it opens.
    SetDialogStartFolder([] { return CurrentFolder(); });
}

void UninstallPorts(Orvan &frame)
{
    // Walks the same bindings as InstallPorts; ports that were already filled before this window
    // are not touched.
    for (const PortBinding &port : Ports(frame))
        port.takeBack();
}

} // namespace orv
