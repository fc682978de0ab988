#pragma once

#include "generators/OutlineEntries.h"

#include <QString>
#include <QVector>

namespace orv {

// The frame variant of the links-list wizard on disk: the list page and the main page written
// next to the document and opened in editor windows.

// The main window's file list, shown again after the wizard has written its pages or its list.
// It belongs to the main window, which installs it (Port<GeneratedFilesList>); until then
// nothing is refreshed.
class GeneratedFilesList
{
public:
    virtual ~GeneratedFilesList() = default;
    // Reads the file names of the file list's folder again.
    virtual void RefreshFileList() {}
};

// Refreshes the file list in force.
void RefreshGeneratedFilesList();

// What the user asked for in the wizard.
struct LinksPagesRequest
{
    QString folder;        // the document's folder; empty for a document without a file
    QString documentName;  // the document's file name, for its in-page links
    QString listPageName;  // "Plik spisu"
    QString mainPageName;  // "Plik główny"
    bool numbered = true;  // "Lista numerowana", else bulleted
    QVector<OutlineEntry> entries;
};

enum class LinksPagesOutcome {
    Written,          // both pages went their way (a page that failed to write was reported)
    Refused,          // nothing written, nothing to correct in the names
    FixListPageName,  // nothing written; the list page's name is to be corrected
    FixMainPageName,  // nothing written; the main page's name is to be corrected
};

// A page name with ".html" appended when it has no extension.
QString WithPageExtension(const QString &name);

// Whether a page may be written at `path`: there is no file yet, or the user answers Yes to
// "Plik <path> już istnieje. Nadpisać?".
bool MayWrite(const QString &path);

// Writes and opens the two pages, the main page first, so that the list page's window is the
// last one opened. Before anything is written: a document without a file is refused (its pages
// would have no folder), either name must be given, allowed as a file name in the folder
// (CheckNameAllowed) and different from the other ("Spis.html" and "spis.html" are two
// files), and an existing file is replaced only when the user says so, both questions being
// asked first. The names in `request` get their ".html" (WithPageExtension) as soon as both are
// given. A page is written whole or not at all, so a failed write keeps the file that was
// there; it is reported, and the other page is still written. The pages are written in the
// default save set (DefaultSaveCharSet), which their META line declares.
LinksPagesOutcome MakeLinksPages(LinksPagesRequest &request);

} // namespace orv
