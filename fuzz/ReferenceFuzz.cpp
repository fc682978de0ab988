// Fuzzing of the one reader of a page's references (ReadReferences), which reads pages that come
// from outside: fetched by the site capture, opened by the link check and the project builder.
// The first byte chooses how the page is read (the reading of each tool and the mixtures between
// them) and how its bytes become text; the rest is the page. Besides the sanitizers' checks, every
// value read must stand where the reader says: its keyword at the index given, no NUL in it, the
// keywords in the order of the text; and each link as read (LinkAsRead) holds no tab or line
// break, no blank or control character at either end and no "\" before its query or fragment.
//
// The site capture's reading of a page's links (CaptureLinksOfPage, which resolves each against a
// page address), LinkPath and LinkFilePath, which decode a link's escapes (never into a separator
// or a control character: those stay escaped), and the address the link check asks for
// (LinkRequestAddress) are run on the same page.

#include "core/CharSetConversion.h"
#include "site/LinkVerification.h"
#include "site/ReferenceScanner.h"
#include "site/SiteCapture.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

// Stops the run as a finding: libFuzzer keeps the input.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// What LinkAsRead promises of a link.
bool IsReadLink(const QString &link)
{
    if (link.contains(u'\t') || link.contains(u'\r') || link.contains(u'\n'))
        return false;
    if (!link.isEmpty() && (link.front().unicode() <= u' ' || link.back().unicode() <= u' '))
        return false;
    for (const QChar ch : link) {
        if (ch == u'?' || ch == u'#')
            break;
        if (ch == u'\\')
            return false;
    }
    return true;
}

// An address as it goes on the wire: no fragment, and nothing HTTP cannot carry as it stands in
// its path and query (the host is the transfer's to read).
bool IsWireAddress(const QString &address)
{
    if (address.contains(u'#'))
        return false;
    const qsizetype scheme = address.indexOf(QLatin1String("://"));
    qsizetype at = scheme < 0 ? 0 : scheme + 3;
    while (at < address.size() && address.at(at) != u'/' && address.at(at) != u'?')
        ++at;
    for (const QChar ch : QStringView(address).mid(at)) {
        if (ch.unicode() <= u' ' || ch.unicode() >= 0x7F)
            return false;
    }
    return true;
}

// The characters of a file's name that decoding never makes of escapes: separators and control
// characters.
qsizetype SeparatorsAndControls(QStringView text)
{
    qsizetype count = 0;
    for (const QChar ch : text)
        count += ch == u'/' || ch == u'\\' || ch.category() == QChar::Other_Control;
    return count;
}

bool KeywordStandsAt(const QString &text, const QString &keyword, qsizetype at)
{
    if (at < 0 || at + keyword.size() > text.size())
        return false;
    return QStringView(text).mid(at, keyword.size()).compare(keyword, Qt::CaseInsensitive) == 0;
}

orv::ReferenceReading ReadingOf(uint8_t choice)
{
    orv::ReferenceReading reading;
    if (choice & 1) {
        reading.Reading = orv::ReferenceValueReading::AfterKeyword;
        reading.Keywords = {{QStringLiteral("href="), QString()}, {QStringLiteral("src="), QString()}};
    } else {
        reading.Keywords = orv::PageReferenceKeywords();
    }
    reading.FirstSearchAt = (choice & 4) ? 0 : 1;
    reading.WindowLead = (choice & 8) ? 3 : 2;
    reading.KeepWindowAtTextStart = (choice & 16) != 0;
    reading.Hash = (choice & 32) ? orv::LeadingHash::Kept : orv::LeadingHash::Removed;
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    const uint8_t choice = data[0];
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const qsizetype length = static_cast<qsizetype>(size - 1);
    // UTF-16 as it comes (unpaired surrogates included), UTF-8, or in the page's own set as the
    // site tools read a page's file (its declaration, else UTF-8 where valid, else Windows-1250).
    QString page;
    if (choice & 64)
        page = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes), length / 2);
    else if (choice & 128)
        page = orv::DecodePage(QByteArray::fromRawData(bytes, length));
    else
        page = QString::fromUtf8(bytes, length);

    const orv::ReferenceReading reading = ReadingOf(choice);
    qsizetype previous = -1;
    orv::ReadReferences(page, reading, [&](const orv::ReadReference &reference) {
        Check(reference.Keyword >= 0 && reference.Keyword < reading.Keywords.size());
        Check(KeywordStandsAt(page, reading.Keywords[reference.Keyword].Keyword, reference.At));
        Check(reference.At > previous && reference.At >= reading.FirstSearchAt);
        Check(!reference.Written.contains(QChar(0)));
        if (reading.Reading == orv::ReferenceValueReading::AfterKeyword)
            Check(page.indexOf(reference.Written, reference.At) >= 0);
        Check(reference.Value == orv::LinkAsRead(reference.Written) && IsReadLink(reference.Value));
        previous = reference.At;
        const std::optional<QString> path = orv::LinkPath(reference.Value);
        Check(!path || !path->contains(QChar(0)));
        const std::optional<QString> file = orv::LinkFilePath(reference.Value);
        Check(!file || (!file->isEmpty() && !file->contains(QChar(0))));
        const QStringView written = QStringView(reference.Value).left(reference.Value.indexOf(u'#'));
        const QStringView writtenPath = written.left(written.indexOf(u'?'));
        Check(SeparatorsAndControls(orv::LinkPathDecoded(writtenPath)) == SeparatorsAndControls(writtenPath));
        Check(IsWireAddress(orv::LinkRequestAddress(reference.Value)));
        return true;
    });

    QHash<QString, QString> queued;
    const QStringList links = orv::CaptureLinksOfPage(
        page, {QStringLiteral("http://host/dir/"), QStringLiteral(".html;.htm;.gif"), QStringLiteral("http://host/dir/sub/p.html")},
        queued);
    // Each link queued names a file of its own in the copy, fetched from an address on the wire.
    Check(links.size() == queued.size());
    for (const QString &link : links) {
        const std::optional<QString> local = orv::CaptureLocalPath(link);
        Check(local.has_value() && queued.contains(*local) && IsWireAddress(queued.value(*local)));
    }
    return 0;
}
