/*
 * Turns toolbar data into text-only document toolbars. BuildTextToolbar walks the buttons in
 * order, adding a separator or an action for each. An action's caption is the label from the data,
 * or else the short label TextToolbarLabel gives for its key. The action carries its key in data()
 * and objectName and starts disabled, leaving its enabling to the command registry. A few
 * formatting keys get a font that shows their effect.
 */
#include "mainwindow/panels/TextToolbars.h"

#include "core/Commands.h"

#include <QAction>
#include <QFont>
#include <QHash>
#include <QString>
#include <QToolBar>

namespace orv {

QString TextToolbarLabel(const QString &key)
{
    // Built once, on the first call; keys match exactly, case included. Several keys share a
    // label: "strike" and "s" both give "S", and "wizard" and "tabelewizard" both give "Kreator".
    static const QHash<QString, QString> Labels = {
        {QStringLiteral("quickstart"), QStringLiteral("Start")},
        {QStringLiteral("body"), QStringLiteral("Body")},
        {QStringLiteral("bold"), QStringLiteral("B")},
        {QStringLiteral("italic"), QStringLiteral("I")},
        {QStringLiteral("underline"), QStringLiteral("U")},
        {QStringLiteral("strike"), QStringLiteral("S")},
        {QStringLiteral("paragraph"), QStringLiteral("¶")},
        {QStringLiteral("nbr"), QStringLiteral("nbsp")},
        {QStringLiteral("anchor"), QStringLiteral("A")},
        {QStringLiteral("image"), QStringLiteral("Img")},
        {QStringLiteral("line"), QStringLiteral("HR")},
        {QStringLiteral("center"), QStringLiteral("≡")},
        {QStringLiteral("right"), QStringLiteral("⇥")},
        {QStringLiteral("justify"), QStringLiteral("☰")},
        {QStringLiteral("comment"), QStringLiteral("<!--")},
        {QStringLiteral("email"), QStringLiteral("@")},
        {QStringLiteral("basefont"), QStringLiteral("Base")},
        {QStringLiteral("quickfont"), QStringLiteral("Font")},
        {QStringLiteral("big"), QStringLiteral("A+")},
        {QStringLiteral("small"), QStringLiteral("A-")},
        {QStringLiteral("pre"), QStringLiteral("Pre")},
        {QStringLiteral("sub"), QStringLiteral("x₂")},
        {QStringLiteral("sup"), QStringLiteral("x²")},
        {QStringLiteral("s"), QStringLiteral("S")},
        {QStringLiteral("em"), QStringLiteral("Em")},
        {QStringLiteral("tt"), QStringLiteral("TT")},
        {QStringLiteral("tabelewizard"), QStringLiteral("Kreator")},
        {QStringLiteral("wizard"), QStringLiteral("Kreator")},
        {QStringLiteral("quicktable"), QStringLiteral("Szybka")},
        {QStringLiteral("quicklist"), QStringLiteral("Szybka")},
        {QStringLiteral("metadtbl"), QStringLiteral("TABLE…")},
        {QStringLiteral("metadtr"), QStringLiteral("TR…")},
        {QStringLiteral("metadth"), QStringLiteral("TH…")},
        {QStringLiteral("metadtd"), QStringLiteral("TD…")},
        {QStringLiteral("metatbl"), QStringLiteral("TABLE")},
        {QStringLiteral("metatr"), QStringLiteral("TR")},
        {QStringLiteral("metath"), QStringLiteral("TH")},
        {QStringLiteral("metatd"), QStringLiteral("TD")},
        {QStringLiteral("dset"), QStringLiteral("FRAMESET…")},
        {QStringLiteral("dfra"), QStringLiteral("FRAME…")},
        {QStringLiteral("dif"), QStringLiteral("IFRAME…")},
        {QStringLiteral("set"), QStringLiteral("FRAMESET")},
        {QStringLiteral("fra"), QStringLiteral("FRAME")},
        {QStringLiteral("if"), QStringLiteral("IFRAME")},
        {QStringLiteral("no"), QStringLiteral("NOFRAMES")},
        {QStringLiteral("base"), QStringLiteral("TARGET")},
        {QStringLiteral("formshape"), QStringLiteral("FORM…")},
        {QStringLiteral("check"), QStringLiteral("CHECKBOX")},
        {QStringLiteral("list"), QStringLiteral("SELECT")},
        {QStringLiteral("def"), QStringLiteral("DL")},
    };
    const auto found = Labels.constFind(key);
    // An unknown key falls back to its own text in upper case: "table" gives "TABLE".
    return found != Labels.constEnd() ? *found : key.toUpper();
}

QToolBar *BuildTextToolbar(const ToolbarData &data, QWidget *parent)
{
    auto *toolbar = new QToolBar(parent);
    // The same naming as the tag-list page uses: Number 12 gives "Toolbar12".
    toolbar->setObjectName(QStringLiteral("Toolbar%1").arg(data.Number));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->setMovable(false);
    for (const ToolbarButton &button : data.Buttons) {
        if (button.IsSeparator()) {
            toolbar->addSeparator();
            continue;
        }
        // An empty Label in the data means the key's short label is used; any non-empty Label
        // wins.
        QAction *action = toolbar->addAction(button.Label.isEmpty() ? TextToolbarLabel(button.Key) : button.Label);
        action->setData(button.Key);
        action->setObjectName(button.Key);
        // One text, ToolTip(), serves as both tool tip and status-bar tip.
        action->setToolTip(button.ToolTip());
        action->setStatusTip(button.ToolTip());
        // Disabled until the registry enables it.
        action->setEnabled(false);
        // Each font starts from the action's own font, so family and size are kept and only the
        // style changes. "s" is shown bold while "strike" is struck out; "em" is italic, like
        // "italic".
        if (button.Key == u"bold" || button.Key == u"s") {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        } else if (button.Key == u"italic" || button.Key == u"em") {
            QFont font = action->font();
            font.setItalic(true);
            action->setFont(font);
        } else if (button.Key == u"underline") {
            QFont font = action->font();
            font.setUnderline(true);
            action->setFont(font);
        } else if (button.Key == u"strike") {
            QFont font = action->font();
            font.setStrikeOut(true);
            action->setFont(font);
        }
    }
    return toolbar;
}

} // namespace orv
