// The built-in shortcuts the program ships in ShortCut.spc: every key the started program takes
// itself (a menu item's key, a menu's or a tab's Alt letter, the keys the editor window handles
// on its own) is listed, so the shortcut list shows it and the customisation dialog refuses it.

#include "automation/ShortcutTables.h"
#include "core/SharedState.h"
#include "mainwindow/Orvan.h"
#include "platform/KeyCodes.h"

#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace orv;

namespace {

using TakenKey = std::pair<int, int>;   // modifier set, key code

// Turns a Qt key combination into the program's shift state and virtual key code, the pair the
// shortcut entries are keyed by.
TakenKey KeyOf(const QKeyCombination &combination)
{
    return {ShiftState(combination.keyboardModifiers()), VirtualKeyCode(int(combination.key()))};
}

// Shows a key as "modifiers,code" in failure messages.
QString Describe(const TakenKey &key)
{
    return QString::number(key.first) + u',' + QString::number(key.second);
}

// Runs the started program and collects the keys its main window takes.
class ShippedShortcutsTest : public orvtest::StartedProgramTest
{
protected:
    // Every key the window's menus, menu titles and tabs take, with what takes it.
    std::map<TakenKey, QString> KeysTheWindowTakes() const
    {
        std::map<TakenKey, QString> taken;
        // Only the first key of a sequence counts, and emplace keeps the first holder when two
        // things take the same key.
        auto take = [&](const QKeySequence &sequence, const QString &what) {
            if (sequence.isEmpty())
                return;
            taken.emplace(KeyOf(sequence[0]), what);
        };
        // Every action under the window is collected, those of menus not open included.
        for (const QAction *action : window->findChildren<QAction *>()) {
            for (const QKeySequence &sequence : action->shortcuts())
                take(sequence, action->objectName() + u' ' + action->text());
        }
        // A menu title's "&" letter gives its Alt key through QKeySequence::mnemonic; a title
        // without one gives an empty sequence, which is skipped.
        for (const QMenuBar *bar : window->findChildren<QMenuBar *>()) {
            for (const QAction *title : bar->actions())
                take(QKeySequence::mnemonic(title->text()), QStringLiteral("menu ") + title->text());
        }
        for (const QTabBar *tabs : window->findChildren<QTabBar *>()) {
            for (int i = 0; i < tabs->count(); ++i)
                take(QKeySequence::mnemonic(tabs->tabText(i)), QStringLiteral("tab ") + tabs->tabText(i));
        }
        return taken;
    }
};

// Each shipped entry must have a key code and a text naming its place and action, separated by a
// backslash. Each key the window takes must then appear among the entries.
TEST_F(ShippedShortcutsTest, EveryKeyTheProgramTakesIsListed)
{
    StartProgram();
    std::set<TakenKey> listed;
    for (const SpecialShortcut &entry : SpecialShortcuts()) {
        EXPECT_NE(entry.KeyCode, 0) << entry.Text.toStdString();
        EXPECT_TRUE(entry.Text.trimmed().contains(u'\\')) << entry.Text.toStdString();
        listed.insert({entry.Shift, entry.KeyCode});
    }
    ASSERT_FALSE(listed.empty());

    for (const auto &[key, what] : KeysTheWindowTakes())
        EXPECT_TRUE(listed.count(key)) << Describe(key).toStdString() << " " << what.toStdString();

    // The keys the editor window handles itself before any binding.
    const std::vector<std::pair<TakenKey, const char *>> editorKeys = {
        {{CtrlMask, VK::Tab}, "next window"},
        {{CtrlMask | ShiftMask, VK::Tab}, "previous window"},
        {{CtrlMask, VK::OemComma}, "< and >"},
        {{CtrlMask, VK::Space}, "&nbsp;"},
        {{AltMask, VK::Space}, "&nbsp;"},
        {{CtrlMask, VK::Return}, "<BR>"},
        {{0, VK::F4}, "tag properties"},
        {{CtrlMask, VK::KeyV}, "paste"},
        {{ShiftMask, VK::KeyV}, "capital V"},
        {{ShiftMask, VK::Insert}, "paste"},
        {{CtrlMask, VK::Insert}, "copy"},
        {{ShiftMask, VK::Delete}, "cut"},
        {{ShiftMask, VK::F10}, "context menu"},
        {{ShiftMask, VK::Apps}, "context menu"},
        {{CtrlMask, VK::Apps}, "context menu"},
        {{AltMask, VK::Apps}, "context menu"},
    };
    // These keys are handled by the editor window itself and belong to no action, so they are
    // checked from this table.
    for (const auto &[key, what] : editorKeys)
        EXPECT_TRUE(listed.count(key)) << Describe(key).toStdString() << " " << what;
}

// IsKeyAssigned reports the text of the entry holding the key, in the form "place\action". VK::F1
// + 1 is F2, since the function key codes follow one another, as F4 + 4 gives F8.
TEST_F(ShippedShortcutsTest, AnEntryNamesWhereTheKeyIsTakenAndWhatItDoes)
{
    StartProgram();
    const std::vector<std::pair<TakenKey, QString>> cases = {
        {{CtrlMask, 'S'}, QStringLiteral("Pliki\\Zachowaj")},
        {{0, VK::F4 + 4}, QStringLiteral("Edycja\\Powtórz wstawienie")},   // F8
        {{ShiftMask, VK::F1 + 1}, QStringLiteral("Narzędzia\\Kreator kanałów informacyjnych")},
        {{AltMask, 'T'}, QStringLiteral("Karta\\Tabele")},
        {{AltMask, 'E'}, QStringLiteral("Menu\\Edycja")},
        {{CtrlMask | ShiftMask, VK::Tab}, QStringLiteral("Edytor\\Poprzednie okno")},
    };
    for (const auto &[key, text] : cases) {
        SCOPED_TRACE(Describe(key).toStdString());
        QString holder;
        EXPECT_TRUE(IsKeyAssigned(key.first, key.second, &holder));
        EXPECT_EQ(holder, text);
    }
}

} // namespace
