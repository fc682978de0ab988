#pragma once

#include <QList>
#include <QString>

namespace orv {

struct TransferResult;

// The outside links of a page or of a project, and what counts as a link that still answers.
//
// A text is scanned at every "href" in it, as a word or not, with or without "=" after it: the
// attribute's name is sought in the 100 characters that start three characters before the
// keyword (from the text's start when the keyword stands closer to it than that), and its value
// (after its "=", blanks allowed around it; in double or single quotes or none) is read whole
// and as a browser reads the link (ReadReferences, LinkAsRead): "&amp;" is "&", "\" before the
// query is "/". A link is an
// outside link when it names no local file, the lowered text has no anchor "#" + the value as
// written, it is no mail address and PossibleAddres accepts it. Whether it names a local file
// is read from the folder of the page that holds it, as a browser opens the link there:
// without its query and its "#" part, escapes decoded, "." and ".." taken back ("../a.html" in
// sub/b.html is a.html). As LinkedFilePath reads a link, a file that the link names from the
// program's current folder counts as local too, and an empty file does not. An outside link is
// listed, and asked for, whole (LinkRequestAddress).

// How long a link may keep back its answer before it counts as dead.
inline constexpr int LinkCheckTimeoutMs = 10000;

// The texts of the status column.
inline const QString LinkAnsweredText = QStringLiteral("OK");
inline const QString LinkDeadText = QStringLiteral("Brak odpowiedzi");

// One row of the list: the address and where it was found first.
struct ListedLink
{
    QString address;
    QString location;
};

// True when the number of "." in `address` plus the 1-based position of its first ":" (0 when
// it has none) is at least 2: "http://x" passes by its colon alone, "a.b.c" by its two dots,
// "page.html" does not.
bool PossibleAddres(const QString &address);

// The outside links of the page text of the active document, in the order of the text, each
// address once; `location` is the document's path, which the second column shows and whose
// folder local files are read from. The mail test is on the value as written, so a "MAILTO:"
// in capitals is not a mail address here.
QList<ListedLink> DocumentLinks(const QString &text, const QString &location);

// The outside links of every file of a project (`projectFile` its full path), file by file in
// the project's order, each address once with the entry of the first file it was found in.
// Each file is read in its own set (ReadPageFile), its values from that file's own folder, and
// the mail test is on the lowered value. Entries that name a file by its full path are read
// there. Shows "Analizuję plik..." with each entry while it reads and "Gotowy" at the end. An
// unreadable project or file adds nothing.
QList<ListedLink> ProjectLinks(const QString &projectFile);

// The links for the dialog's entry value: "*..." the active document (none without an editor
// window), "@" + a project file's path the project. Any other value lists nothing.
QList<ListedLink> LoadLinks(const QString &entryValue);

// True when a check answered: the final status, after every redirect, is 2xx, with a body or
// without one. A check ends once that status is known (HttpTransfer::setStatusOnly), so what
// becomes of the body afterwards does not count. An error page, a failure before the status
// came and a cancelled transfer are no answer.
bool LinkAnswered(const TransferResult &result);

} // namespace orv
