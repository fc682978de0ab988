/*
 * Tests CommandRegistry, which keeps declared toolbars and menu places, binds commands to buttons,
 * menu items, the quick menu and tag links, and runs them when pressed. A button is reached by
 * toolbar number and key, or by a category and description shortcut that ignores case. Each
 * fixture test starts from the three toolbars that SetUp declares. RecordEveryPress then binds
 * every keyed button so that each press appends "number/key" to pressed. Names the registry does
 * not know are collected in UnknownNames instead of being bound, but only once places have been
 * declared.
 */
#include "core/Commands.h"

#include "platform/Port.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace orv;

namespace {

// Builds one keyed button. A default-constructed ToolbarButton, as used in Toolbars, is the
// separator that IsSeparator reports and that has no key.
ToolbarButton Button(const char *key, const char *description, bool needsEditor = false)
{
    ToolbarButton button;
    button.Key = QString::fromUtf8(key);
    button.Description = QString::fromUtf8(description);
    button.NeedsEditor = needsEditor;
    return button;
}

// Two bindable toolbars and one without a category.
QList<ToolbarData> Toolbars()
{
    // Toolbar 3 has two buttons described "Znacznik TR" (metatr and caption), so the shortcut has
    // a duplicate to choose between. Toolbar 12's "mail" needs an editor and is described
    // "CFAMIL", which differs from its key. Toolbar 7 has no category, so no shortcut can reach
    // it.
    return {
        {3, QStringLiteral("Tabele"), QStringLiteral("&Tabele"),
         {Button("metatbl", "Znacznik TABLE"), Button("metatr", "Znacznik TR"), ToolbarButton(),
          Button("caption", "Znacznik TR")}},
        {12, QStringLiteral("CFML"), QStringLiteral("CFML"), {Button("mail", "CFAMIL", true), Button("if", "CFIF")}},
        {7, QString(), QString(), {Button("insert", "Wstaw znacznik")}},
    };
}

class CommandsTest : public ::testing::Test
{
protected:
    // Declaring here lets the registry tell known places from unknown ones; without it every name
    // would be taken, as a later test without the fixture shows.
    void SetUp() override { commands.DeclareToolbars(Toolbars()); }

    // Gives every button of the declared toolbars a command that records its key.
    void RecordEveryPress()
    {
        // Walks a fresh Toolbars() list rather than the registry, so keys that a later
        // redeclaration drops still get a command first.
        for (const ToolbarData &toolbar : Toolbars()) {
            for (const ToolbarButton &button : toolbar.Buttons) {
                // Separators are skipped because they carry no key to bind.
                if (!button.IsSeparator())
                    commands.SetButtonCommand(toolbar.Number, button.Key, [this, number = toolbar.Number, key = button.Key] {
                        pressed << QString::number(number) + u'/' + key;
                    });
            }
        }
    }

    CommandRegistry commands;
    QStringList pressed;
};

TEST_F(CommandsTest, TheToolbarsAreListedInTheOrderDeclaredWithTheirButtons)
{
    // The listing follows declaration order (3, 12, 7), not numeric order.
    EXPECT_EQ(commands.ToolbarNumbers(), (QList<int>{3, 12, 7}));
    ASSERT_TRUE(commands.Toolbar(12));
    EXPECT_EQ(commands.Toolbar(12)->Category, QStringLiteral("CFML"));
    EXPECT_EQ(commands.Toolbar(3)->Buttons.size(), 4);
    EXPECT_EQ(commands.Button(3, QStringLiteral("metatr"))->Description, QStringLiteral("Znacznik TR"));
    EXPECT_EQ(commands.Button(3, QString()), nullptr);   // separators have no key
    EXPECT_EQ(commands.Toolbar(99), nullptr);

    // A later declaration of a number replaces the toolbar and keeps the commands of the keys
    // it still has.
    RecordEveryPress();
    // Redeclaring toolbar 3 with only metatr drops metatbl, so its earlier command can no longer
    // be pressed, while metatr keeps the command RecordEveryPress gave it.
    commands.DeclareToolbar({3, QStringLiteral("Tabele"), QString(), {Button("metatr", "Znacznik TR")}});
    EXPECT_EQ(commands.ToolbarNumbers(), (QList<int>{3, 12, 7}));
    EXPECT_TRUE(commands.PressButton(3, QStringLiteral("metatr")));
    EXPECT_FALSE(commands.PressButton(3, QStringLiteral("metatbl")));
    EXPECT_EQ(pressed, QStringList({"3/metatr"}));
}

TEST_F(CommandsTest, AShortcutFindsTheLastButtonOfItsDescriptionWithoutRegardToCase)
{
    struct Case
    {
        const char *category;
        const char *description;
        int number;   // 0: none found
        const char *key;
    };
    // A number of 0 marks a case where no button may be found.
    const Case cases[] = {
        {"tabele", "znacznik table", 3, "metatbl"},
        {"TABELE", "Znacznik TR", 3, "caption"},   // the last of two
        {"cfml", "cfamil", 12, "mail"},
        {"cfml", "CFMAIL", 0, ""},                 // descriptions are not keys
        {"tabele", "", 0, ""},                     // the separator
        {"", "Wstaw znacznik", 0, ""},             // a toolbar without a category
        {"ramki", "Znacznik TR", 0, ""},
        {"Tabele\\", "Znacznik TR", 0, ""},
    };
    for (const Case &c : cases) {
        // Labels each failure with its category and description, joined by a backslash.
        SCOPED_TRACE(std::string(c.category) + "\\" + c.description);
        const auto found = commands.FindButton(QString::fromUtf8(c.category), QString::fromUtf8(c.description));
        if (c.number == 0) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, (ToolbarButtonRef{c.number, QString::fromUtf8(c.key)}));
    }
}

TEST_F(CommandsTest, APressRunsTheCommandOfItsButtonOnly)
{
    RecordEveryPress();
    QStringList announced;
    QObject::connect(&commands, &CommandRegistry::ButtonPressed, [&](int number, const QString &key) {
        // Announced before the command runs.
        announced << QString::number(number) + u'/' + key + u' ' + QString::number(pressed.size());
    });
    EXPECT_TRUE(commands.PressButton(3, QStringLiteral("metatr")));
    // The shortcut picks caption, the last "Znacznik TR" on toolbar 3, so "3/caption" is recorded
    // rather than a second "3/metatr".
    EXPECT_TRUE(commands.PressButton(QStringLiteral("Tabele"), QStringLiteral("znacznik tr")));
    EXPECT_TRUE(commands.PressButton(7, QStringLiteral("insert")));
    EXPECT_EQ(pressed, QStringList({"3/metatr", "3/caption", "7/insert"}));
    // Each entry carries pressed.size() at signal time; 0, 1, 2 show that ButtonPressed fires
    // before the command appends.
    EXPECT_EQ(announced, QStringList({"3/metatr 0", "3/caption 1", "7/insert 2"}));

    // Keys compare exactly; a button without a command, or one that needs an editor window while
    // none is open, runs nothing.
    pressed.clear();
    // An empty command unbinds the button, so the press below fails.
    commands.SetButtonCommand(3, QStringLiteral("metatbl"), {});
    EXPECT_FALSE(commands.PressButton(3, QStringLiteral("metatbl")));
    // mail needs an editor window and the test opens none; the case-insensitive shortcut below
    // finds mail too and fails the same way.
    EXPECT_FALSE(commands.PressButton(12, QStringLiteral("mail")));
    EXPECT_FALSE(commands.PressButton(QStringLiteral("cfml"), QStringLiteral("CFAMIL")));
    EXPECT_FALSE(commands.PressButton(QStringLiteral("tabele"), QStringLiteral("nie ma")));
    EXPECT_TRUE(pressed.isEmpty());
    // Still 3, so failed presses emit no ButtonPressed.
    EXPECT_EQ(announced.size(), 3);
    EXPECT_TRUE(commands.UnknownNames().isEmpty());
}

TEST_F(CommandsTest, NamesOfPlacesThatDoNotExistAreReportedAndChangeNothing)
{
    commands.DeclareMenuItem(QStringLiteral("xmn_copy"));
    // Declares only occurrence 0 of mn_lastopen, so setting occurrence 1 below is reported as
    // "mn_lastopen(1)".
    commands.DeclareMenuItem(QStringLiteral("mn_lastopen"), 0);
    commands.DeclareQuickMenuItems({QStringLiteral("mn_frame")});
    int ran = 0;
    // "MetaTR" differs from the declared "metatr" only in case and is still reported, because keys
    // compare exactly; toolbar 4 was never declared.
    commands.SetButtonCommand(3, QStringLiteral("MetaTR"), [&ran] { ++ran; });
    commands.SetButtonCommand(4, QStringLiteral("wizard"), [&ran] { ++ran; });
    // Pressing an unknown key is reported as well, as "button 3/nie_ma".
    EXPECT_FALSE(commands.PressButton(3, QStringLiteral("nie_ma")));
    commands.SetMenuHandler(QStringLiteral("xmn_nie_ma"), [&ran](QAction *) { ++ran; });
    commands.SetMenuHandler(QStringLiteral("mn_lastopen"), [&ran](QAction *) { ++ran; }, 1);
    commands.SetQuickMenuCommand(QStringLiteral("mn_nie_ma"), [&ran] { ++ran; });
    QToolBar widget;
    // Joining a widget to undeclared toolbar 21 is reported as "toolbar 21".
    commands.JoinToolbar(21, &widget);
    // Reports keep the order in which the calls were made.
    EXPECT_EQ(commands.UnknownNames(),
              QStringList({"button 3/MetaTR", "button 4/wizard", "button 3/nie_ma", "xmn_nie_ma", "mn_lastopen(1)",
                           "quick menu mn_nie_ma", "toolbar 21"}));
    EXPECT_FALSE(commands.MenuHandlerOf(QStringLiteral("xmn_nie_ma")));
    EXPECT_FALSE(commands.QuickMenuCommand(QStringLiteral("mn_nie_ma")));
    EXPECT_EQ(ran, 0);

    // Known places are taken without a word.
    commands.SetMenuHandler(QStringLiteral("xmn_copy"), [&ran](QAction *) { ++ran; });
    commands.SetMenuHandler(QStringLiteral("mn_lastopen"), [&ran](QAction *) { ++ran; }, 0);
    commands.SetQuickMenuCommand(QStringLiteral("mn_frame"), [&ran] { ++ran; });
    // The count stays at 7, so binding known places adds nothing.
    EXPECT_EQ(commands.UnknownNames().size(), 7);
}

// A test that installs one folder's commands has no main window: every name is taken then.
TEST(CommandRegistry, BeforeThePlacesAreDeclaredEveryNameIsTaken)
{
    CommandRegistry commands;
    int ran = 0;
    commands.SetButtonCommand(6, QStringLiteral("wizard"), [&ran] { ++ran; });
    commands.SetMenuHandler(QStringLiteral("xmn_listwizard"), [&ran](QAction *) { ++ran; });
    commands.SetQuickMenuCommand(QStringLiteral("mn_header1"), [&ran] { ++ran; });
    // A command bound by key alone; ButtonPress then turns it into a menu handler, so xmn_copy
    // runs it.
    commands.SetButtonCommand(QStringLiteral("copy"), [&ran] { ++ran; });
    commands.SetMenuHandler(QStringLiteral("xmn_copy"), commands.ButtonPress(QStringLiteral("copy")));
    EXPECT_TRUE(commands.UnknownNames().isEmpty());
    EXPECT_TRUE(commands.PressButton(6, QStringLiteral("wizard")));
    commands.MenuHandlerOf(QStringLiteral("xmn_listwizard"))(nullptr);
    commands.QuickMenuCommand(QStringLiteral("mn_header1"))();
    commands.MenuHandlerOf(QStringLiteral("xmn_copy"))(nullptr);
    // Four runs: wizard, xmn_listwizard, mn_header1, and copy reached through xmn_copy.
    EXPECT_EQ(ran, 4);
}

// Commands given before their toolbars are declared keep them, and the toolbars are then
// listed and found by shortcut names like the others.
TEST(CommandRegistry, CommandsGivenBeforeTheToolbarsAreDeclaredAreFoundAfterwards)
{
    CommandRegistry commands;
    QStringList pressed;
    // Bound to toolbar 12 before any declaration; the command survives DeclareToolbars and is
    // found by the shortcut afterwards.
    commands.SetButtonCommand(12, QStringLiteral("if"), [&pressed] { pressed << QStringLiteral("if"); });
    commands.DeclareToolbars(Toolbars());
    EXPECT_EQ(commands.ToolbarNumbers(), QList<int>({3, 12, 7}));
    EXPECT_EQ(commands.FindButton(QStringLiteral("cfml"), QStringLiteral("cfif")),
              std::optional<ToolbarButtonRef>(ToolbarButtonRef{12, QStringLiteral("if")}));
    EXPECT_TRUE(commands.PressButton(QStringLiteral("CFML"), QStringLiteral("CFIF")));
    EXPECT_EQ(pressed, QStringList({"if"}));
    EXPECT_TRUE(commands.UnknownNames().isEmpty());
}

TEST_F(CommandsTest, AMenuHandlerServesEveryOccurrenceOrOne)
{
    QStringList changed;
    // The index is -1 when a handler covers every occurrence, and the occurrence number otherwise.
    QObject::connect(&commands, &CommandRegistry::MenuHandlerChanged,
                     [&changed](const QString &name, int index) { changed << name + u'(' + QString::number(index) + u')'; });
    QStringList ran;
    // Makes a handler that records its label when run.
    const auto handler = [&ran](const char *what) {
        return [&ran, what](QAction *) { ran << QString::fromLatin1(what); };
    };
    commands.SetMenuHandler(QStringLiteral("mn_lastopen"), handler("all"));
    commands.SetMenuHandler(QStringLiteral("mn_lastopen"), handler("second"), 1);
    for (int index : {0, 1, 2})
        commands.MenuHandlerOf(QStringLiteral("mn_lastopen"), index)(nullptr);
    // Occurrence 1 uses its own handler, while 0 and 2 fall back to the every-occurrence handler.
    EXPECT_EQ(ran, QStringList({"all", "second", "all"}));

    // One handler for every occurrence replaces what single occurrences had.
    ran.clear();
    // Setting every occurrence again discards occurrence 1's own handler, so occurrence 1 now runs
    // "again".
    commands.SetMenuHandler(QStringLiteral("mn_lastopen"), handler("again"));
    commands.MenuHandlerOf(QStringLiteral("mn_lastopen"), 1)(nullptr);
    EXPECT_EQ(ran, QStringList({"again"}));

    // An empty handler takes an occurrence's command out.
    commands.SetMenuHandler(QStringLiteral("mn_lastopen"), {}, 2);
    EXPECT_FALSE(commands.MenuHandlerOf(QStringLiteral("mn_lastopen"), 2));
    EXPECT_TRUE(commands.MenuHandlerOf(QStringLiteral("mn_lastopen"), 0));

    EXPECT_EQ(changed, QStringList({"mn_lastopen(-1)", "mn_lastopen(1)", "mn_lastopen(-1)", "mn_lastopen(2)"}));
}

TEST_F(CommandsTest, AJoinedToolbarShowsWhichButtonsHaveACommandAndItsClicksPressThem)
{
    QToolBar toolbar;
    QAction *table = toolbar.addAction(QStringLiteral("TABLE"));
    // Each action carries its button key in data(), which is how JoinToolbar matches actions to
    // buttons; ButtonAction returns row for metatr.
    table->setData(QStringLiteral("metatbl"));
    toolbar.addSeparator();
    QAction *row = toolbar.addAction(QStringLiteral("TR"));
    row->setData(QStringLiteral("metatr"));
    commands.SetButtonCommand(3, QStringLiteral("metatbl"), [this] { pressed << QStringLiteral("table"); });
    commands.JoinToolbar(3, &toolbar);
    EXPECT_EQ(commands.ToolbarWidget(3), &toolbar);
    EXPECT_EQ(commands.ButtonAction(3, QStringLiteral("metatr")), row);
    EXPECT_TRUE(table->isEnabled());
    // An action is enabled only while its button has a command; metatr has none yet.
    EXPECT_FALSE(row->isEnabled());

    commands.SetButtonCommand(3, QStringLiteral("metatr"), [this] { pressed << QStringLiteral("row"); });
    EXPECT_TRUE(row->isEnabled());
    // Triggering an action presses its button, so the order follows the triggers: row, then table.
    row->trigger();
    table->trigger();
    EXPECT_EQ(pressed, QStringList({"row", "table"}));

    // A disabled toolbar, or a button taken off it, cannot be clicked, so it is not pressed.
    pressed.clear();
    toolbar.setEnabled(false);
    // A press through a disabled toolbar fails even though the command exists.
    EXPECT_FALSE(commands.PressButton(3, QStringLiteral("metatr")));
    toolbar.setEnabled(true);
    toolbar.removeAction(row);
    EXPECT_FALSE(commands.IsPressable(3, QStringLiteral("metatr")));
    // Once row is removed, metatr cannot be pressed by key or by shortcut, while metatbl still
    // can.
    EXPECT_FALSE(commands.PressButton(QStringLiteral("Tabele"), QStringLiteral("Znacznik TR")));
    EXPECT_TRUE(commands.PressButton(3, QStringLiteral("metatbl")));
    EXPECT_EQ(pressed, QStringList({"table"}));
    commands.SetButtonCommand(3, QStringLiteral("metatbl"), {});
    // Unbinding the command disables its action again.
    EXPECT_FALSE(table->isEnabled());
}

// The panel that owns a toolbar may go before the registry does; its buttons, which can no
// longer be clicked, are not pressed either, so no command runs on the panel that went.
TEST_F(CommandsTest, AToolbarThatWentPressesNothing)
{
    // Held in a unique_ptr so the widget can be destroyed before the registry within the test.
    auto toolbar = std::make_unique<QToolBar>();
    toolbar->addAction(QStringLiteral("TABLE"))->setData(QStringLiteral("metatbl"));
    commands.SetButtonCommand(3, QStringLiteral("metatbl"), [this] { pressed << QStringLiteral("table"); });
    commands.JoinToolbar(3, toolbar.get());
    toolbar.reset();
    EXPECT_FALSE(commands.IsPressable(3, QStringLiteral("metatbl")));
    EXPECT_FALSE(commands.PressButton(3, QStringLiteral("metatbl")));
    EXPECT_FALSE(commands.PressButton(QStringLiteral("Tabele"), QStringLiteral("Znacznik TABLE")));
    EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(CommandsTest, TheQuickMenuAndThePopUpsLinksAreHandedOnAsTheyChange)
{
    QStringList quick;
    QList<TagLinkAction> links;
    QObject::connect(&commands, &CommandRegistry::QuickMenuCommandChanged, [&quick](const QString &name) { quick << name; });
    QObject::connect(&commands, &CommandRegistry::TagLinkChanged, [&links](TagLinkAction action) { links << action; });
    QString target;
    // The PlayMidi handler receives the file name it is called with.
    commands.SetTagLinkHandler(TagLinkAction::PlayMidi, [&target](const QString &file) { target = file; });
    commands.SetQuickMenuCommand(QStringLiteral("mn_frame"), [] {});
    EXPECT_TRUE(commands.HasTagLink(TagLinkAction::PlayMidi));
    EXPECT_FALSE(commands.HasTagLink(TagLinkAction::ImageMap));
    commands.TagLinkHandler(TagLinkAction::PlayMidi)(QStringLiteral("a.mid"));
    EXPECT_EQ(target, QStringLiteral("a.mid"));
    // Each signal fired once, for the one tag link and the one quick-menu command that were set.
    EXPECT_EQ(links, QList<TagLinkAction>{TagLinkAction::PlayMidi});
    EXPECT_EQ(quick, QStringList({"mn_frame"}));
}

TEST(CommandRegistry, TheRegistryInForceIsTheInstalledOneWhileItLives)
{
    // With no registry installed, the fallback has no toolbars; the same object is in force again
    // after the installed one is destroyed.
    CommandRegistry &empty = CommandsInForce();
    EXPECT_TRUE(empty.ToolbarNumbers().isEmpty());
    {
        auto registry = std::make_unique<CommandRegistry>();
        // The installed registry is in force only while it lives; destroying it at the end of this
        // scope uninstalls it.
        Port<CommandRegistry>::Install(registry.get());
        EXPECT_EQ(&CommandsInForce(), registry.get());
    }
    // A registry that goes takes itself back.
    EXPECT_EQ(&CommandsInForce(), &empty);
    EXPECT_FALSE(Port<CommandRegistry>::Installed());
}

} // namespace
