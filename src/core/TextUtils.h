#pragma once

#include "core/Numbers.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace orv {

// Small stateless text, colour, size and time helpers. Colour value: red in the lowest byte,
// then green, then blue (red + 256 green + 65536 blue). Colour text: RRGGBB, hexadecimal.

// A CR or an LF: either one ends a line, alone or as half of a CR LF.
inline bool IsLineBreak(QChar ch)
{
    return ch == u'\r' || ch == u'\n';
}

// Whether `text` holds a CR or an LF anywhere.
inline bool ContainsLineBreak(QStringView text)
{
    for (QChar ch : text) {
        if (IsLineBreak(ch))
            return true;
    }
    return false;
}

// Overwrites, in place, every character equal to `find` (one character, case-sensitive) by the
// first character of `replacement`; returns the changed text. The length never changes.
QString &ReplaceChar(QString &text, const QString &find, const QString &replacement);
// Append (or put in front) the whole fill text once for every character missing up to `length`;
// a text of that length or longer comes back unchanged.
QString PadRight(const QString &text, int length, const QString &fill);
QString PadLeft(const QString &text, int length, const QString &fill);
// Field `fieldNumber` (from 1; 0 counts as 1) of a comma-separated text, as written. Numbers past
// the last field wrap around: in "a,b" field 3 is "a" and field 4 is "b".
QString GetCommaField(const QString &text, int fieldNumber);
QString CapitalizeFirst(const QString &text);
// The text between double quotes exactly as it is: nothing in it is escaped.
QString QuotedAsWritten(const QString &text);
// Text that is no markup (a text file shown in a PRE block) as the text of a page: "&", "<" and
// ">" become "&amp;", "&lt;" and "&gt;", so nothing in it turns into a tag or a reference.
// Quotes and every other character stay as they are: outside a tag they are plain text. The
// same serves the text of an XML element (a channel document), where ">" as "&gt;" also keeps
// a typed "]]>" from breaking the document.
QString EscapeHtmlText(const QString &text);
// Text of a page, its references and all, moved as text to another place in a page: "<" and ">"
// become "&lt;" and "&gt;", so that a bracket the page left standing in its text opens or
// closes no tag there. "&" stays, so that the references the text holds read as they did.
QString TagBracketsAsReferences(const QString &text);
// A value read from a file that holds no markup (a field of a database or a workbook) as it goes
// into a page: "&", "<", ">", '"' and "'" become "&amp;", "&lt;", "&gt;", "&quot;" and "&#39;".
// The value is then text wherever the markup around it puts it: between tags, or inside an
// attribute quoted with either quote (the user's record pattern), which it can neither end nor
// leave. In text the two quotes show as they were.
QString EscapeHtmlValue(const QString &value);
// A value read from a file as EscapeHtmlValue writes it, made fit also for a tag outside quotes
// (an attribute value written without them, SRC={Plik} in the user's record pattern): every
// blank (space, tab, line break, form feed and the other white space), "=" and "`" are written
// as references too ("&#32;", "&#61;", "&#96;"), so that the value stays one word that neither
// ends its attribute nor starts one of its own, and reads back as it was.
QString EscapeHtmlUnquotedValue(const QString &value);
// A value made fit for a double-quoted attribute of an XML document (a channel document): "&",
// "<" and '"' become "&amp;", "&lt;" and "&quot;", so that the value neither ends its quotes nor
// opens a tag or a reference. XmlReferencesAsTyped reads it back as it was typed.
QString XmlAttributeValue(const QString &value);
// A character reference by number whose "&" stands at `from`, as a browser reads one: "&#" and
// decimal digits, or "&#x" or "&#X" and hexadecimal digits of either case, with or without a
// ";" after them ("&#261;", "&#x105", "&#177"). What each reader makes of it (whether the ";"
// is needed, which numbers name a letter) is its own.
struct NumberReference
{
    qsizetype length = 0;      // from the "&" through the digits and a ";" after them; 0 when
                               // no such reference begins at `from`
    qsizetype digits = 0;      // how many digits it has, leading zeros included
    char32_t code = 0;         // its number; 0x110000 for any number past U+10FFFF
    bool hexadecimal = false;  // written with "&#x" or "&#X"
    bool closed = false;       // a ";" ends it
};
NumberReference NumberReferenceAt(QStringView text, qsizetype from);
// An attribute value or element text of an XML document as the user typed it: the references
// XML itself defines ("&amp;", "&lt;", "&gt;", "&quot;", "&apos;") and character references
// ("&#N;", "&#xH;") become their characters, in one pass, so "&amp;lt;" gives "&lt;". Anything
// else, a "&" that begins no such reference included, stays as written.
QString XmlReferencesAsTyped(const QString &text);
// HTML text (the title of a page) as the text of an XML element: a "&" that begins a reference
// XML knows stays, so a reference the page wrote is not escaped twice; every other "&" and each
// "<" and ">" become references. HTML's own named references ("&nbsp;") are written as text.
// What XML forbids in a document is left out, so the element still parses: control characters
// but tab, LF and CR, surrogate halves (escapes of bytes no set could read), U+FFFE and U+FFFF,
// and character references to any of them ("&#0;", "&#12;", "&#xD800;", "&#xFFFE;").
QString HtmlTextAsXmlText(const QString &text);
// A typed text as the body of a comment ("<!--" + body + "-->") that can never end it early:
// a blank goes between two "-" standing together ("--" gives "- -", "---" gives "- - -"), after
// a "-" at the end (which would stand against the closing "-->"), and in front of a ">" or "->"
// at the start (which would close "<!--" at once). Everything else stays as typed.
QString CommentBody(const QString &text);
// A file name as the value of a server-side include directive (<!--#include file=...-->),
// between its double quotes. The directive knows no escape: a name holding a double quote
// (which would end the value) or "--" (with which "-->" and "--!>" end the comment the
// directive stands in) cannot be written there, and gives nothing. Every other name stays as
// it is.
std::optional<QString> IncludeDirectiveValue(const QString &name);
// A text as a string literal of an ASP script block (<% ... %>, VBScript), between double
// quotes: each double quote doubled. A text holding "%>", which ends the block wherever it
// stands, or a line break, which no literal holds, cannot be written there, and gives nothing.
std::optional<QString> AspStringLiteral(const QString &text);
// A name as the variable of a CFML expression in a page's text ("#cgi." + name + "#"). The
// expression knows no escape: a name holding "#", which would end it, or "<", ">" or a quote,
// which would stand in the page as its markup wherever the server leaves the text as it is,
// cannot be written there, and gives nothing. Every other name stays as it is.
std::optional<QString> CfmlVariableName(const QString &name);
// A text as the double-quoted value of a CFML tag's attribute: each double quote and each "#"
// doubled, so that the text neither ends the value nor starts an expression.
QString CfmlQuotedValue(const QString &text);
// A value made fit for a double-quoted attribute: each '"' becomes "&quot;" and nothing else
// changes. Values are written as typed or read, "<", "&" and references included, so a value
// read back from a page and written again is never escaped twice.
QString QuotesAsReferences(const QString &value);
// A value as the tag editors write it into an attribute: between double quotes, each double
// quote of the value written as &quot;, so that a typed quote neither ends the value nor opens
// another attribute. Nothing else is escaped.
QString QuotedAttributeValue(const QString &value);
// A name that is no markup (a file's name or path) as a value the tag editors hold, written as
// typed: each "&" becomes "&amp;", so that a name such as "h&amp;i.gif" is not read as "h&i.gif".
// Nothing else changes.
QString AmpersandsAsReferences(const QString &name);
// A name that is no markup (a file's name or path, a text made of one) as an attribute value:
// between double quotes, its "&" and '"' written as "&amp;" and "&quot;", so that a browser
// reads the name itself. Nothing else is escaped.
QString QuotedNameValue(const QString &name);
// A value the tag editors write without quotes (WIDTH=50%): as it is while it holds no double
// quote, else quoted as QuotedAttributeValue writes it.
QString BareAttributeValue(const QString &value);
// A value read from a tag as its dialog shows it: each &quot; back to the double quote it stands
// for, so that what QuotedAttributeValue wrote reads back as it was typed.
QString AttributeValueAsTyped(const QString &value);
// A text made fit for a JavaScript string between `quote`s (' or "): backslashes and that quote
// escaped, line breaks written as \r and \n, and "</" as "<\/" so that no "</script>" ends the
// script; the other quote stays as it is.
QString JsStringEscaped(const QString &text, QChar quote);
// Without blanks (only the blank character) at both ends; tabs and line breaks stay.
QString TrimBlanks(const QString &text);
// Lower case one character at a time, so that every position found in the result holds in the
// original too (QString::toLower may turn one character into two).
QString LowerKeepingPositions(const QString &text);
// A fixed-length record field without its blanks on both ends; "" for a field that was never
// written (its first two characters NUL, or a shorter field of nothing but NUL).
QString TrimFixed(const QString &field);
// The integer part of an amount up to 999999 in Polish words (a text is read by Val), one blank
// between two words and none at the ends; "" for an amount below 1. Zero or no number gives
// message 01, more than six digits message 02; a negative amount gives "minus" and the words of
// its size.
QString AmountInWords(const QString &amount);
QString AmountInWords(double amount);
// The Polish form of a noun counted `count` times: `one` for 1, `few` for 2 to 4 (not 12 to 14,
// also after 22, 103 …), `many` for the rest ("1 fragment", "3 fragmenty", "12 fragmentów").
QString CountedNoun(qint64 count, const QString &one, const QString &few, const QString &many);
// Whether `words` is one of the two messages of AmountInWords rather than words.
bool IsAmountInWordsMessage(const QString &words);

// Exactly `digitCount` digits of the absolute value, upper case, higher digits dropped; a base
// below 2 gives zeros.
QString NumToBase(qint64 value, int base, int digitCount);
// Six hexadecimal digits: BBGGRR for a colour value.
QString LongToHex(qint64 value);
// Last two, middle two, first two characters: BBGGRR <-> RRGGBB.
QString SwapRGB(const QString &text);
QString ColorToHex(int color);
// 16 x the first character's value + the last character's value, upper-cased; no checks beyond
// that (one character serves as both digits, "G" counts 16). An empty text counts 0.
int HexPairToByte(const QString &pair);
// RRGGBB to a colour value; a component above 255 counts 255.
int HexToColor(const QString &colorText);
// Component 1 from the last two characters, 2 from the middle, 3 from the first two, as decimal
// text; "" for any other number.
QString GetColorComponent(const QString &colorText, int component);

// "1023 B", "1.5 KB", "1 MB": the size in the largest unit up to MB, cut down to tenths.
QString FormatFileSize(float size);
QString FormatFileSize2(qint16 size);
QString FormatFileSize3(qint32 size);
// Cut down to the tenth at or below the value (1.99 -> 1.9, -1.25 -> -1.3).
float RoundToTenths(float value);
// The transfer time as hh:mm:ss ("00:00:07"); "" when the speed is not above 0 or the byte
// count is negative.
QString FormatDuration(float bytes, float kilobitsPerSecond);

} // namespace orv
