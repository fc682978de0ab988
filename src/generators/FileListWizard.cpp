#include "generators/FileListWizard.h"

#include "core/Collation.h"
#include "core/TextUtils.h"
#include "generators/OutlineEntries.h"

#include <QSet>
#include <QVector>

#include <algorithm>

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

// Walks a text once from its start and tells, for positions given in increasing order, where a
// reference ending there begins: behind the last double quote, "=" or ">" of its line, or its
// line's start; outside a tag a blank ends what stands before it too, while inside a tag a
// quoted value keeps its blanks.
class ReferenceStarts
{
public:
    explicit ReferenceStarts(const QString &text) : m_text(text) {}

    // The position behind which the reference ending before `at` begins (-1: the text's start).
    qsizetype Before(qsizetype at)
    {
        for (; m_scanned < at; ++m_scanned) {
            switch (m_text.at(m_scanned).unicode()) {
            case u'<':
                m_inTag = true;
                break;
            case u'>':
                m_inTag = false;
                m_lastMark = m_scanned;
                break;
            case u'"':
            case u'=':
            case u'\r':
            case u'\n':
                m_lastMark = m_scanned;
                break;
            case u' ':
            case u'\t':
                m_lastBlank = m_scanned;
                break;
            default:
                break;
            }
        }
        return m_inTag ? m_lastMark : std::max(m_lastMark, m_lastBlank);
    }

private:
    const QString &m_text;
    qsizetype m_scanned = 0;
    qsizetype m_lastMark = -1;
    qsizetype m_lastBlank = -1;
    bool m_inTag = false;
};

} // namespace

QStringList CollectFileReferences(const QString &text, const QStringList &extensions,
                                  const std::function<void(int)> &matchFound)
{
    QStringList references;
    // The lower-case text keeps every position of the text, so a reference is cut from the text
    // itself, in its own case, and compared in lower case from the same place.
    const QString lower = LowerKeepingPositions(text);
    const qsizetype body = lower.indexOf(QStringLiteral("body"));
    if (body < 0)
        return references;
    QSet<QString> listed;
    int matches = 0;
    for (const QString &extension : extensions) {
        const QString dotted = u'.' + LowerKeepingPositions(extension);
        // The matches of one extension come in document order, so one walk over the text
        // finds where each of them begins.
        ReferenceStarts starts(text);
        for (qsizetype at = lower.indexOf(dotted, body); at >= 0; at = lower.indexOf(dotted, at + 1)) {
            const qsizetype start = starts.Before(at) + 1;
            const qsizetype length = at + dotted.size() - start;
            const QString key = lower.mid(start, length);
            if (!listed.contains(key)) {
                listed.insert(key);
                references << text.mid(start, length);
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
