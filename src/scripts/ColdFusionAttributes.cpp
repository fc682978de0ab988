/*
 * Builds the attribute texts that the ColdFusion tag dialogs return, from plain field structs, and
 * names the attributes each dialog writes. Piece writes one quoted attribute, PieceIfGiven writes
 * it only for a non-empty value, and Flag writes a bare name; each builder joins these pieces in a
 * fixed order. Each builder takes its names by position from its own names list, so the order of a
 * list and the indexes in its builder must stay in step. CFFileFieldStates tells the CFFILE dialog
 * which fields an action enables, and CFColWidth settles the column width text.
 */
#include "scripts/ColdFusionAttributes.h"

#include "core/Numbers.h"
#include "core/SharedState.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// A typed quote is doubled, as the server's tag language writes a quote inside a quoted value:
// the value stays whole and the server reads back the one quote typed. A character reference
// would reach the server as it stands.
QString Piece(const QString &name, const QString &value)
{
    // Quote is doubled inside the value only, never at the ends: a value holding one Quote
    // character comes out with two in its place.
    return u' ' + name + u'=' + Quote + QString(value).replace(Quote, Quote + Quote) + Quote;
}

QString PieceIfGiven(const QString &name, const QString &value)
{
    // An empty value gives an empty string, so the piece and its leading blank both vanish.
    return value.isEmpty() ? QString() : Piece(name, value);
}

QString Flag(const QString &name, bool set)
{
    return set ? u' ' + name : QString();
}

} // namespace

const QStringList &CFQueryAttributeNames()
{
    static const QStringList names{QStringLiteral("DATASOURCE"), QStringLiteral("NAME")};
    return names;
}

const QStringList &CFMailAttributeNames()
{
    static const QStringList names{QStringLiteral("TO"), QStringLiteral("CC"), QStringLiteral("FROM"),
                                   QStringLiteral("QUERY"), QStringLiteral("SUBJECT")};
    return names;
}

const QStringList &CFFileAttributeNames()
{
    // ACTION, then the seven fields in the order of CFFileField.
    static const QStringList names{QStringLiteral("ACTION"),      QStringLiteral("SOURCE"),
                                   QStringLiteral("DESTINATION"), QStringLiteral("OUTPUT"),
                                   QStringLiteral("FILE"),        QStringLiteral("VARIABLE"),
                                   QStringLiteral("FILEFIELD"),   QStringLiteral("NAMECONFLICT")};
    return names;
}

const QStringList &CFTableAttributeNames()
{
    static const QStringList names{QStringLiteral("QUERY"),    QStringLiteral("COLSPACING"),
                                   QStringLiteral("HEADERLINES"), QStringLiteral("MAXROWS"),
                                   QStringLiteral("COLHEADERS"), QStringLiteral("HTMLTABLE")};
    return names;
}

const QStringList &CFColAttributeNames()
{
    static const QStringList names{QStringLiteral("HEADER"), QStringLiteral("TEXT"), QStringLiteral("ALIGN"),
                                   QStringLiteral("WIDTH")};
    return names;
}

QString CFQueryAttributes(const CFQueryFields &fields)
{
    const QStringList &names = CFQueryAttributeNames();
    return Piece(names[0], fields.DataSource) + Piece(names[1], fields.Name);
}

QString CFMailAttributes(const CFMailFields &fields)
{
    const QStringList &names = CFMailAttributeNames();
    return PieceIfGiven(names[0], fields.To) + PieceIfGiven(names[1], fields.CC) + PieceIfGiven(names[2], fields.From)
        + PieceIfGiven(names[3], fields.Query) + PieceIfGiven(names[4], fields.Subject);
}

std::optional<CFFileStates> CFFileFieldStates(const QString &action)
{
    //                                 Source Destin. Output File   Variab. FileFld NameConfl.
    static const CFFileStates upload{false, true, false, false, false, true, true};
    static const CFFileStates moving{true, true, false, false, false, false, false};
    static const CFFileStates deleting{false, false, false, true, false, false, false};
    static const CFFileStates reading{false, false, false, true, true, false, false};
    static const CFFileStates writing{false, false, true, true, false, false, false};

    // Only the case is ignored: "Copy" and "COPY" both give the moving states, but " copy" with a
    // blank matches nothing and gives nullopt.
    const QString key = action.toLower();
    if (key == u"upload")
        return upload;
    if (key == u"move" || key == u"copy" || key == u"rename")
        return moving;
    if (key == u"delete")
        return deleting;
    if (key == u"read")
        return reading;
    if (key == u"write" || key == u"append")
        return writing;
    return std::nullopt;
}

QString CFFileAttributes(const CFFileFields &fields)
{
    const QStringList &names = CFFileAttributeNames();
    // ACTION is always written, even when empty; the dialog refuses an empty action before it
    // calls this.
    QString text = Piece(names[0], fields.Action);
    for (int i = 0; i < CFFileFieldCount; ++i) {
        // A disabled field is skipped even when it still holds text left over from another action.
        if (fields.Enabled[i])
            text += PieceIfGiven(names[i + 1], fields.Texts[i]);
    }
    return text;
}

QString CFTableAttributes(const CFTableFields &fields)
{
    const QStringList &names = CFTableAttributeNames();
    // The two flags come last, after every quoted piece, whatever order the fields have in the
    // dialog.
    return PieceIfGiven(names[0], fields.Query) + PieceIfGiven(names[1], fields.ColSpacing)
        + PieceIfGiven(names[2], fields.HeaderLines) + PieceIfGiven(names[3], fields.MaxRows)
        + Flag(names[4], fields.ColHeaders) + Flag(names[5], fields.HtmlTable);
}

QString CFColAttributes(const CFColFields &fields)
{
    const QStringList &names = CFColAttributeNames();
    return PieceIfGiven(names[0], fields.Header) + PieceIfGiven(names[1], fields.Text)
        + PieceIfGiven(names[2], fields.Align) + PieceIfGiven(names[3], fields.Width);
}

QString CFColWidth(const QString &text)
{
    // A CFML expression ("#w#") is the page's own value, worked out on the server.
    if (text.isEmpty() || text.startsWith(u'#'))
        return text;
    // fabs also turns a -0 into 0, which is written "0".
    return NumToStr(std::min(std::fabs(Val(text)), 99.0));
}

} // namespace orv
