#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QWidget;

namespace orv {

// Pure readers of the text of one HTML tag ("<IMG SRC=a.gif ALT=\"x\">", sometimes without its
// closing ">"). No entity decoding, no trimming unless stated. Attribute names are compared
// without regard to case; values keep their case. Only the double quote quotes a value: a single
// quote is an ordinary character. Nothing here keeps state or shows a message.

// The attribute's value: "true" for an attribute written without a value (NOWRAP), empty when it
// is missing or written after the 500th character of the tag, or when the name is empty. One
// leading and one trailing quote and then one leading "#" are removed ("#FF0000" -> FF0000).
// The name must stand after a blank, so "src" does not find LOWSRC; "charset" is the exception,
// as it stands inside a CONTENT value after ";".
QString GetTagParam(const QString &tag, const QString &name);

// GetTagParam as a browser reads the link of a page (SRC, HREF, BACKGROUND): a tab or a line
// break before the name or after an unquoted value separates as a blank does, and a value in
// single quotes is read as one in double quotes, up to its own closing quote ('pic.gif' is
// pic.gif), a double quote inside it being an ordinary character. Blanks may stand on either
// side of the "=" (HREF = "a.html" is a.html); a name without "=" has an empty value, never
// "true" (<A HREF> links nowhere); a quote inside an unquoted value is a character of it. A
// name given with its "=" ("background=") is read as GetTagParam reads it, the character after
// the "=" taken for a quote. With LeadingHash::Kept the leading "#" of a link to a part of the
// page stays.
enum class LeadingHash { Removed, Kept };
QString GetLinkParam(const QString &tag, const QString &name, LeadingHash hash = LeadingHash::Removed);
// GetLinkParam for a link written in a page's text rather than in one tag: the name is sought
// as GetLinkParam seeks it, among the first `nameWithin` characters of `text` (and must end
// within them), and its value is read whole from there, wherever in `text` it ends. `valueAt`,
// when given, is told the index in `text` where the value returned starts (-1 when none does).
QString GetLinkParamInText(QStringView text, qsizetype nameWithin, const QString &name,
                           LeadingHash hash = LeadingHash::Removed, qsizetype *valueAt = nullptr);
// Where the value of an attribute whose name ends at `at` starts, as a browser reads it: after
// its "=", with blanks (space, tab, line breaks) allowed on either side of the "="; -1 when no
// "=" follows the name.
qsizetype AttributeValueStart(QStringView tag, qsizetype at);

// The value of the attribute whose name stands as a word of its own (the characters directly
// before and after it are digits, blanks or punctuation below "A"). A value without quotes is
// read up to the next blank or ">"; otherwise the value is read up to the second quote or ">"
// after the name (a ">" before any quote ends it: "HREF=>" is empty), one leading and one
// trailing quote removed. No "#" is removed. Empty when missing, when the name is empty, or
// beyond the 500th character. A value that nothing ends runs to the end of the tag text.
QString GetTagParamChecked(const QString &tag, const QString &name);

// The value of the first attribute written as " " + name: a quoted value is read between its
// quotes (a ">" also ends it), a value without quotes up to the next blank or ">". The name may
// carry its "=" ("content="). No length limit. Empty when the name is missing or not followed by
// a value.
QString GetQuotedTagParam(const QString &tag, const QString &name);

// The name as written: from the second character up to the first blank or ">" ("<TABLE
// BORDER=1>" -> TABLE, "<!-- x -->" -> !--).
QString GetTagName(const QString &tag);

// The tag around a caret in a document's text, as F4 and the context menu find it: the nearest
// "<" before the caret, and a ">" at or after the character before the caret (so a caret right
// after a tag still finds it). A "<" inside onclick="i<p" or alt='a<b' is text of its tag, not
// the start of another: the tag then starts at the "<" of the tag holding that value, one whose
// text reads as a tag up to that value. A "<" in the page's text or a script ("x<y <IMG ...>",
// if (i<p) s = "<TD>") never takes in the tag behind it. A tag runs from its "<"
// through its first ">" outside quoted values, so a ">" inside onclick="a>b" belongs to the tag,
// and a caret in the content behind a start tag (the text of a link) finds that start tag alone.
// `caret` counts the characters before the caret.
struct TagAtCaret
{
    QString Tag;          // from the "<" up to, not including, its ">"; empty when no "<" was found
    qsizetype Pos = 0;    // the 1-based position of that "<" in the text; 0 when none was found
};
// Nothing when no ">" follows the character before the caret.
std::optional<TagAtCaret> FindTagAtCaret(QStringView text, qsizetype caret);

// The end of the start tag whose "<" is at the 0-based index `lt`: the index of the first ">"
// that stands outside a quoted value (double or single quotes right after "="), so that a ">"
// inside onclick="a>b" does not end the tag while a stray quote (title=Tom's) quotes nothing.
// A value's quote counts as closed only by a quote that a blank, "/", ">" or the end of the text
// follows; a quote that nothing closes so (onclick="x SIZE=9> on one line, <img src="a.gif"> on
// the next) ends the tag at the first ">" behind it, never in a later tag. -1 when no ">" follows.
qsizetype TagEndOutsideQuotes(QStringView text, qsizetype lt);

// One attribute of a start tag as written.
struct TagAttribute
{
    QString Name;       // as written, case kept
    QString Text;       // the whole attribute as written, from its name to the end of its value
};
// The attributes of a tag text ("<A HREF=x CLASS='c' onclick=\"a>b\"", with or without its
// ">"), in their order. A value is quoted with double or single quotes, or runs up to the next
// blank; blanks around "=" are allowed. The element name is not an attribute.
QList<TagAttribute> ParseTagAttributes(QStringView tag);

// The value part of one attribute as ParseTagAttributes gives it: "WIDTH = \"50%\"" -> 50%,
// "NOWRAP" -> true. One leading quote (double or single) is removed, and the same quote at the
// end; nothing else is trimmed or decoded.
QString TagAttributeValue(const TagAttribute &attribute);

// The attributes of `tag` whose names (compared without case) are not in `handled`, each as
// written with one blank before it, in their order: what a tag editor writes back behind the
// attributes it rebuilds, so that editing a tag never loses CLASS, STYLE, events or anything else.
QString UnhandledAttributes(QStringView tag, const QStringList &handled);


// True only for "true" in any case, with nothing around it.
bool StrToBool(const QString &text);

// Colour value (red + 256 green + 65536 blue) of "#RRGGBB", of one of the sixteen colour names
// of HTML 4.01 (any case), or of bare RRGGBB digits.
int HtmlColorToLong(const QString &colorText);

// The ALIGN / VALIGN value for an alignment wording of the dialogs (any case); empty when the
// wording is unknown. The vertical variant gives "middle" for the centred wordings.
QString AlignLabelToHtml(const QString &label);
QString VAlignLabelToHtml(const QString &label);
// The dialog wording for left, right and center (any case); empty for anything else.
QString HtmlAlignToLabel(const QString &align);

// " NAME=\"text\"" built from the control's text (line edit, combo box's current text, text edits'
// plain text, else its "text" property), the name's case kept, a quote of the text written as
// "&quot;" (QuotesAsReferences) and nothing else escaped; empty when the control has no text or is
// null.
QString AttributeFromText(const QWidget *control, const QString &name);

// The title of a page's bytes: the text between its first "<title>" and the "</title>" after it
// (both in any case), exactly as written (blanks, case and references kept), read in the
// character set the page declares or, without a declaration, the one opening the page would find
// (DecodeDocument). Empty without such a pair or when "</title>" begins more than 200 characters
// after "<title>" (a title longer than 193 characters).
QString HtmlTitleOf(const QByteArray &bytes);
// The title of the page file `path` (HtmlTitleOf); empty for a missing or unreadable file. Never
// creates the file.
QString GetHtmlTitle(const QString &path);

} // namespace orv
