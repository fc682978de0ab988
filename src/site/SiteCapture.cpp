#include "site/SiteCapture.h"

#include "core/PathUtils.h"
#include "site/HttpTransfer.h"
#include "site/ReferenceScanner.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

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

// The link's target with its path segments "%2e" and "%2e%2e" (in either case, or mixed with
// ".") written as "." and "..", which a browser takes them for.
QString WithDotSegmentsRead(const QString &target)
{
    qsizetype end = target.indexOf(u'?');
    if (end < 0)
        end = target.size();
    QStringList segments = target.left(end).split(u'/');
    for (QString &segment : segments) {
        const QString lowered = segment.toLower();
        if (lowered == u"%2e")
            segment = QStringLiteral(".");
        else if (lowered == u"%2e%2e" || lowered == u".%2e" || lowered == u"%2e.")
            segment = QStringLiteral("..");
    }
    return segments.join(u'/') + target.mid(end);
}

// The text with every "%" written as "%25". QUrl decodes the escapes of characters that need
// none ("%41" becomes "A") and escapes others of its own accord ("|"); an address read through
// it so and decoded afterwards keeps each escape, and each character, as the link writes it.
QString PercentsProtected(QString text)
{
    return text.replace(u'%', QStringLiteral("%25"));
}

// The text with each "%" that escapes nothing (no two hexadecimal digits follow it) written as
// "%25", the byte it stands for. QUrl, meeting one such "%", takes the whole address for one
// written without escapes and escapes every "%" again ("100%-%C5%BC.gif" would become
// "100%25-%25C5%25BC.gif"): the path would keep "%C5%BC" after decoding, and "%2e%2e" would no
// longer be taken for "..".
QString LonePercentsEscaped(QString text)
{
    static const QRegularExpression lone(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    return text.contains(u'%') ? text.replace(lone, QStringLiteral("%25")) : text;
}

// The address a link's target names in the page at `page`, as QUrl resolves it, each escape
// read once (LonePercentsEscaped); with `asWritten` every "%" of both is protected instead
// (PercentsProtected).
QUrl Resolved(const QString &page, const QString &target, bool asWritten)
{
    const auto text = [asWritten](const QString &part) {
        return asWritten ? PercentsProtected(part) : LonePercentsEscaped(part);
    };
    if (target.startsWith(u"www.", Qt::CaseInsensitive))
        return QUrl(text(AddressWithScheme(target)));
    return QUrl(text(page)).resolved(QUrl(text(target)));
}

// The address a link's target names in the page at `page`, resolved as a browser resolves it:
// the scheme and the host as CaptureLinkItem tests them, the path and the query with their
// characters and escapes as the link writes them; "" when it names none.
QString ResolvedAsWritten(const QString &page, const QString &target)
{
    const QString written = WithDotSegmentsRead(target);
    const QUrl address = Resolved(page, written, false);
    const QUrl kept = Resolved(page, written, true);
    if (!address.isValid() || !kept.isValid())
        return QString();
    const QString origin = address.toString(QUrl::FullyEncoded | QUrl::RemovePath | QUrl::RemoveQuery
                                            | QUrl::RemoveFragment);
    const QString rest = kept.toString(QUrl::FullyEncoded | QUrl::RemoveScheme | QUrl::RemoveAuthority
                                       | QUrl::RemoveFragment);
    return origin + QUrl::fromPercentEncoding(rest.toLatin1());
}

// The address without its fragment (from the first "#" on), which stays with the browser.
QString WithoutFragment(const QString &address)
{
    return address.left(address.indexOf(u'#'));
}

// Where the path of an address ends: at its query ("?") or fragment ("#"), else at its end.
qsizetype AddressPartEnd(const QString &address)
{
    return std::find_if(address.cbegin(), address.cend(), [](QChar ch) { return ch == u'?' || ch == u'#'; })
        - address.cbegin();
}

// The address of the page a link stands in: the page's own, else the base address.
QString PageAddressOf(const CaptureLinkRules &rules)
{
    return WithForwardSlashes(rules.pageAddress.isEmpty() ? rules.baseAddress : rules.pageAddress.trimmed());
}

// Whether the file that `item` names is of a kind to copy: the extension of its name with its
// query (GetFileExt, lower-cased) occurs in the `doCopy` text.
bool IsCopiedExtension(const QString &item, const QString &doCopy)
{
    return doCopy.contains(GetFileExt(item).toLower());
}

// How the capture reads a page's links.
const ReferenceReading &CapturePageReading()
{
    static const ReferenceReading reading = [] {
        ReferenceReading r;
        r.Keywords = PageReferenceKeywords();
        r.Hash = LeadingHash::Kept;
        return r;
    }();
    return reading;
}

// The path of `file` from the folder `folder` (both below the target folder, "" for the target
// folder itself) as a link writes it: ".." for each folder left, then the folders entered, each
// character that a path cannot hold as it stands escaped, so that it reads back as the file's
// name (LinkPathDecoded).
QString CaptureRelativeLink(const QString &folder, const QString &file)
{
    const QString relative = QDir(QStringLiteral("/") + folder).relativeFilePath(QStringLiteral("/") + file);
    return QString::fromLatin1(QUrl::toPercentEncoding(relative, "/!$()*+,;=@"));
}

// The page's text with the value of each relative link (no address, not from the server's root)
// that `relinked` gives another value for written so, everything else as it stands. The text is
// a page's bytes, one a character: a link of characters beyond ASCII is not read there as the
// page's own set reads it, and is left as it is.
QString CaptureRelinked(const QString &page,
                        const std::function<std::optional<QString>(const ReadReference &)> &relinked)
{
    struct Change
    {
        qsizetype at;
        qsizetype length;
        QString value;
    };
    QList<Change> changes;
    ReadReferences(page, CapturePageReading(), [&](const ReadReference &reference) {
        // An address, or a path from the server's root, means one file from every page.
        const QString &link = reference.Value;
        if (IsAddressLink(link) || link.startsWith(u'/') || link.startsWith(u'\\'))
            return true;
        const bool ascii = std::all_of(reference.Written.cbegin(), reference.Written.cend(),
                                       [](QChar ch) { return ch.unicode() < 0x80; });
        if (!ascii)
            return true;
        // Where the reader found the value: a keyword may stand in a longer word or in the text
        // before the attribute whose value it reads.
        if (reference.WrittenAt < 0)
            return true;
        std::optional<QString> value = relinked(reference);
        if (value)
            changes.append({reference.WrittenAt, reference.Written.size(), std::move(*value)});
        return true;
    });
    // A value two keywords read ("src=src=a.gif", "x-href ... href=") is written once; a keyword
    // may read a value beyond one that a later keyword reads.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change &a, const Change &b) { return a.at < b.at; });
    QString text = page;
    qsizetype free = page.size();
    for (auto change = changes.crbegin(); change != changes.crend(); ++change) {
        if (change->at + change->length > free)
            continue;
        text.replace(change->at, change->length, change->value);
        free = change->at;
    }
    return text;
}

// Where in the link as the page writes it (`reference.Written`) the part of the link as read
// (`reference.Value`) from `readAt` on begins (its query's "?" or its fragment's "#"), so that
// the part is kept as written, never as read (a "&quot;" read is a quote that would end the
// value): the place before which the text reads as the link's path and from which it reads as
// the rest. So the "#" of a character reference ("d&#111;cs") begins nothing, and a "#"
// written as a reference ("docs&#35;x") does. Nothing when no place divides the text so.
std::optional<qsizetype> CaptureWrittenPartAt(const ReadReference &reference, qsizetype readAt)
{
    const QString &written = reference.Written;
    if (readAt >= reference.Value.size())
        return written.size();
    const QChar mark = reference.Value.at(readAt);
    // The "#" after the path ends a reference at its end, and keeps its blanks, as the rest does.
    const QString path = reference.Value.left(readAt) + u'#';
    const QString rest = reference.Value.mid(readAt);
    for (qsizetype at = 0; at < written.size(); ++at) {
        // The rest begins with its mark, written as it is or as a reference.
        if (written.at(at) != mark && written.at(at) != u'&')
            continue;
        if (LinkAsRead(written.left(at) + u'#') == path && LinkAsRead(written.mid(at)) == rest)
            return at;
    }
    return std::nullopt;
}

// The rules a link of the page at `pageLocal` in the copy is read by as a browser that opens the
// copy reads it: below as many folders as the link has steps, so that a ".." that a server's root
// takes no further still leaves the copy's folder.
CaptureLinkRules CaptureCopyRules(const QString &link, const QString &pageLocal)
{
    const QString copyBase = QStringLiteral("http://copy.invalid/")
        + QStringLiteral("c/").repeated(link.count(u'/') + link.count(u'\\') + 1);
    return {copyBase, QString(), copyBase + CaptureRelativeLink(QString(), pageLocal)};
}

} // namespace

QString CaptureBaseAddress(const QString &startAddress)
{
    // A query or a fragment is no folder, whatever separators it holds.
    const QString withScheme = AddressWithScheme(startAddress);
    const QString address = WithForwardSlashes(withScheme.left(AddressPartEnd(withScheme)));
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
    // The fragment names a part of the page, never its file.
    const QString typed = WithoutFragment(startAddress);
    if (GetFileName(typed).isEmpty())
        return index;
    // Named as a link to it names its file; a query stays as written.
    const QString written = GetFileName(completedUrl.isEmpty() ? typed : WithoutFragment(completedUrl));
    qsizetype query = written.indexOf(u'?');
    if (query < 0)
        query = written.size();
    const QString name = LinkPathDecoded(QStringView(written).left(query)) + written.mid(query);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return index;
    return name;
}

std::optional<QString> CaptureLinkItem(const QString &link, const CaptureLinkRules &rules)
{
    const std::optional<QString> target = LinkTarget(link);
    if (!target)
        return std::nullopt;
    const QUrl base(LonePercentsEscaped(rules.baseAddress));
    const QUrl address = Resolved(PageAddressOf(rules), *target, false);
    if (!address.isValid() || !IsSameServer(address, base))
        return std::nullopt;
    // Compared with every escape in one form, then named as the file is named on disk.
    const QString basePath = base.path().isEmpty() ? QStringLiteral("/") : base.path(QUrl::FullyEncoded);
    const QString path = address.path(QUrl::FullyEncoded);
    if (!path.startsWith(basePath))
        return std::nullopt;
    QString item = LinkPathDecoded(QStringView(path).mid(basePath.size()));
    if (address.hasQuery())
        item += u'?' + address.query(QUrl::EncodeDelimiters);
    // A folder's address names no file to write.
    if (!CaptureLocalPath(item))
        return std::nullopt;
    return item;
}

QString CaptureRequestAddress(const QString &link, const CaptureLinkRules &rules)
{
    const std::optional<QString> target = LinkTarget(link);
    if (!target)
        return QString();
    const QString address = ResolvedAsWritten(PageAddressOf(rules), *target);
    return address.isEmpty() ? QString() : LinkRequestAddress(address);
}

QStringList CaptureLinksOfPage(const QString &page, const CaptureLinkRules &rules, QHash<QString, QString> &queued,
                               const std::function<bool()> &pump)
{
    const ReferenceReading &reading = CapturePageReading();
    QStringList links;
    if (rules.doCopy.isEmpty())
        return links;
    ReadReferences(page, reading, [&](const ReadReference &reference) {
        if (pump && !pump())
            return false;
        const std::optional<QString> item = CaptureLinkItem(reference.Value, rules);
        if (!item || !IsCopiedExtension(*item, rules.doCopy))
            return true;
        // Two addresses that write one file ("img/a.gif", "img//a.gif") are one file to copy.
        const std::optional<QString> local = CaptureLocalPath(*item);
        if (!local || queued.contains(*local))
            return true;
        queued.insert(*local, CaptureRequestAddress(reference.Value, rules));
        links << *item;
        return true;
    });
    return links;
}

std::optional<QString> CaptureRedirectedItem(const QString &finalAddress, const CaptureLinkRules &rules)
{
    // The query a server adds on the way ("?lang=pl", a session's number) names no other file:
    // the page is the file of its path, as a link with a query reads a file on the disk.
    QString address = finalAddress.left(AddressPartEnd(finalAddress));
    // A folder's address stands for its default page, named as the start page is.
    if (address.endsWith(u'/'))
        address += QStringLiteral("index.html");
    const std::optional<QString> item = CaptureLinkItem(address, {rules.baseAddress, rules.doCopy, QString()});
    if (!item || !IsCopiedExtension(*item, rules.doCopy))
        return std::nullopt;
    return item;
}

QString CaptureLinksFromLinkName(const QString &page, const QString &pageLocal, const CaptureLinkRules &rules)
{
    const QString folder = GetFileDir(pageLocal);
    return CaptureRelinked(page, [&](const ReadReference &reference) -> std::optional<QString> {
        const QString &link = reference.Value;
        const std::optional<QString> item = CaptureLinkItem(link, rules);
        if (!item || !IsCopiedExtension(*item, rules.doCopy))
            return std::nullopt;
        const std::optional<QString> local = CaptureLocalPath(*item);
        const std::optional<QString> inCopy = CaptureLinkItem(link, CaptureCopyRules(link, pageLocal));
        if (!local || (inCopy && CaptureLocalPath(*inCopy) == local))
            return std::nullopt;
        const qsizetype hash = link.indexOf(u'#');
        const std::optional<qsizetype> fragment = CaptureWrittenPartAt(reference, hash < 0 ? link.size() : hash);
        if (!fragment)
            return std::nullopt;
        return CaptureRelativeLink(folder, *local) + reference.Written.mid(*fragment);
    });
}

QString CaptureLinksToMovedFiles(const QString &page, const QString &pageLocal, const QHash<QString, QString> &moved)
{
    const QString folder = GetFileDir(pageLocal);
    return CaptureRelinked(page, [&](const ReadReference &reference) -> std::optional<QString> {
        const QString &link = reference.Value;
        const std::optional<QString> item = CaptureLinkItem(link, CaptureCopyRules(link, pageLocal));
        const std::optional<QString> local = item ? CaptureLocalPath(*item) : std::nullopt;
        const auto file = local ? moved.constFind(*local) : moved.constEnd();
        if (file == moved.constEnd())
            return std::nullopt;
        const std::optional<qsizetype> rest = CaptureWrittenPartAt(reference, AddressPartEnd(link));
        if (!rest)
            return std::nullopt;
        return CaptureRelativeLink(folder, *file) + reference.Written.mid(*rest);
    });
}

CaptureLanding CaptureRedirectLanding(const QString &item, const QString &finalAddress, const CaptureLinkRules &rules)
{
    QString address = finalAddress.left(AddressPartEnd(finalAddress));
    if (address.endsWith(u'/'))
        address += QStringLiteral("index.html");
    CaptureLanding landing{item, GetFileExt(address)};
    // "docs" sent on to "docs/": the link names the folder, whose page is its "index.html".
    const std::optional<QString> landed = CaptureRedirectedItem(finalAddress, rules);
    const qsizetype query = item.indexOf(u'?');
    const std::optional<QString> own =
        CaptureLocalPath(item.left(query < 0 ? item.size() : query) + QStringLiteral("/index.html"));
    if (landed && own && CaptureLocalPath(*landed) == own)
        landing.item = *landed;
    return landing;
}

std::optional<QString> CaptureLocalPath(const QString &link)
{
    const QString slashed = WithForwardSlashes(link);
    if (slashed.isEmpty() || slashed.contains(QChar(0)) || slashed.endsWith(QLatin1Char('/')))
        return std::nullopt;
    QStringList kept;
    // How many kept segments lie before the one where the query begins; -1 before it.
    qsizetype beforeQuery = -1;
    for (const QString &segment : slashed.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            // A ".." in the query would take the file's name back with the query's start and
            // write the answer over another file ("p.asp?x=/../index.html" as index.html).
            if (kept.size() <= std::max<qsizetype>(beforeQuery + 1, 0))
                return std::nullopt;
            kept.removeLast();
            continue;
        }
        if (beforeQuery < 0 && segment.contains(QLatin1Char('?')))
            beforeQuery = kept.size();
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
