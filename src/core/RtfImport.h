#pragma once

#include <QByteArray>
#include <QString>

namespace orv {

// Rich Text Format documents turned into the text of an HTML page, in one pass without a
// document model. Bold, italic, underline, struck-out text, fonts, colours, sizes, centred and
// right-aligned paragraphs, headings and tables become the tags the program has always written
// for them; everything else is left out and only the text is kept. The header tables are read
// for the font names and colours; the style sheet, the document information, pictures, field
// instructions, headers and footers and every ignorable destination ({\*\...}) give nothing.
// Bytes above 127 and hexadecimal escapes are Windows-1250; \uN escapes give their character
// and their fallback is skipped. Characters of the text that are markup are written as
// character references, so nothing in the document becomes a tag of the page.

// The last `digits` digits of the absolute value in base `radix`, most significant first,
// padded with "0"; digits above 9 are the upper-case letters from "A".
QString NumToBase2(qint64 value, int radix, int digits);
// Two upper-case hexadecimal digits.
QString ByteToHex(qint64 value);

// The page for the RTF bytes; `title` goes into the page's TITLE (the path of the file).
QString RtfToHtml(const QByteArray &rtf, const QString &title);

// The page for the file at `path`; a file that cannot be read shows the error naming it and
// gives "".
QString ImportRtfFile(const QString &path);

} // namespace orv
