/*
 * Describes the tag toolbars and binds their buttons to commands. TagToolbars gives each bar as
 * fixed data: a number, a category, a caption with its "&" shortcut, and buttons by key and Polish
 * description. InstallTagToolbarCommands sets the command for each bar number and key through
 * CommandRegistry::SetButtonCommand. The two parts share only those numbers and key strings, so
 * renaming a key in one means renaming it in the other. Keys repeat across bars ("image" on 1 and
 * 5, "wizard" on 4 and 6), so a command is found by bar number and key together.
 */
#include "tags/TagToolbars.h"

#include "core/SharedState.h"
#include "editor/InsertTag.h"
#include "tags/BodyDialog.h"
#include "tags/EmbedCommands.h"
#include "tags/FormDialogs.h"
#include "tags/FrameDialogs.h"
#include "tags/ImageCommands.h"
#include "tags/InlineTagCommands.h"
#include "tags/MetaVariablesDialog.h"
#include "tags/QuickFormat.h"
#include "tags/TableCellDialog.h"
#include "tags/TableDialog.h"
#include "tags/TableRowDialog.h"

#include <functional>

namespace orv {

namespace {

// Keys and descriptions are decoded as UTF-8, which the Polish letters in the descriptions need.
ToolbarButton B(const char *key, const char *description)
{
    ToolbarButton button;
    button.Key = QString::fromUtf8(key);
    button.Description = QString::fromUtf8(description);
    return button;
}

// Bar number, category and caption go into ToolbarData in that order, and the button list is moved
// in.
ToolbarData T(int number, const char *category, const char *caption, QList<ToolbarButton> buttons)
{
    return ToolbarData{number, QString::fromUtf8(category), QString::fromUtf8(caption), std::move(buttons)};
}

std::function<void()> Wrap(const QString &opening, const QString &closing)
{
    // Both tag texts are captured by copy, so each command holds its own strings and passes them
    // to InsertTag on every press.
    return [opening, closing] { InsertTag(opening, closing); };
}

std::function<void()> Wrap(const char *opening, const char *closing)
{
    // Calls with two string literals pick this overload as an exact match and get UTF-8 decoding;
    // QStrings built by concatenation use the overload above.
    return Wrap(QString::fromUtf8(opening), QString::fromUtf8(closing));
}

// An insert-or-edit dialog opened from a toolbar always starts in insert mode, whatever an
// earlier tag editor left in DialogValue.
std::function<void()> InInsertMode(std::function<void()> show)
{
    return [show = std::move(show)] {
        // DialogValue is cleared each time the button is pressed, not once when the command is
        // bound.
        DialogValue.clear();
        show();
    };
}

std::function<void()> FormField(FormElementKind kind)
{
    return [kind] {
        // The form dialog gets the kind twice: as its argument, and as its number in DialogValue,
        // which replaces whatever an earlier editor left there.
        DialogValue = QString::number(static_cast<int>(kind));
        ShowFormElementsDialog(kind);
    };
}

// Multi-line inserts (the DL skeleton, MENU, MAP) use CR LF line ends. Q is the double quote that
// forms empty values such as NAME="".
const QString Crlf = QStringLiteral("\r\n");
const QString Q = QStringLiteral("\"");

} // namespace

const QList<ToolbarData> &TagToolbars()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The bar numbers run 1 to 6 and then 13, the same numbers
    // InstallTagToolbarCommands uses.
    static const QList<ToolbarData> toolbars = {
        T(1, "Szybki start", "&Szybki start",
          {
              B("quickstart", "Szybki start"),
              B("body", "Znacznik BODY"),
              B("bold", "Czcionka pogrubiona"),
              B("italic", "Kursywa"),
              B("underline", "Podkreślenie"),
              B("strike", "Przekreślenie"),
              B("paragraph", "Nowy paragraf"),
              B("nbr", "Niełamliwa spacja"),
              B("anchor", "Wstaw połączenie"),
              B("image", "Wstaw rysunek"),
              B("line", "Wstaw linię"),
              B("center", "Centruj tekst"),
              B("right", "Wyrównaj do prawej"),
              B("justify", "Justuje tekst"),
              B("comment", "Wstaw komentarz"),
              B("email", "Wstaw adres E-Mail"),
          }),
        T(2, "Fonty", "&Fonty",
          {
              B("basefont", "Czcionka podstawowa"),
              B("quickfont", "Czcionka chwilowa"),
              B("big", "Powiększ rozmiar czcionki o 1"),
              B("small", "Zmniejsz rozmiar czcionki o 1"),
              B("pre", "Zachowaj format tekstu"),
              B("sub", "Indeks dolny"),
              B("sup", "Indeks górny"),
              // "s" is the strong font, as its description says; strike-through is "strike" of
              // the first bar.
              B("s", "Czcionka pogrubiona"),
              B("em", "Kursywa"),
              B("tt", "Czcionka o stałej szerokości"),
              B("h1", "Nagłówek poziomu 1"),
              B("h2", "Nagłówek poziomu 2"),
              B("h3", "Nagłówek poziomu 3"),
              B("h4", "Nagłówek poziomu 4"),
              B("h5", "Nagłówek poziomu 5"),
              B("h6", "Nagłówek poziomu 6"),
          }),
        T(3, "Tabele", "&Tabele",
          {
              B("tabelewizard", "Kreator tabel"),
              B("quicktable", "Szybka tabela"),
              B("metadtbl", "Okienko wstawienia znacznika TABLE"),
              B("metadtr", "Okienko wstawienia znacznika TR"),
              B("metadth", "Okienko wstawienia znacznika TH"),
              B("metadtd", "Okienko wstawienia znacznika TD"),
              B("metatbl", "Znacznik TABLE"),
              B("metatr", "Znacznik TR"),
              B("metath", "Znacznik TH"),
              B("metatd", "Znacznik TD"),
              B("caption", "Znacznik CAPTION"),
          }),
        T(4, "Ramki", "&Ramki",
          {
              B("wizard", "Kreator ramek"),
              B("dset", "Okienko edycji znacznika FRAMESET"),
              B("dfra", "Okienko edycji znacznika FRAME"),
              B("dif", "Okienko edycji znacznika IFRAME"),
              B("set", "Wstaw znacznik FRAMESET"),
              B("fra", "Wstaw znacznik FRAME"),
              B("if", "Wstaw znacznik IFRAME"),
              B("no", "Wstaw znacznik NOFRAMES"),
              B("base", "Wstaw znacznik TARGET"),
          }),
        T(5, "Formularze", "Form&ularze",
          {
              B("formshape", "Zarys formularza"),
              B("submit", "Przycisk Submit (Prześlij)"),
              B("image", "Przycisk Image (Prześlij)"),
              B("reset", "Przycisk Reset (Wyczyść)"),
              B("text", "Wstaw element - TEXT"),
              B("password", "Wstaw element - PASSWORD"),
              B("hidden", "Wstaw element - HIDDEN"),
              B("textarea", "Wstaw element - TEXTAREA"),
              B("radio", "Wstaw element - RADIOBUTTON"),
              B("check", "Wstaw element - CHECKBOX"),
              B("list", "Wstaw element - SELECT"),
              B("file", "Wstaw element - FILE"),
          }),
        T(6, "Listy", "&Listy",
          {
              B("wizard", "Kreator list"),
              B("quicklist", "Szybka lista"),
              B("ul", "Wstaw znacznik UL (Lista nienumerowana)"),
              B("ol", "Wstaw znacznik OL (Lista numerowana)"),
              B("li", "Wstaw znacznik LI (Element listy)"),
              B("def", "Wstaw znacznik DL (Lista definicyjna)"),
              B("dt", "Wstaw znacznik DT (Definiowany termin)"),
              B("dd", "Wstaw znacznik DD (Definicja)"),
              B("menu", "Wstaw znacznik MENU"),
          }),
        T(13, "Inne", "&Inne",
          {
              B("map", "Wstaw mapę"),
              B("meta", "Wstaw znacznik META"),
              B("embed", "Wstaw znacznik EMBED"),
              B("object", "Wstaw znacznik OBJECT"),
          }),
    };
    return toolbars;
}

// There are four kinds of command. Plain functions run as they are. Wrap puts an opening and a
// closing text around the insertion. InInsertMode wraps the insert-or-edit dialogs of tables and
// frames and the form outline. FormField serves the form elements. ShowTableCellDialog takes false
// for TH and true for TD. FRAME, LI, DT, DD and the DL skeleton pass an empty closing text. The
// MAP opening ends with CR LF, so what follows it starts a line, and MENU's closing begins with CR
// LF so "</MENU>" gets a line of its own.
void InstallTagToolbarCommands(CommandRegistry &commands)
{
    // set turns the key literal into a QString and moves the command into the registry under the
    // bar number.
    const auto set = [&commands](int number, const char *key, std::function<void()> command) {
        commands.SetButtonCommand(number, QString::fromUtf8(key), std::move(command));
    };

    set(1, "body", ShowBodyDialog);
    set(1, "bold", Wrap("<B>", "</B>"));
    set(1, "italic", Wrap("<I>", "</I>"));
    set(1, "underline", Wrap("<U>", "</U>"));
    set(1, "strike", FormatStrike);
    set(1, "paragraph", InsertParagraph);
    set(1, "nbr", InsertNbsp);
    set(1, "anchor", mn_anchor_Click);
    set(1, "image", mn_image_click);
    set(1, "line", mn_line_click);
    set(1, "center", Wrap("<CENTER>", "</CENTER>"));
    set(1, "right", Wrap("<P ALIGN=\"RIGHT\">", "</P>"));
    set(1, "justify", Wrap("<P STYLE=\"text-align:justify;\">", "</P>"));
    set(1, "comment", mn_coments_Click);
    set(1, "email", mn_email_click);

    set(2, "basefont", InsertBaseFont);
    set(2, "quickfont", InsertFont);
    set(2, "big", FormatFontBigger);
    set(2, "small", FormatFontSmaller);
    set(2, "pre", FormatPre);
    set(2, "sub", FormatSub);
    set(2, "sup", FormatSup);
    set(2, "s", FormatStrong);
    set(2, "em", FormatEmphasis);
    set(2, "tt", FormatTeletype);
    set(2, "h1", FormatH1);
    set(2, "h2", FormatH2);
    set(2, "h3", FormatH3);
    set(2, "h4", FormatH4);
    set(2, "h5", FormatH5);
    set(2, "h6", FormatH6);

    set(3, "metadtbl", InInsertMode(ShowTableDialog));
    set(3, "metadtr", InInsertMode(ShowTableRowDialog));
    set(3, "metadth", InInsertMode([] { ShowTableCellDialog(false); }));
    set(3, "metadtd", InInsertMode([] { ShowTableCellDialog(true); }));
    set(3, "metatbl", Wrap("<TABLE>", "</TABLE>"));
    set(3, "metatr", Wrap("<TR>", "</TR>"));
    set(3, "metath", Wrap("<TH>", "</TH>"));
    set(3, "metatd", Wrap("<TD>", "</TD>"));
    set(3, "caption", Wrap("<CAPTION>", "</CAPTION>"));

    set(4, "dset", InInsertMode(ShowFrameSetDialog));
    set(4, "dfra", InInsertMode(ShowFrameTagDialog));
    set(4, "dif", InInsertMode(ShowIFrameDialog));
    set(4, "set", Wrap("<FRAMESET>", "</FRAMESET>"));
    set(4, "fra", Wrap("<FRAME>", ""));
    set(4, "if", Wrap("<IFRAME>", "</IFRAME>"));
    set(4, "no", Wrap("<NOFRAMES>", "</NOFRAMES>"));
    // The caret ends between the quotes, or the selection becomes the target's name.
    set(4, "base", Wrap(QStringLiteral("<BASE TARGET=") + Q, Q + QStringLiteral(">")));

    set(5, "formshape", InInsertMode(ShowFormShapeDialog));
    set(5, "submit", FormField(FormElementKind::Submit));
    set(5, "image", FormField(FormElementKind::Image));
    set(5, "reset", FormField(FormElementKind::Reset));
    set(5, "text", FormField(FormElementKind::Text));
    set(5, "password", FormField(FormElementKind::Password));
    set(5, "hidden", FormField(FormElementKind::Hidden));
    set(5, "textarea", FormField(FormElementKind::TextArea));
    set(5, "radio", FormField(FormElementKind::Radio));
    set(5, "check", FormField(FormElementKind::CheckBox));
    set(5, "list", FormField(FormElementKind::List));
    set(5, "file", FormField(FormElementKind::File));

    set(6, "ul", Wrap("<UL>", "</UL>"));
    set(6, "ol", Wrap("<OL>", "</OL>"));
    set(6, "li", Wrap("<LI>", ""));
    set(6, "def", Wrap(QStringLiteral("<DL>") + Crlf + QStringLiteral(" <DT>  <DD>") + Crlf + QStringLiteral("</DL>"), QString()));
    set(6, "dt", Wrap("<DT>", ""));
    set(6, "dd", Wrap("<DD>", ""));
    set(6, "menu", Wrap(QStringLiteral("<MENU>"), Crlf + QStringLiteral("</MENU>")));

    set(13, "map",
        Wrap(QStringLiteral("<MAP NAME=") + Q + Q + QStringLiteral(">") + Crlf + QStringLiteral(" <AREA SHAPE=") + Q + Q
                 + QStringLiteral(" COORDS=") + Q + Q + QStringLiteral(" HREF=") + Q + Q + QStringLiteral(">") + Crlf,
             QStringLiteral("</MAP>")));
    set(13, "meta", mn_ustawzmienne_Click);
    set(13, "embed", [] { InsertEmbed(QString()); });
    set(13, "object", Wrap("<OBJECT>", "</OBJECT>"));
}

} // namespace orv
