#include "styles/StyleInsertion.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "styles/StyleInsertTypeDialog.h"

#include <optional>

namespace orv {

namespace {

// A style file that exists but cannot be read: the user is told why, and the status bar no
// longer says that anything is under way.
void ReportUnreadableStyleFile(const QString &fileName, const QString &reason)
{
    ShowError(QStringLiteral("Nie można odczytać pliku ") + fileName + QStringLiteral(" !") + NL + reason);
    ShowReadyStatus();
}

// Builds the declarations of the file in its key set's way and inserts them in the form that
// DialogResult names; nothing when the file cannot be read.
void InsertStyleCss(const QString &fileName, StyleKeySet keySet)
{
    const StyleCssResult result =
        keySet == StyleKeySet::Version15 ? StyleCss15FromFile(fileName) : StyleCssOldFromFile(fileName);
    if (!result.ok) {
        ReportUnreadableStyleFile(fileName, result.error);
        return;
    }
    const QString text = StyleInsertionText(DialogResult, result.css, keySet);
    if (!text.isEmpty())
        InsertTag(text, QString());
}

void InsertAsking(const QString &fileName, StyleKeySet keySet)
{
    if (ShowStyleInsertType() == StyleInsertionCancelled)
        return;
    InsertStyleCss(fileName, keySet);
}

void InsertStyleBlock(const QString &fileName, StyleKeySet keySet)
{
    DialogResult = StyleBlockForm;
    InsertStyleCss(fileName, keySet);
}

// The key set of a style file, or nothing (reported) when the file cannot be read.
std::optional<StyleKeySet> KeySetOf(const QString &fileName)
{
    const StyleCssResult result = StyleCssFromFile(fileName);
    if (!result.ok) {
        ReportUnreadableStyleFile(fileName, result.error);
        return std::nullopt;
    }
    return result.keySet;
}

} // namespace

QString StyleInsertionText(int form, const QString &css, StyleKeySet keySet)
{
    switch (form) {
    case StyleBlockForm:
        return QStringLiteral("<STYLE TYPE=") + Quote + QStringLiteral("text/css") + Quote + u'>' + NL +
               QStringLiteral("<!-- {") + css + QStringLiteral("} -->") + NL + QStringLiteral("</STYLE>");
    // In a STYLE value a quoted family ("Times New Roman") is written with "&quot;", which the
    // browser reads back as the quote: the value stays whole and the CSS stays the same.
    case SpanElementForm:
        return QStringLiteral("<SPAN STYLE=") + QuotedAttributeValue(css) + u'>' + NL +
               QStringLiteral("</SPAN>");
    case StyleAttributeForm:
        return QStringLiteral("STYLE=") + QuotedAttributeValue(css);
    case RuleBodyForm:
        if (keySet == StyleKeySet::Old)
            return QStringLiteral("{ ") + css + QStringLiteral(" }");
        return u'{' + css + u'}';
    default:
        return QString();
    }
}

void InsertStyleOldAsk(const QString &fileName)
{
    InsertAsking(fileName, StyleKeySet::Old);
}

void InsertStyleOld(const QString &fileName)
{
    InsertStyleBlock(fileName, StyleKeySet::Old);
}

void InsertStyle15Ask(const QString &fileName)
{
    InsertAsking(fileName, StyleKeySet::Version15);
}

void InsertStyle15(const QString &fileName)
{
    InsertStyleBlock(fileName, StyleKeySet::Version15);
}

void InsertStyleFile(const QString &fileName)
{
    const std::optional<StyleKeySet> keySet = KeySetOf(fileName);
    if (!keySet)
        return;
    if (*keySet == StyleKeySet::Version15)
        InsertStyle15(fileName);
    else
        InsertStyleOld(fileName);
}

void InsertStyleFileAsk(const QString &fileName)
{
    const std::optional<StyleKeySet> keySet = KeySetOf(fileName);
    if (!keySet)
        return;
    if (*keySet == StyleKeySet::Version15)
        InsertStyle15Ask(fileName);
    else
        InsertStyleOldAsk(fileName);
}

QString GetStyleFileCss(const QString &styleName)
{
    const QString fileName = StyleFilePath(styleName);
    const StyleCssResult result = StyleCssFromFile(fileName);
    if (!result.ok) {
        ShowError(QStringLiteral("Nie można odczytać pliku ") + fileName + QStringLiteral(" !") + NL + result.error);
        ShowReadyStatus();
        return QString();
    }
    return result.css;
}

void InsertStyleIntoHead(const QString &rule)
{
    const OrvEditor *control = CurText;
    if (!control || !IsEditorOpen())
        return;
    const QString text = control->Text();
    const QString line = NL + u' ' + rule + NL;

    // The first "</style>" wherever it stands, even one in the body after the head.
    const qsizetype styleEnd = text.indexOf(QLatin1String("</style>"), 0, Qt::CaseInsensitive);
    if (styleEnd >= 0) {
        InsertBlockAt(styleEnd, line);
        return;
    }
    const QString block = QStringLiteral("<STYLE TYPE=") + Quote + QStringLiteral("text/css") + Quote + u'>' + line +
                          QStringLiteral("</STYLE>") + NL;
    const qsizetype headEnd = text.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    if (headEnd >= 0) {
        InsertBlockAt(headEnd, NL + block);
        return;
    }
    // A text without a head gets its style sheet in front of everything, where a browser still
    // reads it; the block starts the first line rather than following an empty one.
    InsertBlockAt(0, block);
}

} // namespace orv
