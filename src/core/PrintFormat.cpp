#include "core/PrintFormat.h"

#include "core/DateFormat.h"
#include "core/Numbers.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orv {

namespace {

// Numbers are written as on a Polish system.
constexpr QChar kDecimalSeparator = u',';
constexpr QChar kThousandsSeparator = u' ';

// One piece of a pattern: a placeholder character, or literal text to copy.
struct Token
{
    QChar placeholder; // null for literal text
    QString text;
};

void AddLiteral(QList<Token> &tokens, const QString &text)
{
    if (!tokens.isEmpty() && tokens.last().placeholder.isNull())
        tokens.last().text += text;
    else
        tokens.append({QChar(), text});
}

bool IsDigitPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

// The sections of a pattern between the ";" that stand outside literal text.
QStringList SplitSections(const QString &pattern)
{
    QStringList sections;
    QString ignored;
    qsizetype start = 0;
    for (qsizetype i = 0; i < pattern.size();) {
        if (ReadPatternLiteral(pattern, i, ignored))
            continue;
        if (pattern.at(i) == u';') {
            sections.append(pattern.mid(start, i - start));
            start = i + 1;
        }
        ++i;
    }
    sections.append(pattern.mid(start));
    return sections;
}

// A numeric pattern section taken apart.
struct NumberPattern
{
    QList<Token> whole;    // before the decimal point (or the exponent)
    bool point = false;
    QList<Token> fraction; // after the decimal point, before the exponent
    bool exponent = false;
    QChar exponentLetter;
    bool exponentSignAlways = false;
    QList<Token> exponentDigits;
    bool grouping = false;
    int percents = 0;
    int thousandsScaling = 0; // commas after the last digit of the whole part: each divides by 1000
};

NumberPattern ParseNumberPattern(const QString &section)
{
    NumberPattern p;
    bool digitSeen = false;
    int pendingCommas = 0; // after a digit of the whole part, no digit of it after them yet
    for (qsizetype i = 0; i < section.size();) {
        QList<Token> &part = p.exponent ? p.exponentDigits : p.point ? p.fraction : p.whole;
        QString literal;
        if (ReadPatternLiteral(section, i, literal)) {
            AddLiteral(part, literal);
            continue;
        }
        const QChar c = section.at(i);
        const QChar next = i + 1 < section.size() ? section.at(i + 1) : QChar();
        if (IsDigitPlaceholder(c)) {
            part.append({c, QString()});
            digitSeen = true;
            // Commas between digits of the whole part group it; those after its last digit
            // scale the number (below).
            if (!p.point && !p.exponent && pendingCommas > 0) {
                p.grouping = true;
                pendingCommas = 0;
            }
        } else if (c == u'.' && !p.point && !p.exponent) {
            p.point = true;
        } else if (c == u',' && digitSeen && !p.point && !p.exponent) {
            ++pendingCommas;
        } else if (c == u'%') {
            ++p.percents;
            AddLiteral(part, QStringLiteral("%"));
        } else if ((c == u'E' || c == u'e') && (next == u'+' || next == u'-') && !p.exponent) {
            p.exponent = true;
            p.exponentLetter = c;
            p.exponentSignAlways = next == u'+';
            ++i;
        } else {
            AddLiteral(part, QString(c));
        }
        ++i;
    }
    p.thousandsScaling = pendingCommas;
    return p;
}

int CountPlaceholders(const QList<Token> &tokens)
{
    int count = 0;
    for (const Token &t : tokens)
        count += t.placeholder.isNull() ? 0 : 1;
    return count;
}

// How many digits the "0" placeholders ask for: those from the leftmost "0" to the right end.
int MinimumWholeDigits(const QList<Token> &tokens)
{
    int count = 0;
    bool zeroSeen = false;
    for (const Token &t : tokens) {
        zeroSeen = zeroSeen || t.placeholder == u'0';
        count += zeroSeen && !t.placeholder.isNull() ? 1 : 0;
    }
    return count;
}

// How many fraction digits stay even when they are trailing zeros: up to the rightmost "0".
int MinimumFractionDigits(const QList<Token> &tokens)
{
    int count = 0;
    int position = 0;
    for (const Token &t : tokens) {
        if (t.placeholder.isNull())
            continue;
        ++position;
        if (t.placeholder == u'0')
            count = position;
    }
    return count;
}

// Fills whole-number digits into the placeholders from the right; the leftmost placeholder takes
// every digit left over, and a pattern without placeholders gets them at its end.
QString FillWhole(const QList<Token> &tokens, const QString &digits, bool grouping)
{
    qsizetype next = digits.size();
    int written = 0;
    auto take = [&](bool all) {
        QString taken;
        for (bool first = true; next > 0 && (all || first); first = false) {
            if (grouping && written > 0 && written % 3 == 0)
                taken.prepend(kThousandsSeparator);
            taken.prepend(digits.at(--next));
            ++written;
        }
        return taken;
    };
    qsizetype leftmost = -1;
    for (qsizetype i = 0; i < tokens.size() && leftmost < 0; ++i)
        leftmost = tokens.at(i).placeholder.isNull() ? -1 : i;
    QString out;
    for (qsizetype i = tokens.size() - 1; i >= 0; --i)
        out.prepend(tokens.at(i).placeholder.isNull() ? tokens.at(i).text : take(i == leftmost));
    if (leftmost < 0)
        out += take(true);
    return out;
}

QString FillFraction(const QList<Token> &tokens, const QString &digits)
{
    QString out;
    qsizetype next = 0;
    for (const Token &t : tokens) {
        if (t.placeholder.isNull())
            out += t.text;
        else if (next < digits.size())
            out += digits.at(next++);
    }
    return out;
}

// The shortest decimal digits of a non-negative finite value and the power of ten of the first
// digit: 1234.5 gives "12345" and 3.
void ShortestDigits(double value, QString &digits, int &power)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    digits.clear();
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            digits += QLatin1Char(text[i]);
    }
    power = std::atoi(text.c_str() + e + 1);
}

// Rounds the digits, whose first `pointPos` stand before the point, to `places` after it, an exact
// half away from zero. Returns the digits with the point after the (possibly grown) `pointPos`.
QString RoundDigits(QString digits, int &pointPos, int places)
{
    if (pointPos < 0) {
        digits.prepend(QString(-pointPos, u'0'));
        pointPos = 0;
    }
    const qsizetype keep = pointPos + places;
    if (digits.size() < keep)
        digits += QString(keep - digits.size(), u'0');
    const bool up = digits.size() > keep && digits.at(keep) >= u'5';
    digits.truncate(keep);
    if (up) {
        qsizetype i = keep - 1;
        while (i >= 0 && digits.at(i) == u'9')
            digits[i--] = u'0';
        if (i >= 0) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
        } else {
            digits.prepend(u'1');
            ++pointPos;
        }
    }
    return digits;
}

QString StripLeadingZeros(const QString &digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits.at(i) == u'0')
        ++i;
    return digits.mid(i);
}

// Formats a non-negative value by one section; `isZero` tells whether the written digits are all 0.
QString FormatSection(double value, const NumberPattern &p, bool &isZero)
{
    QString digits;
    int power = 0;
    ShortestDigits(value, digits, power);
    power += 2 * p.percents - 3 * p.thousandsScaling;
    const int places = CountPlaceholders(p.fraction);

    int pointPos = 0;
    int shownExponent = 0;
    if (p.exponent) {
        const int wholePlaces = std::max(1, CountPlaceholders(p.whole));
        pointPos = wholePlaces;
        shownExponent = value == 0 ? 0 : power - wholePlaces + 1;
        digits = RoundDigits(digits, pointPos, places);
        if (pointPos > wholePlaces) { // 9.99 became 10.0: one more in the exponent instead
            digits.chop(1);
            pointPos = wholePlaces;
            ++shownExponent;
        }
    } else {
        pointPos = power + 1;
        digits = RoundDigits(digits, pointPos, places);
    }

    QString whole = StripLeadingZeros(digits.left(pointPos));
    QString fraction = digits.mid(pointPos);
    isZero = whole.isEmpty() && StripLeadingZeros(fraction).isEmpty();
    whole = whole.rightJustified(MinimumWholeDigits(p.whole), u'0');
    const int minimumPlaces = MinimumFractionDigits(p.fraction);
    while (fraction.size() > minimumPlaces && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out = FillWhole(p.whole, whole, p.grouping);
    if (p.point)
        out += kDecimalSeparator;
    out += FillFraction(p.fraction, fraction);
    if (p.exponent) {
        out += p.exponentLetter;
        if (shownExponent < 0)
            out += u'-';
        else if (p.exponentSignAlways)
            out += u'+';
        const QString exponentText = QString::number(std::abs(shownExponent))
                                         .rightJustified(MinimumWholeDigits(p.exponentDigits), u'0');
        out += FillWhole(p.exponentDigits, exponentText, false);
    }
    return out;
}

bool HasTextPlaceholder(const QString &pattern)
{
    QString ignored;
    for (qsizetype i = 0; i < pattern.size();) {
        if (ReadPatternLiteral(pattern, i, ignored))
            continue;
        if (QStringView(u"@&<>!").contains(pattern.at(i)))
            return true;
        ++i;
    }
    return false;
}

// The date and time a text writes, or an invalid one.
QDateTime ReadDateTime(const QString &text)
{
    static const QRegularExpression dateTime(QStringLiteral(
        R"(^\s*(?:(\d{4})-(\d{1,2})-(\d{1,2})|(\d{1,2})\.(\d{1,2})\.(\d{4}))(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*$)"));
    const auto number = [](const QRegularExpressionMatch &m, int group) { return m.captured(group).toInt(); };
    QDate date;
    int timeGroup = 0;
    QRegularExpressionMatch m = dateTime.match(text);
    if (m.hasMatch()) {
        date = m.capturedLength(1) > 0 ? QDate(number(m, 1), number(m, 2), number(m, 3))
                                        : QDate(number(m, 6), number(m, 5), number(m, 4));
        timeGroup = 7;
    } else {
        m = timeOnly.match(text);
        if (!m.hasMatch())
            return QDateTime();
        date = QDate(1899, 12, 30); // the day a time alone stands on
        timeGroup = 1;
    }
    const QTime time(number(m, timeGroup), number(m, timeGroup + 1), number(m, timeGroup + 2));
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

// The formats {print} knows by name, matched without regard to case.
enum class NamedKind { Number, Choice, Date };

struct NamedFormat
{
    const char *name;
    NamedKind kind;
    const char16_t *pattern; // a pattern of FormatNumber or FormatDateTime; for a choice the
                             // text for a value other than 0, then "|" and the text for 0
};

const NamedFormat kNamedFormats[] = {
    {"general number", NamedKind::Number, nullptr},
    {"currency", NamedKind::Number, u"#,##0.00 \"zł\""},
    {"fixed", NamedKind::Number, u"0.00"},
    {"standard", NamedKind::Number, u"#,##0.00"},
    {"percent", NamedKind::Number, u"0.00%"},
    {"scientific", NamedKind::Number, u"0.00E+00"},
    {"yes/no", NamedKind::Choice, u"Tak|Nie"},
    {"true/false", NamedKind::Choice, u"Prawda|Fałsz"},
    {"on/off", NamedKind::Choice, u"Włączone|Wyłączone"},
    {"general date", NamedKind::Date, u"c"},
    {"long date", NamedKind::Date, u"dddddd"},
    {"medium date", NamedKind::Date, u"dd-mmm-yy"},
    {"short date", NamedKind::Date, u"ddddd"},
    {"long time", NamedKind::Date, u"ttttt"},
    {"medium time", NamedKind::Date, u"hh:nn AMPM"},
    {"short time", NamedKind::Date, u"hh:nn"},
};

const NamedFormat *FindNamedFormat(const QString &pattern)
{
    for (const NamedFormat &format : kNamedFormats) {
        if (pattern.compare(QLatin1String(format.name), Qt::CaseInsensitive) == 0)
            return &format;
    }
    return nullptr;
}

// A number written as the number format "General Number" writes it: all its digits (up to 15
// significant ones), no grouping, the decimal comma.
QString GeneralNumber(double value)
{
    QString text = NumToStr(value);
    text.replace(u'.', kDecimalSeparator);
    return text;
}

// A text by a named format: numbers by the number formats and the choices, dates and times by
// the date formats; any other text comes back unchanged.
QString FormatByName(const QString &text, const NamedFormat &format)
{
    const QString pattern = format.pattern == nullptr ? QString() : QString::fromUtf16(format.pattern);
    if (format.kind == NamedKind::Date) {
        const QDateTime when = ReadDateTime(text);
        return when.isValid() ? FormatDateTime(when, pattern, DefaultKind::Date, DateElements::Print) : text;
    }
    const std::optional<double> number = ParseNumber(text);
    if (!number || !std::isfinite(*number))
        return text;
    if (format.kind == NamedKind::Choice)
        return pattern.section(u'|', *number == 0 ? 1 : 0, *number == 0 ? 1 : 0);
    return pattern.isEmpty() ? GeneralNumber(*number) : FormatNumber(*number, pattern);
}

} // namespace

QString FormatNumber(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return NumToStr(value);
    const QStringList sections = SplitSections(pattern);
    QString section = sections.first();
    bool ownSign = false;
    if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        ownSign = true;
    } else if (value == 0 && sections.size() >= 3 && !sections.at(2).isEmpty()) {
        section = sections.at(2);
    }
    bool isZero = false;
    const QString out = FormatSection(std::fabs(value), ParseNumberPattern(section), isZero);
    return value < 0 && !ownSign && !isZero ? u'-' + out : out;
}

QString FormatText(const QString &text, const QString &pattern)
{
    QList<Token> tokens;
    bool fromLeft = false;
    QString shown = text;
    for (qsizetype i = 0; i < pattern.size();) {
        QString literal;
        if (ReadPatternLiteral(pattern, i, literal)) {
            AddLiteral(tokens, literal);
            continue;
        }
        const QChar c = pattern.at(i++);
        if (c == u'@' || c == u'&')
            tokens.append({c, QString()});
        else if (c == u'<')
            shown = text.toLower();
        else if (c == u'>')
            shown = text.toUpper();
        else if (c == u'!')
            fromLeft = true;
        else
            AddLiteral(tokens, QString(c));
    }

    const qsizetype placeholders = CountPlaceholders(tokens);
    QString out;
    if (placeholders == 0) {
        for (const Token &t : tokens)
            out += t.text;
        return out + shown;
    }
    const qsizetype spare = shown.size() - placeholders; // characters beyond the placeholders
    qsizetype index = 0;
    for (const Token &t : tokens) {
        if (t.placeholder.isNull()) {
            out += t.text;
            continue;
        }
        if (index == 0 && !fromLeft && spare > 0)
            out += shown.left(spare);
        const qsizetype at = fromLeft ? index : index + spare;
        if (at >= 0 && at < shown.size())
            out += shown.at(at);
        else if (t.placeholder == u'@')
            out += u' ';
        if (index == placeholders - 1 && fromLeft && spare > 0)
            out += shown.mid(placeholders);
        ++index;
    }
    return out;
}

QString FormatForPrint(const QString &text, const QString &pattern)
{
    if (pattern.isEmpty())
        return text;
    if (const NamedFormat *named = FindNamedFormat(pattern))
        return FormatByName(text, *named);
    if (HasTextPlaceholder(pattern))
        return FormatText(text, pattern);
    if (const std::optional<double> number = ParseNumber(text); number && std::isfinite(*number))
        return FormatNumber(*number, pattern);
    if (const QDateTime when = ReadDateTime(text); when.isValid())
        return FormatDateTime(when, pattern, DefaultKind::Date, DateElements::Print);
    return text;
}

} // namespace orv
