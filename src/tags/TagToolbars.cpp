#include "tags/TagToolbars.h"

#include "core/SharedState.h"
#include "editor/InsertTag.h"
#include "platform/Port.h"
#include "tags/EmbedCommands.h"
#include "tags/FormDialogs.h"
#include "tags/FrameDialogs.h"
#include "tags/MetaVariablesDialog.h"
#include "tags/TableCellDialog.h"
#include "tags/TableDialog.h"
#include "tags/TableRowDialog.h"
#include "tags/ToolbarWizards.h"

#include <functional>

namespace orv {

namespace {

std::function<void()> Wrap(const QString &opening, const QString &closing)
{
    return [opening, closing] { InsertTag(opening, closing); };
}

std::function<void()> Wrap(const char *opening, const char *closing)
{
    return Wrap(QString::fromUtf8(opening), QString::fromUtf8(closing));
}

TextToolbarButton B(const char *key, const char *hint, std::function<void()> action = {})
{
    return TextToolbarButton{QString::fromUtf8(key), QString::fromUtf8(hint), std::move(action), QString()};
}

// An insert-or-edit dialog opened from a toolbar always starts in insert mode, whatever an
// earlier tag editor left in DialogValue.
std::function<void()> InInsertMode(std::function<void()> show)
{
    return [show = std::move(show)] {
        DialogValue.clear();
        show();
    };
}

std::function<void()> FormField(FormElementKind kind)
{
    return [kind] {
        DialogValue = QString::number(static_cast<int>(kind));
        ShowFormElementsDialog(kind);
    };
}

const QString Crlf = QStringLiteral("\r\n");
const QString Q = QStringLiteral("\"");

} // namespace

const QList<TextToolbarButton> &TagToolbarButtons(int number)
{
    static const QList<TextToolbarButton> Toolbar3 = {
        B("tabelewizard", "Kreator tabel", [] { Port<ToolbarWizards>::InForce().TableCreator(); }),
        B("quicktable", "Szybka tabela", [] { Port<ToolbarWizards>::InForce().QuickTable(); }),
        B("metadtbl", "Okienko wstawienia znacznika TABLE", InInsertMode(ShowTableDialog)),
        B("metadtr", "Okienko wstawienia znacznika TR", InInsertMode(ShowTableRowDialog)),
        B("metadth", "Okienko wstawienia znacznika TH", InInsertMode([] { ShowTableCellDialog(false); })),
        B("metadtd", "Okienko wstawienia znacznika TD", InInsertMode([] { ShowTableCellDialog(true); })),
        B("metatbl", "Znacznik TABLE", Wrap("<TABLE>", "</TABLE>")),
        B("metatr", "Znacznik TR", Wrap("<TR>", "</TR>")),
        B("metath", "Znacznik TH", Wrap("<TH>", "</TH>")),
        B("metatd", "Znacznik TD", Wrap("<TD>", "</TD>")),
        B("caption", "Znacznik CAPTION", Wrap("<CAPTION>", "</CAPTION>")),
    };
    static const QList<TextToolbarButton> Toolbar4 = {
        B("wizard", "Kreator ramek", [] { Port<ToolbarWizards>::InForce().FramesWizard(); }),
        B("dset", "Okienko edycji znacznika FRAMESET", InInsertMode(ShowFrameSetDialog)),
        B("dfra", "Okienko edycji znacznika FRAME", InInsertMode(ShowFrameTagDialog)),
        B("dif", "Okienko edycji znacznika IFRAME", InInsertMode(ShowIFrameDialog)),
        B("set", "Wstaw znacznik FRAMESET", Wrap("<FRAMESET>", "</FRAMESET>")),
        B("fra", "Wstaw znacznik FRAME", Wrap("<FRAME>", "")),
        B("if", "Wstaw znacznik IFRAME", Wrap("<IFRAME>", "</IFRAME>")),
        B("no", "Wstaw znacznik NOFRAMES", Wrap("<NOFRAMES>", "</NOFRAMES>")),
        // The caret ends between the quotes, or the selection becomes the target's name.
        B("base", "Wstaw znacznik TARGET", Wrap(QStringLiteral("<BASE TARGET=") + Q, Q + QStringLiteral(">"))),
    };
    static const QList<TextToolbarButton> Toolbar5 = {
        B("formshape", "Zarys formularza", InInsertMode(ShowFormShapeDialog)),
        B("submit", "Przycisk Submit (Prześlij)", FormField(FormElementKind::Submit)),
        B("image", "Przycisk Image (Prześlij)", FormField(FormElementKind::Image)),
        B("reset", "Przycisk Reset (Wyczyść)", FormField(FormElementKind::Reset)),
        B("text", "Wstaw element - TEXT", FormField(FormElementKind::Text)),
        B("password", "Wstaw element - PASSWORD", FormField(FormElementKind::Password)),
        B("hidden", "Wstaw element - HIDDEN", FormField(FormElementKind::Hidden)),
        B("textarea", "Wstaw element - TEXTAREA", FormField(FormElementKind::TextArea)),
        B("radio", "Wstaw element - RADIOBUTTON", FormField(FormElementKind::Radio)),
        B("check", "Wstaw element - CHECKBOX", FormField(FormElementKind::CheckBox)),
        B("list", "Wstaw element - SELECT", FormField(FormElementKind::List)),
        B("file", "Wstaw element - FILE", FormField(FormElementKind::File)),
    };
    static const QList<TextToolbarButton> Toolbar6 = {
        B("wizard", "Kreator list", [] { Port<ToolbarWizards>::InForce().ListWizard(); }),
        B("quicklist", "Szybka lista", [] { Port<ToolbarWizards>::InForce().QuickList(); }),
        B("ul", "Wstaw znacznik UL (Lista nienumerowana)", Wrap("<UL>", "</UL>")),
        B("ol", "Wstaw znacznik OL (Lista numerowana)", Wrap("<OL>", "</OL>")),
        B("li", "Wstaw znacznik LI (Element listy)", Wrap("<LI>", "")),
        B("def", "Wstaw znacznik DL (Lista definicyjna)",
          Wrap(QStringLiteral("<DL>") + Crlf + QStringLiteral(" <DT>  <DD>") + Crlf + QStringLiteral("</DL>"), QString())),
        B("dt", "Wstaw znacznik DT (Definiowany termin)", Wrap("<DT>", "")),
        B("dd", "Wstaw znacznik DD (Definicja)", Wrap("<DD>", "")),
        B("menu", "Wstaw znacznik MENU", Wrap(QStringLiteral("<MENU>"), Crlf + QStringLiteral("</MENU>"))),
    };
    static const QList<TextToolbarButton> Toolbar13 = {
        B("map", "Wstaw mapę",
          Wrap(QStringLiteral("<MAP NAME=") + Q + Q + QStringLiteral(">") + Crlf + QStringLiteral(" <AREA SHAPE=") + Q + Q
                   + QStringLiteral(" COORDS=") + Q + Q + QStringLiteral(" HREF=") + Q + Q + QStringLiteral(">") + Crlf,
               QStringLiteral("</MAP>"))),
        B("meta", "Wstaw znacznik META", mn_ustawzmienne_Click),
        B("embed", "Wstaw znacznik EMBED", [] { InsertEmbed(QString()); }),
        B("object", "Wstaw znacznik OBJECT", Wrap("<OBJECT>", "</OBJECT>")),
    };
    static const QList<TextToolbarButton> None;
    switch (number) {
    case 3:
        return Toolbar3;
    case 4:
        return Toolbar4;
    case 5:
        return Toolbar5;
    case 6:
        return Toolbar6;
    case 13:
        return Toolbar13;
    default:
        return None;
    }
}

const QList<TagToolbarTab> &TagToolbarTabs()
{
    static const QList<TagToolbarTab> Tabs = {
        {3, QStringLiteral("&Tabele")},
        {4, QStringLiteral("&Ramki")},
        {5, QStringLiteral("Form&ularze")},
        {6, QStringLiteral("&Listy")},
        {13, QStringLiteral("&Inne")},
    };
    return Tabs;
}

} // namespace orv
