/*
 * Builds the five channel toolbars from one static table, where each row carries a button key, its
 * hint, its label and the action a press runs. ChannelToolbars turns that table into ToolbarData
 * once. A direct click through a ToolbarNN_ButtonClick handler and a command installed by
 * InstallChannelToolbarCommands both reach ChannelToolbarClick. That function finds the table by
 * its number, may empty DialogValue, and runs the row with the clicked key. Plain pairs come from
 * ChannelToolbarPair, and the other buttons call the inserters and forms.
 */
#include "channels/ChannelToolbars.h"

#include "channels/ChannelElements.h"

#include "channels/ChannelForms.h"
#include "channels/ChannelInserters.h"
#include "core/SharedState.h"
#include "editor/InsertTag.h"

#include <functional>

namespace orv {

namespace {

// One button: what the toolbar shows and what a press does.
struct ChannelToolbarRow
{
    // Compared byte for byte (QLatin1String) with the key a click passes. No key repeats within
    // one table, but keys such as "logo" or "title" appear in several.
    const char *key;
    // Read as UTF-8, since the hints carry Polish letters.
    const char *description;
    // Also read as UTF-8, because the dialog buttons' labels end in an ellipsis character
    // ("CHANNEL…").
    const char *label;
    // Run without arguments when its key is clicked. It points either at a free function or at the
    // lambda ChannelToolbarPair returns.
    std::function<void()> action;
};

// One toolbar, with its rows being its buttons in order.
struct ChannelToolbarTable
{
    // Ties the table to its ToolbarNN_ButtonClick handler and to its button commands. It is not
    // the tab position: the tables are listed as 15, 17, 19, 18, 20.
    int number;
    const char *category;
    const char *caption;
    // The handler empties DialogValue before it acts.
    bool emptiesDialogValue;
    // The click handler the toolbar's buttons run.
    void (*click)(const QString &key);
    // Keys are unique within a table, so the first match in ChannelToolbarClick is the only one.
    QList<ChannelToolbarRow> rows;
};

// A plain element pair around the selection, one undo step. Where the pair stands on lines of
// its own, a selection ends up on lines of its own between the tags.
enum class ChannelPairShape { Inline, OnOwnLines };

// The name is turned into a QString when the lambda is made. Each press then builds the opening
// and closing texts afresh and inserts them around the selection.
std::function<void()> ChannelToolbarPair(const char *name, ChannelPairShape shape)
{
    return [name = QString::fromLatin1(name), shape] {
        // OnOwnLines picks PairWithBreaks and Inline picks PlainPair. CHANNEL, ITEM and
        // CATEGORYDEF go on lines of their own, while TITLE, ABSTRACT, CONFIG and DEPENDENCY stay
        // inline.
        const cdf::ChannelTexts texts =
            shape == ChannelPairShape::OnOwnLines ? cdf::PairWithBreaks(name) : cdf::PlainPair(name);
        InsertTagAsOneStep(texts.Opening, texts.Closing);
    };
}

// The toolbars in the order of their tabs, each button in its order on the toolbar.
const QList<ChannelToolbarTable> &ChannelToolbarTables()
{
    constexpr auto OnOwnLines = ChannelPairShape::OnOwnLines;
    constexpr auto Inline = ChannelPairShape::Inline;
    // A function-local static, built on the first call and returned unchanged afterwards. This is
    // what lets ChannelToolbarTableOf hand out pointers into it.
    static const QList<ChannelToolbarTable> tables = {
        {15, "Kanały informacyjne", "Kanały", true, Toolbar15_ButtonClick,
         {
             {"channeldlg", "Nowy kanał informacyjny", "CHANNEL…", ShowChannelChannel},
             {"channel", "Nowy kanał informacyjny", "CHANNEL", ChannelToolbarPair("CHANNEL", OnOwnLines)},
             {"logo", "Logo kanału", "LOGO", InsertChannelLogo},
             {"intro", "Strona wprowadzająca do tematu kanału", "INTROURL", InsertChannelIntroUrl},
             {"httpequiv", "Zapewnia dodatkowe informacje.", "HTTP-EQUIV", ShowChannelHttpEquiv},
             {"anchor", "Połączenie", "A", InsertChannelLink},
             {"author", "Autor", "AUTHOR", InsertChannelAuthor},
             {"publisher", "Wydawca", "PUBLISHER", InsertChannelPublisher},
             {"copyright", "Prawa autorskie", "COPYRIGHT", InsertChannelCopyright},
             {"lastmod", "Data ostatniej modyfikacji", "LASTMOD", InsertChannelLastMod},
             {"publicationdate", "Data publikacji", "PUBLICATIONDATE", InsertChannelPublicationDate},
             {"title", "Tytuł", "TITLE", ChannelToolbarPair("TITLE", Inline)},
             {"abstract", "Krótki opis artykułu", "ABSTRACT", ChannelToolbarPair("ABSTRACT", Inline)},
             {"keywords", "Słowa kluczowe", "KEYWORDS", InsertChannelKeywords},
             {"category", "Kategoria kanału", "CATEGORY", InsertChannelCategory},
             {"minstorage", "Minimalny obszar potrzebny do składowania", "MINSTORAGE", InsertChannelMinStorage},
             {"logtarget", "Ustala,gdzie przesłać informacjie o klijencie kanału inf.", "LOGTARGET",
              ShowChannelLogTarget},
         }},
        {17, "Elementy", "Elementy", true, Toolbar17_ButtonClick,
         {
             {"itemdlg", "Nowy element", "ITEM…", InsertChannelItem},
             {"item", "Nowy element", "ITEM", ChannelToolbarPair("ITEM", OnOwnLines)},
             {"logo", "Logo elementu", "LOGO", InsertChannelLogo},
             {"anchor", "Połączenie", "A", InsertChannelLink},
             {"httpequiv", "Zapewnia dodatkowe informacje.", "HTTP-EQUIV", ShowChannelHttpEquiv},
             {"author", "Autor", "AUTHOR", InsertChannelAuthor},
             {"publisher", "Wydawca", "PUBLISHER", InsertChannelPublisher},
             {"copyright", "Prawa autorskie", "COPYRIGHT", InsertChannelCopyright},
             {"lastmod", "Data ostatniej modyfikacji", "LASTMOD", InsertChannelLastMod},
             {"publicationdate", "Data publikacji", "PUBLICATIONDATE", InsertChannelPublicationDate},
             {"title", "Tytuł", "TITLE", ChannelToolbarPair("TITLE", Inline)},
             {"abstract", "Krótki opis elementu", "ABSTRACT", ChannelToolbarPair("ABSTRACT", Inline)},
             {"keywords", "Słowa kluczowe", "KEYWORDS", InsertChannelKeywords},
             {"category", "Kategoria elementu", "CATEGORY", InsertChannelCategory},
             {"usage", "Sposób użycia elementu", "USAGE", ShowChannelUsage},
         }},
        {19, "Kategorie", "Kategorie", true, Toolbar19_ButtonClick,
         {
             {"category", "Nowa kategoria", "CATEGORYDEF", ChannelToolbarPair("CATEGORYDEF", OnOwnLines)},
             {"categoryname", "Nazwa kategorii", "CATEGORYNAME", InsertChannelCategoryName},
             {"categorydesc", "Opis kategorii", "DESCRIPTION", InsertChannelDescription},
         }},
        {18, "Uaktualnianie", "Uaktualnianie", true, Toolbar18_ButtonClick,
         {
             {"schedule", "Uaktualnienie", "SCHEDULE", ShowChannelSchedule},
             {"interval", "Okres pomiędzy uaktualnieniami", "INTERVALTIME", InsertChannelIntervalTime},
             {"earliesttime", "Uaktualniaj po godzinie X", "EARLIESTTIME", InsertChannelEarliestTime},
             {"latesttime", "Uaktualniaj przed godziną X", "LATESTTIME", InsertChannelLatestTime},
         }},
        {20, "Dystrybucja", "Dystrybucja", false, Toolbar20_ButtonClick,
         {
             {"softdist", "Definiuje jednostkę dystrybucyjną", "SOFTDIST", ShowChannelSoftDist},
             {"config", "Określa parametry wymagane przez jednostkę dystrybucyjną", "CONFIG",
              ChannelToolbarPair("CONFIG", Inline)},
             {"codebase", "URL określający położenie jednostki dystrybucyjnej.", "CODEBASE", ShowChannelCodeBase},
             {"usage", "Definiuje sposób użycia jednostki dystrybucyjnej.", "USAGE", ShowChannelUsage},
             {"dependencies", "Określa wymagania programowe dla jednostki dystrybucyjnej", "DEPENDENCY",
              ChannelToolbarPair("DEPENDENCY", Inline)},
             {"language", "Kod użytego języka", "LANGUAGES", ShowChannelLanguage},
             {"os", "Ustala system operacyjny wymagany przez jednostkę ", "OS", ShowChannelOs},
             {"osversion", "Ustala wersję systemu operacyjnego wymaganą przez jednostkę ", "OSVERSION",
              ShowChannelOsVersion},
             {"processor", "Ustala wymagany  typ procesora", "PROCESSOR", ShowChannelProcessor},
             // The package's logo is a LOGO element like the channel's and the item's.
             {"logo", "Logo pakietu dystrybucyjnego", "LOGO", InsertChannelLogo},
             {"title", "Tytuł dla jednostki dystrybucyjnej", "TITLE", ChannelToolbarPair("TITLE", Inline)},
             {"abstract", "Opis dla jednostki dystrybucyjnej", "ABSTRACT", ChannelToolbarPair("ABSTRACT", Inline)},
         }},
    };
    return tables;
}

// Linear search by number. A number that names no table, such as 16, gives nullptr.
const ChannelToolbarTable *ChannelToolbarTableOf(int number)
{
    for (const ChannelToolbarTable &table : ChannelToolbarTables()) {
        if (table.number == number)
            return &table;
    }
    return nullptr;
}

void ChannelToolbarClick(int number, const QString &key)
{
    const ChannelToolbarTable *table = ChannelToolbarTableOf(number);
    // An unknown toolbar number does nothing at all, and DialogValue is not emptied either.
    if (!table)
        return;
    // DialogValue is emptied before the action runs, so a dialog the row opens starts without a
    // leftover value. This happens even when the key matches no row. Toolbar 20's flag is false,
    // so its handler skips this step.
    if (table->emptiesDialogValue)
        DialogValue.clear();
    // The row whose key matches runs, and the loop stops there. An unknown key runs nothing.
    for (const ChannelToolbarRow &row : table->rows) {
        if (key == QLatin1String(row.key)) {
            row.action();
            return;
        }
    }
}

} // namespace

// Converts the table into the ToolbarData the toolbar code reads, copying keys as Latin-1 and
// texts as UTF-8. The lambda runs once, and later calls return the same list in the tables' order.
const QList<ToolbarData> &ChannelToolbars()
{
    static const QList<ToolbarData> toolbars = [] {
        QList<ToolbarData> list;
        for (const ChannelToolbarTable &table : ChannelToolbarTables()) {
            ToolbarData toolbar;
            toolbar.Number = table.number;
            toolbar.Category = QString::fromUtf8(table.category);
            toolbar.Caption = QString::fromUtf8(table.caption);
            for (const ChannelToolbarRow &row : table.rows) {
                ToolbarButton button;
                button.Key = QString::fromLatin1(row.key);
                button.Description = QString::fromUtf8(row.description);
                button.Label = QString::fromUtf8(row.label);
                toolbar.Buttons << button;
            }
            list << toolbar;
        }
        return list;
    }();
    return toolbars;
}

// Each handler fixes its toolbar number. The table's click pointer names these same handlers, so
// an installed command and a direct click follow one path.
void Toolbar15_ButtonClick(const QString &key) { ChannelToolbarClick(15, key); }
void Toolbar17_ButtonClick(const QString &key) { ChannelToolbarClick(17, key); }
void Toolbar18_ButtonClick(const QString &key) { ChannelToolbarClick(18, key); }
void Toolbar19_ButtonClick(const QString &key) { ChannelToolbarClick(19, key); }
void Toolbar20_ButtonClick(const QString &key) { ChannelToolbarClick(20, key); }

// Registers one command per button under the table's number and the row's key. Each lambda copies
// the key and the click pointer, so it holds no reference into the table. A key shared by two
// toolbars is registered once for each of them.
void InstallChannelToolbarCommands(CommandRegistry &commands)
{
    for (const ChannelToolbarTable &table : ChannelToolbarTables()) {
        for (const ChannelToolbarRow &row : table.rows) {
            const QString key = QString::fromLatin1(row.key);
            commands.SetButtonCommand(table.number, key, [click = table.click, key] { click(key); });
        }
    }
}

} // namespace orv
