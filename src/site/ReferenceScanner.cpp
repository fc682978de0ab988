#include "site/ReferenceScanner.h"

#include "core/PathUtils.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "site/LocalFiles.h"

#include <QUrl>

#include <utility>

namespace orv {

namespace {

constexpr qsizetype ReferenceWindowLength = 100;

// The small letter of an ASCII capital; every other character as it is.
char16_t AsciiLower(char16_t ch)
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
        while (matched < length && AsciiLower(data[i + matched]) == keyword[matched].unicode())
            ++matched;
        if (matched == length)
            return i;
    }
    return -1;
}

// The value that starts at `start`, right after a keyword ending in "=", as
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

// How the page tools read.
ReferenceReading PageToolReading(const ReferenceScanSettings &settings)
{
    ReferenceReading reading;
    reading.Keywords = PageReferenceKeywords(settings.BackgroundName);
    reading.KeepWindowAtTextStart = settings.KeepWindowAtTextStart;
    return reading;
}

} // namespace

QList<ReferenceKeyword> PageReferenceKeywords(const QString &backgroundName)
{
    return {
        {QStringLiteral("src"), QStringLiteral("src")},
        {QStringLiteral("href"), QStringLiteral("href")},
        {QStringLiteral("background="), backgroundName},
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
    QString window;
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
            auto value = ValueAfterKeyword(text, hit + reading.Keywords[which].Keyword.size());
            if (!value)
                return;
            reference.Value = std::move(value->first);
            from = value->second;
        } else {
            if (hit >= reading.WindowLead || !reading.KeepWindowAtTextStart)
                window = text.mid(std::max<qsizetype>(0, hit - reading.WindowLead), ReferenceWindowLength).toString();
            reference.Value = GetLinkParam(window, reading.Keywords[which].Name, reading.Hash);
            from = hit + 1;
        }
        // No file name or address holds a NUL: cut there, it would name another one.
        if (reference.Value.contains(QChar(0)))
            continue;
        if (!read(reference))
            return;
    }
}

QString ReferenceFolderOf(const QString &documentPath)
{
    const QString folder = GetFileDir(documentPath);
    return folder.isEmpty() ? QString() : WithSlash(folder);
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

std::optional<QString> LinkPath(const QString &link)
{
    const std::optional<QString> target = LinkTarget(link);
    if (!target || IsAddressLink(*target))
        return std::nullopt;
    QString path = *target;
    if (path.contains(u'%')) {
        const QUrl url(path);
        path = url.path(QUrl::FullyDecoded);
        if (url.hasQuery())
            path += u'?' + url.query(QUrl::FullyDecoded);
    }
    if (path.contains(QChar(0)))
        return std::nullopt;
    return path;
}

bool IsRemoteReference(const QString &value)
{
    return value.startsWith(u"http") || value.startsWith(u"ftp") || value.startsWith(u"mailto");
}

void ScanReferences(const QString &text, const ReferenceScanSettings &settings,
                    const std::function<bool(const FoundReference &)> &found)
{
    ReadReferences(text, PageToolReading(settings), [&](const ReadReference &read) {
        FoundReference reference;
        reference.Value = read.Value;
        reference.LoweredValue = LowerKeepingPositions(reference.Value);
        if (IsRemoteReference(settings.LoweredPrefixTest ? reference.LoweredValue : reference.Value))
            return true;
        reference.Path = settings.BaseFolder.isEmpty() ? QString() : WithSlash(settings.BaseFolder) + reference.Value;
        if (reference.Path.isEmpty() || GetFileExt(reference.Path).isEmpty())
            return true;
        reference.FilePath = ResolveLocalFile(settings.BaseFolder, reference.Value);
        if (reference.FilePath.isEmpty())
            return true;
        return found(reference);
    });
}

} // namespace orv
