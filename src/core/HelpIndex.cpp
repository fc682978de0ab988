#include "core/HelpIndex.h"

#include "core/TagReaders.h"

#include <QFile>

#include <algorithm>

namespace orv {

namespace {

QString WithSlashUnlessEmpty(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

QString WithoutAnchor(const QString &page)
{
    const qsizetype hash = page.indexOf(u'#');
    return hash < 0 ? page : page.left(hash);
}

} // namespace

HelpIndex HelpIndex::Load(const QString &folder)
{
    QFile file(WithSlashUnlessEmpty(folder) + QStringLiteral("index.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return FromText(folder, QString());
    return FromText(folder, QString::fromUtf8(file.readAll()));
}

HelpIndex HelpIndex::FromText(const QString &folder, const QString &text)
{
    HelpIndex index;
    index.m_folder = WithSlashUnlessEmpty(folder);
    const auto remember = [&index](const QString &page) {
        const QString file = WithoutAnchor(page);
        if (!file.isEmpty() && !index.m_order.contains(file))
            index.m_order << file;
    };
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        const QString kind = fields.value(0).trimmed();
        if (kind == u"unknown" && fields.size() >= 2) {
            index.m_unknown = fields.at(1).trimmed();
            remember(index.m_unknown);
        } else if (kind == u"keyword" && fields.size() >= 3) {
            const QString page = fields.at(2).trimmed();
            index.m_keywords.insert(fields.at(1).trimmed().toLower(), page);
            remember(page);
        } else if (kind == u"context" && fields.size() >= 3) {
            bool ok = false;
            const int number = fields.at(1).trimmed().toInt(&ok);
            if (!ok)
                continue;
            const QString page = fields.at(2).trimmed();
            index.m_contexts.insert(number, page);
            remember(page);
        }
    }
    return index;
}

bool HelpIndex::HasKeyword(const QString &keyword) const
{
    return m_keywords.contains(keyword.trimmed().toLower());
}

bool HelpIndex::HasContext(int context) const
{
    return m_contexts.contains(context);
}

QString HelpIndex::PageForKeyword(const QString &keyword) const
{
    return m_keywords.value(keyword.trimmed().toLower(), m_unknown);
}

QString HelpIndex::PageForContext(int context) const
{
    return m_contexts.value(context, m_unknown);
}

QStringList HelpIndex::Pages() const
{
    return m_order;
}

QString HelpIndex::FileOf(const QString &page) const
{
    return m_folder + WithoutAnchor(page);
}

QString ContextHelpKeyword(const QString &text, qsizetype caret)
{
    const qsizetype length = text.size();
    const qsizetype p = std::clamp<qsizetype>(caret, 0, length);

    // The last "<" or "{" among the characters before the caret (0-based start).
    qsizetype start = -1;
    for (qsizetype i = p - 1; i >= 0; --i) {
        if (text.at(i) == u'<' || text.at(i) == u'{') {
            start = i;
            break;
        }
    }
    if (start < 0)
        return QStringLiteral("{}");

    const bool tag = text.at(start) == u'<';
    const QChar open = tag ? u'<' : u'{';
    const QChar close = tag ? u'>' : u'}';
    // The end is looked for from the character just before the caret, so a caret right after ">"
    // still belongs to its tag; another opening between the start and that end (the caret
    // between two tags) means the caret is in no tag. A caret right after "<" is in its tag.
    const qsizetype from = std::max<qsizetype>(p - 1, 0);
    qsizetype end = text.indexOf(close, from);
    const qsizetype next = text.indexOf(open, start + 1);
    if (end < 0)
        end = length;
    if (next >= 0 && next < end)
        return QString();

    // A tag may break its line after the name; the name ends at any white space.
    QString name = GetTagName(text.mid(start, end - start)).toLower();
    const auto blank = std::find_if(name.cbegin(), name.cend(), [](QChar c) { return c.isSpace(); });
    name.truncate(blank - name.cbegin());
    return tag ? u'<' + name + u'>' : u'{' + name + u'}';
}

} // namespace orv
