#pragma once

#include "generators/OutlineEntries.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace orv {

// The links-list wizard without its window: the links of a document with the titles of the
// local pages they lead to, the list written at the caret, and the two pages of the frame
// variant (a list page and a main page of two frames).

// The default names of the two pages.
inline const QString DefaultListPageName = QStringLiteral("Spis.html");
inline const QString DefaultMainPageName = QStringLiteral("Index.html");

// The target of the link whose "href=" starts at the 0-based index `match` of `text`: read
// from the 100 characters that begin two characters before the match (so the blank in front of
// the name belongs to them), as the value of the first attribute written " href=" there. A
// value in double quotes loses them, any other value ends at a blank or ">" (single quotes stay
// with it); a leading "#" stays, so that an in-page link still leads to its anchor. Empty when
// no blank precedes the name in that stretch.
QString LinkTargetAt(const QString &text, qsizetype match);

// Whether a target is read for a title: its extension, in any case, is exactly html, htm or
// shtm, and it names no scheme ("http:", "mailto:", ...) nor another host ("//host/...").
bool IsLocalPageTarget(const QString &target);

// The title of the local page `target` in `folder` (GetHtmlTitle), "\" read as "/"; empty when
// the target is no local page or its file cannot be read.
QString LinkedPageTitle(const QString &folder, const QString &target);

// Every "href=" of the text (found in any case, anywhere, each one an entry, in document order):
// its target as written, its title the linked page's title or else the target itself, level 1.
// `folder` is where relative targets are read from.
QVector<OutlineEntry> CollectLinks(const QString &text, const QString &folder);

// The list at the caret: nested OL (numbered) or UL, an item line being two blanks, "<LI>" and
// " <A HREF=\"target\">title</A>".
QString CaretListText(const QVector<OutlineEntry> &entries, bool numbered);

// The list of the two pages: as the caret list, but each item "<LI><A HREF=\"target\"
// TARGET=\"Main\">title</A>" opens its page in the frame "Main".
QString FrameListText(const QVector<OutlineEntry> &entries, bool numbered);

// The META line of both pages, their one declaration of a set: HTTP-EQUIV "Content-Type" with
// "text/html;CHARSET=" and `charSet`, the set the pages are written in.
QString LinksPageMetaLine(const QString &charSet);

// The list page, headed "Spis", and the main page: two frames of 30% and 70% of the width, the
// list page (by `listPageName`, the name of the file, its "&" written as "&amp;") in "List" and
// the first entry's target, as written in the document, in "Main" (an empty
// source when there is no entry), with the list again for browsers without frames. Lines end
// in CR LF, the last one too.
QString ListPageText(const QVector<OutlineEntry> &entries, bool numbered, const QString &charSet);
QString MainPageText(const QVector<OutlineEntry> &entries, bool numbered, const QString &charSet,
                     const QString &listPageName);

} // namespace orv
