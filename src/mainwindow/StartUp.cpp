#include "mainwindow/StartUp.h"

#include "automation/FastInsertList.h"
#include "automation/ShortcutTables.h"
#include "core/DialogHelpers.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TagReaders.h"
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "editor/OpenDocument.h"
#include "editor/QuickMenu.h"
#include "editor/RecentFiles.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/FirstStart.h"
#include "mainwindow/Lifecycle.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Panels.h"
#include "mainwindow/panels/MacroTab.h"
#include "mainwindow/panels/PanelsLeftPanel.h"
#include "mainwindow/panels/StyleTab.h"
#include "mainwindow/panels/TagList.h"
#include "mainwindow/Toolbars.h"
#include "mainwindow/WindowPlacement.h"
#include "platform/Folders.h"
#include "platform/OrvError.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QStatusBar>

#include <cmath>
#include <limits>

namespace orv {
namespace {

const QString MainCaption = QStringLiteral("Orvanta - Edytor HTML - Wersja ");

QString g_startDocument;

QString Setting(const QString &section, const QString &key)
{
    return MainIni.GetSubItemValue(section, key);
}

// The six user-symbol buttons of the special-characters panel, where the panel is built.
QAbstractButton *UserSymbolButton(Orvan &window, int index)
{
    return window.findChild<QAbstractButton *>(QStringLiteral("Chars2_") + QString::number(index));
}

// Opens the documents of the command line, each in its own window, or a new untitled one when
// none of them opens, and moves the program's current folder (the file manager) to where the
// user will work: the folder of the document opened last, whose window is the active one.
void OpenStartDocuments(const QStringList &documents)
{
    bool opened = false;
    for (const QString &document : documents) {
        if (document.isEmpty())
            continue;
        if (FileExists(document)) {
            const QString folder = WithSlash(GetFileDir(QFileInfo(document).absoluteFilePath()));
            SkipOnError([&] { SetCurrentFolder(folder); });
            SkipOnError([&] { SetFileManagerFolder(folder); });
            opened = true;
            // The window's caption is the document's identity: the full path, not the one typed.
            SkipOnError([&] { OpenDocument(QFileInfo(document).absoluteFilePath()); });
            continue;
        }
        // A path that names no file (missing, or a folder) is reported as the menu's open reports
        // it, "Plik ... nie istnieje !", and opens nothing.
        SkipOnError([&] { OpenDocument(QFileInfo(document).absoluteFilePath()); });
    }
    if (opened)
        return;
    // Nothing opened: the user works in a new document.
    SkipOnError([] { CreateNewDocumentWindow(); });
    const QString startPath = Setting(QStringLiteral("ProgramAccess"), QStringLiteral("StartPath"));
    if (!startPath.isEmpty()) {
        // Saved as the file manager showed it, or with "\" separators by an older version.
        const QString folder = WithSlash(CleanFolderPath(startPath));
        if (QFileInfo(folder).isDir())
            SkipOnError([&] { SetCurrentFolder(folder); });
        SkipOnError([&] { SetFileManagerFolder(startPath); });
    }
}

} // namespace

QStringList CommandLineDocuments(const QStringList &arguments)
{
    QStringList documents;
    for (QString document : arguments) {
        if (document.size() >= 2 && document.startsWith(QLatin1Char('"')) && document.endsWith(QLatin1Char('"')))
            document = document.mid(1, document.size() - 2);
        documents << document;
    }
    return documents;
}

QString StartDocument()
{
    return g_startDocument;
}

void SetStartDocument(const QString &path)
{
    g_startDocument = path;
}

int AutoSaveIntervalFromSettings(const QString &autoSaveTime, const QString &autoSaveActivated)
{
    if (!StrToBool(autoSaveActivated))
        return 0;
    const std::optional<double> value = ParseLocalNumber(autoSaveTime);
    if (!value || !std::isfinite(*value))
        return 0;
    const qint64 ticks = RoundHalfEven(*value);
    if (ticks > std::numeric_limits<int>::max() || ticks < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(ticks);
}

std::optional<bool> LayoutVisibility(const QString &value)
{
    const QString text = value.trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<double> number = ParseNumber(text))
        return *number != 0;
    return std::nullopt;
}

QString PrintHeaderLine()
{
    return QStringLiteral("[Ten wydruk został zrobiony przez program Orvanta ") + VersionText() + QStringLiteral("]");
}

QString PrintDateLine(const QDate &day)
{
    return QStringLiteral("Data wydruku :") + day.toString(QStringLiteral("yy-MM-dd"));
}

void MDIForm_Load(Orvan &window, const QStringList &arguments)
{
    // The handlers of the window's own events and its two timers live from the start.
    AttachLifecycle(window);

    IgnoreChange = false;
    InitRegistry();
    // The user's program folder receives the shipped files it lacks; the user's own are kept.
    SeedProgramDir(ShippedDataDir(), UserProgramDir());
    MainIni.Init(ConfigDir() + QStringLiteral("Orvanta.ini"));

    // Before the first start the configuration does not name the program folder yet; the
    // user's program folder is the one the program installs into, never the file-system root.
    QString programDir = Setting(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath"));
    if (programDir.trimmed().isEmpty())
        programDir = UserProgramDir();
    ProgramDir = WithSlash(programDir);

    ShowBusyStatus(QStringLiteral("Uruchanianie programu"));
    PrintLines[1] = PrintHeaderLine();
    PrintLines[2] = PrintDateLine(QDate::currentDate());

    // From here a step that fails is skipped and the start goes on.
    SkipOnError([] {
        TempDir = PrivateTempDir();
        TempFile = TempDir + QStringLiteral("Orvanta.tmp");
        PreviewFile = TempDir + QStringLiteral("Orvanta.html");
    });
    SkipOnError([] { DeleteTempFiles(); });
    SkipOnError([&] { window.setWindowTitle(MainCaption + VersionText()); });
    SkipOnError([&] { RestoreWindowPlacement(window); });

    SkipOnError([] { CreateProgramDirs(); });
    SkipOnError([] { ProjectIni.Init(ProgramDir + QStringLiteral("PROJEKTY/")); });
    SkipOnError([&] { window.Menadzerplikow->FillProjectList(); });
    QCoreApplication::processEvents();
    SkipOnError([&] { if (TagListPage *page = FindTagListPage(window)) page->LoadAtStart(); });
    SkipOnError([&] { if (StyleTabPage *page = FindStyleTabPage(window)) page->LoadAtStart(); });
    SkipOnError([&] { if (MacroTabPage *page = FindMacroTabPage(window)) page->LoadAtStart(); });

    SkipOnError([] {
        AutoSaveInterval = AutoSaveIntervalFromSettings(Setting(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveTime")),
                                                        Setting(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveActivated")));
    });
    SkipOnError([] { RefreshWindowsManager(); });
    SkipOnError([&] {
        for (int i = 0; i <= 5; ++i) {
            if (QAbstractButton *button = UserSymbolButton(window, i))
                button->setText(Setting(QStringLiteral("UserSymbols"), QStringLiteral("Symbol") + QString::number(i)));
        }
    });

    ShowBusyStatus(QStringLiteral("Ładuje parametry pasków narzędzi..."));
    SkipOnError([&] { window.Toolbars()->RestoreToolbarLayout(); });
    SkipOnError([&] { LoadFastInsertList(window.Menadzerplikow->FastInsertList); });
    SkipOnError([] { LoadSpecialShortcuts(); });
    SkipOnError([] { EnableToolbars(); });
    SkipOnError([] { SetHtmlMode(); });
    SkipOnError([] { LoadQuickMenu(); });
    AutoSaveCounter = 0;
    // Each import that fails ends there, with what it listed; the other and the start go on.
    SkipOnError([&] { window.Menadzerplikow->ImportExplorerFavorites(); });
    SkipOnError([&] { window.Menadzerplikow->ImportNetscapeBookmarks(); });

    SkipOnError([] { LoadColorSettings(); });
    SkipOnError([] {
        const QString show = Setting(QStringLiteral("Hint"), QStringLiteral("Show"));
        if (show.isEmpty()) {
            HintShow = true;
            HintShowList = true;
        } else {
            HintShow = StrToBool(show);
            HintShowList = StrToBool(Setting(QStringLiteral("Hint"), QStringLiteral("ShowList")));
        }
    });
    SkipOnError([&] { window.Panels()->ApplyStartLayout(); });
    // No editor window is open yet, so this only prepares the list; the main window's own
    // entries are filled right after, and each editor window shows the list when activated.
    SkipOnError([] { LoadRecentFilesMenu(); });
    SkipOnError([] { LoadMainRecentFileCaptions(); });
    SkipOnError([&] { window.Toolbars()->SetToolBars(); });

    const QStringList documents = CommandLineDocuments(arguments);
    // The document the start is known by: the first that exists, else the first named.
    g_startDocument = documents.value(0);
    for (const QString &document : documents) {
        if (!document.isEmpty() && FileExists(document)) {
            g_startDocument = document;
            break;
        }
    }
    OpenStartDocuments(documents);

    SkipOnError([] { RegisterEditVerb(); });
    ShowReadyStatus();
}

} // namespace orv
