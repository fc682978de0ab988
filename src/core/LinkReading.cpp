#include "core/LinkReading.h"

#include "core/TagReaders.h"
#include "core/TextUtils.h"

#include <algorithm>
#include <utility>

namespace orv {

namespace {

constexpr qsizetype ReferenceWindowLength = 100;

// The small letter of an ASCII capital; every other character as it is.
char16_t LowerAsciiLetter(char16_t ch)
{
    return ch >= u'A' && ch <= u'Z' ? char16_t(ch + (u'a' - u'A')) : ch;
}

// The index of the first `keyword` (small ASCII letters) at or after `from` in `text`, its
// ASCII letters in either case; -1 when there is none.
qsizetype IndexOfKeyword(QStringView text, QStringView keyword, qsizetype from)
{
    const qsizetype length = keyword.size();
    if (length == 0)
        return -1;
    const char16_t first = keyword.front().unicode();
    const char16_t firstCapital = first >= u'a' && first <= u'z' ? char16_t(first - (u'a' - u'A')) : first;
    const char16_t *data = text.utf16();
    for (qsizetype i = std::max<qsizetype>(from, 0), last = text.size() - length; i <= last; ++i) {
        if (data[i] != first && data[i] != firstCapital)
            continue;
        qsizetype matched = 1;
        while (matched < length && LowerAsciiLetter(data[i + matched]) == keyword[matched].unicode())
            ++matched;
        if (matched == length)
            return i;
    }
    return -1;
}

// The value that starts at `start`, after a keyword's "=", as
// ReferenceValueReading::AfterKeyword reads it, with the index where it ends; nothing when the
// text ends first.
std::optional<std::pair<QString, qsizetype>> ValueAfterKeyword(QStringView text, qsizetype start)
{
    const QChar quote = start < text.size() && (text[start] == u'"' || text[start] == u'\'') ? text[start] : QChar();
    if (!quote.isNull())
        ++start;
    qsizetype end = start;
    for (; end < text.size(); ++end) {
        const QChar ch = text[end];
        if (ch == u'>')
            break;
        if (quote.isNull() ? ch == u'"' || ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' : ch == quote)
            break;
    }
    if (end >= text.size())
        return std::nullopt;
    return std::make_pair(text.mid(start, end - start).toString(), end);
}

// A named reference of HTML that may stand in an address. `bare`: one of those a browser also
// reads without its ";".
struct NamedReference
{
    QStringView name;
    char16_t character;
    bool bare = false;
};

// The characters addresses are written with, as HTML names them, and the no-break space.
constexpr NamedReference NamedReferences[] = {
    {u"amp", u'&', true}, {u"AMP", u'&', true}, {u"lt", u'<', true}, {u"LT", u'<', true}, {u"gt", u'>', true},
    {u"GT", u'>', true}, {u"quot", u'"', true}, {u"QUOT", u'"', true}, {u"nbsp", 0xA0, true},
    {u"NonBreakingSpace", 0xA0}, {u"apos", u'\''}, {u"excl", u'!'}, {u"num", u'#'}, {u"dollar", u'$'},
    {u"percnt", u'%'}, {u"lpar", u'('}, {u"rpar", u')'}, {u"ast", u'*'}, {u"midast", u'*'}, {u"plus", u'+'},
    {u"comma", u','}, {u"period", u'.'}, {u"sol", u'/'}, {u"colon", u':'}, {u"semi", u';'}, {u"equals", u'='},
    {u"quest", u'?'}, {u"commat", u'@'}, {u"lsqb", u'['}, {u"lbrack", u'['}, {u"bsol", u'\\'}, {u"rsqb", u']'},
    {u"rbrack", u']'}, {u"Hat", u'^'}, {u"lowbar", u'_'}, {u"UnderBar", u'_'}, {u"grave", u'`'},
    {u"DiacriticalGrave", u'`'}, {u"lcub", u'{'}, {u"lbrace", u'{'}, {u"verbar", u'|'}, {u"vert", u'|'},
    {u"VerticalLine", u'|'}, {u"rcub", u'}'}, {u"rbrace", u'}'},
};

bool IsAsciiAlphanumeric(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The character reference whose "&" stands at `at` in an attribute's value, read as a browser
// reads it: how many characters it takes (0 when none begins there) and, in `character`, what
// it stands for.
qsizetype ReferenceAt(QStringView text, qsizetype at, QString &character)
{
    const QStringView rest = text.mid(at + 1);
    if (rest.startsWith(u'#')) {
        const NumberReference reference = NumberReferenceAt(text, at);
        if (reference.length == 0)
            return 0;
        char32_t code = reference.code;
        // No character: NUL, a surrogate half, beyond Unicode.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        character = QString::fromUcs4(&code, 1);
        return reference.length;
    }
    for (const NamedReference &named : NamedReferences) {
        if (!rest.startsWith(named.name))
            continue;
        const qsizetype end = named.name.size();
        const bool closed = end < rest.size() && rest[end] == u';';
        // Without its ";", the name of a bare one is read unless the value goes on as if it
        // were a longer name or the name of a parameter ("&amp=1").
        if (!closed && (!named.bare || (end < rest.size() && (rest[end] == u'=' || IsAsciiAlphanumeric(rest[end])))))
            continue;
        character = QChar(named.character);
        return 1 + end + (closed ? 1 : 0);
    }
    return 0;
}

// The value with its character references read, each once.
QString WithReferencesRead(QStringView value)
{
    QString read;
    read.reserve(value.size());
    QString character;
    for (qsizetype i = 0; i < value.size();) {
        const qsizetype length = value[i] == u'&' ? ReferenceAt(value, i, character) : 0;
        if (length > 0) {
            read += character;
            i += length;
        } else {
            read += value[i++];
        }
    }
    return read;
}

// The value of a hexadecimal digit, either case; -1 for any other character.
int HexDigitValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The byte that an escape "%XX" at `at` stands for; -1 when no escape stands there.
int EscapedByteAt(QStringView text, qsizetype at)
{
    if (at + 2 >= text.size() || text[at] != u'%')
        return -1;
    const int high = HexDigitValue(text[at + 1]);
    const int low = HexDigitValue(text[at + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Whether a character decoded from a link's escapes is kept as its escapes in a file's name:
// a separator would make a folder of the name's start, and a control character is no letter
// of a name.
bool KeptEscaped(char32_t character)
{
    return character == u'/' || character == u'\\' || QChar::category(character) == QChar::Other_Control;
}

// Appends each of `bytes` as its escape "%XX".
void AppendEscapes(QString &text, QByteArrayView bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text += QLatin1Char('%');
        text += QLatin1Char(digits[code >> 4]);
        text += QLatin1Char(digits[code & 0xF]);
    }
}

// Appends the run of escaped `bytes` to `decoded`: the character of each UTF-8 sequence, or the
// sequence's escapes when its character is kept escaped, and the escape of each byte that
// begins no sequence.
void AppendDecodedBytes(QString &decoded, QByteArrayView bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        const QByteArrayView sequence = length > 0 && at + length <= bytes.size() ? bytes.sliced(at, length)
                                                                                 : QByteArrayView();
        const QString character = QString::fromUtf8(sequence);
        // What is no UTF-8 (a continuation byte alone or missing, a long form, a surrogate)
        // comes back as U+FFFD, which does not encode to the same bytes.
        if (sequence.isEmpty() || character.toUtf8() != sequence) {
            AppendEscapes(decoded, bytes.sliced(at, 1));
            ++at;
            continue;
        }
        if (KeptEscaped(character.toUcs4().value(0)))
            AppendEscapes(decoded, sequence);
        else
            decoded += character;
        at += length;
    }
}

} // namespace

QList<ReferenceKeyword> PageReferenceKeywords()
{
    return {
        {QStringLiteral("src"), QStringLiteral("src")},
        {QStringLiteral("href"), QStringLiteral("href")},
        {QStringLiteral("background"), QStringLiteral("background")},
    };
}

void ReadReferences(QStringView text, const ReferenceReading &reading,
                    const std::function<bool(const ReadReference &)> &read)
{
    const qsizetype keywords = reading.Keywords.size();
    // The next place of each keyword at or after the search start (-1: none left, -2: not
    // sought yet), kept until the reading passes it, so that each keyword's search goes through
    // the text once.
    QList<qsizetype> next(keywords, -2);
    // The start of the window the attribute's name is sought in; -1 for none yet.
    qsizetype windowStart = -1;
    qsizetype from = reading.FirstSearchAt;
    for (;;) {
        qsizetype hit = -1;
        qsizetype which = 0;
        for (qsizetype k = 0; k < keywords; ++k) {
            if (next[k] == -2 || (next[k] >= 0 && next[k] < from))
                next[k] = IndexOfKeyword(text, reading.Keywords[k].Keyword, from);
            if (next[k] >= 0 && (hit < 0 || next[k] < hit)) {
                hit = next[k];
                which = k;
            }
        }
        if (hit < 0)
            return;

        ReadReference reference;
        reference.At = hit;
        reference.Keyword = which;
        if (reading.Reading == ReferenceValueReading::AfterKeyword) {
            const qsizetype start = AttributeValueStart(text, hit + reading.Keywords[which].Keyword.size());
            if (start < 0) {
                from = hit + 1;
                continue;
            }
            auto value = ValueAfterKeyword(text, start);
            if (!value)
                return;
            // The value ends where the reading goes on.
            reference.WrittenAt = value->second - value->first.size();
            reference.Written = std::move(value->first);
            from = value->second;
        } else {
            if (hit >= reading.WindowLead || !reading.KeepWindowAtTextStart)
                windowStart = std::max<qsizetype>(0, hit - reading.WindowLead);
            if (windowStart >= 0) {
                qsizetype valueAt = -1;
                reference.Written = GetLinkParamInText(text.mid(windowStart), ReferenceWindowLength,
                                                       reading.Keywords[which].Name, reading.Hash, &valueAt);
                reference.WrittenAt = valueAt < 0 ? -1 : windowStart + valueAt;
            }
            from = hit + 1;
        }
        // No file name or address holds a NUL: cut there, it would name another one.
        if (reference.Written.contains(QChar(0)))
            continue;
        reference.Value = LinkAsRead(reference.Written);
        if (!read(reference))
            return;
    }
}

bool IsAddressLink(const QString &link)
{
    if (link.startsWith(u"//") || link.startsWith(u"www.", Qt::CaseInsensitive))
        return true;
    // A scheme: a letter, then letters, digits, "+", "-" or ".", up to a ":".
    const qsizetype colon = link.indexOf(u':');
    if (colon < 1)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const char16_t ch = link.at(i).unicode();
        const bool letter = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
        if (!letter && (i == 0 || !((ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-' || ch == u'.')))
            return false;
    }
    return true;
}

std::optional<QString> LinkTarget(const QString &link)
{
    if (link.contains(QChar(0)))
        return std::nullopt;
    const QString target = link.left(link.indexOf(u'#'));
    if (target.isEmpty())
        return std::nullopt;
    return target;
}

QString LinkAsRead(const QString &value)
{
    QString link = value.contains(u'&') ? WithReferencesRead(value) : value;
    link.removeIf([](QChar ch) { return ch == u'\t' || IsLineBreak(ch); });
    qsizetype first = 0;
    qsizetype last = link.size();
    while (first < last && link.at(first).unicode() <= u' ')
        ++first;
    while (last > first && link.at(last - 1).unicode() <= u' ')
        --last;
    link = link.mid(first, last - first);
    for (qsizetype i = 0; i < link.size() && link.at(i) != u'?' && link.at(i) != u'#'; ++i) {
        if (link.at(i) == u'\\')
            link[i] = u'/';
    }
    return link;
}

QString LinkPathDecoded(QStringView path)
{
    if (!path.contains(u'%'))
        return path.toString();
    QString decoded;
    decoded.reserve(path.size());
    QByteArray bytes;
    for (qsizetype i = 0; i < path.size();) {
        // A run of escapes is read as one string of bytes: a letter's UTF-8 takes several.
        bytes.clear();
        for (int byte = EscapedByteAt(path, i); byte >= 0; byte = EscapedByteAt(path, i)) {
            bytes += char(byte);
            i += 3;
        }
        if (bytes.isEmpty())
            decoded += path[i++];
        else
            AppendDecodedBytes(decoded, bytes);
    }
    return decoded;
}

std::optional<QString> LinkFilePath(const QString &link)
{
    const std::optional<QString> target = LinkTarget(link);
    if (!target)
        return std::nullopt;
    const QStringView path = QStringView(*target).left(target->indexOf(u'?'));
    if (path.isEmpty())
        return std::nullopt;
    return LinkPathDecoded(path);
}

std::optional<QString> LinkPath(const QString &link)
{
    const std::optional<QString> target = LinkTarget(link);
    if (!target || IsAddressLink(*target))
        return std::nullopt;
    return LinkFilePath(*target);
}

} // namespace orv
