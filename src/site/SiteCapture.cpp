#include "site/SiteCapture.h"

#include "core/PathUtils.h"
#include "core/TagReaders.h"
#include "site/HttpTransfer.h"

#include <array>

namespace orv {

namespace {

QString WithForwardSlashes(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

const QStringList &DocumentExtensions()
{
    static const QStringList extensions = {QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("asp"),
                                           QStringLiteral("shtm"), QStringLiteral("shtml")};
    return extensions;
}

} // namespace

QString CaptureBaseAddress(const QString &startAddress)
{
    const QString address = WithForwardSlashes(AddressWithScheme(startAddress));
    const qsizetype schemeEnd = address.indexOf(QStringLiteral("://"));
    const qsizetype hostStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    const qsizetype lastSlash = address.lastIndexOf(QLatin1Char('/'));
    // No separator after the host: the host's root.
    if (lastSlash < hostStart)
        return address + QLatin1Char('/');
    return address.left(lastSlash + 1);
}

QString CaptureStartPageName(const QString &startAddress, const QString &completedUrl)
{
    const QString index = QStringLiteral("index.html");
    if (GetFileName(startAddress).isEmpty())
        return index;
    const QString name = GetFileName(completedUrl.isEmpty() ? startAddress : completedUrl);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return index;
    return name;
}

QStringList CaptureLinksOfPage(const QString &page, const CaptureLinkRules &rules, QSet<QString> &queued,
                               const std::function<bool()> &pump)
{
    struct Keyword
    {
        QString text;    // as searched in the lower-cased page
        QString name;    // the attribute read with GetTagParam
    };
    static const std::array<Keyword, 3> keywords = {{
        {QStringLiteral("src"), QStringLiteral("src")},
        {QStringLiteral("href"), QStringLiteral("href")},
        {QStringLiteral("background="), QStringLiteral("background")},
    }};
    QStringList links;
    if (rules.doCopy.isEmpty())
        return links;
    const QString lowered = page.toLower();
    // Each keyword's next occurrence, found again only once the scan has passed it.
    std::array<qsizetype, 3> next = {-2, -2, -2};
    qsizetype from = 1;
    for (;;) {
        if (pump && !pump())
            break;
        qsizetype found = -1;
        size_t which = 0;
        for (size_t k = 0; k < keywords.size(); ++k) {
            if (next[k] != -1 && next[k] < from)
                next[k] = lowered.indexOf(keywords[k].text, from);
            if (next[k] >= 0 && (found < 0 || next[k] < found)) {
                found = next[k];
                which = k;
            }
        }
        if (found < 0)
            break;
        from = found + 1;
        // The blank before the attribute's name is part of what GetTagParam reads.
        const qsizetype start = std::max<qsizetype>(0, found - 2);
        const QString link = GetTagParam(page.mid(start, 100), keywords[which].name);
        if (LooksLikeUrl(link) && !link.contains(rules.baseAddress))
            continue;
        if (!rules.doCopy.contains(GetFileExt(link).toLower()))
            continue;
        if (queued.contains(link))
            continue;
        queued.insert(link);
        const qsizetype base = link.indexOf(rules.baseAddress);
        links << (base >= 0 ? link.mid(base + rules.baseAddress.size()) : link);
    }
    return links;
}

std::optional<QString> CaptureLocalPath(const QString &link)
{
    const QString slashed = WithForwardSlashes(link);
    if (slashed.isEmpty() || slashed.endsWith(QLatin1Char('/')))
        return std::nullopt;
    QStringList kept;
    for (const QString &segment : slashed.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (kept.isEmpty())
                return std::nullopt;
            kept.removeLast();
            continue;
        }
        kept << segment;
    }
    if (kept.isEmpty() || slashed.endsWith(QLatin1String("/.")) || slashed.endsWith(QLatin1String("/..")))
        return std::nullopt;
    return kept.join(QLatin1Char('/'));
}

bool IsCapturedPage(const QString &ext)
{
    return DocumentExtensions().contains(ext.toLower());
}

CapturedKind CapturedKindOf(const QString &ext)
{
    static const QStringList pictures = {QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("png")};
    if (DocumentExtensions().contains(ext))
        return CapturedKind::Document;
    if (pictures.contains(ext))
        return CapturedKind::Picture;
    return CapturedKind::Other;
}

} // namespace orv
