#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace orv {

// META tags of a document head, on a text held in memory. The text is searched with plain
// substring searches, not parsed: the first suitable occurrence of a word decides, wherever it
// stands. A META tag's key is its NAME value or, when that is empty or missing, its HTTP-EQUIV
// value, compared without regard to case.

// The CONTENT of the first META tag whose key is `name`, in lower case; empty when there is
// none. The word must be written "meta" followed by a blank, and CONTENT must be followed
// directly by its "=".
QString GetMetaContentFromText(const QString &text, const QString &name);

// Sets the tag <META kind="name" CONTENT="content"> (case as passed, a double quote of the name or
// the content written as &quot;; closed with " />" in a text that opens with an XML declaration,
// MetaTagEndFor): it replaces the first META tag whose key is `name` (its other
// attributes are dropped), where an empty name matches no tag and a tag that declares the
// character set is matched only by the name Content-Type; otherwise it goes on a line of its
// own, indented by one blank, after the ">" that closes the first "head" of the text; otherwise a
// HEAD block holding it goes after the ">" of the first "html" and the line break that follows
// that ">"; otherwise the text is wrapped in HTML tags with the HEAD block first. New lines use
// the line break the text has at that place (MetaTagPlace::lineBreak). Returns the new text,
// which `text` also holds.
QString SetMetaTagInText(QString &text, const QString &kind, const QString &name, const QString &content);

// The key of a META tag's text: its NAME value or, when that is empty or missing, its HTTP-EQUIV
// value, lowered.
QString MetaTagKey(const QString &tagText);

// The key of the tag that declares a page's character set.
inline const QString CharSetDeclarationKey = QStringLiteral("content-type");
// The CONTENT of the tag that declares `charSet` as the page's set: "text/html;CHARSET=" and the
// name a page declares for it (PageCharSetName: a standard set by its registered name, any other
// set by its name as it is given).
QString CharSetDeclarationContent(const QString &charSet);
// Whether a META tag's text declares the page's character set: its HTTP-EQUIV is Content-Type, or
// it has a CHARSET attribute (<meta charset="utf-8">).
bool DeclaresCharSet(const QString &tagText);

// How a tag the setters write ends: ">" in an HTML page, " />" in a page that opens with an XML
// declaration (XHTML), where an XML reader would take an element left open for a fault.
enum class MetaTagEnd {
    Html,
    Xml,
};
// The end of the tags the setters write into `text`.
MetaTagEnd MetaTagEndFor(QStringView text);

// The tag as the setters write it: <META kind="name" CONTENT="content"> (or, ending as XML,
// <META kind="name" CONTENT="content" />), case as passed, each value quoted by
// QuotedAttributeValue.
QString MetaTagText(const QString &kind, const QString &name, const QString &content,
                    MetaTagEnd end = MetaTagEnd::Html);
// The HEAD block that holds a new tag: "<HEAD>" break " " tag break "</HEAD>".
QString MetaHeadBlock(const QString &tag, const QString &lineBreak);

// The line break a line inserted at `position` uses, so that a document keeps one kind of break:
// the break that ends the line holding `position`, else (on the last line) the first break of
// the text, else CR LF.
QString LineBreakAt(QStringView text, qsizetype position);

// Where SetMetaTagInText puts the tag for `name` in `text` (0-based offsets), so that the editor
// inserts at the same places.
struct MetaTagPlace
{
    enum class Kind {
        Replace,     // the first tag with that key: [start, start + length), its "<" through its ">"
        AfterHead,   // a line of its own at start, behind the ">" that closes the first "head"
        AfterHtml,   // a HEAD block at start, behind the HTML start tag's ">" and its line break
        Wrap,        // neither: the whole text is wrapped in HTML tags
    };
    Kind kind = Kind::Wrap;
    qsizetype start = 0;
    qsizetype length = 0;
    // The line break of the lines written there (LineBreakAt the place; for a wrap, the text's
    // first break, else CR LF).
    QString lineBreak;
    // How the tag written there ends (MetaTagEndFor the text).
    MetaTagEnd end = MetaTagEnd::Html;
};
MetaTagPlace FindMetaTagPlace(const QString &text, const QString &name);

// Where the head names a character set in a META tag ("<meta charset=...>", or the charset of
// a CONTENT value), or the XML declaration that opens the text names its encoding
// (XmlDeclaredEncoding): the start and length of each name, in text order.
struct TextRange
{
    qsizetype start = 0;
    qsizetype length = 0;
};
QList<TextRange> DeclaredSetNames(const QString &text);
// Whether the text names its set in the XML declaration that opens it and has no place for a
// META (no HEAD or HTML start tag: a channel file, another XML document). A command that
// declares a set renames that declaration alone then: a new META would wrap the document in HTML
// tags and make it no XML.
bool DeclaresSetInXmlAlone(const QString &text);

} // namespace orv
