#pragma once

#include <QByteArray>
#include <QString>

namespace orv {

// Documents of the TagFile format turned into the text of an HTML page. A TagFile is a byte
// stream of lines ended by line marks (byte 1 and "!"), closed by the end mark (byte 0 and "}"),
// with single control bytes for the line's alignment and for character attributes; its Polish
// letters are in code page 852. Every printable ASCII character of the text is kept, the markup
// characters written as character references.

// The opening tags of attribute byte `attributes`: the style tags of the bits 1, 2, 4, 8 and 16
// in that order, then the font tag of the six font values.
QString TagAttrOpenTags(int attributes);
// The closing tags: the font's, the styles' for the bits 16, 8, 4, 2 and 1, then "</SUB>" for
// script 17 or "</SUP>" for script 18.
QString TagAttrCloseTags(int attributes, int script);

// The page for the bytes of a TagFile. Bytes without a line mark are no TagFile: the error
// "Plik nie jest plikiem TAG" is shown and the result is "". Shows "Importuję plik..." while it
// works and "Gotowy" when done.
QString TagFileToHtml(const QByteArray &data);

// The page for the file at `path`; a file that cannot be read shows the error naming it and
// gives "".
QString ImportTagFile(const QString &path);

} // namespace orv
