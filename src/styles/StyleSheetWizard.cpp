/*
 * Turns rows of the wizard's table into selector and declaration pairs, then lays them out either
 * as a whole ".css" file or as a STYLE block for a document. StyleSheetRules reads each named
 * style through GetStyleFileCss. StyleSheetRuleLine formats one rule, and both StyleSheetFileText
 * and StyleSheetBlock wrap those lines in the same start tag. StyleSheetInsertPosition finds where
 * such a block goes in an editor's text.
 */
#include "styles/StyleSheetWizard.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "styles/StyleInsertion.h"

namespace orv {

namespace {

// The file text and the document block share this tag, so both start their style sheet
// identically.
QString StyleStartTag()
{
    return QStringLiteral("<STYLE TYPE=") + Quote + QStringLiteral("text/css") + Quote + u'>';
}

} // namespace

const QStringList &StyleSheetTagNames()
{
    static const QStringList names = {
        QStringLiteral("A"),        QStringLiteral("ADDRESS"),  QStringLiteral("APPLET"),   QStringLiteral("AREA"),
        QStringLiteral("B"),        QStringLiteral("BIG"),      QStringLiteral("BLOCKQUOTE"), QStringLiteral("BODY"),
        QStringLiteral("BR"),       QStringLiteral("BUTTON"),   QStringLiteral("CAPTION"),  QStringLiteral("CENTER"),
        QStringLiteral("CITE"),     QStringLiteral("CODE"),     QStringLiteral("COL"),      QStringLiteral("COLGROUP"),
        QStringLiteral("DD"),       QStringLiteral("DFN"),      QStringLiteral("DIR"),      QStringLiteral("DIV"),
        QStringLiteral("DL"),       QStringLiteral("DT"),       QStringLiteral("EM"),       QStringLiteral("EMBED"),
        QStringLiteral("FONT"),     QStringLiteral("FORM"),     QStringLiteral("H1"),       QStringLiteral("H2"),
        QStringLiteral("H3"),       QStringLiteral("H4"),       QStringLiteral("H5"),       QStringLiteral("H6"),
        QStringLiteral("HEAD"),     QStringLiteral("HR"),       QStringLiteral("I"),        QStringLiteral("IFRAME"),
        QStringLiteral("IMG"),      QStringLiteral("INPUT"),    QStringLiteral("KBD"),      QStringLiteral("LABEL"),
        QStringLiteral("LI"),       QStringLiteral("LISTING"),  QStringLiteral("MAP"),      QStringLiteral("MARQUEE"),
        QStringLiteral("MENU"),     QStringLiteral("SPAN"),     QStringLiteral("STRIKE"),   QStringLiteral("STRONG"),
        QStringLiteral("SUB"),      QStringLiteral("SUP"),      QStringLiteral("TABLE"),    QStringLiteral("TBODY"),
        QStringLiteral("TD"),       QStringLiteral("TEXTAREA"), QStringLiteral("TFOOT"),    QStringLiteral("TH"),
        QStringLiteral("THEAD"),    QStringLiteral("TR"),       QStringLiteral("TT"),       QStringLiteral("U"),
        QStringLiteral("UL"),       QStringLiteral("VAR"),      QStringLiteral("WBR"),      QStringLiteral("XMP"),
    };
    return names;
}

QString StyleSheetSelector(const QString &tag, const QString &cssClass)
{
    // Tag "P" with class "note" gives "P.note"; an empty class leaves "P"; an empty tag with class
    // "note" gives ".note".
    return cssClass.isEmpty() ? tag : tag + u'.' + cssClass;
}

QList<StyleSheetRule> StyleSheetRules(const QList<QStringList> &rows)
{
    QList<StyleSheetRule> rules;
    for (const QStringList &row : rows) {
        // value(0) yields an empty string for a row without cells, so such a row is skipped like
        // one with an empty selector.
        const QString selector = row.value(0);
        if (selector.isEmpty())
            continue;
        // A style file that cannot be read is reported by GetStyleFileCss and gives empty text, so
        // the rule is still kept, with empty braces.
        rules.append({selector, GetStyleFileCss(row.value(1))});
    }
    return rules;
}

QString StyleSheetRuleLine(const StyleSheetRule &rule)
{
    // For selector "P" and css "color:red" this gives " P {color:red}".
    return u' ' + rule.selector + QStringLiteral(" {") + rule.css + u'}';
}

QString StyleSheetFileText(const QList<StyleSheetRule> &rules)
{
    QString text = QStringLiteral("<HTML>") + NL + StyleStartTag() + NL;
    for (const StyleSheetRule &rule : rules)
        text += StyleSheetRuleLine(rule) + NL;
    text += QStringLiteral("</STYLE>") + NL + QStringLiteral("</HTML>") + NL;
    return text;
}

bool WriteStyleSheetFile(const QString &path, const QList<StyleSheetRule> &rules, QString *error)
{
    // The text is encoded before writing, so WriteFileAtomic receives the finished bytes.
    return WriteFileAtomic(path, EncodeAnsi(StyleSheetFileText(rules)), error);
}

QString StyleSheetBlock(const QList<StyleSheetRule> &rules)
{
    // The leading line end puts the start tag on a new line when the block is inserted directly
    // after "<head>".
    QString block = NL + StyleStartTag() + NL;
    for (const StyleSheetRule &rule : rules)
        block += StyleSheetRuleLine(rule) + NL;
    block += QStringLiteral("</STYLE>") + NL;
    return block;
}

qsizetype StyleSheetInsertPosition(const QString &text)
{
    const QLatin1String head("<head>");
    const qsizetype found = text.indexOf(head, 0, Qt::CaseInsensitive);
    // For "<html><HEAD>" the tag is found at 6, so the block goes at 12, just past its '>'; a text
    // without the tag gives 0.
    return found >= 0 ? found + head.size() : 0;
}

} // namespace orv
