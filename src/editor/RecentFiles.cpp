/*
 * Keeps the four most recently opened documents in the main configuration, in section LastOpened
 * as Item0 to Item3, and copies them into menu captions. g_mainCaptions caches the main window's
 * captions; AddToRecentFiles refreshes that cache after each change, and mn_lastopen2_Click opens
 * from the cache rather than from the configuration. LoadRecentFilesMenu copies the list into the
 * current editor window and from there into every window tagged "edytor".
 */
#include "editor/RecentFiles.h"

#include "core/SharedState.h"
#include "editor/OpenDocument.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"
#include "platform/FormRegistry.h"

namespace orv {

namespace {

const QString Section = QStringLiteral("LastOpened");

std::array<QString, 4> g_mainCaptions;

QString ItemKey(int index)
{
    return QStringLiteral("Item") + QString::number(index);
}

void SetRecentFileEntry(int index, const QString &path)
{
    MainIni.SetSubItemValue(Section, ItemKey(index), path);
}

} // namespace

QString RecentFileEntry(int index)
{
    return MainIni.GetSubItemValue(Section, ItemKey(index));
}

void AddToRecentFiles(const QString &path)
{
    const QString lowered = path.toLower();
    // Paths are compared in lower case, so "C:\A.txt" and "c:\a.txt" count as the same; a path
    // already listed stays where it is.
    for (int i = 0; i <= 3; ++i)
        if (RecentFileEntry(i).toLower() == lowered)
            return;
    // Shifting from the bottom up lets Item3 take Item2 before Item2 is overwritten; the old Item3
    // is dropped.
    for (int i = 3; i >= 1; --i)
        SetRecentFileEntry(i, RecentFileEntry(i - 1));
    SetRecentFileEntry(0, path);
    LoadMainRecentFileCaptions();
}

std::array<QString, 4> MainRecentFileCaptions()
{
    return g_mainCaptions;
}

void LoadMainRecentFileCaptions()
{
    for (int i = 0; i <= 3; ++i)
        g_mainCaptions[static_cast<size_t>(i)] = RecentFileEntry(i);
}

void LoadRecentFilesMenu()
{
    TEditor *current = CurEditor.data();
    if (!current)
        return;
    for (int i = 0; i <= 3; ++i)
        current->RecentFileCaptions[static_cast<size_t>(i)] = RecentFileEntry(i);
    for (QWidget *form : FormRegistry::Forms()) {
        auto *editor = qobject_cast<TEditor *>(form);
        // Only forms that are editor windows and carry the "edytor" tag take the captions.
        if (editor && FormRegistry::Tag(form) == QLatin1String("edytor"))
            editor->RecentFileCaptions = current->RecentFileCaptions;
    }
    ApplyWindowMenuState(*current);
}

void mn_lastopen2_Click(int index)
{
    // An index outside 0 to 3 is ignored.
    if (index < 0 || index > 3)
        return;
    OpenDocument(g_mainCaptions[static_cast<size_t>(index)]);
}

} // namespace orv
