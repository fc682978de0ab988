/*
 * Text rules of the editing control worked out from plain strings: the name of the tag being typed
 * at the caret, and the text Enter inserts with its indent and list item.
 */
#include "editor/TypingRules.h"

namespace orv {

namespace {

bool IsBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t';
}

// `first` marks the name's first character: there a "/" belongs to the name, so "</p" gives "/p",
// while "a/" ends at the "/".
bool EndsName(QChar ch, bool first)
{
    if (ch.isSpace())
        return true;
    switch (ch.unicode()) {
    case u'<':
    case u'>':
    case u'=':
    case u'"':
    case u'\'':
        return true;
    case u'/':
        return !first;
    default:
        return false;
    }
}

} // namespace

QString EditedTagName(QStringView before, QStringView after)
{
    const qsizetype lt = before.lastIndexOf(u'<');
    // A ">" after the last "<" means the tag is closed, so "<b>x" before the caret gives an empty
    // name.
    if (lt < 0 || before.lastIndexOf(u'>') > lt)
        return QString();
    QStringView rest = before.mid(lt + 1);
    qsizetype i = 0;
    while (i < rest.size() && IsBlank(rest[i]))
        ++i;
    QString name;
    const qsizetype nameStart = i;
    for (; i < rest.size(); ++i) {
        if (EndsName(rest[i], i == nameStart))
            return name;
        name.append(rest[i]);
    }
    // The name reaches the caret: it may go on after it.
    for (QChar ch : after) {
        if (EndsName(ch, name.isEmpty()))
            break;
        name.append(ch);
    }
    return name;
}

QString EnterInsertion(QStringView lineBeforeCaret, QStringView lineBreak, bool setupCaret, bool extendLI)
{
    qsizetype indent = 0;
    while (indent < lineBeforeCaret.size() && IsBlank(lineBeforeCaret[indent]))
        ++indent;
    QString text = lineBreak.toString();
    if (setupCaret)
        text += lineBeforeCaret.left(indent);
    if (extendLI) {
        const QStringView rest = lineBeforeCaret.mid(indent);
        // Four characters are needed so that rest[3] exists; "<li>" and "<LI " match, "<link" does
        // not.
        if (rest.size() >= 4 && rest.left(3).compare(u"<li", Qt::CaseInsensitive) == 0
            && (rest[3] == u'>' || IsBlank(rest[3]))) {
            text += QStringLiteral("<LI>");
        }
    }
    return text;
}

} // namespace orv
