/*
 * Defines the program-wide variables declared in the header, with the start values that
 * ResetSharedState() restores. It also keeps the program's own current folder in a private string
 * that only CurrentFolder() and SetCurrentFolder() touch. The reset clears every variable here,
 * the dictionary extension list and that folder, so a later caller starts from the same state as
 * at start-up.
 */
#include "core/SharedState.h"

#include "core/DictionaryFiles.h"


#include <QDir>

namespace orv {

bool IgnoreChange = false;
bool WindowsChanged = false;
QString TempDir;
QString TempFile;
QString PreviewFile;
QString DialogValue;
QString LinkURLValue;
int DialogResult = 0;
int ColorDialogMode = 0;
QString AlwaysViewFile;
QString MapName;
QPointer<TEditor> CurEditor;
QPointer<OrvEditor> CurText;
bool Activated = false;
int AutoSaveCounter = 0;
int AutoSaveInterval = 0;
bool ChangeByUser = false;
INIFile MainIni;
INIFile ProjectIni;
QString CurProjectName;
QString GraphicFileDir;
int DocumentCounter = 0;
QString ProgramDir;
int SearchPos = 0;
QString SearchText;
int SearchOptions = 0;
std::array<QString, 4> PrintLines;
bool HintShow = false;
bool HintShowList = false;
QString LastInsBefore;
QString LastInsAfter;
QString LastInsTag;
QString CurCharSet;
bool ProjectsListed = false;
int ToolbarLayoutKey = 0;
int LineInfoTicks = 0;

namespace {
// Empty means no folder was set, so CurrentFolder() falls back to the process's working directory.
QString g_currentFolder;
}

QString VersionText()
{
    return QStringLiteral(ORV_VERSION_TEXT);
}

QString CurrentFolder()
{
    // The folder as given, or the working directory, always ends in "/": "C:/Docs" gives
    // "C:/Docs/", while "C:/Docs/" is returned unchanged.
    QString folder = g_currentFolder.isEmpty() ? QDir::currentPath() : g_currentFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void SetCurrentFolder(const QString &folder)
{
    g_currentFolder = folder;
}

void ResetSharedState()
{
    // The list defined with the dictionary files is emptied here as well, so a reset also covers
    // that state.
    DictionaryExt.clear();
    IgnoreChange = false;
    WindowsChanged = false;
    TempDir.clear();
    TempFile.clear();
    PreviewFile.clear();
    DialogValue.clear();
    LinkURLValue.clear();
    DialogResult = 0;
    ColorDialogMode = 0;
    AlwaysViewFile.clear();
    MapName.clear();
    CurEditor.clear();
    CurText.clear();
    Activated = false;
    AutoSaveCounter = 0;
    AutoSaveInterval = 0;
    ChangeByUser = false;
    MainIni = INIFile();
    ProjectIni = INIFile();
    CurProjectName.clear();
    GraphicFileDir.clear();
    DocumentCounter = 0;
    ProgramDir.clear();
    SearchPos = 0;
    SearchText.clear();
    SearchOptions = 0;
    PrintLines = {};
    HintShow = false;
    HintShowList = false;
    LastInsBefore.clear();
    LastInsAfter.clear();
    LastInsTag.clear();
    CurCharSet.clear();
    ProjectsListed = false;
    ToolbarLayoutKey = 0;
    LineInfoTicks = 0;
    // After this CurrentFolder() reports the working directory again, until SetCurrentFolder() is
    // next called.
    g_currentFolder.clear();
}

} // namespace orv
