#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace orv {

struct CharSetDef;

// Converting documents between the bytes of their file and the editor's text.
//
// A document declares its character set in its META Content-Type or an HTML5 META charset,
// whichever comes first in its head: nothing after "</head>" or "<body" counts, nor anything
// inside a comment. Only the ASCII characters of the head decide, so the file's bytes and the
// editor's text declare the same set; a name holding other characters names no set
// (Windows-1250). A page without a declaration is Windows-1250, unless its bytes are
// well-formed UTF-8 with at least one character outside ASCII: then it is read as UTF-8, and
// the window that holds it writes it so again.
// The standard sets are known by their usual names and aliases (us-ascii, cp1250, latin2, l2,
// ibm852, utf8, ...). A name that is none of them and that no CharSets.Def record holds, but
// that the system's iconv knows (iso-8859-1, windows-1252, koi8-r, ...), is read and written by
// iconv (SystemCharSets.h); only a name that neither knows goes to the record that resembles it.
// The editor holds Unicode text. UTF-8 is decoded and encoded in full; the standard sets
// (Windows-1250, ISO-8859-2, CP852) use their full tables; ASCII is the 7-bit set; any other
// set of CharSets.Def converts its 20 slots (those whose code and letter lie outside ASCII) and
// reads the other bytes as Windows-1250, except a byte that Windows-1250 reads as one of the
// set's letters, which is no character of the set.
// Bytes that are not valid in the declared set (always bytes 0x80-0xFF) are held as escape
// characters U+DC00 + byte, that is U+DC80-U+DCFF (lone surrogates, shown as replacement marks),
// and every encoder writes them back as the same bytes. So opening and saving an unchanged
// document gives back its bytes in every set. A character the target set cannot hold is
// written as the HTML reference "&#N;" (its Unicode number); nothing is dropped.
//
// The document conversions (DecodeDocument, EncodeDocument) touch no window and no shared
// state: what they find out is returned, what they would say while working goes to the
// caller's progress function, and the caller applies it. The single conversions further down
// (ConvertCharSet, ConvertUnicodeText, EntitiesToChars, CharsToEntities), used by commands
// that convert text in place, show their progress on the status bar themselves.

// The check marks of the menu "Znaki narodowe" that belong to one editor window.
struct CharSetChecks
{
    bool Win1250 = false;    // "&Windows-1250"
    bool Iso88592 = false;   // "&ISO-8859-2"
    bool Ascii = false;      // "&ASCII"
    bool Unicode = false;    // "&Unicode"
    bool Other = false;      // "I&nne..."

    bool operator==(const CharSetChecks &) const = default;
};

// What opening found out about a file's bytes.
struct DecodedDocument
{
    QString text;              // the editor's text (automatic-update blocks not yet refreshed)
    QString charSet;           // the record the text was read in: "Win1250", the declared name of a set iconv
                               // reads, "utf-8" for a page without a declaration read as UTF-8, or empty
                               // when the declaration names no set
    QString declared;          // the declared set when it is not Windows-1250, cleaned; else empty
    CharSetChecks checks;      // the marks for the new window
    bool referencesRead = false; // references were turned into characters: save them so again
    int invalidBytes = 0;      // bytes kept as escapes because the set does not allow them
};

struct SavedText
{
    QByteArray bytes;
    QString charSet;           // the record the text was written in: "utf-8", or "Win1250" without one
    int referencesWritten = 0; // characters the set cannot hold, written as "&#N;"
};

// Opening: the file's bytes to the editor's text, read in the set the document declares.
// What a conversion says while it works ("Konwersja pliku..."), for a caller that shows it.
using ConversionProgress = std::function<void(const QString &text)>;

DecodedDocument DecodeDocument(const QByteArray &bytes, const ConversionProgress &progress = {});

// The set a document's text declares, lower case and cleaned; empty when it declares none.
QString DocumentDeclaredCharSet(QStringView text);
// The marks of the menu "Znaki narodowe" for a document that declares `declared` (as
// DocumentDeclaredCharSet gives it) and that its window read in `readIn` (TEditor::CharSet):
// for a declared set the marks opening gives; without a declaration "Unicode" for a page read
// as UTF-8 and "Inne..." for any other.
CharSetChecks CharSetChecksFor(const QString &declared, const QString &readIn);
// Saving: the editor's text to the bytes of the set it declares (`declared` as
// DocumentDeclaredCharSet gives it). `symbols` is the window's "Zapisz symbolicznie": the set's
// national letters are then written as references.
SavedText EncodeDocument(const QString &text, const QString &declared, bool symbols,
                         const ConversionProgress &progress = {});

// The escape that holds an invalid byte (0x80-0xFF) in the text, and its byte (-1 for others).
constexpr char16_t ByteEscape(unsigned char byte) { return char16_t(0xDC00 + byte); }
constexpr int EscapedByte(char16_t ch) { return ch >= 0xDC80 && ch <= 0xDCFF ? ch - 0xDC00 : -1; }

// Bytes in set fromSet to text (toSet "Win1250"), as inserted files and macros need it. The
// standard names and their aliases ("Win1250", "Windows-1250", "cp1250", "ISO-8859-2", "latin2",
// "CP852", "IBM852", "ASCII", "us-ascii", "utf-8", any case) need no record; another name is read
// through its CharSets.Def record, a name without a record that iconv knows through iconv, and
// any other name as Windows-1250. *invalidBytes counts the bytes kept as escapes.
QString ConvertCharSet(const QByteArray &bytes, const QString &fromSet, const QString &toSet = QStringLiteral("Win1250"),
                       int *invalidBytes = nullptr);
// Text to bytes in set toSet (fromSet "Win1250"), the names resolved as above;
// *referencesWritten counts the characters written as "&#N;" because toSet cannot hold them.
QByteArray ConvertCharSet(const QString &text, const QString &fromSet, const QString &toSet, int *referencesWritten = nullptr);

// Full UTF-8, with invalid bytes kept as escapes and written back as the same bytes.
QString ConvertUnicodeText(const QByteArray &utf8, int *invalidBytes = nullptr);
QByteArray ConvertUnicodeText(const QString &text);
// The same two conversions without status texts, for the program's own files.
QString DecodeUtf8Exact(QByteArrayView utf8, int *invalidBytes = nullptr);
QByteArray EncodeUtf8Exact(QStringView text, int *referencesWritten = nullptr);

// References to characters, as the set named setName reads them: "&#N;" (Unicode, HTML's
// form) becomes its character when that is one of the set's national letters; the older
// "&#N" without ";" (N the code in the set) when N is one of the set's slot codes. Every other
// reference stays as written. *count gets the number converted.
QString EntitiesToChars(const QString &text, const QString &setName, int *count = nullptr);
// The national letters of the set named setName, written as "&#N;" with their Unicode number.
QString CharsToEntities(const QString &text, const QString &setName);

// How alike two set names are, 0 to 100.
int GetSimilarityPercent(const QString &a, const QString &b);

} // namespace orv
