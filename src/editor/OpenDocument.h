#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace orv {

class TEditor;

// Opening documents from disk into editor windows.

// The CONTENT of the Generator META tag the program gives the pages it opens and makes:
// "Orvanta wersja " and the version.
QString GeneratorContent();

// Gives the page in the active editor window the two META tags every new page declares: its
// character set as the settings give it (HTTP-EQUIV "Content-Type"), then the program that made
// it (HTTP-EQUIV "Generator", GeneratorContent).
void SetNewDocumentMetaTags();

// The file type of a document by the extension of its file name, compared without case:
// "hst" gives "szablon", "mac" "makro", "cdf" "cdf", anything else (or none) "html". The
// extension is the text after the first "." of the file name; dots in folders never count.
QString FileTypeForPath(const QString &path);

// Whether a text is taken for an HTML page when it is opened: its first 200 characters hold, in
// any case, an HTML start tag ("<html" followed by a blank or ">") or a declaration
// "<!DOCTYPE html". Such a page gets the program's Generator META tag and is coloured.
bool LooksLikeHtml(QStringView text);

// Opens the document at `path` in a new editor window, or brings forward the window whose
// caption is exactly that path. The file is read whole, converted from its declared character
// set, its automatic-update blocks refreshed; an HTML page (LooksLikeHtml) gets the program's
// Generator META tag and is coloured, any other text is shown uncoloured. The window gets its file type, character set, tab and word wrap, the
// path goes to the recent files, the empty start-up window goes, and the new window ends
// current, shown and focused.
// A missing file gives "Plik <path> nie istnieje !" and a file that cannot be read an error
// with the system's reason; a file behind a UTF-16 mark that ends in half a unit (IsCutUtf16)
// is refused with the reason, as a save could not give back its last byte. None makes a window.
void OpenDocument(const QString &path);

// Whether a window made from a file holds a document of its own file or a new one without a
// file yet.
enum class NewDocumentFile { Untitled, Named };

// Starts a document in a new window captioned `caption` from the text of the file `filePath`
// (a template): as OpenDocument, but the file type follows the caption and an HTML text is
// always coloured. A window that already shows `filePath` is brought forward instead. A missing
// or unreadable file gives the same errors as OpenDocument. Returns the new window, or nullptr
// when none was made.
TEditor *OpenFileAsNewDocument(const QString &filePath, const QString &caption, NewDocumentFile file);

// Opens `bytes` (a document that has no file, such as a page downloaded from a server) in a new
// untitled window captioned `caption`, as OpenDocument opens a file's bytes: decoded from its
// declared character set, its automatic-update blocks refreshed, coloured when it is an HTML
// page; the text is kept as it came (no Generator tag). The window counts as changed, so closing it asks whether to save it; the
// caption does not go to the recent files. Returns the new window, or nullptr when the bytes
// are refused as OpenDocument refuses a cut UTF-16 file.
TEditor *OpenBytesAsNewDocument(const QByteArray &bytes, const QString &caption);

// Closes every empty untitled window captioned exactly "BezTytułu.html" (the blank window the
// program starts with), without a question.
void UnloadEmptyUntitled();

// "channel" when the file holds "<!doctype channel" in any case, else "html". A file that is
// missing or cannot be read is "html"; the file is never created.
QString DetectDocumentKind(const QString &path);

} // namespace orv
