#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The skeleton of a new page that "Szybki start" writes at the start of the active document.

// The list file of remembered document-type lines.
inline constexpr const char *DocTypeListName = "Listy/DocType.lst";

// The nine pieces, in the order they go in one after another: the document-type line, HTML,
// HEAD, the TITLE line (two blanks before it), the end of HEAD, BODY, an empty line, the end of
// BODY and "</HTML>" without a line break. Lines end in CR LF.
QStringList QuickStartPieces(const QString &docType, const QString &title);

// The CONTENT of the skeleton's Generator META tag: "Orvanta Version" and the version text,
// without a blank between them. (The page creators write "Orvanta wersja " instead.)
QString QuickStartGeneratorContent();

// Writes the skeleton into the active document: the selection is dropped, the caret goes to the
// start of the text, each piece is inserted there as its own undo step, then the Generator and
// Content-Type META tags are set (the character set from [Document] CharSet of Orvanta.ini).
// Does nothing without an editor window.
void WriteQuickStart(const QString &docType, const QString &title);

} // namespace orv
