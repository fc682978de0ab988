#include "core/TagReaders.h"

#include "core/AnsiText.h"
#include "core/CharSetConversion.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>

namespace orv {

namespace {

// Attribute names are looked for only where they begin within the first 500 characters of a tag
// (0-based start below this).
constexpr qsizetype MaxNameStart = 500;

constexpr char16_t QuoteChar = u'"';


bool IsBlankOnly(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch == u' '; });
}

// A character with a code from "A" up continues a name: letters do, digits, "=", "-", blanks and
// ">" do not.
bool ContinuesName(QChar ch)
{
    return ch.unicode() >= 65;
}

// First position (0-based) of `key` in `lowered` that is not part of a longer name, or -1.
// With `checkBefore` the character before the hit must not continue a name either.
qsizetype FindAttributeName(const QString &lowered, const QString &key, bool checkBefore)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = lowered.indexOf(key, from);
        if (hit < 0 || hit >= MaxNameStart)
            return -1;
        const qsizetype after = hit + key.size();
        const bool freeAfter = after >= lowered.size() || !ContinuesName(lowered.at(after));
        const bool freeBefore = !checkBefore || hit == 0 || !ContinuesName(lowered.at(hit - 1));
        if (freeAfter && freeBefore)
            return hit;
        from = hit + 1;
    }
}

void RemoveLeadingQuote(QString &value)
{
    if (value.startsWith(QuoteChar))
        value.remove(0, 1);
}

void RemoveTrailingQuote(QString &value)
{
    if (value.endsWith(QuoteChar))
        value.chop(1);
}

// Blank characters that separate the attributes of a tag.
bool IsSeparator(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n';
}

qsizetype SkipSeparators(const QString &text, qsizetype pos)
{
    while (pos < text.size() && IsSeparator(text.at(pos)))
        ++pos;
    return pos;
}

struct AlignEntry
{
    const char16_t *label;
    const char16_t *value;
};

// The wordings the dialogs offer; the centred ones are "middle" for vertical alignment.
constexpr AlignEntry AlignTable[] = {
    {u"do lewej", u"left"},
    {u"z lewej", u"left"},
    {u"do prawej", u"right"},
    {u"z prawej", u"right"},
    {u"po lewej", u"left"},
    {u"po prawej", u"right"},
    {u"centruj", u"center"},
    {u"na środku", u"center"},
    {u"wycentrowane", u"center"},
    {u"formatuj jak tekst", u"justify"},
    {u"na lewej krawędzi okna", u"bleedleft"},
    {u"na prawej krawędzi okna", u"bleedright"},
    {u"w miejscu najbardziej dogodnym", u"float"},
    {u"podstawa linii", u"bottom"},
    {u"na dole", u"bottom"},
    {u"wysokość linii", u"top"},
    {u"na górze", u"top"},
    {u"u góry", u"top"},
    {u"u podstawy linii", u"baseline"},
    {u"do lewego marginesu", u"l"},
    {u"do prawego marginesu", u"r"},
    {u"wycentrowany", u"c"},
    {u"wyjustowany", u"j"},
};

QString LookUpAlign(const QString &label, bool vertical)
{
    const QString lowered = label.toLower();
    for (const AlignEntry &entry : AlignTable) {
        if (lowered == QStringView(entry.label)) {
            const QString value = QString::fromUtf16(entry.value);
            return vertical && value == u"center" ? QStringLiteral("middle") : value;
        }
    }
    return {};
}

} // namespace

qsizetype AttributeValueStart(QStringView tag, qsizetype at)
{
    const auto skipSeparators = [&tag](qsizetype pos) {
        while (pos < tag.size() && IsSeparator(tag.at(pos)))
            ++pos;
        return pos;
    };
    const qsizetype pos = skipSeparators(at);
    if (pos >= tag.size() || tag.at(pos) != u'=')
        return -1;
    return skipSeparators(pos + 1);
}

namespace {

// The value of the attribute whose name ends right before `at`, as a browser reads it: blanks
// may stand on either side of its "="; a value in double or single quotes runs to its own
// closing quote (or a ">", so that a quote left open does not swallow the page), one without
// quotes up to a blank or ">", a quote inside it being an ordinary character. An attribute
// without "=" has an empty value, as has "=" right before ">". `removeHash` drops one leading
// "#".
QString BrowserValueAt(QStringView tag, qsizetype at, bool removeHash, qsizetype *valueAt)
{
    const qsizetype pos = AttributeValueStart(tag, at);
    if (pos < 0 || pos >= tag.size())
        return {};
    const QChar first = tag.at(pos);
    const bool quoted = first == QuoteChar || first == u'\'';
    const qsizetype start = quoted ? pos + 1 : pos;
    qsizetype end = start;
    while (end < tag.size() && tag.at(end) != u'>'
           && (quoted ? tag.at(end) != first : !IsSeparator(tag.at(end))))
        ++end;
    QString value = tag.mid(start, end - start).toString();
    const bool hashRemoved = removeHash && value.startsWith(u'#');
    if (hashRemoved)
        value.remove(0, 1);
    if (valueAt)
        *valueAt = start + hashRemoved;
    return value;
}

// The reading of GetTagParam; `asBrowser` reads as browsers do: a tab or a line break separates
// attributes as a blank does, and a value in single quotes runs up to its own closing quote.
// `removeHash` drops one leading "#". The name is sought among the first `nameWithin`
// characters of `tag` only, and must end within them; its value is read on from there to its
// end in the whole of `tag`. `valueAt`, when given, is told where in `tag` the value returned
// starts, or -1 when it stands nowhere there (no such name, or "true" for a bare name).
QString ReadTagParam(QStringView tag, qsizetype nameWithin, const QString &name, bool asBrowser, bool removeHash,
                     qsizetype *valueAt = nullptr)
{
    if (valueAt)
        *valueAt = -1;
    if (IsBlankOnly(name))
        return {};
    const QString key = LowerKeepingPositions(name == u"charset" ? name : u' ' + name);
    const qsizetype region = std::min(nameWithin, tag.size());
    // The character after the region tells whether a name that ends with it goes on; past the
    // tag's end an added blank ends the name, as it closes an unquoted value that ends the tag.
    QString searched = LowerKeepingPositions(tag.left(region + 1).toString());
    if (region == tag.size())
        searched += u' ';
    if (asBrowser)
        std::replace_if(searched.begin(), searched.end(), IsSeparator, u' ');
    const qsizetype hit = FindAttributeName(searched, key, false);
    if (hit < 0 || hit + key.size() > region)
        return {};

    const auto opensQuote = [asBrowser](QChar ch) { return ch == QuoteChar || (asBrowser && ch == u'\''); };
    const auto endsWord = [asBrowser](QChar ch) { return asBrowser ? IsSeparator(ch) : ch == u' '; };
    const qsizetype start = hit + key.size();
    if (asBrowser && !name.endsWith(u'='))
        return BrowserValueAt(tag, start, removeHash, valueAt);
    // A value that nothing ends runs to the end of the tag.
    qsizetype end = tag.size();
    QChar quote;
    for (qsizetype i = start; i < tag.size(); ++i) {
        const QChar ch = tag.at(i);
        if (!quote.isNull()) {
            if (ch == quote || ch == u'>') {
                end = i;
                break;
            }
        } else if (endsWord(ch) || ch == u'>') {
            end = i;
            break;
        } else if (opensQuote(ch)) {
            quote = ch;
        }
    }
    if (end == start)
        return QStringLiteral("true");

    // The character right after the name is normally its "=".
    QString value = tag.mid(start + 1, std::max<qsizetype>(0, end - start - 1)).toString();
    qsizetype first = start + 1;
    if (!value.isEmpty() && opensQuote(value.front())) {
        value.remove(0, 1);
        ++first;
    }
    if (!value.isEmpty() && opensQuote(value.back()))
        value.chop(1);
    if (removeHash && value.startsWith(u'#')) {
        value.remove(0, 1);
        ++first;
    }
    if (valueAt)
        *valueAt = first;
    return value;
}

} // namespace

QString GetTagParam(const QString &tag, const QString &name)
{
    return ReadTagParam(tag, tag.size(), name, false, true);
}

QString GetLinkParam(const QString &tag, const QString &name, LeadingHash hash)
{
    return ReadTagParam(tag, tag.size(), name, true, hash == LeadingHash::Removed);
}

QString GetLinkParamInText(QStringView text, qsizetype nameWithin, const QString &name, LeadingHash hash,
                           qsizetype *valueAt)
{
    return ReadTagParam(text, nameWithin, name, true, hash == LeadingHash::Removed, valueAt);
}

QString GetTagParamChecked(const QString &tag, const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString key = LowerKeepingPositions(name);
    const QString text = tag + u' ';
    const qsizetype hit = FindAttributeName(LowerKeepingPositions(text), key, true);
    if (hit < 0)
        return {};

    const qsizetype start = hit + key.size();
    const qsizetype first = start + 1;
    if (first < text.size() && text.at(start) == u'=' && text.at(first) != QuoteChar && text.at(first) != u'>'
        && !IsSeparator(text.at(first))) {
        // A value without quotes ("HREF=x.html") is one word; counting quotes would run into
        // the next attribute or past the end of the tag.
        qsizetype end = first;
        while (end < text.size() && !IsSeparator(text.at(end)) && text.at(end) != u'>')
            ++end;
        QString value = text.mid(first, end - first);
        RemoveTrailingQuote(value);
        return value;
    }

    // The value ends at the second quote or ">"; a ">" before any quote ends the tag and so the
    // value ("HREF=>" is empty). Without either it runs to the end of the tag, not into the
    // blank added above.
    qsizetype end = tag.size();
    int delimiters = 0;
    for (qsizetype i = start; i < tag.size(); ++i) {
        const QChar ch = tag.at(i);
        if ((ch == u'>' && delimiters == 0) || ((ch == QuoteChar || ch == u'>') && ++delimiters == 2)) {
            end = i;
            break;
        }
    }
    QString value = text.mid(start + 1, std::max<qsizetype>(0, end - start - 1));
    RemoveLeadingQuote(value);
    RemoveTrailingQuote(value);
    return value;
}

QString GetQuotedTagParam(const QString &tag, const QString &name)
{
    if (IsBlankOnly(name))
        return {};
    const QString key = LowerKeepingPositions(u' ' + name);
    const qsizetype hit = LowerKeepingPositions(tag).indexOf(key);
    if (hit < 0)
        return {};

    // The value follows an "=", which the name may already carry ("content=").
    qsizetype pos = SkipSeparators(tag, hit + key.size());
    if (!name.endsWith(u'=')) {
        if (pos >= tag.size() || tag.at(pos) != u'=')
            return {};   // written without a value, or the start of a longer name
        pos = SkipSeparators(tag, pos + 1);
    }
    if (pos >= tag.size() || tag.at(pos) == u'>')
        return {};

    QString value;
    if (tag.at(pos) == QuoteChar) {
        qsizetype end = pos + 1;
        while (end < tag.size() && tag.at(end) != QuoteChar && tag.at(end) != u'>')
            ++end;
        value = tag.mid(pos + 1, end - pos - 1);
    } else {
        // Without quotes the value is one word: the next quoted value belongs to another attribute.
        qsizetype end = pos;
        while (end < tag.size() && !IsSeparator(tag.at(end)) && tag.at(end) != u'>')
            ++end;
        value = tag.mid(pos, end - pos);
    }
    RemoveLeadingQuote(value);
    RemoveTrailingQuote(value);
    return value;
}

namespace {

// The 0-based index of the quote closing a value whose opening quote is at `open`, -1 when
// nothing closes it. Only a quote that a blank, "/", ">" or the end of the text follows closes
// it: one "closed" by the opening quote of a later value (onclick="x SIZE=9> ... <img
// src="a.gif">) was typed by mistake.
qsizetype TagValueClosingQuote(QStringView text, qsizetype open)
{
    const qsizetype close = text.indexOf(text[open], open + 1);
    if (close < 0)
        return -1;
    const bool closes = close + 1 == text.size() || text[close + 1].isSpace() || text[close + 1] == u'>'
                        || text[close + 1] == u'/';
    return closes ? close : -1;
}

// How far around the nearest "<" before the caret the start of a tag holding that "<" in a
// quoted value is looked for: its "<" at most this far before it, the rest of that tag, through
// its ">", at most this far behind the caret. Each "<" in that stretch is read forward, so the
// stretch bounds what F4 costs however large the page.
constexpr qsizetype QuotedBracketReach = 8192;

bool IsTagNameLetter(QChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// Whether `ch` may stand in a tag's or an attribute's name after its first character (h1,
// xml:lang, data-x, v-on:click).
bool IsTagNameChar(QChar ch)
{
    return IsTagNameLetter(ch) || (ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u'_' || ch == u':'
           || ch == u'.' || ch == u'@';
}

// The 0-based index of the end of a value whose opening quote is at `open`, -1 when none can be
// told: the closing quote, or else the value's first matching quote when no ">" stands before it,
// as in alt="a<b"width=5, where only the blank behind the value was left out. A quote with no
// partner at all runs to the tag's ">", whose index that is. A quote whose partner stands only
// behind a ">" quotes a string that holds a tag (z="<I TITLE='t'>"</P>, s = "<TD>";) as likely
// as a value whose closing quote was left out: no value can be told.
qsizetype TagQuotedValueEnd(QStringView text, qsizetype open)
{
    const qsizetype close = TagValueClosingQuote(text, open);
    if (close >= 0)
        return close;
    const qsizetype partner = text.indexOf(text[open], open + 1);
    if (partner < 0)
        return text.indexOf(u'>', open + 1);
    if (text.sliced(open, partner - open).contains(u'>'))
        return -1;
    return partner;
}

// The 0-based index of the first ">" at or after `from` outside quoted values, -1 when none. Only
// a quote that opens a value (after "=", blanks allowed) quotes anything: a stray one, as in
// title=Tom's or href="x"", is an ordinary character and must not carry the tag on into the text
// behind it. `lookingBack` reads as the look-back for an enclosing tag must: it stops at a "<"
// outside quoted values too, and gives -1 at a quote that nothing closes whose partner stands
// only behind the ">" it would run to, as TagQuotedValueEnd cannot tell such a value either.
qsizetype TagRestEnd(QStringView text, qsizetype from, bool lookingBack)
{
    bool afterEquals = false;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'>' || (lookingBack && c == u'<'))
            return i;
        if (afterEquals && (c == u'"' || c == u'\'')) {
            afterEquals = false;
            // A quote that nothing closes was typed by mistake: the tag then ends at the first
            // ">" behind it, so that the text behind the tag is never taken for a part of it.
            const qsizetype close = TagValueClosingQuote(text, i);
            if (close < 0) {
                const qsizetype end = text.indexOf(u'>', i + 1);
                if (lookingBack && end >= 0 && text.indexOf(c, i + 1) > end)
                    return -1;
                return end;
            }
            i = close;
        } else if (c == u'=') {
            afterEquals = true;
        } else if (!c.isSpace()) {
            afterEquals = false;
        }
    }
    return -1;
}

// Whether the text from the "<" at the 0-based index `lt` reads as a start tag that holds the "<"
// at `inner` in one of its quoted values. Up to and including that value it must read as a tag: a
// name that starts with a letter, then attributes set off by blanks (a name, then "=" and a value
// if any). A script or the page's text that merely has a quoted string behind a "<" (for
// (i=0;i<ile;i++) { s = "<TD ...>", if (i<p && ok) s = "<TD ...>", x<y i z="<I ...>"</P>) fails
// there: a character no tag has in that place ends the reading. Behind the value a tag may hold
// what it likes ([src]="x", #ref, a stray "x") up to its first ">" outside quoted values; only a
// "<" outside quoted values before that ">", a comment's "-->" as that ">" (x<y i z="<I ...>"
// -->), or a value there whose end TagQuotedValueEnd cannot tell, tells that the "<" at `lt` was
// text.
bool TagHoldsInAQuotedValue(QStringView text, qsizetype lt, qsizetype inner)
{
    const qsizetype size = text.size();
    qsizetype i = lt + 1;
    if (i >= size || !IsTagNameLetter(text[i]))
        return false;
    while (i < size && IsTagNameChar(text[i]))
        ++i;
    bool afterQuote = false;
    for (;;) {
        const qsizetype blanksFrom = i;
        while (i < size && text[i].isSpace())
            ++i;
        if (i >= size)
            return false;
        const QChar ch = text[i];
        // The tag ends before any value of it holds the "<"; a "<" outside the quoted values, or
        // a character no attribute's name has ("&&", ";", ")"), ends it as text. A closing quote
        // sets the next attribute off as a blank does (src="a.gif"alt=...).
        if (ch == u'>' || (i == blanksFrom && !afterQuote)
            || !(IsTagNameLetter(ch) || ch == u'_' || ch == u':' || ch == u'@'))
            return false;
        afterQuote = false;
        while (i < size && IsTagNameChar(text[i]))
            ++i;
        qsizetype equals = i;
        while (equals < size && text[equals].isSpace())
            ++equals;
        if (equals >= size || text[equals] != u'=')
            continue;
        i = equals + 1;
        while (i < size && text[i].isSpace())
            ++i;
        if (i >= size)
            return false;
        if (text[i] == u'"' || text[i] == u'\'') {
            const qsizetype close = TagQuotedValueEnd(text, i);
            if (close < 0)
                return false;
            const bool tagEnds = text[close] == u'>';
            if (i < inner && inner < close) {
                const qsizetype end = tagEnds ? close : TagRestEnd(text, close + 1, true);
                return end >= 0 && text[end] == u'>'
                       && !(end - 2 > i && text[end - 1] == u'-' && text[end - 2] == u'-');
            }
            if (tagEnds)
                return false;
            i = close + 1;
            afterQuote = true;
        } else {
            while (i < size && !text[i].isSpace() && text[i] != u'>' && text[i] != u'<')
                ++i;
        }
    }
}

// The 0-based index of the "<" of the tag the caret belongs to, -1 when no "<" stands before the
// caret. That is the nearest "<" before the caret, unless it lies inside a quoted value of an
// enclosing tag (onclick="if (i<p) go()", alt='a<b'): then that tag's "<", looked for back from
// there among the "<" whose text reads as a tag holding it, as TagHoldsInAQuotedValue tells. Only
// a quoted value of a tag moves the start back: a "<" in the page's text or a script ("x<y
// <IMG ...>", "Cena < 5 zł", "if (i<p) s = "<TD>"") never takes in the tag behind it.
qsizetype TagStartBefore(QStringView text, qsizetype caret)
{
    if (caret <= 0)
        return -1;
    qsizetype start = text.lastIndexOf(u'<', caret - 1);
    if (start <= 0)
        return start;
    const QStringView near = text.first(std::min(text.size(), caret + QuotedBracketReach));
    const qsizetype bound = std::max<qsizetype>(0, start - QuotedBracketReach);
    qsizetype lt = near.lastIndexOf(u'<', start - 1);
    while (lt >= bound) {
        // A tag that holds the start found so far in a quoted value may itself stand in a quoted
        // value of one before it.
        if (TagHoldsInAQuotedValue(near, lt, start))
            start = lt;
        if (lt == 0)
            break;
        lt = near.lastIndexOf(u'<', lt - 1);
    }
    return start;
}

} // namespace

std::optional<TagAtCaret> FindTagAtCaret(QStringView text, qsizetype caret)
{
    const qsizetype lt = TagStartBefore(text, caret) + 1;
    const qsizetype gtIndex = text.indexOf(u'>', caret > 0 ? caret - 1 : 0);
    if (gtIndex < 0)
        return std::nullopt;
    TagAtCaret found;
    found.Pos = lt;
    if (lt > 0) {
        // The tag is the start tag only, through its own first ">" outside quoted values: a ">"
        // inside onclick="a>b" does not cut it, and in the content behind a tag the content
        // is not taken for attributes. A quote that nothing closes leaves the bracket found
        // after the caret as the end.
        qsizetype end = TagEndOutsideQuotes(text, lt - 1);
        if (end < 0)
            end = gtIndex;
        found.Tag = text.mid(lt - 1, end - (lt - 1)).toString();
    }
    return found;
}

QString GetTagName(const QString &tag)
{
    const qsizetype blank = tag.indexOf(u' ');
    const qsizetype close = tag.indexOf(u'>');
    qsizetype end = -1;
    if (blank >= 0 && close >= 0)
        end = std::min(blank, close);
    else
        end = std::max(blank, close);
    if (end < 0)
        return tag.mid(1);
    if (end <= 1)
        return {};
    return tag.mid(1, end - 1);
}

bool StrToBool(const QString &text)
{
    return text.toLower() == u"true";
}

int HtmlColorToLong(const QString &colorText)
{
    if (colorText.startsWith(u'#'))
        return HexToColor(colorText.mid(1));

    static constexpr struct
    {
        const char16_t *name;
        const char16_t *digits;
    } Names[] = {
        {u"black", u"000000"}, {u"silver", u"C0C0C0"}, {u"gray", u"808080"},
        {u"white", u"FFFFFF"}, {u"maroon", u"800000"}, {u"red", u"FF0000"},
        {u"purple", u"800080"}, {u"fuchsia", u"FF00FF"}, {u"green", u"008000"},
        {u"lime", u"00FF00"}, {u"olive", u"808000"}, {u"yellow", u"FFFF00"},
        {u"navy", u"000080"}, {u"blue", u"0000FF"}, {u"teal", u"008080"},
        {u"aqua", u"00FFFF"},
    };
    const QString lowered = colorText.toLower();
    for (const auto &entry : Names) {
        if (lowered == QStringView(entry.name))
            return HexToColor(QString::fromUtf16(entry.digits));
    }
    return HexToColor(colorText);
}

QString AlignLabelToHtml(const QString &label)
{
    return LookUpAlign(label, false);
}

QString VAlignLabelToHtml(const QString &label)
{
    return LookUpAlign(label, true);
}

QString HtmlAlignToLabel(const QString &align)
{
    const QString lowered = align.toLower();
    if (lowered == u"left")
        return QStringLiteral("do lewej");
    if (lowered == u"right")
        return QStringLiteral("do prawej");
    if (lowered == u"center")
        return QStringLiteral("centruj");
    return {};
}

QString AttributeFromText(const QWidget *control, const QString &name)
{
    if (!control)
        return {};
    QString text;
    if (const auto *lineEdit = qobject_cast<const QLineEdit *>(control))
        text = lineEdit->text();
    else if (const auto *combo = qobject_cast<const QComboBox *>(control))
        text = combo->currentText();
    else if (const auto *textEdit = qobject_cast<const QTextEdit *>(control))
        text = textEdit->toPlainText();
    else if (const auto *plainEdit = qobject_cast<const QPlainTextEdit *>(control))
        text = plainEdit->toPlainText();
    else
        text = control->property("text").toString();
    if (text.isEmpty())
        return {};
    return u' ' + name + u'=' + QuotedAttributeValue(text);
}

QString HtmlTitleOf(const QByteArray &bytes)
{
    // Read as opening the page reads it, so that a UTF-8 or ISO-8859-2 title gives its letters.
    const QString text = DecodeDocument(bytes).text;
    const QString lowered = LowerKeepingPositions(text);

    const qsizetype start = lowered.indexOf(u"<title>");
    if (start < 0)
        return {};
    const qsizetype end = lowered.indexOf(u"</title>", start + 4);
    // A title longer than 193 characters reads as no title.
    if (end < 0 || end > start + 200)
        return {};
    return text.mid(start + 7, end - start - 7);
}

QString GetHtmlTitle(const QString &path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    return bytes ? HtmlTitleOf(*bytes) : QString();
}

} // namespace orv

namespace orv {

qsizetype TagEndOutsideQuotes(QStringView text, qsizetype lt)
{
    return TagRestEnd(text, std::max<qsizetype>(lt, 0) + 1, false);
}

QList<TagAttribute> ParseTagAttributes(QStringView tag)
{
    QList<TagAttribute> attributes;
    const qsizetype size = tag.size();
    qsizetype i = tag.startsWith(u'<') ? 1 : 0;
    // The element name.
    while (i < size && !tag[i].isSpace() && tag[i] != u'>')
        ++i;
    while (i < size) {
        while (i < size && (tag[i].isSpace() || tag[i] == u'/'))
            ++i;
        if (i >= size || tag[i] == u'>')
            break;
        const qsizetype start = i;
        while (i < size && !tag[i].isSpace() && tag[i] != u'=' && tag[i] != u'>')
            ++i;
        const qsizetype nameEnd = i;
        qsizetype end = nameEnd;
        qsizetype j = i;
        while (j < size && tag[j].isSpace())
            ++j;
        if (j < size && tag[j] == u'=') {
            ++j;
            while (j < size && tag[j].isSpace())
                ++j;
            if (j < size && (tag[j] == u'"' || tag[j] == u'\'')) {
                const qsizetype close = tag.indexOf(tag[j], j + 1);
                end = close < 0 ? size : close + 1;
            } else {
                while (j < size && !tag[j].isSpace() && tag[j] != u'>')
                    ++j;
                end = j;
            }
        }
        if (nameEnd == start) { // a stray "=" or quote: step over it
            i = std::max(end, start + 1);
            continue;
        }
        attributes.append({tag.mid(start, nameEnd - start).toString(), tag.mid(start, end - start).toString()});
        i = end;
    }
    return attributes;
}

QString TagAttributeValue(const TagAttribute &attribute)
{
    const QString &text = attribute.Text;
    qsizetype pos = attribute.Name.size();
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    if (pos >= text.size() || text.at(pos) != u'=')
        return QStringLiteral("true");
    ++pos;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    QString value = text.mid(pos);
    if (!value.isEmpty() && (value.front() == u'"' || value.front() == u'\'')) {
        const QChar quote = value.front();
        value.remove(0, 1);
        if (value.endsWith(quote))
            value.chop(1);
    }
    return value;
}

QString UnhandledAttributes(QStringView tag, const QStringList &handled)
{
    QString kept;
    for (const TagAttribute &attribute : ParseTagAttributes(tag)) {
        if (!handled.contains(attribute.Name, Qt::CaseInsensitive))
            kept += u' ' + attribute.Text;
    }
    return kept;
}

} // namespace orv
