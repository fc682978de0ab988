#include "generators/FileListWizard.h"

#include "core/Collation.h"
#include "core/LinkReading.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "generators/OutlineEntries.h"

#include <QDir>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <optional>
#include <vector>

namespace orv {

QStringList FileKindExtensions(FileListKind kind)
{
    switch (kind) {
    case FileListKind::Pictures:
        return {QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("png")};
    case FileListKind::Pages:
        return {QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("shtml")};
    case FileListKind::Downloads:
        return {QStringLiteral("exe"), QStringLiteral("zip"), QStringLiteral("rar"),
                QStringLiteral("arj"), QStringLiteral("dat"), QStringLiteral("tar")};
    case FileListKind::UserOnly:
        break;
    }
    return {};
}

QStringList SortedExtensions(QStringList extensions)
{
    SortPolish(extensions);
    return extensions;
}

namespace {

// What of a page can name a file, in the order of the page: the file of a link (an src, href or
// background value of a tag), or a stretch of the page's text between two tags.
struct PagePiece
{
    QString File;              // the link's file as LinkFilePath names it; "" for text
    QString Spelled;           // the file as the link spells it where that differs: "" unless
                               // the link holds a percent escape
    QString Key;               // the file, one spelling for all: in lower case, a path cleaned
    qsizetype TextStart = -1;  // the stretch of text, [TextStart, TextEnd); -1 for a link
    qsizetype TextEnd = -1;
};

// The pieces of `text` from the tag or text where `body` (an index) stands. The text is read
// tag by tag from its start, each tag running through its first ">" outside quoted values, so
// that a ">" or "<" inside a quoted value stays in its tag.
std::vector<PagePiece> PiecesOfPage(const QString &text, qsizetype body)
{
    QStringList linkNames;
    for (const ReferenceKeyword &keyword : PageReferenceKeywords())
        linkNames << keyword.Name;
    std::vector<PagePiece> pieces;
    const auto addText = [&](qsizetype start, qsizetype end) {
        if (end > std::max(start, body))
            pieces.push_back({QString(), QString(), QString(), start, end});
    };
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype lt = text.indexOf(u'<', from);
        if (lt < 0)
            break;
        const qsizetype end = TagEndOutsideQuotes(text, lt);
        // A "<" that no ">" follows begins no tag: what follows is text.
        if (end < 0)
            break;
        addText(from, lt);
        if (end > body) {
            for (const TagAttribute &attribute : ParseTagAttributes(QStringView(text).mid(lt, end - lt))) {
                if (!linkNames.contains(attribute.Name, Qt::CaseInsensitive))
                    continue;
                const QString link = LinkAsRead(TagAttributeValue(attribute));
                const std::optional<QString> file = LinkFilePath(link);
                if (!file)
                    continue;
                // The file as the page spells it: the link up to its query or fragment, its
                // percent escapes as written, since decoded they may read as markup ("%3C").
                // Without an escape that is the file itself.
                QString spelled;
                if (link.contains(u'%')) {
                    spelled = LinkTarget(link).value_or(QString());
                    if (const qsizetype query = spelled.indexOf(u'?'); query >= 0)
                        spelled.truncate(query);
                }
                // "img//a.gif" and "img/./a.gif" are the file img/a.gif, as the file system reads them.
                const QString path = IsAddressLink(*file) ? *file : QDir::cleanPath(*file);
                pieces.push_back({*file, spelled, LowerKeepingPositions(path)});
            }
        }
        from = end + 1;
    }
    addText(from, text.size());
    return pieces;
}

// Whether a name in the page's text may go on with `ch` (so that "dar.gifts" names no .gif).
bool GoesOnInAName(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_';
}

// The start of a name in the page's text that ends before `at`: behind the last blank, tab,
// line break, double quote or "=" before it in its stretch of text, else the stretch's start.
qsizetype TextNameStart(const QString &text, qsizetype stretchStart, qsizetype at)
{
    for (qsizetype i = at - 1; i >= stretchStart; --i) {
        const QChar ch = text.at(i);
        if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'"' || ch == u'=')
            return i + 1;
    }
    return stretchStart;
}

// A link's file as the list writes it, a value that is no markup; nothing where that is the
// name itself, as for most names.
std::optional<QString> FileListLinkWritten(const QString &name)
{
    const bool plain = std::none_of(name.cbegin(), name.cend(), [](QChar ch) {
        return ch == u'&' || ch == u'<' || ch == u'>' || ch == u'"' || ch == u'\'';
    });
    if (plain)
        return std::nullopt;
    return EscapeHtmlValue(name);
}

// A name of the page's text as the list writes it, as the text writes it but for the brackets;
// nothing where that is the name itself.
std::optional<QString> FileListTextWritten(const QString &name)
{
    if (std::none_of(name.cbegin(), name.cend(), [](QChar ch) { return ch == u'<' || ch == u'>'; }))
        return std::nullopt;
    return TagBracketsAsReferences(name);
}

} // namespace

FileReferences CollectFileReferences(const QString &text, const QStringList &extensions,
                                     const std::function<void(int)> &matchFound)
{
    FileReferences references;
    // The lower-case text keeps every position of the text, so a name in the text is cut from
    // the text itself, in its own case, and compared in lower case from the same place.
    const QString lower = LowerKeepingPositions(text);
    const qsizetype body = lower.indexOf(QStringLiteral("body"));
    if (body < 0)
        return references;
    const std::vector<PagePiece> pieces = PiecesOfPage(text, body);
    QSet<QString> listed;
    int matches = 0;
    const auto found = [&](const QString &name, const QString &key,
                           std::optional<QString> (*written)(const QString &)) {
        if (!listed.contains(key)) {
            listed.insert(key);
            std::optional<QString> differs = written(name);
            // The written forms are kept from the first that differs from its name.
            if (differs && references.Written.isEmpty())
                references.Written = references.Names;
            references.Names << name;
            if (!references.Written.isEmpty() || differs)
                references.Written << differs.value_or(name);
        }
        ++matches;
        if (matchFound)
            matchFound(matches);
    };
    for (const QString &extension : extensions) {
        const QString dotted = u'.' + LowerKeepingPositions(extension);
        for (const PagePiece &piece : pieces) {
            if (piece.TextStart < 0) {
                if (LowerKeepingPositions(piece.File).endsWith(dotted))
                    found(piece.Spelled.isEmpty() ? piece.File : piece.Spelled, piece.Key, FileListLinkWritten);
                continue;
            }
            // Searched within the stretch alone: an extension the page never names must not
            // cost a search through the rest of the page for every stretch.
            const QStringView stretch = QStringView(lower).first(piece.TextEnd);
            const qsizetype searchFrom = std::max(piece.TextStart, body);
            for (qsizetype at = stretch.indexOf(dotted, searchFrom); at >= 0; at = stretch.indexOf(dotted, at + 1)) {
                const qsizetype end = at + dotted.size();
                if (end < piece.TextEnd && GoesOnInAName(text.at(end)))
                    continue;
                const qsizetype start = TextNameStart(text, piece.TextStart, at);
                const QString name = text.mid(start, end - start);
                found(name, LowerKeepingPositions(name), FileListTextWritten);
            }
        }
    }
    return references;
}

QString FileListText(const QString &listTag, const QStringList &entries)
{
    QVector<int> levels;
    levels.reserve(entries.size());
    for (const QString &entry : entries)
        levels << CountLevel(entry);
    return NestedListText(listTag, levels, [&entries](int i) { return entries.at(i); });
}

QString FileListText(const QString &listTag, const QStringList &items, const QVector<OutlineEntry> &records)
{
    QVector<int> levels;
    levels.reserve(items.size());
    for (const QString &item : items)
        levels << CountLevel(item);
    return NestedListText(listTag, levels, [&items, &records](int i) {
        const QString &item = items.at(i);
        if (i >= records.size() || records.at(i).Target == records.at(i).Title)
            return item;
        const OutlineEntry &record = records.at(i);
        // The level marks are full stops, which no escape changes.
        if (item.endsWith(record.Title))
            return item.chopped(record.Title.size()) + record.Target;
        return EscapeHtmlValue(item);
    });
}

} // namespace orv
