// The five channel toolbars: their buttons as the shortcut tables know them, the plain element
// pairs pressed through the command registry in a channel document, by key as a click does and
// by name as a shortcut does, and the emptied dialog value.

#include "channels/ChannelCommands.h"
#include "channels/ChannelToolbars.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// The channel toolbars with their commands, as the main window holds them.
CommandRegistry &ChannelToolbarCommands()
{
    static CommandRegistry *commands = [] {
        auto *registry = new CommandRegistry;
        registry->DeclareToolbars(ChannelToolbars());
        InstallChannelCommands(*registry);
        return registry;
    }();
    return *commands;
}

// Runs `press`, cancelling every modal dialog it opens so that the test never waits; answers
// what `describe` says of each dialog it cancelled.
QStringList PressDescribingDialogs(const std::function<void()> &press,
                                   const std::function<QString(const QDialog &)> &describe)
{
    QStringList dialogs;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&dialogs, &describe] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogs << describe(*dialog);
            dialog->reject();
        }
    });
    closer.start();
    press();
    QCoreApplication::processEvents();
    return dialogs;
}

// The class names of the dialogs a press opened (all cancelled).
QStringList PressCancellingDialogs(const std::function<void()> &press)
{
    return PressDescribingDialogs(
        press, [](const QDialog &dialog) { return QString::fromLatin1(dialog.metaObject()->className()); });
}

// What a press opens: the object name of the modal dialog, its caption and, where it has one,
// the text of its label Info, for each dialog the press showed (all cancelled).
QStringList PressRecordingDialogs(const std::function<void()> &press)
{
    return PressDescribingDialogs(press, [](const QDialog &dialog) {
        QString entry = dialog.objectName() + QStringLiteral(" | ") + dialog.windowTitle();
        if (const auto *info = dialog.findChild<QLabel *>(QStringLiteral("Info")))
            entry += QStringLiteral(" | ") + info->text();
        return entry;
    });
}

class ChannelToolbarsTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        orvtest::UseAsProgramDir(m_program, {});
        editor->FileType = QStringLiteral("cdf");
        DialogValue.clear();
    }

    void TearDown() override
    {
        DialogValue.clear();
        ActiveEditorWindowTest::TearDown();
    }

    // The document "ab" with "b" selected, or "ab" with the caret after "a".
    void Document(bool selected)
    {
        Text().SetText(QStringLiteral("ab"));
        Text().SetSelStart(1);
        Text().SetSelLength(selected ? 1 : 0);
    }

    orvtest::TempFolder m_program;
};

// Each toolbar's buttons in their order, key and description, exactly as the shortcut tables
// name them: the blanks at the ends, the double blank and the misspellings belong to them.
TEST_F(ChannelToolbarsTest, EveryButtonStandsInItsPlaceWithItsKeyAndDescription)
{
    struct Toolbar
    {
        int number;
        const char *category;
        const char *caption;
        QList<QPair<const char *, const char *>> buttons;
    };
    const QList<Toolbar> expected = {
        {15, "Kanały informacyjne", "Kanały",
         {{"channeldlg", "Nowy kanał informacyjny"},
          {"channel", "Nowy kanał informacyjny"},
          {"logo", "Logo kanału"},
          {"intro", "Strona wprowadzająca do tematu kanału"},
          {"httpequiv", "Zapewnia dodatkowe informacje."},
          {"anchor", "Połączenie"},
          {"author", "Autor"},
          {"publisher", "Wydawca"},
          {"copyright", "Prawa autorskie"},
          {"lastmod", "Data ostatniej modyfikacji"},
          {"publicationdate", "Data publikacji"},
          {"title", "Tytuł"},
          {"abstract", "Krótki opis artykułu"},
          {"keywords", "Słowa kluczowe"},
          {"category", "Kategoria kanału"},
          {"minstorage", "Minimalny obszar potrzebny do składowania"},
          {"logtarget", "Ustala,gdzie przesłać informacjie o klijencie kanału inf."}}},
        {17, "Elementy", "Elementy",
         {{"itemdlg", "Nowy element"},
          {"item", "Nowy element"},
          {"logo", "Logo elementu"},
          {"anchor", "Połączenie"},
          {"httpequiv", "Zapewnia dodatkowe informacje."},
          {"author", "Autor"},
          {"publisher", "Wydawca"},
          {"copyright", "Prawa autorskie"},
          {"lastmod", "Data ostatniej modyfikacji"},
          {"publicationdate", "Data publikacji"},
          {"title", "Tytuł"},
          {"abstract", "Krótki opis elementu"},
          {"keywords", "Słowa kluczowe"},
          {"category", "Kategoria elementu"},
          {"usage", "Sposób użycia elementu"}}},
        {19, "Kategorie", "Kategorie",
         {{"category", "Nowa kategoria"}, {"categoryname", "Nazwa kategorii"}, {"categorydesc", "Opis kategorii"}}},
        {18, "Uaktualnianie", "Uaktualnianie",
         {{"schedule", "Uaktualnienie"},
          {"interval", "Okres pomiędzy uaktualnieniami"},
          {"earliesttime", "Uaktualniaj po godzinie X"},
          {"latesttime", "Uaktualniaj przed godziną X"}}},
        {20, "Dystrybucja", "Dystrybucja",
         {{"softdist", "Definiuje jednostkę dystrybucyjną"},
          {"config", "Określa parametry wymagane przez jednostkę dystrybucyjną"},
          {"codebase", "URL określający położenie jednostki dystrybucyjnej."},
          {"usage", "Definiuje sposób użycia jednostki dystrybucyjnej."},
          {"dependencies", "Określa wymagania programowe dla jednostki dystrybucyjnej"},
          {"language", "Kod użytego języka"},
          {"os", "Ustala system operacyjny wymagany przez jednostkę "},
          {"osversion", "Ustala wersję systemu operacyjnego wymaganą przez jednostkę "},
          {"processor", "Ustala wymagany  typ procesora"},
          {"logo", "Logo pakietu dystrybucyjnego"},
          {"title", "Tytuł dla jednostki dystrybucyjnej"},
          {"abstract", "Opis dla jednostki dystrybucyjnej"}}},
    };

    const QList<ToolbarData> &toolbars = ChannelToolbars();
    ASSERT_EQ(toolbars.size(), expected.size());
    for (qsizetype t = 0; t < expected.size(); ++t) {
        const Toolbar &want = expected.at(t);
        const ToolbarData &have = toolbars.at(t);
        SCOPED_TRACE(want.number);
        EXPECT_EQ(have.Number, want.number);
        EXPECT_EQ(have.Category, QString::fromUtf8(want.category));
        EXPECT_EQ(have.Caption, QString::fromUtf8(want.caption));
        ASSERT_EQ(have.Buttons.size(), want.buttons.size());
        for (qsizetype b = 0; b < want.buttons.size(); ++b) {
            const ToolbarButton &button = have.Buttons.at(b);
            EXPECT_EQ(button.Key, QString::fromLatin1(want.buttons.at(b).first));
            EXPECT_EQ(button.Description, QString::fromUtf8(want.buttons.at(b).second));
            // The tool tip is the description; the button shows a short label of its own.
            EXPECT_EQ(button.ToolTip(), button.Description);
            EXPECT_FALSE(button.Label.isEmpty()) << button.Key.toStdString();
            EXPECT_LE(button.Label.size(), 15) << button.Key.toStdString();
            // The commands and forms open without an editor window as well.
            EXPECT_FALSE(button.NeedsEditor) << button.Key.toStdString();
        }
    }
    // Every button has its command in the registry, and no name given there is unknown.
    for (const ToolbarData &toolbar : toolbars) {
        for (const ToolbarButton &button : toolbar.Buttons)
            EXPECT_TRUE(ChannelToolbarCommands().IsPressable(toolbar.Number, button.Key))
                << toolbar.Number << ' ' << button.Key.toStdString();
    }
    EXPECT_TRUE(ChannelToolbarCommands().UnknownNames().isEmpty());
}

TEST_F(ChannelToolbarsTest, PlainPairsWrapTheSelectionOrGoInAtTheCaretAsOneUndoStep)
{
    struct Case
    {
        int number;
        const char *key;
        const char *withSelection;   // "ab" with "b" selected, after the press
        const char *atCaret;         // "ab" with the caret after "a"
    };
    const Case cases[] = {
        {15, "channel", "a<CHANNEL>\r\nb\r\n</CHANNEL>", "a<CHANNEL>\r\n\r\n</CHANNEL>b"},
        {15, "title", "a<TITLE>b</TITLE>", "a<TITLE></TITLE>b"},
        {15, "abstract", "a<ABSTRACT>b</ABSTRACT>", "a<ABSTRACT></ABSTRACT>b"},
        {17, "item", "a<ITEM>\r\nb\r\n</ITEM>", "a<ITEM>\r\n\r\n</ITEM>b"},
        {17, "title", "a<TITLE>b</TITLE>", "a<TITLE></TITLE>b"},
        {17, "abstract", "a<ABSTRACT>b</ABSTRACT>", "a<ABSTRACT></ABSTRACT>b"},
        {19, "category", "a<CATEGORYDEF>\r\nb\r\n</CATEGORYDEF>", "a<CATEGORYDEF>\r\n\r\n</CATEGORYDEF>b"},
        {20, "config", "a<CONFIG>b</CONFIG>", "a<CONFIG></CONFIG>b"},
        {20, "dependencies", "a<DEPENDENCY>b</DEPENDENCY>", "a<DEPENDENCY></DEPENDENCY>b"},
        {20, "title", "a<TITLE>b</TITLE>", "a<TITLE></TITLE>b"},
        {20, "abstract", "a<ABSTRACT>b</ABSTRACT>", "a<ABSTRACT></ABSTRACT>b"},
    };
    // The two ways a button is pressed: by key, as a click does, and by a shortcut's name.
    const QStringList ways = {"key", "name"};
    for (const Case &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        const ToolbarData *toolbar = ChannelToolbarCommands().Toolbar(c.number);
        ASSERT_TRUE(toolbar);
        QString description;
        for (const ToolbarButton &button : toolbar->Buttons) {
            if (button.Key == key)
                description = button.Description;
        }
        for (const QString &way : ways) {
            for (const bool selected : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.number).arg(key, way).arg(selected).toStdString());
                Document(selected);
                if (way == u"key")
                    EXPECT_TRUE(ChannelToolbarCommands().PressButton(c.number, key));
                else
                    EXPECT_TRUE(ChannelToolbarCommands().PressButton(toolbar->Category.toUpper(), description));
                const QString expected = QString::fromUtf8(selected ? c.withSelection : c.atCaret);
                EXPECT_EQ(Text().Text(), expected);
                // The caret stands behind the start tag (and its line break), at the start of the
                // wrapped text or between the two tags.
                EXPECT_EQ(Text().SelStart(), expected.indexOf(u'>') + 1 + (expected.contains(NL) ? NL.size() : 0));
                EXPECT_EQ(Text().SelLength(), 0);
                // One undo takes the whole pair away.
                editor->mn_undo_Click();
                EXPECT_EQ(Text().Text(), QStringLiteral("ab"));
            }
        }
    }
}

TEST_F(ChannelToolbarsTest, KeysAreMatchedExactly)
{
    struct Case
    {
        int number;
        const char *key;
    };
    // Case counts; a key of another toolbar or of no toolbar, and an empty key, press nothing and
    // are reported as unknown places.
    const Case cases[] = {{15, "CHANNEL"}, {15, "Title"}, {17, "channel"}, {19, "title"}, {20, "item"},
                          {18, "category"}, {20, ""}, {15, " title"}};
    CommandRegistry commands;
    commands.DeclareToolbars(ChannelToolbars());
    InstallChannelCommands(commands);
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(c.number).arg(QString::fromLatin1(c.key)).toStdString());
        Document(true);
        const QStringList dialogs =
            PressCancellingDialogs([&] { EXPECT_FALSE(commands.PressButton(c.number, QString::fromLatin1(c.key))); });
        EXPECT_TRUE(dialogs.isEmpty());
        EXPECT_EQ(Text().Text(), QStringLiteral("ab"));
        EXPECT_EQ(Text().SelLength(), 1);
    }
    EXPECT_EQ(commands.UnknownNames().size(), static_cast<qsizetype>(std::size(cases)));
}

TEST_F(ChannelToolbarsTest, FourToolbarsEmptyTheDialogValueFirstAndTheDistributionOneLeavesIt)
{
    struct Case
    {
        int number;
        const char *key;   // a plain pair, or a form that leaves DialogValue alone (cancelled)
        bool empties;
    };
    const Case cases[] = {
        {15, "title", true},       {17, "item", true},    {19, "category", true},
        {18, "schedule", true},    {20, "config", false}, {20, "softdist", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.number).arg(QString::fromLatin1(c.key)).toStdString());
        Document(false);
        DialogValue = QStringLiteral("1");
        PressCancellingDialogs(
            [&] { EXPECT_TRUE(ChannelToolbarCommands().PressButton(c.number, QString::fromLatin1(c.key))); });
        EXPECT_EQ(DialogValue, c.empties ? QString() : QStringLiteral("1"));
    }
}

TEST_F(ChannelToolbarsTest, TheSameKeyDoesWhatItsToolbarSays)
{
    // "category" is the CATEGORYDEF pair on the categories toolbar, and the CATEGORY value (asked
    // for in its dialog, here cancelled) on the channels and elements toolbars.
    CommandRegistry &commands = ChannelToolbarCommands();
    Document(true);
    EXPECT_TRUE(commands.PressButton(19, QStringLiteral("category")));
    EXPECT_EQ(Text().Text(), QStringLiteral("a<CATEGORYDEF>\r\nb\r\n</CATEGORYDEF>"));
    for (const int number : {15, 17}) {
        SCOPED_TRACE(number);
        Document(true);
        const QStringList dialogs =
            PressCancellingDialogs([&] { EXPECT_TRUE(commands.PressButton(number, QStringLiteral("category"))); });
        EXPECT_EQ(dialogs.size(), 1);
        EXPECT_EQ(Text().Text(), QStringLiteral("ab"));
    }
    // "title" is the same plain pair on the three toolbars that have it.
    for (const int number : {15, 17, 20}) {
        SCOPED_TRACE(number);
        Document(true);
        EXPECT_TRUE(commands.PressButton(number, QStringLiteral("title")));
        EXPECT_EQ(Text().Text(), QStringLiteral("a<TITLE>b</TITLE>"));
    }
}

TEST_F(ChannelToolbarsTest, WithoutAnEditorWindowAPairWritesNothing)
{
    Document(true);
    CurEditor = nullptr;
    CurText = nullptr;
    EXPECT_TRUE(ChannelToolbarCommands().PressButton(15, QStringLiteral("channel")));
    EXPECT_TRUE(ChannelToolbarCommands().PressButton(20, QStringLiteral("config")));
    EXPECT_EQ(Text().Text(), QStringLiteral("ab"));
}

TEST_F(ChannelToolbarsTest, AShortcutFindsItsButtonByCategoryAndDescription)
{
    struct Case
    {
        const char *category;
        const char *description;
        int number;   // 0: no button
        const char *key;
    };
    const Case cases[] = {
        // Of two buttons with one description the later one.
        {"kanały informacyjne", "Nowy kanał informacyjny", 15, "channel"},
        {"elementy", "Nowy element", 17, "item"},
        // Without case, Polish letters included.
        {"KANAŁY INFORMACYJNE", "TYTUŁ", 15, "title"},
        {"Kategorie", "nowa kategoria", 19, "category"},
        {"kanały informacyjne", "Kategoria kanału", 15, "category"},
        {"elementy", "Kategoria elementu", 17, "category"},
        {"uaktualnianie", "Uaktualniaj przed godziną X", 18, "latesttime"},
        // The blanks inside and the misspellings are part of the name; the blanks around it are
        // not, as the customise dialog lists the buttons without them.
        {"dystrybucja", "Ustala system operacyjny wymagany przez jednostkę ", 20, "os"},
        {"dystrybucja", "Ustala system operacyjny wymagany przez jednostkę", 20, "os"},
        {"dystrybucja", "Ustala wymagany  typ procesora", 20, "processor"},
        {"dystrybucja", "Ustala wymagany typ procesora", 0, ""},
        {"kanały informacyjne", "Ustala,gdzie przesłać informacjie o klijencie kanału inf.", 15, "logtarget"},
        {"dystrybucja", "Logo pakietu dystrybucyjnego", 20, "logo"},
        // A description of another toolbar, a category without its Polish letters, none at all.
        {"kategorie", "Tytuł", 0, ""},
        {"kanaly informacyjne", "Tytuł", 0, ""},
        {"", "Autor", 0, ""},
        {"elementy", "", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.category) + "\\" + c.description);
        const QString category = QString::fromUtf8(c.category);
        const QString description = QString::fromUtf8(c.description);
        const std::optional<ToolbarButtonRef> found = ChannelToolbarCommands().FindButton(category, description);
        if (c.number == 0) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, (ToolbarButtonRef{c.number, QString::fromLatin1(c.key)}));
    }
}

// Every button that asks first opens the dialog or form of its element, with the caption and
// the question of that element; cancelled, it inserts nothing.
TEST_F(ChannelToolbarsTest, EveryAskingButtonOpensTheDialogOfItsElement)
{
    const QString multi = QStringLiteral("Channel_MultiEdit | ");
    const QString date = QStringLiteral("Channel_MultiData | Edycja daty | ");
    const QString time = QStringLiteral("Channel_TimeSeek | ");
    const QString logo = QStringLiteral("Channel_Logo | Edycja loga kanału");
    struct Case
    {
        int toolbar;
        const char *key;
        QString dialog;
    };
    const std::vector<Case> cases = {
        {15, "channeldlg", QStringLiteral("Channel_Channel | Nowy kanał")},
        {15, "logo", logo},
        {15, "intro", multi + QStringLiteral("Strona wprowadzająca w temat kanału | Adres URL:")},
        {15, "httpequiv", QStringLiteral("Channel_HttpEquiv | Parametry kanału/elementu")},
        {15, "anchor", multi + QStringLiteral("Połączenie | Adres URL:")},
        {15, "author", multi + QStringLiteral("Autor | Autor:")},
        {15, "publisher", multi + QStringLiteral("Wydawca | Wydawca:")},
        {15, "copyright", multi + QStringLiteral("Prawa autorskie | Prawa autorskie:")},
        {15, "lastmod", date + QStringLiteral("Data ostatniej modyfikacji:")},
        {15, "publicationdate", date + QStringLiteral("Data publikacji:")},
        {15, "keywords", multi + QStringLiteral("Słowa kluczowe | Słowa kluczowe (rozdzielaj je przecinkiem):")},
        {15, "category", multi + QStringLiteral("Kategoria | Kategoria:")},
        {15, "minstorage", multi + QStringLiteral("Ilość potrzebnego miejsca | Ilość w KB")},
        {15, "logtarget", QStringLiteral("Channel_LogTarget | Informacje o klijencie kanały inf.")},
        {17, "itemdlg", QStringLiteral("Channel_Item | Element kanału")},
        {17, "logo", logo},
        {17, "anchor", multi + QStringLiteral("Połączenie | Adres URL:")},
        {17, "httpequiv", QStringLiteral("Channel_HttpEquiv | Parametry kanału/elementu")},
        {17, "author", multi + QStringLiteral("Autor | Autor:")},
        {17, "publisher", multi + QStringLiteral("Wydawca | Wydawca:")},
        {17, "copyright", multi + QStringLiteral("Prawa autorskie | Prawa autorskie:")},
        {17, "lastmod", date + QStringLiteral("Data ostatniej modyfikacji:")},
        {17, "publicationdate", date + QStringLiteral("Data publikacji:")},
        {17, "keywords", multi + QStringLiteral("Słowa kluczowe | Słowa kluczowe (rozdzielaj je przecinkiem):")},
        {17, "category", multi + QStringLiteral("Kategoria | Kategoria:")},
        {17, "usage", QStringLiteral("Channel_Usage | ")},
        {19, "categoryname", multi + QStringLiteral("Kategoria | Kategoria:")},
        {19, "categorydesc", multi + QStringLiteral("Kategoria | Opis kategorii:")},
        {18, "schedule", QStringLiteral("Channel_Schedule | Uaktualnianie")},
        {18, "interval", time + QStringLiteral("Opóźnienie | Co jaki czas uaktualniać kanał:")},
        {18, "earliesttime", time + QStringLiteral("W którym momencie uaktualniać | Po której godzinie, minucie ... itp")},
        {18, "latesttime", time + QStringLiteral("W którym momencie uaktualniać | Przed którą godziną, minutą ... itp")},
        {20, "softdist", QStringLiteral("Channel_SoftDist | Jednostka dystrybucyjna")},
        {20, "codebase", QStringLiteral("Channel_CodeBase | Jednostka dystrybucyjna")},
        {20, "usage", QStringLiteral("Channel_Usage | ")},
        {20, "language", QStringLiteral("Channel_Language | Język")},
        {20, "os", QStringLiteral("Channel_Os | ")},
        {20, "osversion", QStringLiteral("Channel_OsVersion | ")},
        {20, "processor", QStringLiteral("Channel_Processor | ")},
        {20, "logo", logo},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.toolbar) + " " + c.key);
        Document(true);
        const QStringList shown =
            PressRecordingDialogs([&] { ChannelToolbarCommands().PressButton(c.toolbar, QString::fromLatin1(c.key)); });
        ASSERT_EQ(shown.size(), 1) << shown.join(u';').toStdString();
        if (c.dialog.endsWith(QLatin1String(" | ")))
            EXPECT_TRUE(shown.first().startsWith(c.dialog)) << shown.first().toStdString();
        else
            EXPECT_EQ(shown.first(), c.dialog);
        EXPECT_EQ(Text().Text(), QStringLiteral("ab"));
    }
}

} // namespace
