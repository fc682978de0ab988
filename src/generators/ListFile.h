#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

// The list file (".lis"): one HTML list as the list wizard designs it, in a binary file.
//
//   offset 0   25 bytes  the signature "ORVANTA LIST FILE", padded with blanks
//   offset 25   1 byte   version, 1 when written, never looked at when read
//   offset 26   4 bytes  the number of rows that follow (signed)
//   offset 30   1 byte   the kind of list (ListKind)
//   offset 31   4 bytes  the first number of a numbered list (signed)
//   offset 35   1 byte   the numbering of a numbered list (ListNumbering)
//   offset 36            the rows, each a length (signed 32 bits) and that many Windows-1250
//                        bytes of text, nothing after the last row
//
// Integers are little-endian. A character the code page lacks is written as "&#N;", and a row's
// length counts the bytes written. A file of another kind still keeps the numbering and start
// number the wizard had.

inline const QString ListFileSignature = QStringLiteral("ORVANTA LIST FILE");
inline constexpr int ListFileHeaderSize = 36;

// ListKind: the tags around the rows.
enum ListKindValue : int { ListNumbered = 0, ListUnnumbered = 1, ListMenu = 2, ListDirectory = 3 };
// ListNumbering 0 to 4: the TYPE letters "a", "A", "i", "I", "1".
inline constexpr int ListNumberingCount = 5;
// The TYPE letter of a numbering value; "" for a value outside 0 to 4.
QString ListNumberingLetter(int numbering);

// A list as the file keeps it. Kind and Numbering hold the stored bytes, which a damaged or
// foreign file may give outside the known values.
struct ListFileContent
{
    int Kind = ListNumbered;
    int Numbering = 4;
    qint32 StartNumber = 1;
    QStringList Rows;
    friend bool operator==(const ListFileContent &, const ListFileContent &) = default;
};

// The bytes of the file: the header, whose row count is the number of rows written, then the
// rows.
QByteArray ListFileBytes(const ListFileContent &list);

// The list in the bytes of a file. False when they are no list file: shorter than the header,
// or a signature that, trimmed of blanks, is not exactly ListFileSignature. Every length is
// checked against what the bytes still hold: a negative row length, a row running past the end
// and a row count beyond the rows present end the reading there, keeping the rows read whole.
bool ParseListFile(const QByteArray &bytes, ListFileContent &list);

// Writes the list to `path`, replacing the file whole (a failed write leaves the old file and is
// reported with ShowError); false when it was not written.
bool SaveList(const QString &path, const ListFileContent &list);

// Reads the list file `path` into `list`. A missing or unreadable file and one that is no list
// file give the message "Plik <path> nie zawiera listy !!!" (OK only, no icon), leave `list` as
// it was and return false.
bool LoadList(const QString &path, ListFileContent &list);

// The HTML of a stored list, lines ended by CR LF and none after the closing tag: a numbered
// list opens with its TYPE and, when the start number is not 0, its START; a kind outside 0 to 3
// gives the rows alone.
QString ListFileMarkup(const ListFileContent &list);

// Inserts the HTML of the list file `path` at the caret of the active document, in one undo
// step; a file that is no list file gives LoadList's message and inserts nothing.
void InsertListFile(const QString &path);

} // namespace orv
