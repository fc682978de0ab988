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

// The files with the `extensions` (searched in the order given) that the document `text` names,
// each once, under the name the page gives it. The search runs from the first "body" in the
// text in lower case, wherever that stands (nothing is found without one): in the tag or text
// where it stands and all after. A tag runs through its first ">" outside quoted values. A
// file is named
// - by a link: the value of a tag's src, href or background attribute, read as a browser reads
//   it (LinkAsRead: references read, "\" as "/") and named as LinkFilePath names its file
//   (without query and fragment, escapes read), which ends in "." and the extension;
// - or in the page's text (between tags): a name that ends in "." and the extension, which no
//   letter, digit or "_" follows, from behind the last blank, tab, line break, double quote or
//   "=" before it between the tags around it, as the text writes it.
// So "x.html" names no .htm file and "dar.gifts" no .gif file. Names come grouped by
// extension, in document order within one. A name that equals one found before, without regard
// to case, is left out, and so is a link's path that names the same file once cleaned
// ("img//a.gif", "img/./a.gif" are img/a.gif). `matchFound` is told the number of matches so
// far after each match, repeated ones included. The time and memory grow with the length of the
// text and of the names found.
QStringList CollectFileReferences(const QString &text, const QStringList &extensions,
                                  const std::function<void(int)> &matchFound = {});

// The entries as one nested numbered ("OL") or bulleted ("UL") list, lines ended by CR LF: each
// entry at the level its text shows (level marks counted; a text of full stops only at the top),
// its item line two blanks, "<LI>" and the whole entry text, level marks included.
QString FileListText(const QString &listTag, const QStringList &entries);

} // namespace orv
