/*
 * Keeps one shared index from fixed context-menu captions to tag editor callables. Registration
 * accepts only captions from the fixed list and removes a caption when given an empty editor. A
 * lookup by caption runs the editor on the shared CurrentTag and CurrentTagPos, which it may
 * rewrite in place. ClearTagEditors empties the index at any time.
 */
#include "editor/TagEditorIndex.h"

#include "editor/TagProperties.h"

#include <QHash>

namespace orv {

namespace {

QHash<QString, TagEditor> &Editors()
{
    // A function-local static, built on first use and shared by every function in this file.
    static QHash<QString, TagEditor> editors;
    return editors;
}

} // namespace

const QStringList &TagEditorCaptions()
{
    static const QStringList captions = {
        QStringLiteral("<EMBED>"), QStringLiteral("<IMG>"), QStringLiteral("<A>"),
        QStringLiteral("<HR>"), QStringLiteral("<BASEFONT>"), QStringLiteral("<FONT>"),
        QStringLiteral("<TABLE>"), QStringLiteral("<TR>"), QStringLiteral("<TH>"),
        QStringLiteral("<TD>"), QStringLiteral("<FRAMESET>"), QStringLiteral("<FRAME>"),
        QStringLiteral("<IFRAME>"), QStringLiteral("<FORM>"), QStringLiteral("<CFQUERY>"),
        QStringLiteral("<CFMAIL>"), QStringLiteral("<CFFILE>"), QStringLiteral("<CFTABLE>"),
        QStringLiteral("<CFCOL>"), QStringLiteral("<APPLET>"), QStringLiteral("<SCRIPT>"),
        QStringLiteral("<BODY>"), QStringLiteral("<CHANNEL>"), QStringLiteral("<LOGO>"),
        QStringLiteral("<TITLE>"), QStringLiteral("<ABSTRACT>"), QStringLiteral("<AUTHOR>"), QStringLiteral("<PUBLISHER>"), QStringLiteral("<COPYRIGHT>"),
        QStringLiteral("<KEYWORDS>"), QStringLiteral("<CATEGORYNAME>"), QStringLiteral("<DESCRIPTION>"),
        QStringLiteral("<INTROURL>"), QStringLiteral("<MINSTORAGE>"), QStringLiteral("<LASTMOD>"),
        QStringLiteral("<PUBLICATIONDATE>"), QStringLiteral("<ITEM>"), QStringLiteral("<STARTDATE>"),
        QStringLiteral("<ENDDATE>"),
    };
    return captions;
}

bool RegisterTagEditor(const QString &caption, TagEditor editor)
{
    // The check is exact and case-sensitive, so "<hr>" is refused even though "<HR>" is listed.
    if (!TagEditorCaptions().contains(caption))
        return false;
    // An empty std::function tests false, so passing one unregisters the caption instead of
    // storing a call that would throw.
    if (editor)
        Editors().insert(caption, std::move(editor));
    else
        Editors().remove(caption);
    return true;
}

void ClearTagEditors()
{
    Editors().clear();
}

bool HasTagEditor(const QString &caption)
{
    return Editors().contains(caption);
}

QString TagEditorCaption(const QString &tagName)
{
    // For example, "font" gives "<FONT>". The name is not trimmed, so surrounding spaces stay
    // inside the brackets.
    return u'<' + tagName.toUpper() + u'>';
}

bool EditTagWithCaption(const QString &caption)
{
    const auto found = Editors().constFind(caption);
    if (found == Editors().constEnd())
        return false;
    // A copy: the editor may change the index while it runs.
    const TagEditor editor = found.value();
    // Both arguments are passed by reference, so the editor's changes to the tag text and position
    // are seen by every later reader of them.
    editor(CurrentTag, CurrentTagPos);
    return true;
}

} // namespace orv
