#pragma once

#include "generators/OutlineEntries.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace orv {

// The file-list wizard's logic: which extensions each kind of file has, the references to such
// files that a document holds, and the nested list it writes of them.

// The kinds of "Uwzględnij pliki typu", in their order.
enum class FileListKind { Pictures, Pages, Downloads, UserOnly };

// The extensions of a kind, without the dot, in the order they are added ("gif", "jpg", "png";
// "html", "htm", "shtml"; "exe", "zip", "rar", "arj", "dat", "tar"; none).
QStringList FileKindExtensions(FileListKind kind);

// The extensions as the list shows and searches them: in the order of the program's sorted
// lists, without regard to case; equal ones keep their order.
QStringList SortedExtensions(QStringList extensions);

// The files a page names: as the wizard lists them, and as it writes them into the page's text.
struct FileReferences
{
    QStringList Names;    // as the page spells them (shown in the entry list)
    QStringList Written;  // in step with Names, each as the text between the list's tags; empty
                          // while every name is written as it is spelled
};

// The files with the `extensions` (searched in the order given) that the document `text` names,
// each once, under the name the page gives it. The search runs from the first "body" in the
// text in lower case, wherever that stands (nothing is found without one): in the tag or text
// where it stands and all after. A tag runs through its first ">" outside quoted values. A
// file is named
// - by a link: the value of a tag's src, href or background attribute, read as a browser reads
//   it (LinkAsRead: references read, "\" as "/"), whose file (LinkFilePath: without query and
//   fragment, escapes read) ends in "." and the extension. It is listed as the link spells that
//   file, its percent escapes as written ("a%20b.gif"), and written as a value that is no
//   markup: "&", "<", ">" and the quotes as references (EscapeHtmlValue);
// - or in the page's text (between tags): a name that ends in "." and the extension, which no
//   letter, digit or "_" follows, from behind the last blank, tab, line break, double quote or
//   "=" before it between the tags around it, listed as the text writes it and written so, its
//   references as they stand, only "<" and ">" as references (TagBracketsAsReferences).
// So "x.html" names no .htm file and "dar.gifts" no .gif file. Names come grouped by
// extension, in document order within one. A name that equals one found before, without regard
// to case, is left out, and so is a link that names the same file as one before once its
// escapes are read and its path cleaned ("img//a.gif", "img/./a.gif" and "img/%61.gif" are
// img/a.gif). `matchFound` is told the number of matches so far after each match, repeated ones
// included. The time and memory grow with the length of the text and of the names found.
FileReferences CollectFileReferences(const QString &text, const QStringList &extensions,
                                     const std::function<void(int)> &matchFound = {});

// The entries as one nested numbered ("OL") or bulleted ("UL") list, lines ended by CR LF: each
// entry at the level its text shows (level marks counted; a text of full stops only at the top),
// its item line two blanks, "<LI>" and the whole entry text, level marks included.
QString FileListText(const QString &listTag, const QStringList &entries);
// The same list of the items of the entry list with their records, in step (OutlineList): an
// item with a record is written with the record's Target (a file as Written) in place of
// its Title (the file's name), behind the item's level marks; an item the marks no longer
// stand before whole (its name of leading full stops taken a level left) is written as a value
// that is no markup (EscapeHtmlValue) where its Target differs from its Title. An item without a
// record, or whose Target is its Title (a typed line), is written whole.
QString FileListText(const QString &listTag, const QStringList &items, const QVector<OutlineEntry> &records);

} // namespace orv
