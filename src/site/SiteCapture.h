#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orv {

// The rules of copying a web site onto the disk, apart from the dialog that runs the copy.
//
// A copy starts from one page and fetches every link that passes the tests of
// CaptureLinksOfPage. A page is read in its own set (DecodePage of the bytes that came). A
// link is read as a browser reads it, against the address of the page that holds it, and is
// followed only when it lies below the start page's folder address (the base address); it is
// then kept as its path below the base address, fetched as a browser asks for it
// (CaptureRequestAddress) and written under that path in the target folder, its escapes decoded
// as a browser decodes them when it opens the copy's link (LinkPathDecoded): "c%23d.gif" is
// fetched as such and written as "c#d.gif"; a "%" that escapes nothing is itself, so
// "100%-%C5%BC.gif" is written as "100%-ż.gif". A file's redirects are followed on the base
// address's server only: one that leads elsewhere leaves the file out, as a link there is left
// out, and one on it keeps the file under its own link's name, of the kind of file where it
// ended (CaptureRedirectLanding); a folder named without its "/" is kept as the folder's
// "index.html", and every link of the copy's pages to it is written to lead there
// (CaptureLinksToMovedFiles). Whatever a server sends, a file is only written
// inside the target folder: every name that comes from the server goes through
// CaptureLocalPath or, for the start page, CaptureStartPageName.

// The folder address of a start address, ending in "/": the address (taken with http when it
// names no scheme) before its query and fragment, up to its last separator ("\" counts as "/"):
// "http://host/dir/a.html#x/y" gives "http://host/dir/". An address of a scheme and a host
// alone is the host's root: "host" and "http://host" give "http://host/".
QString CaptureBaseAddress(const QString &startAddress);

// The local file name of the start page, the fragment of either address left out (it names a
// part of the page): "index.html" when the address as typed ends in a separator (the server
// chose the page; "http://host/dir/#x" too), otherwise the last segment of the address the
// transfer completed after redirects (`completedUrl`, or the typed address when that is
// empty), decoded before its query as a link's file is (LinkPathDecoded: "%C5%BCaba.html" is
// "żaba.html"). A name that is empty, "." or ".." becomes "index.html", so the page stays a file
// of the target folder.
QString CaptureStartPageName(const QString &startAddress, const QString &completedUrl);

// What a page's links are tested against.
struct CaptureLinkRules
{
    QString baseAddress; // CaptureBaseAddress of the start address
    QString doCopy;      // the extensions to copy, one text (".html;.htm;...")
    QString pageAddress; // the address the page was fetched from; "" for the base address
};

// The path below the base address that `link`, as a browser reads it (LinkAsRead) in the page
// at `rules.pageAddress`, names, percent escapes decoded as the file is named on disk
// (LinkPathDecoded: "a%20b.html" is "a b.html", "c%23d.gif" "c#d.gif", "100%-%C5%BC.gif"
// "100%-ż.gif", a "%" that escapes nothing staying as it is; an escaped "/" stays escaped),
// with its query and without its fragment: in the page "http://h/d/x.html",
// "sub/y.html#part" is "sub/y.html" when the base address is "http://h/d/". A link is an
// address when it names a scheme, starts with "//" (the page's scheme) or "www." (http); any
// other is a path resolved against the page's address, "." and ".." segments resolved. Nothing
// when the link names no file (empty, only a fragment, a NUL in it, a folder's address ending in
// "/") or lies outside the base address (another scheme, host or port, or above its folder).
std::optional<QString> CaptureLinkItem(const QString &link, const CaptureLinkRules &rules);

// The address a link (as read) in the page at `rules.pageAddress` is fetched from, as a browser
// asks for it: resolved against the page's address as CaptureLinkItem resolves it ("%2e"
// segments taken for "." ones too), every character and escape as the link writes it ("%41"
// stays "%41", "|" stays "|"), then encoded by LinkRequestAddress, as the link check asks for
// an address. "" when the link names no address.
QString CaptureRequestAddress(const QString &link, const CaptureLinkRules &rules);

// The path below the base address of the file a server that answered with redirects on the
// base server sent it to, at `finalAddress`: the path a link to that address without its query
// and fragment names (CaptureLinkItem; a folder's address names its "index.html"):
// "o-nas.html?lang=pl" is "o-nas.html". Nothing when a link there would not be copied: it lies
// outside the base address (another server, or above its folder), or the extension of its file
// is not in `rules.doCopy`.
std::optional<QString> CaptureRedirectedItem(const QString &finalAddress, const CaptureLinkRules &rules);

// How a queued file whose server sent it on within the base server, to `finalAddress`, is
// copied.
struct CaptureLanding
{
    // The path below the base address it is written under: the queued link's own `item`, so
    // that every link to it in the copy opens it, whatever its name on the server. Only a link
    // that names a folder without its final "/" ("docs", sent on to "docs/") gives the folder's
    // default page (CaptureRedirectedItem, "docs/index.html"), as the start page of a folder is
    // named: a file "docs" would leave no room for the folder the page's own links lead into.
    QString item;
    // The extension that tells its kind (IsCapturedPage, CapturedKindOf): that of the file where
    // it ended, before its query ("html" for a folder's default page), whatever its link's name.
    QString kindExt;
};
CaptureLanding CaptureRedirectLanding(const QString &item, const QString &finalAddress, const CaptureLinkRules &rules);

// The text of a page kept in the copy under the name of the link it was asked for by,
// `pageLocal` (CaptureLocalPath), after its server sent it on to `rules.pageAddress`: its links
// are read against that last address, where they name the files the capture copies, but the
// copy's page sits at the link's name, from whose folder a relative link may name another file.
// Each relative link (no address, not from the server's root) that CaptureLinksOfPage copies and
// that names another file, or leaves the copy, read from the copy's page is written as the path
// of the file it names from there (".." for each folder left, escaped as a link writes a path),
// its fragment kept: "a.html" in the page "r.html" sent on to "katalog/" becomes
// "katalog/a.html", and "../q.html" there "q.html". The fragment is kept as the page writes it,
// from where the text reads as the link's fragment: "d&#111;cs#x" is "docs" and "#x",
// "docs&#35;x" "docs" and "&#35;x". A link of characters beyond ASCII is left as it is: the text
// is the page's bytes, one a character, in which such a link is not read as the page's own set
// reads it.
QString CaptureLinksFromLinkName(const QString &page, const QString &pageLocal, const CaptureLinkRules &rules);

// The text of a page written in the copy at `pageLocal` (CaptureLocalPath), with each relative
// link that, read from there as a browser that opens the copy reads it, names a file the copy
// keeps under another name (`moved`: the path the link names, as CaptureLocalPath gives it, to
// the path the file is kept under) written as the path of that file from the page's folder,
// escaped as CaptureLinksFromLinkName writes it, its query and fragment kept: in "sub/a.html",
// "../docs#spis" becomes "../docs/index.html#spis" when "docs" is kept as "docs/index.html"
// (CaptureRedirectLanding), and "../docs?v=2" "../docs/index.html?v=2" when "docs?v=2" is.
// The query and the fragment are kept as written, found as CaptureLinksFromLinkName finds the
// fragment; everything else stays as it stands, and so does a link of characters beyond ASCII.
QString CaptureLinksToMovedFiles(const QString &page, const QString &pageLocal, const QHash<QString, QString> &moved);

// The links of one page to queue, in the order of the page, each as CaptureLinkItem gives it.
// Every occurrence of "src", "href" and "background" (also inside longer words) in the page
// from its second character on, ASCII letters compared without case, is read by
// ReadReferences: its attribute's name sought in the 100 characters that begin two before it,
// its value (single or double quotes or none, a leading "#" kept) read whole and as a browser
// reads the link. A link is taken when:
// - CaptureLinkItem gives its path below the base address;
// - the extension of that path's file name with its query (GetFileExt, lower-cased; "" when it
//   has none) occurs anywhere in the `doCopy` text, which therefore must not be empty: so
//   "p.asp?x=1", whose extension is "asp?x=1", is not copied, and a link with a query is copied
//   only under a name of its own, never over the file the query is asked of;
// - the file it is written to (CaptureLocalPath of the path) is not in `queued` yet (letter case
//   counts); it is added there, with the address it is fetched from (CaptureRequestAddress of
//   the first link that named it), so that one file is fetched and counted once.
// `pump` is called before each occurrence; when it returns false the scan ends there.
QStringList CaptureLinksOfPage(const QString &page, const CaptureLinkRules &rules, QHash<QString, QString> &queued,
                               const std::function<bool()> &pump = {});

// The path, relative to the target folder, where a queued link's file is written: the link with
// its query ("p.asp?x=a.html" is written as such), "\" taken as "/", leading separators removed,
// empty and "." segments dropped and ".." taking back the segment before it. Nothing (the link
// is skipped) when the path would leave the target folder, when a ".." in the query would take
// back the segment where the query begins (the answer would be written over another file), when
// nothing is left, or when it ends in a separator or holds a NUL (it names no file).
std::optional<QString> CaptureLocalPath(const QString &link);

// Whether a file of extension `ext` is a page to read for links (html, htm, asp, shtm or shtml,
// letter case not counting).
bool IsCapturedPage(const QString &ext);

enum class CapturedKind { Document, Picture, Other };

// The report's kind of a file by its extension as written (letter case counts): html, htm,
// asp, shtm, shtml are documents; gif, jpg, png pictures; anything else other files.
CapturedKind CapturedKindOf(const QString &ext);

} // namespace orv
