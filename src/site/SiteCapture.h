#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orv {

// The rules of copying a web site onto the disk, apart from the dialog that runs the copy.
//
// A copy starts from one page and fetches every link that passes the tests of
// CaptureLinksOfPage, each one from the start page's folder address (the base address)
// followed by the link's text, whichever page held it: links are never resolved against the
// page they stand in. Whatever a server sends, a file is only written inside the target
// folder: every name that comes from the server goes through CaptureLocalPath or, for the
// start page, CaptureStartPageName.

// The folder address of a start address, ending in "/": the address (taken with http when it
// names no scheme) up to its last separator ("\" counts as "/"). An address of a scheme and a
// host alone is the host's root: "host" and "http://host" give "http://host/".
QString CaptureBaseAddress(const QString &startAddress);

// The local file name of the start page: "index.html" when the address as typed ends in a
// separator (the server chose the page), otherwise the last segment of the address the
// transfer completed after redirects (`completedUrl`, or the typed address when that is
// empty). A name that is empty, "." or ".." becomes "index.html", so the page stays a file of
// the target folder.
QString CaptureStartPageName(const QString &startAddress, const QString &completedUrl);

// What a page's links are tested against.
struct CaptureLinkRules
{
    QString baseAddress; // CaptureBaseAddress of the start address
    QString doCopy;      // the extensions to copy, one text (".html;.htm;...")
};

// The links of one page to queue, in the order of the page. Every occurrence of "src", "href"
// (also inside longer words) and "background=" in the page, compared without case, is read
// with GetTagParam from the 100 characters that begin two before it. A link is taken when:
// - it does not look like an address (LooksLikeUrl), or it holds the base address (case counts);
// - the extension of its file name (GetFileExt, lower-cased; "" when it has none) occurs
//   anywhere in the `doCopy` text, which therefore must not be empty;
// - its text is not in `queued` yet; it is added there.
// A link holding the base address is queued as the text that follows the base address in it,
// so it is fetched where it lies; any other link as it was found.
// `pump` is called before each occurrence; when it returns false the scan ends there.
QStringList CaptureLinksOfPage(const QString &page, const CaptureLinkRules &rules, QSet<QString> &queued,
                               const std::function<bool()> &pump = {});

// The path, relative to the target folder, where a queued link's file is written: "\" taken as
// "/", leading separators removed, empty and "." segments dropped and ".." taking back the
// segment before it. Nothing (the link is skipped) when the path would leave the target folder,
// when nothing is left, or when it ends in a separator (it names no file).
std::optional<QString> CaptureLocalPath(const QString &link);

// Whether a file of extension `ext` is a page to read for links (html, htm, asp, shtm or shtml,
// letter case not counting).
bool IsCapturedPage(const QString &ext);

enum class CapturedKind { Document, Picture, Other };

// The report's kind of a file by its extension as written (letter case counts): html, htm,
// asp, shtm, shtml are documents; gif, jpg, png pictures; anything else other files.
CapturedKind CapturedKindOf(const QString &ext);

} // namespace orv
