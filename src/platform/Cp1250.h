#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace orv {

// Windows-1250, the code page of the program's own data files. All 256 byte values map to
// 256 distinct characters (the five bytes the code page leaves undefined map to the C1
// controls U+0081, U+0083, U+0088, U+0090, U+0098), so bytes -> text -> bytes is lossless.
// A character's "code" in the character-set algorithms is its byte here.

QChar Cp1250Char(unsigned char byte);

// The byte of a character, or -1 when Windows-1250 cannot hold it.
int Cp1250Code(QChar ch);

QString DecodeCp1250(QByteArrayView bytes);

// Characters the code page cannot hold are written as '?' and counted in *unmappable.
QByteArray EncodeCp1250(QStringView text, qsizetype *unmappable = nullptr);

bool FitsCp1250(QStringView text);

// As EncodeCp1250, but a character the code page cannot hold is written as the HTML reference
// "&#N;" (its Unicode number; a surrogate pair is one character), so nothing is lost.
QByteArray EncodeCp1250WithReferences(QStringView text, qsizetype *references = nullptr);

// The text as a fixed-length field of `width` bytes holds it, without padding: encoded as
// EncodeCp1250WithReferences and cut after the last character that fits whole, so that a cut
// never falls inside a reference.
QByteArray EncodeCp1250Field(QStringView text, qsizetype width);

// Upper and lower case, one character for one, so a text's length never changes. The rule:
// a character that Windows-1250 holds maps to its simple Unicode case mapping (QChar::toUpper,
// QChar::toLower) when that is one character which Windows-1250 also holds, and to itself
// otherwise; any other character maps to itself. So "ą" <-> "Ą", "ż" <-> "Ż", while "ß" (no
// one-character upper case) and "µ" (whose upper case, Greek capital mu, is outside the code
// page) stay as they are. The spelling dictionaries are written and read by this rule, on both
// sides of their files.
QChar UpperCp1250Char(QChar ch);
QString UpperCp1250(QStringView text);
QString LowerCp1250(QStringView text);

} // namespace orv
