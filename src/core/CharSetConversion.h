#pragma once

#include "core/CharSetCodecs.h"
#include "core/CharSetDeclaration.h"
#include "core/CharacterReferences.h"

#include <QByteArray>
#include <QString>

namespace orv {

// Converting documents between the bytes of their file and the editor's text: the codecs
// (CharSetCodecs.h) in the set the document declares (CharSetDeclaration.h), the references
// to national letters (CharacterReferences.h) read and written as that set's record asks.
//
// A page without a declaration is Windows-1250, unless its bytes are well-formed UTF-8 with at
// least one character outside ASCII: then it is read as UTF-8, and the window that holds it
// writes it so again. A document behind a UTF-16 byte-order mark is UTF-16 in the order of its
// mark, whatever it declares (as a browser reads it), and its window writes it so again, mark
// first. Opening and saving an unchanged document gives back its bytes in every set.
//
// The document conversions (DecodeDocument, EncodeDocument) touch no window and no shared
// state: what they find out is returned, what they would say while working goes to the
// caller's progress function, and the caller applies it. The single conversions of the other
// headers (ConvertCharSet, ConvertUnicodeText, EntitiesToChars, CharsToEntities), used by
// commands that convert text in place, show their progress on the status bar themselves.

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
                               // reads, "utf-8" for a page without a declaration read as UTF-8,
                               // "UTF-16LE" or "UTF-16BE" for one behind a UTF-16 mark (Utf16SetName),
                               // or empty when the declaration names no set
    QString declared;          // the declared set when it is not Windows-1250, cleaned; else empty
    CharSetChecks checks;      // the marks for the new window
    bool referencesRead = false; // references were turned into characters: save them so again
    int invalidBytes = 0;      // bytes kept as escapes because the set does not allow them
};

struct SavedText
{
    QByteArray bytes;
    QString charSet;           // the record the text was written in: "utf-8", "UTF-16LE", "UTF-16BE", or
                               // "Win1250" without one
    int referencesWritten = 0; // characters the set cannot hold, written as "&#N;"
};

// Opening: the file's bytes to the editor's text, read in the set the document declares.
DecodedDocument DecodeDocument(const QByteArray &bytes, const ConversionProgress &progress = {});

// The name a window keeps as the set it read a UTF-16 document in (TEditor::CharSet):
// "UTF-16LE" or "UTF-16BE" by the order of its mark; and the order such a name stands for (None
// for every other name, "utf-8" and the declared sets included).
QString Utf16SetName(Utf16Order order);
Utf16Order Utf16OrderOfSet(const QString &readIn);
// Whether a declared name (lower case, cleaned) names UTF-16: "utf-16", "utf-16le", "utf-16be"
// and the same without the hyphen.
bool NamesUtf16(const QString &declared);

// A page's text as a browser reads the page from its file or from the network, for the tools
// that read its links without opening it in a window: in the set it declares, else as UTF-8
// where its bytes are well-formed UTF-8 with a character beyond ASCII, else as Windows-1250 (the
// reading of DecodeDocument). Character references stay as written, for the link reader to
// read as a browser does: "&#177" is "±" there in every set, never a letter of the set.
QString DecodePage(const QByteArray &bytes);
// DecodePage of the whole file; "" when it is missing, unreadable or no regular file. Never
// creates the file.
QString ReadPageFile(const QString &path);

// The marks of the menu "Znaki narodowe" for a document that declares `declared` (as
// DocumentDeclaredCharSet gives it) and that its window read in `readIn` (TEditor::CharSet):
// "Unicode" for a document read as UTF-16, whatever it declares; for a declared set the marks
// opening gives; without a declaration "Unicode" for a page read as UTF-8 and "Inne..." for any
// other.
CharSetChecks CharSetChecksFor(const QString &declared, const QString &readIn);
// Saving: the editor's text to the bytes of the set it declares (`declared` as
// DocumentDeclaredCharSet gives it). `symbols` is the window's "Zapisz symbolicznie": the set's
// national letters are then written as references.
SavedText EncodeDocument(const QString &text, const QString &declared, bool symbols,
                         const ConversionProgress &progress = {});
// Saving a document read as UTF-16 (its window's set, Utf16SetName): its mark, then its text in
// that order, unit by unit, whatever the text declares; "Zapisz symbolicznie" changes nothing,
// as for UTF-8.
SavedText EncodeUtf16Document(const QString &text, Utf16Order order);

} // namespace orv
