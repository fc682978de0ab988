/*
 * Page references are read with the shared reader, then filtered in order: remote prefixes, values
 * LinkFilePath rejects, paths without an extension and names with no file on disk are dropped, and
 * each survivor goes to the caller's callback. LinkRequestAddress percent-encodes an address's
 * path and query byte by byte, leaving "%" and the host as written.
 */
#include "site/ReferenceScanner.h"

#include "core/PathUtils.h"
#include "core/TextUtils.h"
#include "site/LocalFiles.h"

#include <QDir>

#include <algorithm>
#include <utility>

namespace orv {

namespace {

// `part` of an address as a browser sends it: what HTTP cannot carry as it stands (controls,
// blanks, letters beyond ASCII, as their UTF-8 bytes) and the characters `alsoEscaped` percent-
// encoded; everything else, a "%" included, as it is (QByteArray::toPercentEncoding would
// escape every "%" again, also one that already escapes a byte).
QString Escaped(QStringView part, QByteArrayView alsoEscaped)
{
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    for (const char byte : part.toUtf8()) {
        const auto code = static_cast<unsigned char>(byte);
        // The test runs on UTF-8 bytes, so each byte of a letter beyond ASCII is escaped on its
        // own: "ą" (C4 85) becomes "%C4%85".
        if (code <= 0x20 || code >= 0x7F || alsoEscaped.contains(byte)) {
            text += QLatin1Char('%');
            // High nibble, then low nibble: a blank, 0x20, gives "%20".
            text += QLatin1Char(digits[code >> 4]);
            text += QLatin1Char(digits[code & 0xF]);
        } else {
            text += QLatin1Char(byte);
        }
    }
    return text;
}

// How the page tools read.
ReferenceReading PageToolReading(const ReferenceScanSettings &settings)
{
    ReferenceReading reading;
    reading.Keywords = PageReferenceKeywords();
    reading.KeepWindowAtTextStart = settings.KeepWindowAtTextStart;
    return reading;
}

} // namespace

QString ReferenceFolderOf(const QString &documentPath)
{
    const QString folder = GetFileDir(documentPath);
    return folder.isEmpty() ? QString() : WithSlash(folder);
}

QString LinkedLocalFile(const QString &folder, const QString &path)
{
    if (folder.isEmpty() || path.isEmpty())
        return {};
    // The path is cleaned before the lookup and the result cleaned again, so "img//a.gif" and
    // "img/./a.gif" give one path.
    const QString found = ResolveLocalFile(folder, QDir::cleanPath(path));
    return found.isEmpty() ? QString() : QDir::cleanPath(found);
}

QString LinkRequestAddress(const QString &address)
{
    // The fragment stays with the browser.
    const QString whole = address.left(address.indexOf(QLatin1Char('#')));
    const qsizetype scheme = whole.indexOf(QLatin1String("://"));
    qsizetype path = scheme < 0 ? 0 : scheme + 3;
    while (path < whole.size() && whole.at(path) != u'/' && whole.at(path) != u'?')
        ++path;
    qsizetype query = whole.indexOf(QLatin1Char('?'), path);
    if (query < 0)
        query = whole.size();
    return whole.left(path) + Escaped(QStringView(whole).mid(path, query - path), "\"<>`{}")
        + Escaped(QStringView(whole).mid(query), "\"<>'");
}

bool IsRemoteReference(const QString &value)
{
    // Case-sensitive; ScanReferences lowers the value first when LoweredPrefixTest is set.
    return value.startsWith(u"http") || value.startsWith(u"ftp") || value.startsWith(u"mailto");
}

void ScanReferences(const QString &text, const ReferenceScanSettings &settings,
                    const std::function<bool(const FoundReference &)> &found)
{
    // Returning true goes on to the next reference; only `found` returning false ends the reading.
    ReadReferences(text, PageToolReading(settings), [&](const ReadReference &read) {
        if (IsRemoteReference(settings.LoweredPrefixTest ? LowerKeepingPositions(read.Value) : read.Value))
            return true;
        const std::optional<QString> path = LinkFilePath(read.Value);
        if (!path)
            return true;
        FoundReference reference;
        reference.Value = *path;
        reference.LoweredValue = LowerKeepingPositions(reference.Value);
        // An empty base folder leaves Path empty, so the next test drops the reference.
        reference.Path = settings.BaseFolder.isEmpty() ? QString() : WithSlash(settings.BaseFolder) + reference.Value;
        if (reference.Path.isEmpty() || GetFileExt(reference.Path).isEmpty())
            return true;
        reference.FilePath = LinkedLocalFile(settings.BaseFolder, reference.Value);
        if (reference.FilePath.isEmpty())
            return true;
        return found(reference);
    });
}

} // namespace orv
