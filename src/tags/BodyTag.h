#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace orv {

// The document's BODY start tag, read and rebuilt without a window: the body dialog reads its
// controls into BodyAttributes, and these functions find, read and write the tag text.

// One of the five colours of the tag.
struct BodyColor
{
    bool Set = false;     // written into the tag
    int Value = 0;        // red + 256 green + 65536 blue
    QString AsRead;       // a value that is no colour the program knows, written back as it was
};

struct BodyAttributes
{
    QString Background;
    bool Watermark = false;                  // BGPROPERTIES="FIXED"
    std::array<BodyColor, 5> Colors;         // BGCOLOR, TEXT, LINK, VLINK, ALINK in this order
};

// The attribute names of the five colours, in the order of BodyAttributes::Colors.
const QStringList &BodyColorNames();
// Every attribute the body dialog rebuilds; the others of an old tag are kept as written.
const QStringList &BodyHandledAttributes();

// Where the BODY start tag stands: the 0-based index of its "<" and of its closing ">".
struct BodyTagPlace
{
    qsizetype Start = -1;
    qsizetype End = -1;
};
// The first real BODY start tag of a document: "<body" in any case followed by a blank, "/" or
// ">", outside comments, ending at its first ">" outside quoted values. Nothing when there is
// none (also when the tag is never closed), so no other text is taken for it.
std::optional<BodyTagPlace> FindBodyStartTag(QStringView text);

// Where a new BODY element goes in a document without one: behind the end tag of the head (any
// case, outside comments) and the line break that follows it (CR LF, LF or CR), else behind the
// HTML start tag and its line break, else at the end of the text.
qsizetype NewBodyOffset(QStringView text);
// The line break a new BODY element is written with: the one behind the place where it goes,
// else the document's first one, else CR LF.
QString NewBodyLineBreak(QStringView text, qsizetype offset);

// The values of a BODY tag text (from "<" with or without its ">"), read as written, the whole
// tag without a length limit. BGPROPERTIES is compared without case. A colour is set when its
// attribute has a value; a value that is no "#RRGGBB", RRGGBB or colour name of HTML is kept in
// AsRead.
BodyAttributes ReadBodyTag(QStringView tag);

// The rebuilt tag: "<BODY", then BACKGROUND, BGPROPERTIES, BGCOLOR, TEXT, LINK, VLINK, ALINK
// as far as they hold a value (colours as "#" and six upper-case hexadecimal digits, or as read),
// each after one blank with its value in double quotes, then the attributes of `oldTag` that
// the dialog does not handle, as written, then ">".
QString BuildBodyTag(const BodyAttributes &values, const QString &oldTag = QString());

} // namespace orv
