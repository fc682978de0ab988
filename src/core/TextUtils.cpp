#include "core/TextUtils.h"

#include "platform/Cp1250.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace orv {

namespace {

const char16_t *const kUnits[10] = {u"", u"jeden", u"dwa", u"trzy", u"cztery",
                                    u"pięć", u"sześć", u"siedem", u"osiem", u"dziewięć"};
const char16_t *const kTeens[10] = {u"dziesięć", u"jedenaście", u"dwanaście", u"trzynaście",
                                    u"czternaście", u"piętnaście", u"szesnaście",
                                    u"siedemnaście", u"osiemnaście", u"dziewiętnaście"};
const char16_t *const kTens[10] = {u"", u"dziesięć", u"dwadzieścia", u"trzydzieści",
                                   u"czterdzieści", u"pięćdziesiąt", u"sześćdziesiąt",
                                   u"siedemdziesiąt", u"osiemdziesiąt", u"dziewięćdziesiąt"};
const char16_t *const kHundreds[10] = {u"", u"sto", u"dwieście", u"trzysta", u"czterysta",
                                       u"pięćset", u"sześćset", u"siedemset", u"osiemset",
                                       u"dziewięćset"};

const QString kNotANumberMessage =
    QStringLiteral("bląd 01! -- liczba jest równa zero lub argument nie jest iczbą ");
const QString kTooManyDigitsMessage = QStringLiteral("bląd 02! -- argument ma wiecej niz 6 cyfr ");

// The value of one character of a hexadecimal pair: digits their value, codes from 65 ("A") on
// their code minus 55, anything else its own code. A character's code is its Windows-1250 byte;
// one the code page cannot hold counts as "?", as it would in a file of the program.
int HexCharValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    int code = c.unicode() < 128 ? c.unicode() : Cp1250Code(c);
    if (code < 0)
        code = '?';
    return code >= 65 ? code - 55 : code;
}

// One part of a duration: "00" for 0, a leading zero for 1 to 9, all digits from 10 on.
QString DurationPart(double value)
{
    if (value < 10)
        return QLatin1Char('0') + QString::number(static_cast<int>(value));
    if (value < 1e15)
        return QString::number(static_cast<qint64>(value));
    return NumToStr(value);
}

// Whether XML lets a document hold the character `code` (its production Char): not NUL, the
// other controls but tab, LF and CR, a surrogate half, U+FFFE, U+FFFF or past U+10FFFF.
bool IsXmlChar(char32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
        || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The character reference written as XML writes one ("&#" decimal digits ";" or "&#x" hexadecimal
// digits ";") that begins at `from`: its length through ";" and, through *code, its number, or
// 0x110000 when the number is past every character; 0 when none begins there.
qsizetype XmlNumberReferenceAt(QStringView text, qsizetype from, char32_t *code)
{
    const NumberReference reference = NumberReferenceAt(text, from);
    // XML ends every reference with ";" and knows "&#x" in small letters only.
    if (!reference.closed || (reference.hexadecimal && text.at(from + 2) != u'x'))
        return 0;
    *code = reference.code;
    return reference.length;
}

// The reference XML knows that begins at `from` (its "&"): its length through ";" and, through
// *character, what it stands for; 0 when none begins there. A character reference to a
// character XML forbids (&#0;, &#12;, a surrogate half) is none.
qsizetype XmlReferenceAt(const QString &text, qsizetype from, QString *character)
{
    static const std::pair<QStringView, QStringView> named[] = {
        {u"&amp;", u"&"}, {u"&lt;", u"<"}, {u"&gt;", u">"}, {u"&quot;", u"\""}, {u"&apos;", u"'"}};
    const QStringView rest = QStringView(text).mid(from);
    for (const auto &[reference, replacement] : named) {
        if (rest.startsWith(reference)) {
            *character = replacement.toString();
            return reference.size();
        }
    }
    char32_t code = 0;
    const qsizetype length = XmlNumberReferenceAt(text, from, &code);
    if (length == 0 || !IsXmlChar(code))
        return 0;
    *character = QString::fromUcs4(&code, 1);
    return length;
}

// `text` without what no XML document may hold: the characters XML forbids (control characters
// but tab, LF and CR; a surrogate half, such as the escape of a byte that was no character of its
// set; U+FFFE and U+FFFF) and character references to them.
QString WithoutXmlForbidden(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t code = text.at(i).unicode();
        qsizetype length = 1;
        if (code == u'&') {
            const qsizetype reference = XmlNumberReferenceAt(text, i, &code);
            if (reference > 0 && !IsXmlChar(code)) {
                i += reference;
                continue;
            }
            code = u'&';
        } else if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        }
        if (IsXmlChar(code))
            kept += QStringView(text).mid(i, length);
        i += length;
    }
    return kept;
}

enum class ExistingReferences { Escape, Keep };

// `text` with each of `characters` (of "&", "<", ">", '"' and "'") written as its reference. With
// ExistingReferences::Keep a "&" that begins a reference XML knows stays as it is.
QString WithReferences(const QString &text, QStringView characters, ExistingReferences existing)
{
    QString escaped;
    escaped.reserve(text.size());
    QString character;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (!characters.contains(ch) ||
            (ch == u'&' && existing == ExistingReferences::Keep && XmlReferenceAt(text, i, &character) > 0)) {
            escaped += ch;
            continue;
        }
        switch (ch.unicode()) {
        case u'&': escaped += QStringLiteral("&amp;"); break;
        case u'<': escaped += QStringLiteral("&lt;"); break;
        case u'>': escaped += QStringLiteral("&gt;"); break;
        case u'"': escaped += QStringLiteral("&quot;"); break;
        // HTML 4 knows no "&apos;": the number is read by every browser.
        case u'\'': escaped += QStringLiteral("&#39;"); break;
        default: escaped += ch;
        }
    }
    return escaped;
}

} // namespace

NumberReference NumberReferenceAt(QStringView text, qsizetype from)
{
    NumberReference reference;
    if (from < 0 || from + 1 >= text.size() || text.at(from) != u'&' || text.at(from + 1) != u'#')
        return reference;
    qsizetype at = from + 2;
    reference.hexadecimal = at < text.size() && (text.at(at) == u'x' || text.at(at) == u'X');
    if (reference.hexadecimal)
        ++at;
    const qsizetype digitsStart = at;
    for (; at < text.size(); ++at) {
        const char16_t c = text.at(at).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (reference.hexadecimal && (c | 0x20) >= u'a' && (c | 0x20) <= u'f')
            digit = (c | 0x20) - u'a' + 10;
        if (digit < 0)
            break;
        // Held at the first number past every character, so that no run of digits overflows.
        const char32_t base = reference.hexadecimal ? 16 : 10;
        reference.code = std::min<char32_t>(reference.code * base + char32_t(digit), 0x110000);
    }
    reference.digits = at - digitsStart;
    if (reference.digits == 0)
        return NumberReference();
    reference.closed = at < text.size() && text.at(at) == u';';
    reference.length = at + (reference.closed ? 1 : 0) - from;
    return reference;
}

QString QuotedAsWritten(const QString &text)
{
    return u'"' + text + u'"';
}

QString EscapeHtmlText(const QString &text)
{
    return WithReferences(text, u"&<>", ExistingReferences::Escape);
}

QString TagBracketsAsReferences(const QString &text)
{
    return WithReferences(text, u"<>", ExistingReferences::Escape);
}

QString EscapeHtmlValue(const QString &value)
{
    return WithReferences(value, u"&<>\"'", ExistingReferences::Escape);
}

QString EscapeHtmlUnquotedValue(const QString &value)
{
    // The references EscapeHtmlValue writes hold no blank, "=" or "`" of their own.
    const QString escaped = EscapeHtmlValue(value);
    QString unquoted;
    unquoted.reserve(escaped.size());
    for (const QChar ch : escaped) {
        if (ch.isSpace() || ch == u'=' || ch == u'`')
            unquoted += QStringLiteral("&#") + QString::number(ch.unicode()) + u';';
        else
            unquoted += ch;
    }
    return unquoted;
}

QString XmlAttributeValue(const QString &value)
{
    return WithReferences(value, u"&<\"", ExistingReferences::Escape);
}

QString XmlReferencesAsTyped(const QString &text)
{
    QString typed;
    typed.reserve(text.size());
    QString character;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i) == u'&' ? XmlReferenceAt(text, i, &character) : 0;
        if (length > 0) {
            typed += character;
            i += length;
        } else {
            typed += text.at(i++);
        }
    }
    return typed;
}

QString HtmlTextAsXmlText(const QString &text)
{
    return WithReferences(WithoutXmlForbidden(text), u"&<>", ExistingReferences::Keep);
}

QString CommentBody(const QString &text)
{
    QString body;
    body.reserve(text.size() + 2);
    if (text.startsWith(u'>') || text.startsWith(u"->"))
        body += u' ';
    for (const QChar ch : text) {
        if (ch == u'-' && body.endsWith(u'-'))
            body += u' ';
        body += ch;
    }
    if (body.endsWith(u'-'))
        body += u' ';
    return body;
}

std::optional<QString> IncludeDirectiveValue(const QString &name)
{
    // "--" is refused whole: a browser ends a comment at "-->" and also at "--!>".
    if (name.contains(u'"') || name.contains(u"--"))
        return std::nullopt;
    return QuotedAsWritten(name);
}

std::optional<QString> AspStringLiteral(const QString &text)
{
    if (text.contains(u"%>") || ContainsLineBreak(text))
        return std::nullopt;
    return QuotedAsWritten(QString(text).replace(u'"', QStringLiteral("\"\"")));
}

std::optional<QString> CfmlVariableName(const QString &name)
{
    const bool writable = std::none_of(name.cbegin(), name.cend(), [](QChar ch) {
        return ch == u'#' || ch == u'<' || ch == u'>' || ch == u'"' || ch == u'\'';
    });
    if (!writable)
        return std::nullopt;
    return name;
}

QString CfmlQuotedValue(const QString &text)
{
    QString doubled;
    doubled.reserve(text.size() + 2);
    for (const QChar ch : text) {
        if (ch == u'"' || ch == u'#')
            doubled += ch;
        doubled += ch;
    }
    return QuotedAsWritten(doubled);
}

QString QuotesAsReferences(const QString &value)
{
    return QString(value).replace(u'"', QStringLiteral("&quot;"));
}

QString QuotedAttributeValue(const QString &value)
{
    return QuotedAsWritten(QuotesAsReferences(value));
}

QString AmpersandsAsReferences(const QString &name)
{
    return WithReferences(name, u"&", ExistingReferences::Escape);
}

QString QuotedNameValue(const QString &name)
{
    return QuotedAttributeValue(AmpersandsAsReferences(name));
}

QString BareAttributeValue(const QString &value)
{
    return value.contains(u'"') ? QuotedAttributeValue(value) : value;
}

QString AttributeValueAsTyped(const QString &value)
{
    return QString(value).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

QString JsStringEscaped(const QString &text, QChar quote)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\\' || ch == quote) {
            escaped += u'\\';
            escaped += ch;
        } else if (ch == u'\r') {
            escaped += QStringLiteral("\\r");
        } else if (ch == u'\n') {
            escaped += QStringLiteral("\\n");
        } else if (ch == u'/' && i > 0 && text.at(i - 1) == u'<') {
            escaped += QStringLiteral("\\/");
        } else {
            escaped += ch;
        }
    }
    return escaped;
}

QString TrimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

QString &ReplaceChar(QString &text, const QString &find, const QString &replacement)
{
    if (find.size() == 1 && !replacement.isEmpty())
        text.replace(find.at(0), replacement.at(0), Qt::CaseSensitive);
    return text;
}

QString PadRight(const QString &text, int length, const QString &fill)
{
    const qsizetype missing = length - text.size();
    return missing > 0 ? text + fill.repeated(missing) : text;
}

QString PadLeft(const QString &text, int length, const QString &fill)
{
    const qsizetype missing = length - text.size();
    return missing > 0 ? fill.repeated(missing) + text : text;
}

QString GetCommaField(const QString &text, int fieldNumber)
{
    // p is the 1-based position of the comma in front of the field, 0 for none. Once no further
    // comma is found the search starts again at the beginning, so field numbers past the last
    // field wrap around to the first.
    qsizetype p = 0;
    for (int i = 1; i < fieldNumber; ++i)
        p = text.indexOf(u',', p) + 1;
    const qsizetype start = p; // 0-based index of the field's first character
    qsizetype end = text.indexOf(u',', start);
    if (end < 0)
        end = text.size();
    return text.mid(start, end - start);
}

QString CapitalizeFirst(const QString &text)
{
    const qsizetype first = !text.isEmpty() && text.at(0).isHighSurrogate() ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first).toLower();
}

QString TrimFixed(const QString &field)
{
    // A field that was never written is all NUL; its first two characters tell. A field of
    // fewer than two characters counts as never written when it holds nothing but NUL.
    const bool neverWritten = field.size() >= 2
        ? field.at(0) == QChar(0) && field.at(1) == QChar(0)
        : std::all_of(field.begin(), field.end(), [](QChar c) { return c == QChar(0); });
    return neverWritten ? QString() : TrimBlanks(field);
}

QString CountedNoun(qint64 count, const QString &one, const QString &few, const QString &many)
{
    const qint64 n = count < 0 ? -count : count;
    if (n == 1)
        return one;
    const qint64 lastTwo = n % 100;
    const qint64 last = n % 10;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return few;
    return many;
}

QString AmountInWords(const QString &amount)
{
    return AmountInWords(Val(amount));
}

bool IsAmountInWordsMessage(const QString &words)
{
    return words == kNotANumberMessage || words == kTooManyDigitsMessage;
}

QString AmountInWords(double amount)
{
    if (std::isnan(amount) || amount == 0)
        return kNotANumberMessage;
    if (amount < 0) {
        // A negative amount is written as the words of its size behind "minus".
        const QString words = AmountInWords(-amount);
        if (words == kTooManyDigitsMessage || words.isEmpty())
            return words;
        return QStringLiteral("minus ") + words;
    }
    if (amount > 999999)
        return kTooManyDigitsMessage;

    const auto whole = static_cast<int>(amount); // the fraction is dropped, not rounded
    int d[6];
    for (int k = 0, rest = whole; k < 6; ++k, rest /= 10)
        d[k] = rest % 10;

    // The words in reading order, an empty one (a zero digit) left out, joined by one blank.
    QStringList words;
    const auto add = [&words](const char16_t *word) {
        if (*word)
            words << QString::fromUtf16(word);
    };
    const auto addTensAndUnits = [&](int tens, int units) {
        if (tens == 1) {
            add(kTeens[units]);
        } else {
            add(kTens[tens]);
            add(kUnits[units]);
        }
    };

    // The thousands word agrees with the whole thousands group: "tysiąc" for exactly one
    // thousand, "tysiące" after a group ending in 2, 3 or 4 (but not 12 to 14), "tysięcy" else.
    const int thousands = d[5] * 100 + d[4] * 10 + d[3];
    add(kHundreds[d[5]]);
    addTensAndUnits(d[4], d[3]);
    if (thousands == 1)
        add(u"tysiąc");
    else if (d[4] != 1 && d[3] >= 2 && d[3] <= 4)
        add(u"tysiące");
    else if (thousands != 0)
        add(u"tysięcy");
    add(kHundreds[d[2]]);
    addTensAndUnits(d[1], d[0]);
    return words.join(u' ');
}

QString NumToBase(qint64 value, int base, int digitCount)
{
    if (digitCount <= 0)
        return QString();
    QString digits(digitCount, u'0');
    if (base < 2)
        return digits;
    quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    const auto radix = static_cast<quint64>(base);
    for (int i = digitCount - 1; i >= 0 && magnitude > 0; --i) {
        const int digit = static_cast<int>(magnitude % radix);
        digits[i] = QChar(digit < 10 ? u'0' + digit : 55 + digit);
        magnitude /= radix;
    }
    return digits;
}

QString LongToHex(qint64 value)
{
    return NumToBase(value, 16, 6);
}

QString SwapRGB(const QString &text)
{
    return text.right(2) + text.mid(2, 2) + text.left(2);
}

QString ColorToHex(int color)
{
    return SwapRGB(LongToHex(color));
}

int HexPairToByte(const QString &pair)
{
    const QString upper = pair.toUpper();
    if (upper.isEmpty())
        return 0; // a missing piece of a short colour text counts as nothing
    return 16 * HexCharValue(upper.front()) + HexCharValue(upper.back());
}

int HexToColor(const QString &colorText)
{
    const int red = std::min(255, HexPairToByte(colorText.left(2)));
    const int green = std::min(255, HexPairToByte(colorText.mid(2, 2)));
    const int blue = std::min(255, HexPairToByte(colorText.right(2)));
    return red + 256 * green + 65536 * blue;
}

QString GetColorComponent(const QString &colorText, int component)
{
    switch (component) {
    case 1: return NumToStr(HexPairToByte(colorText.right(2)));
    case 2: return NumToStr(HexPairToByte(colorText.mid(2, 2)));
    case 3: return NumToStr(HexPairToByte(colorText.left(2)));
    default: return QString();
    }
}

QString FormatFileSize(float size)
{
    QString unit = QStringLiteral("B");
    if (std::floor(size / 1024.0f) > 0) {
        size /= 1024.0f;
        unit = QStringLiteral("KB");
        if (std::floor(size / 1024.0f) > 0) {
            size /= 1024.0f;
            unit = QStringLiteral("MB");
        }
    }
    return NumToStr(RoundToTenths(size)) + QLatin1Char(' ') + unit;
}

QString FormatFileSize2(qint16 size)
{
    return FormatFileSize(static_cast<float>(size));
}

QString FormatFileSize3(qint32 size)
{
    return FormatFileSize(static_cast<float>(size));
}

float RoundToTenths(float value)
{
    if (!std::isfinite(value))
        return value;
    // Down to the tenth below. A float that stands for a tenth is often stored a hair below it
    // (2.3f is 2.2999999523...); it counts as that tenth, so 2.3 stays 2.3 instead of 2.2.
    double tenths = std::floor(static_cast<double>(value) * 10.0);
    if (static_cast<float>((tenths + 1.0) / 10.0) <= value)
        tenths += 1.0;
    return static_cast<float>(tenths / 10.0);
}

QString FormatDuration(float bytes, float kilobitsPerSecond)
{
    // No time can be given for a speed of zero or less or for a negative amount of data.
    if (!(kilobitsPerSecond > 0) || !(bytes >= 0))
        return QString();
    float seconds = (bytes / 1024.0f) / (kilobitsPerSecond / 8.0f);
    if (!std::isfinite(seconds))
        return QString();
    float minutes = 0;
    float hours = 0;
    if (std::floor(seconds / 60.0f) > 0) {
        minutes = std::floor(seconds / 60.0f);
        seconds = std::max(0.0f, seconds - 60.0f * minutes);
    }
    if (std::floor(minutes / 60.0f) > 0) {
        hours = std::floor(minutes / 60.0f);
        minutes -= 60.0f * hours;
    }
    return DurationPart(hours) + QLatin1Char(':') + DurationPart(minutes) + QLatin1Char(':')
        + DurationPart(std::floor(seconds));
}

QString LowerKeepingPositions(const QString &text)
{
    QString lowered = text;
    for (QChar &ch : lowered)
        ch = ch.toLower();
    return lowered;
}

} // namespace orv
