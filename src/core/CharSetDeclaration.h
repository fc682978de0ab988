#pragma once

#include "core/CharSetCodecs.h"
#include "core/MetaTags.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace orv {

// The character set a document declares, and the set that a declared name stands for.
//
// A document declares its character set in its META Content-Type or an HTML5 META charset,
// whichever comes first in its head: nothing after "</head>" or "<body" counts, nor anything
// inside a comment. Where no META names a set, the XML declaration that opens the document does
// (<?xml version="1.0" encoding="ISO-8859-2"?>): a channel file or another XML document
// declares its set so. Only a set the program reads by that name counts there: an unknown name
// or UTF-16 (in bytes a declaration can be found in) declares nothing. Only the ASCII characters
// of the head decide, so the file's bytes and the editor's text declare the same set; a name
// holding other characters names no set (Windows-1250).
// The standard sets are known by their usual names and aliases (us-ascii, cp1250, latin2, l2,
// ibm852, utf8, ...). A name that is none of them and that no CharSets.Def record holds, but
// that the system's iconv knows (iso-8859-1, windows-1252, koi8-r, ...), is read and written by
// iconv (SystemCharSets.h); only a name that neither knows goes to the record that resembles it.

// The set a document's text declares, lower case and cleaned; empty when it declares none.
QString DocumentDeclaredCharSet(QStringView text);

// Where the XML declaration that opens a document names its encoding: the name's start and
// length in `text`; length 0 when the text opens with no XML declaration or one without an
// encoding. XML allows the declaration at the very start only, behind a byte-order mark (taken
// here as any run of characters outside ASCII, which is how the mark's bytes read in every
// one-byte set). Its words are found in any case: the program's own older channel template
// writes them in capitals, and its set is meant all the same.
TextRange XmlDeclaredEncoding(QStringView text);
// Whether the text opens with an XML declaration (found as XmlDeclaredEncoding finds it, with or
// without an encoding): the page is XML (XHTML), and the tags the program writes into it must
// keep it so.
bool OpensWithXmlDeclaration(QStringView text);

// The name a page declares for the set `charSet` (a CharSets.Def record, the default save set,
// a command's set): a standard set named by a name that the character-set registry does not
// hold ("Win1250", "ASCII", "cp1250", "utf8", ...) by its registered name ("windows-1250",
// "US-ASCII", ...), so that browsers and other readers read the page in that set; any other name
// as it is given. Opening reads both names as the same set.
QString PageCharSetName(const QString &charSet);

// How alike two set names are, 0 to 100.
int GetSimilarityPercent(const QString &a, const QString &b);

// For the document conversions of core (CharSetConversion.cpp), not for callers.
namespace detail {

// The declared character set of a document, lower case; found false when it declares none.
// The same for a file's bytes and for the text they were read into.
struct Declaration
{
    bool found = false;
    QString charSet;
};

Declaration FindDeclaration(QByteArrayView bytes);

// How the bytes of a page that declares a set are read and written.
enum class DocumentWay {
    Plain,   // as Windows-1250, without a conversion
    Utf8,    // as UTF-8
    Table,   // in the set `table`: a standard set by its table, another by its record's slots
    System,  // through the system's iconv
    NoSet,   // the name names no set: as Windows-1250, and no references are read
};

struct DocumentSet
{
    DocumentWay way = DocumentWay::NoSet;
    SetKind kind = SetKind::UserDefined; // the standard set the name stands for (the menu marks)
    QString record;  // the set whose national letters references stand for (CurCharSet)
    QString table;   // the set that reads and writes the bytes (Table, System)
    bool resembling = false; // no set has the name: it is read in the set of the name most like it
};

// The set a declared name (lower case, cleaned) stands for. In this order: the standard names
// and their aliases; a CharSets.Def record of exactly that name; a set the system's iconv
// knows; a name like "windows-1250" as Windows-1250; at last the record that resembles the
// name most. Opening and saving both ask this, so an unchanged page is written back as its
// bytes. A name that holds characters outside ASCII names no set: opening and saving could not
// even agree on its letters.
DocumentSet ResolveDocumentSet(const QString &declared);

} // namespace detail

} // namespace orv
