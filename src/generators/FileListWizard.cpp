#include "generators/FileListWizard.h"

#include "core/Collation.h"
#include "core/TextUtils.h"
#include "generators/OutlineEntries.h"

#include <QSet>
#include <QVector>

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

QStringList CollectFileReferences(const QString &text, const QStringList &extensions,
                                  const std::function<void(int)> &matchFound)
{
    QStringList references;
    // The lower-case text keeps every position of the text, so a reference is cut from the text
    // itself, in its own case.
    const QString lower = LowerKeepingPositions(text);
    const qsizetype body = lower.indexOf(QStringLiteral("body"));
    if (body < 0)
        return references;
    QSet<QString> listed;
    int matches = 0;
    for (const QString &extension : extensions) {
        const QString dotted = u'.' + LowerKeepingPositions(extension);
        for (qsizetype at = lower.indexOf(dotted, body); at >= 0; at = lower.indexOf(dotted, at + 1)) {
            qsizetype start = at - 1;
            while (start >= 0 && text.at(start) != u'"' && text.at(start) != u'=')
                --start;
            if (start < 0) {
                // Nothing marks where the reference begins: its line does, not the start of the
                // whole text.
                start = at - 1;
                while (start >= 0 && text.at(start) != u'\n' && text.at(start) != u'\r')
                    --start;
            }
            const QString reference = text.mid(start + 1, at + dotted.size() - (start + 1));
            const QString key = LowerKeepingPositions(reference);
            if (!listed.contains(key)) {
                listed.insert(key);
                references << reference;
            }
            ++matches;
            if (matchFound)
                matchFound(matches);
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

} // namespace orv
