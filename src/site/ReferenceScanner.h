#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace orv {

// Finds the references to local files in the HTML of a page: every occurrence of "src", "href"
// and "background=" in the text, each one visited once whether it stands in a tag or in plain
// text, read with GetLinkParam (in double or single quotes) from the 100 characters starting
// two characters before it (so the blank in front of the attribute's name is included). The
// page tools that weigh, list and copy a page with its pictures all scan this way; what differs
// between them is set here. A value holding a NUL names no file and is passed over.

struct ReferenceScanSettings
{
    // A keyword within the first two characters of the text has no blank before it to read.
    // True: the window keeps what the previous keyword left in it (nothing at first), so such
    // a keyword is never counted. False: the window starts at the text's start.
    bool KeepWindowAtTextStart = false;
    // True: the web, file-transfer and mail prefixes are tested on the lowered value
    // ("HTTP://" is a web address too). False: they are tested as written.
    bool LoweredPrefixTest = true;
    // The name GetLinkParam reads for the keyword "background=": with its "=" it takes the
    // character after the "=" for its own and so reads only a quoted value whole.
    QString BackgroundName = QStringLiteral("background");
    // The folder the values are relative to; "" when there is none (an untitled page), which
    // resolves nothing.
    QString BaseFolder;
};

// One reference whose value passed the tests: not a web, file-transfer or mail address, the
// path has an extension, and a file is there.
struct FoundReference
{
    QString Value;         // as written in the text, letter case kept
    QString LoweredValue;  // the value in lower case
    QString Path;          // the base folder joined with the value, as written
    QString FilePath;      // the file it names on disk
};

// Calls `found` for each reference in the order of the text. The caller decides whether it is
// a repeat and what it counts; `found` returns false to end the scan.
void ScanReferences(const QString &text, const ReferenceScanSettings &settings,
                    const std::function<bool(const FoundReference &)> &found);

// The folder a page's references are relative to, ending in "/": the folder of `documentPath`;
// "" for an untitled page, which has none.
QString ReferenceFolderOf(const QString &documentPath);

// Links as a browser reads them, for the tools that follow a site's links from page to page.

// True when `link` is an address of its own: it names a scheme ("http:", "mailto:"), or starts
// with "//" or "www.". Every other link is a path, relative to the page that holds it, however
// many dots it has ("dist.authors.html", "../x.html").
bool IsAddressLink(const QString &link);

// The file a link names: the link without its fragment ("page.html#part" is page.html).
// Nothing for a link that names no other file: an empty one, one that is only a fragment (a
// part of the page itself), one holding a NUL character (no file name can).
std::optional<QString> LinkTarget(const QString &link);

// True for a value that names a web, file-transfer or mail address: it begins with "http",
// "ftp" or "mailto" (so "https" and "httpd.gif" too).
bool IsRemoteReference(const QString &value);

} // namespace orv
