#pragma once

#include <QString>
#include <QStringList>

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

// The references the document `text` makes to files with the `extensions` (searched in the order
// given), each as the text writes it. The search runs on the text in lower case from the first
// "body" in it, wherever that stands (nothing is found without one), for each extension in turn:
// every occurrence of "." and the extension in lower case, wherever it stands and whatever
// follows it, is a match. Its reference runs up to the extension's end from behind the last
// double quote, "=" or ">" before it on its own line, or from the line's start; in the page's
// text (outside a tag) a blank before it ends the reference too, inside a tag a blank does not,
// so a quoted value keeps its blanks. A reference never reaches into an earlier line. A
// reference that equals one found before, without regard to case, is left out. `matchFound` is
// told the number of matches so far after each match, repeated ones included. The time and
// memory grow with the length of the text and of the references found.
QStringList CollectFileReferences(const QString &text, const QStringList &extensions,
                                  const std::function<void(int)> &matchFound = {});

// The entries as one nested numbered ("OL") or bulleted ("UL") list, lines ended by CR LF: each
// entry at the level its text shows (level marks counted; a text of full stops only at the top),
// its item line two blanks, "<LI>" and the whole entry text, level marks included.
QString FileListText(const QString &listTag, const QStringList &entries);

} // namespace orv
