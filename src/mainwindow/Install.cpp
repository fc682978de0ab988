#include "mainwindow/Install.h"

#include "automation/AutomationCommands.h"
#include "automation/AutomationPorts.h"
#include "editor/EditPopup.h"
#include "editor/EditorFrame.h"
#include "editor/EditCommands.h"
#include "editor/FileInsertion.h"
#include "editor/MainWindowServices.h"
#include "editor/ShortcutTable.h"
#include "editor/TagProperties.h"
#include "generators/GeneratorCommands.h"
#include "generators/GeneratorToolbarWizards.h"
#include "tablewizards/TableWizardCommands.h"
#include "styles/DefinedStylesForTags.h"
#include "styles/StyleCommands.h"
#include "scripts/ScriptCommands.h"
#include "mainwindow/AboutBox.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/FileManagerCommands.h"
#include "mainwindow/FolderChooser.h"
#include "mainwindow/GeneratedFiles.h"
#include "mainwindow/GraphicFileDialog.h"
#include "mainwindow/HelpWindow.h"
#include "mainwindow/HomePage.h"
#include "mainwindow/Lifecycle.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/MidiPlayer.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/OrvanServices.h"
#include "mainwindow/PanelCommands.h"
#include "mainwindow/PictureViewer.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/ProgramFileInsertion.h"
#include "mainwindow/Preview.h"
#include "mainwindow/SettingsDialog.h"
#include "mainwindow/Toolbars.h"
#include "mainwindow/UploadPreparation.h"
#include "mainwindow/WindowArrangement.h"
#include "tags/TagCommands.h"
#include "tags/DefinedStyles.h"
#include "tags/TagsPorts.h"
#include "tags/ToolbarWizards.h"
#include "platform/Port.h"

#include <QAction>
#include <QDebug>

namespace orv {

MainWindowCommands::MainWindowCommands(MenuBarController *menus, ToolbarsController *toolbars)
    : m_menus(menus)
    , m_toolbars(toolbars)
{
}

void MainWindowCommands::Unknown(const QString &what)
{
    m_unknown << what;
    qCritical().noquote() << "Orvanta: no such command place:" << what;
}

void MainWindowCommands::SetMenuHandler(const QString &name, MenuHandler handler, int index)
{
    if (m_menus && !m_menus->SetHandler(name, std::move(handler), index))
        Unknown(index < 0 ? name : name + u'(' + QString::number(index) + u')');
}

void MainWindowCommands::SetButtonCommand(const QString &key, std::function<void()> command)
{
    if (m_toolbars && !m_toolbars->SetCommand(key, std::move(command)))
        Unknown(QStringLiteral("button ") + key);
}

void MainWindowCommands::PressButton(const QString &key)
{
    if (!m_toolbars)
        return;
    if (!ToolbarsController::StandardKeys().contains(key)) {
        Unknown(QStringLiteral("button ") + key);
        return;
    }
    m_toolbars->Toolbar0_ButtonClick(key);
}

CommandRegistry::MenuHandler MainWindowCommands::ButtonPress(const QString &key)
{
    if (!ToolbarsController::StandardKeys().contains(key))
        Unknown(QStringLiteral("button ") + key);
    const QPointer<ToolbarsController> toolbars = m_toolbars;
    return [toolbars, key](QAction *) {
        if (toolbars)
            toolbars->Toolbar0_ButtonClick(key);
    };
}

void MainWindowCommands::JoinDocumentToolbar(int number, QToolBar *toolbar)
{
    if (number < 1 || number > 20 || !toolbar) {
        Unknown(QStringLiteral("toolbar ") + QString::number(number));
        return;
    }
    if (m_toolbars)
        m_toolbars->JoinToolbar(number, toolbar);
}

namespace {

// The main window's own commands: leaving the program, moving between the editor windows,
// arranging the toolbars, the About box.
void InstallMainWindowCommands(CommandRegistry &commands, Orvan *mainWindow)
{
    commands.SetMenuHandler(QStringLiteral("xmn_quit"), [](QAction *) { mn_quit_Click(); });
    // "&O programie": the About box, modal; closing it returns to the active editor.
    commands.SetMenuHandler(QStringLiteral("xmn_about"), [](QAction *) { mn_about_Click(); });

    commands.SetMenuHandler(QStringLiteral("mn_nextwindow"), [](QAction *) { NextWindow(); });
    commands.SetMenuHandler(QStringLiteral("mn_prevwindow"), [](QAction *) { PreviousWindow(); });

    const QPointer<Orvan> frame(mainWindow);
    commands.SetMenuHandler(QStringLiteral("xmn_customize"), [frame](QAction *) {
        if (frame && frame->Toolbars())
            frame->Toolbars()->mn_customize_Click();
    });
    // Choosing "&Anuluj" only closes the menu.
    commands.SetMenuHandler(QStringLiteral("xpmn_cancel"), [](QAction *) {});
}

} // namespace

void InstallAllCommands(Orvan &frame, CommandRegistry &commands)
{
    InstallEditorCommands(commands);
    InstallTagCommands(commands);
    InstallTableWizardCommands(commands);
    InstallGeneratorCommands(commands);
    InstallStyleCommands(commands);
    InstallScriptCommands(commands);
    InstallAutomationCommands(commands);
    InstallFileCommands(commands);
    InstallPrintCommands(commands);
    InstallPanelCommands(commands, &frame);
    InstallFileManagerCommands(commands, &frame);
    InstallMainWindowCommands(commands, &frame);
    InstallPreviewCommands(commands, &frame);
    InstallSettingsCommands(commands, &frame);
    InstallHelpCommands(commands, frame);
    InstallWindowArrangementCommands(commands, &frame);
    InstallUploadPreparationCommands(commands);
    InstallHomePageCommands(commands);
}

namespace {

// One rule for every port: an implementation installed before the main window (a test's
// recorder) stays in force, and the main window takes back only what is still its own.
template <class Interface>
void InstallUnlessInstalled(Interface &implementation)
{
    if (!Port<Interface>::Installed())
        Port<Interface>::Install(&implementation);
}

template <class Interface>
void TakeBack(Interface &implementation)
{
    if (Port<Interface>::Installed() && &Port<Interface>::InForce() == &implementation)
        Port<Interface>::Install(nullptr);
}

} // namespace

void InstallPorts(Orvan &frame)
{
    InstallUnlessInstalled<MainWindowServices>(*frame.Services());
    InstallUnlessInstalled<EditorFrame>(*frame.EditorWindowsFrame());
    InstallUnlessInstalled<TagPropertiesService>(TagPropertiesDialog());
    InstallUnlessInstalled<DefinedStyles>(DefinedStylesForTags());
    InstallUnlessInstalled<ShortcutTable>(AssignedShortcutTable());
    InstallUnlessInstalled<GraphicFileChooser>(PictureChooserForm());
    InstallUnlessInstalled<ImageFileViewer>(PictureViewerFormInForce());
    InstallUnlessInstalled<FolderChooser>(TargetFolderChooser());
    InstallUnlessInstalled<MidiFilePlayer>(MidiPlayerFormInForce());
    SetTagLinkAction(TagLinkAction::PlayMidi, [](const QString &file) { PlayMidiFile(file); });
    InstallUnlessInstalled<EmbedInserter>(EmbedInsertionDialog());
    InstallUnlessInstalled<ProgramFileInserter>(ProgramFileInsertion());
    InstallUnlessInstalled<HelpService>(ProgramHelp());
    InstallUnlessInstalled<ToolbarWizards>(GeneratorToolbarWizards());
    InstallUnlessInstalled<GeneratedFilesList>(GeneratedFilesListOf(frame));
}

void UninstallPorts(Orvan &frame)
{
    TakeBack<MainWindowServices>(*frame.Services());
    TakeBack<EditorFrame>(*frame.EditorWindowsFrame());
    TakeBack<TagPropertiesService>(TagPropertiesDialog());
    TakeBack<DefinedStyles>(DefinedStylesForTags());
    TakeBack<ShortcutTable>(AssignedShortcutTable());
    TakeBack<GraphicFileChooser>(PictureChooserForm());
    TakeBack<ImageFileViewer>(PictureViewerFormInForce());
    TakeBack<FolderChooser>(TargetFolderChooser());
    TakeBack<MidiFilePlayer>(MidiPlayerFormInForce());
    SetTagLinkAction(TagLinkAction::PlayMidi, {});
    TakeBack<EmbedInserter>(EmbedInsertionDialog());
    TakeBack<ProgramFileInserter>(ProgramFileInsertion());
    TakeBack<HelpService>(ProgramHelp());
    TakeBack<ToolbarWizards>(GeneratorToolbarWizards());
    TakeBack<GeneratedFilesList>(GeneratedFilesListOf(frame));
}

} // namespace orv
