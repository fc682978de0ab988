#pragma once

#include "core/TagReaders.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace orv {

// The one reader of the references of a page (the values of its src, href and background
// attributes) for every tool that reads them: the site tools that follow them (the page tools
// that weigh, list and copy a page with its pictures, the link check, the site capture and the
// project builder; site/ReferenceScanner.h) and the file-list wizard. Each asks
// for what it reads through a ReferenceReading, and each gets every value read once, whole, as
// a browser reads the link it writes (LinkAsRead), so that one link gets one answer from all.
//
// A keyword is found without regard to the letter case of its ASCII letters, and only of
// those: the positions found are positions of the text as it stands, so no letter whose lower
// case is longer ("İ" lowers to two characters) moves them. A value holding a NUL names neither a file nor
// an address and is passed over.

// How a value is read where its keyword stands.
enum class ReferenceValueReading {
    // The keyword's attribute name is sought as GetLinkParam seeks it, among the 100 characters
    // that begin `WindowLead` characters before the keyword (the name must stand after a blank,
    // so "src" inside "lowsrc" reads only a SRC of its own that follows in the window), and its
    // value is read whole, however far beyond those 100 characters it ends
    // (GetLinkParamInText). The next keyword is sought from one past this one, so a keyword
    // inside a value is read as well.
    TagWindow,
    // After the keyword, an attribute's name, and its "=", blanks allowed on either side of the
    // "=" as a browser allows them (a keyword that no "=" follows is passed over, and the next
    // one sought from one past it): a value in double or single quotes runs to its closing
    // quote, blanks included; an unquoted one ends at a blank, a tab, a line break or a double
    // quote; ">" ends both. The next keyword is sought from the end of the value. A value that
    // the text ends before anything ends it closes the reading.
    AfterKeyword,
};

struct ReferenceKeyword
{
    QString Keyword;  // sought in the text, in small ASCII letters ("src", "background")
    QString Name;     // the attribute whose value is read for it (TagWindow only)
};

struct ReferenceReading
{
    QList<ReferenceKeyword> Keywords;
    ReferenceValueReading Reading = ReferenceValueReading::TagWindow;
    // The 0-based index where the search for the first keyword starts.
    qsizetype FirstSearchAt = 1;
    // TagWindow: how many characters before the keyword the window begins (the blank in front of
    // the attribute's name is part of what is sought).
    qsizetype WindowLead = 2;
    // TagWindow: a keyword closer to the text's start than WindowLead has no full window. True:
    // the window stays what the previous keyword left in it (nothing at first). False: the
    // window begins at the text's start.
    bool KeepWindowAtTextStart = false;
    // TagWindow: whether the leading "#" of a link to a part of a page stays.
    LeadingHash Hash = LeadingHash::Removed;
};

// "src", "href" and "background", the attributes of a page that name its pictures, pages and
// other files. Each is read as a browser reads it, blanks, tabs and line breaks allowed around
// its "=" (BACKGROUND = "tlo.gif"); a name without "=" names nothing.
QList<ReferenceKeyword> PageReferenceKeywords();

// One value as read.
struct ReadReference
{
    QString Value;          // the link as a browser reads it: LinkAsRead of Written
    QString Written;        // the value as the text writes it, its quotes (and a leading "#"
                            // the reading removes) taken off
    qsizetype At = 0;       // the 0-based index of its keyword in the text
    qsizetype WrittenAt = -1;  // the 0-based index in the text where Written starts; -1 when
                               // the value stands nowhere in it (a keyword with no value read)
    qsizetype Keyword = 0;  // which of the reading's keywords it was found by
};

// Calls `read` for every value in the order of the text; `read` returns false to end the reading.
void ReadReferences(QStringView text, const ReferenceReading &reading,
                    const std::function<bool(const ReadReference &)> &read);

// Links as a browser reads them.

// The link that an attribute's value, as a page writes it, stands for: its character references
// read ("&amp;", "&#38;" and "&#x26;" are "&"; so are the named references HTML gives the
// characters an address is written with, such as "&quest;", "&equals;", "&sol;", "&num;", and
// the no-break space; a number naming no character is U+FFFD; "&amp", "&lt", "&gt", "&quot" and
// "&nbsp" count without their ";" unless "=" or a letter or digit follows), tabs and line
// breaks left out, control characters and blanks at both ends taken off, and each "\" before
// its query ("?") or fragment ("#") taken as "/". A reference that names nothing stays as
// written. Read once only: "&amp;amp;" is "&amp;".
QString LinkAsRead(const QString &value);

// True when `link` is an address of its own: it names a scheme ("http:", "mailto:"), or starts
// with "//" or "www.". Every other link is a path, relative to the page that holds it, however
// many dots it has ("dist.authors.html", "../x.html").
bool IsAddressLink(const QString &link);

// The file a link (as read) names, with its query: the link without its fragment
// ("page.html#part" is page.html). Nothing for a link that names no other file: an empty one,
// one that is only a fragment (a part of the page itself), one holding a NUL character (no
// file name can).
std::optional<QString> LinkTarget(const QString &link);

// A link's path (no query, no fragment) as the file it names is named on disk: each percent
// escape of a character (of the bytes of its UTF-8) decoded, as a browser opens a page's link
// and as wget names the files it copies ("c%23d.gif" is "c#d.gif", "a%25b.gif" "a%b.gif",
// "x%7By%7D.gif" "x{y}.gif", "%C5%BCaba.html" "żaba.html"). An escape stays, in capitals, where
// its character would split the name or no file should hold it: "/" and "\" ("a%2Fb.gif" is the
// file "a%2Fb.gif", never the file b.gif of a folder a), NUL and the other control characters
// (U+0001 to U+001F, U+007F to U+009F), and bytes that are no UTF-8 ("%FF"). A "%" that escapes
// nothing stays as it is ("100%.html"). Letters written as themselves stay as written.
QString LinkPathDecoded(QStringView path);

// The path of the file on disk that a link (as read) names, before it is joined to a folder:
// LinkTarget of the link without its query ("b.html?x=1" is the file b.html), decoded by
// LinkPathDecoded ("a%20b.html" is the file "a b.html"). Nothing for a link that names no other
// file or that is only a query.
std::optional<QString> LinkFilePath(const QString &link);

// LinkFilePath of a link that is no address of its own (IsAddressLink): how the tools that
// follow a site's links from page to page open a link; nothing for an address.
std::optional<QString> LinkPath(const QString &link);

} // namespace orv
