#include "core/CharSetDeclaration.h"

#include "core/CharSetConversion.h"
#include "core/CharSetDefs.h"
#include "core/MetaTags.h"
#include "core/Numbers.h"
#include "core/SystemCharSets.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace orv {

namespace {

// The name under which the program ships a standard set (its CharSets.Def record).
QString ShippedName(detail::SetKind kind)
{
    switch (kind) {
    case detail::SetKind::Windows1250: return QStringLiteral("Windows-1250");
    case detail::SetKind::Iso88592: return QStringLiteral("ISO-8859-2");
    case detail::SetKind::Cp852: return QStringLiteral("CP852");
    case detail::SetKind::Ascii: return QStringLiteral("ASCII");
    case detail::SetKind::Utf8: return QStringLiteral("utf-8");
    default: return QString();
    }
}

// The name under which the character-set registry knows a standard set (its preferred name).
QString RegisteredName(detail::SetKind kind)
{
    switch (kind) {
    case detail::SetKind::Windows1250: return QStringLiteral("windows-1250");
    case detail::SetKind::Iso88592: return QStringLiteral("ISO-8859-2");
    case detail::SetKind::Cp852: return QStringLiteral("IBM852");
    case detail::SetKind::Ascii: return QStringLiteral("US-ASCII");
    case detail::SetKind::Utf8: return QStringLiteral("UTF-8");
    default: return QString();
    }
}

bool IsAsciiSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

bool IsAsciiText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The declared name: outer blanks and quotes removed, lower case. Only ASCII counts as a blank
// and only ASCII letters change case: the name must read the same in the file's bytes and in
// the editor's text.
QString CleanSetName(QString name)
{
    auto junk = [](QChar c) { return IsAsciiSpace(c.unicode()) || c == u'"' || c == u'\''; };
    while (!name.isEmpty() && junk(name.back()))
        name.chop(1);
    while (!name.isEmpty() && junk(name.front()))
        name.remove(0, 1);
    for (QChar &c : name)
        c = QChar(AsciiLower(c.unicode()));
    return name;
}

// Opening looks for the declaration in the file's bytes and saving in the editor's text, and
// both must find the same one. They agree on ASCII alone: every set reads an ASCII byte as
// that character and never reads any other byte as ASCII, while the rest differs between sets
// (UTF-8 even in length). So the search sees the document with each run of characters outside
// ASCII as one stand-in character, which no name or keyword it looks for contains.
constexpr char16_t kNotAscii = 0xFFFD;

unsigned RawUnit(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

unsigned RawUnit(QByteArrayView bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes[i]);
}

// Whether `word` (ASCII, lower case) stands at `at`, ASCII letters compared without case.
template <typename View>
bool HasAsciiWordAt(View text, qsizetype at, QLatin1StringView word)
{
    if (at < 0 || at + word.size() > text.size())
        return false;
    for (qsizetype k = 0; k < word.size(); ++k) {
        const unsigned unit = RawUnit(text, at + k);
        if (unit >= 0x80 || AsciiLower(char16_t(unit)) != word[k].unicode())
            return false;
    }
    return true;
}

// The declaration belongs to the head: the search ends where the HEAD ends ("</head>") or the
// BODY starts ("<body"), whichever comes first; a page without either is searched whole. So
// opening a large page does not read its whole text for a few bytes near its start.
// Comments are no part of it: a META shown in a comment declares nothing, and a "</head>" or
// "<body" in a comment ends nothing. A comment that is never closed runs to the end.
qsizetype IndexOfLess(QStringView text, qsizetype from)
{
    return text.indexOf(u'<', from);
}

qsizetype IndexOfLess(QByteArrayView bytes, qsizetype from)
{
    return bytes.indexOf('<', from);
}

qsizetype IndexOfCommentEnd(QStringView text, qsizetype from)
{
    return text.indexOf(u"-->", from);
}

qsizetype IndexOfCommentEnd(QByteArrayView bytes, qsizetype from)
{
    return bytes.indexOf("-->", from);
}

// Appends text[from, to) to head, each run of characters outside ASCII as one stand-in.
template <typename View>
void AppendAsAscii(QString &head, View text, qsizetype from, qsizetype to)
{
    bool inRun = false;
    for (qsizetype i = from; i < to; ++i) {
        const unsigned unit = RawUnit(text, i);
        if (unit < 0x80) {
            head.append(QChar(char16_t(unit)));
            inRun = false;
        } else if (!inRun) {
            head.append(QChar(kNotAscii));
            inRun = true;
        }
    }
}

template <typename View>
QString HeadAsAscii(View text)
{
    QString head;
    qsizetype copied = 0;
    qsizetype end = text.size();
    for (qsizetype at = IndexOfLess(text, 0); at >= 0; at = IndexOfLess(text, at + 1)) {
        if (HasAsciiWordAt(text, at + 1, QLatin1StringView("!--"))) {
            AppendAsAscii(head, text, copied, at);
            head.append(u' ');
            const qsizetype close = IndexOfCommentEnd(text, at + 4);
            if (close < 0) {
                copied = end;
                break;
            }
            copied = close + 3;
            at = close + 2;
            continue;
        }
        if (HasAsciiWordAt(text, at + 1, QLatin1StringView("/head>"))
            || HasAsciiWordAt(text, at + 1, QLatin1StringView("body"))) {
            end = at;
            break;
        }
    }
    AppendAsAscii(head, text, copied, std::max(copied, end));
    return head;
}

bool IsHtmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The declaration of HTML5, <meta charset="utf-8">: the value of the attribute "charset" of the
// first META tag that has one, and where that tag starts. Position -1 when there is none.
struct MetaCharset
{
    qsizetype position = -1;
    QString value;
};

MetaCharset FindMetaCharset(QStringView text)
{
    const qsizetype size = text.size();
    auto at = [&text](qsizetype i) { return text[i].unicode(); };
    for (qsizetype from = 0;;) {
        const qsizetype hit = text.indexOf(u'<', from);
        if (hit < 0)
            return {};
        from = hit + 1;
        qsizetype p = hit + 5;
        if (!HasAsciiWordAt(text, hit + 1, QLatin1StringView("meta")) || p >= size
            || (!IsHtmlSpace(at(p)) && at(p) != u'/'))
            continue;   // not a META tag (also <metadata> and the like)
        while (p < size) {
            while (p < size && (IsHtmlSpace(at(p)) || at(p) == u'/'))
                ++p;
            if (p >= size || at(p) == u'>')
                break;
            const qsizetype nameStart = p;
            while (p < size && !IsHtmlSpace(at(p)) && at(p) != u'=' && at(p) != u'>' && at(p) != u'/')
                ++p;
            const bool isCharset = p - nameStart == 7 && HasAsciiWordAt(text, nameStart, QLatin1StringView("charset"));
            while (p < size && IsHtmlSpace(at(p)))
                ++p;
            qsizetype valueStart = p;
            qsizetype valueEnd = p;
            if (p < size && at(p) == u'=') {
                ++p;
                while (p < size && IsHtmlSpace(at(p)))
                    ++p;
                if (p < size && (at(p) == u'"' || at(p) == u'\'')) {
                    const char16_t quote = at(p++);
                    valueStart = p;
                    while (p < size && at(p) != quote)
                        ++p;
                    valueEnd = p;
                    if (p < size)
                        ++p;
                } else {
                    valueStart = p;
                    while (p < size && !IsHtmlSpace(at(p)) && at(p) != u'>')
                        ++p;
                    valueEnd = p;
                }
            }
            if (isCharset)
                return {hit, text.sliced(valueStart, valueEnd - valueStart).toString()};
        }
    }
}

bool IsXmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Whether the encoding an XML declaration names says how the document's bytes are read: a set
// the program reads by that name. Not a name of no set, which an XML reader refuses (an unknown
// name in a META is read in the set of the name most like it, one in an XML declaration is not),
// nor UTF-16: a declaration that can be found in the bytes at all stands in no UTF-16 (a page
// behind a UTF-16 mark is read by its mark before any declaration is looked for), and XML
// written to a string and then saved in UTF-8 is often labelled so. Either would read
// well-formed UTF-8 as Windows-1250 and save typed letters so: the document is read as one that
// declares nothing instead.
bool XmlNamesASetOfItsOwn(const QString &name)
{
    if (NamesUtf16(name))
        return false;
    const detail::DocumentSet set = detail::ResolveDocumentSet(name);
    return set.way != detail::DocumentWay::NoSet && !set.resembling;
}

// The first declaration of the head counts: a META Content-Type, or the META charset of HTML5
// (most UTF-8 pages today declare their set that way only). A Content-Type without a charset
// gives way to a META charset behind it, and to an XML declaration that names an encoding.
// A META that names a set wins over the XML declaration: browsers read an HTML page by its META
// and pass over an XML declaration in it, and the program's set commands write the META (and
// rename the XML declaration's set with it, DeclaredSetNames, so the two agree). A document
// whose META names no set, a channel file or another XML document, is read in the set its XML
// declaration names, as an XML reader reads it, where that is a set of its own
// (XmlNamesASetOfItsOwn).
template <typename View>
detail::Declaration FindDeclarationIn(View document)
{
    const QString head = HeadAsAscii(document);
    const MetaCharset html5 = FindMetaCharset(head);
    const QString html5Set = CleanSetName(html5.value);
    const QString before = html5.position >= 0 ? head.left(html5.position) : head;
    const QString content = GetMetaContentFromText(before, QStringLiteral("Content-Type")).toLower();
    if (!content.isEmpty()) {
        const QString charset = CleanSetName(GetTagParam(content, QStringLiteral("charset")));
        if (!charset.isEmpty())
            return {true, charset};
    }
    if (!html5Set.isEmpty())
        return {true, html5Set};
    const TextRange xml = XmlDeclaredEncoding(head);
    const QString xmlSet = CleanSetName(head.mid(xml.start, xml.length));
    if (!xmlSet.isEmpty() && XmlNamesASetOfItsOwn(xmlSet))
        return {true, xmlSet};
    if (!content.isEmpty())
        return {true, QString()};
    return {};
}

// Names that opening reads as Windows-1250 without a conversion (windows-1251 and the like
// too); saving writes them so, whichever record resembles the name most.
bool IsLikeWindows1250(const QString &declared)
{
    return GetSimilarityPercent(declared, QStringLiteral("windows-1250")) > 98;
}

// The trimmed name of the first CharSets.Def record with the highest score above 0 against
// the declared name; empty when no record scores above 0.
QString ChooseCharSetRecord(const QString &declared)
{
    const int count = CountCharSetDefs(detail::kDefFile);
    int best = 0;
    QString chosen;
    for (int i = 1; i <= count; ++i) {
        const QString name = TrimFixed(LoadCharSetDefAt(detail::kDefFile, i).Name);
        if (name.isEmpty())
            continue;
        const int score = GetSimilarityPercent(declared, name);
        if (score > best) {
            best = score;
            chosen = name;
        }
    }
    return chosen;
}

} // namespace

detail::Declaration detail::FindDeclaration(QByteArrayView bytes)
{
    return FindDeclarationIn(bytes);
}

detail::DocumentSet detail::ResolveDocumentSet(const QString &declared)
{
    detail::DocumentSet set;
    set.kind = KindOfName(declared);
    if (set.kind == detail::SetKind::Utf8) {
        set.way = DocumentWay::Utf8;
        return set;
    }
    if (!IsAsciiText(declared))
        return set;
    const CharSetDef exact = LoadCharSetDef(detail::kDefFile, declared);
    const QString exactName = exact.IsFound() ? TrimFixed(exact.Name) : QString();
    if (declared == u"win1250") {
        // The editor's own set, by its record's name: read through that record (references
        // too), written unchanged.
        set.record = exactName.isEmpty() ? ChooseCharSetRecord(declared) : exactName;
        set.table = kWin1250;
        set.way = set.record.isEmpty() ? DocumentWay::NoSet : DocumentWay::Table;
        return set;
    }
    if (set.kind == detail::SetKind::Windows1250) {
        set.way = DocumentWay::Plain;
        set.record = exactName.isEmpty() ? ShippedName(set.kind) : exactName;
        return set;
    }
    if (set.kind != detail::SetKind::UserDefined || !exactName.isEmpty()) {
        set.way = DocumentWay::Table;
        set.record = exactName.isEmpty() ? ShippedName(set.kind) : exactName;
        set.table = set.record;
        return set;
    }
    if (SystemCharSet::Find(declared)) {
        set.way = DocumentWay::System;
        set.table = declared;
        return set;
    }
    set.resembling = true;
    if (IsLikeWindows1250(declared)) {
        set.way = DocumentWay::Plain;
        set.record = ChooseCharSetRecord(declared);
        return set;
    }
    set.record = ChooseCharSetRecord(declared);
    if (!set.record.isEmpty()) {
        set.way = DocumentWay::Table;
        set.table = set.record;
    }
    return set;
}

QString PageCharSetName(const QString &charSet)
{
    const detail::SetKind kind = detail::KindOfName(charSet);
    if (kind == detail::SetKind::UserDefined || detail::IsRegisteredName(charSet))
        return charSet;
    return RegisteredName(kind);
}

namespace {

// The XML declaration that opens the text, from the blank behind "<?xml" to its "?>"; nothing
// when the text opens with none.
std::optional<TextRange> XmlDeclarationSpan(QStringView text)
{
    const qsizetype size = text.size();
    qsizetype p = 0;
    while (p < size && text[p].unicode() >= 0x80)
        ++p;
    if (!HasAsciiWordAt(text, p, QLatin1StringView("<?xml")))
        return std::nullopt;
    p += 5;
    if (p >= size || !IsXmlSpace(text[p].unicode()))
        return std::nullopt;
    const qsizetype end = text.indexOf(u"?>", p);
    if (end < 0)
        return std::nullopt;
    return TextRange{p, end - p};
}

} // namespace

bool OpensWithXmlDeclaration(QStringView text)
{
    return XmlDeclarationSpan(text).has_value();
}

TextRange XmlDeclaredEncoding(QStringView text)
{
    const std::optional<TextRange> span = XmlDeclarationSpan(text);
    if (!span)
        return {};
    qsizetype p = span->start;
    const qsizetype end = span->start + span->length;
    auto skipSpace = [&] {
        while (p < end && IsXmlSpace(text[p].unicode()))
            ++p;
    };
    // Its pseudo-attributes: version, encoding, standalone, each name = "value" or 'value'.
    for (skipSpace(); p < end; skipSpace()) {
        const qsizetype name = p;
        while (p < end && !IsXmlSpace(text[p].unicode()) && text[p] != u'=')
            ++p;
        const bool isEncoding = p - name == 8 && HasAsciiWordAt(text, name, QLatin1StringView("encoding"));
        skipSpace();
        if (p >= end || text[p] != u'=')
            return {};
        ++p;
        skipSpace();
        if (p >= end || (text[p] != u'"' && text[p] != u'\''))
            return {};
        const qsizetype close = text.indexOf(text[p], p + 1);
        if (close < 0 || close > end)
            return {};
        if (isEncoding)
            return {p + 1, close - p - 1};
        p = close + 1;
    }
    return {};
}

QString DocumentDeclaredCharSet(QStringView text)
{
    const detail::Declaration declaration = FindDeclarationIn(text);
    return declaration.found ? declaration.charSet : QString();
}

int GetSimilarityPercent(const QString &a, const QString &b)
{
    auto sum = [](const QString &text) {
        double total = 0;
        for (const QChar ch : text) {
            int code = Cp1250Code(ch.toLower());
            if (code < 0)
                code = '?';
            total = RoundHalfEven(total + std::pow(2.0, (code - 48) / 10.0), 4);
        }
        return total;
    };
    const double sa = sum(a);
    const double sb = sum(b);
    const double larger = std::max(sa, sb);
    const double smaller = std::min(sa, sb);
    if (larger == 0)
        return 0;
    return static_cast<int>(std::floor(smaller / larger * 100));
}

} // namespace orv
