// Keys bound in the shortcut tables, pressed in an editor window of the started program: a bound
// key runs its macro or presses its toolbar button and is not typed; a free key is typed.

#include "automation/CustomizeSetup.h"
#include "automation/ShortcutCustomization.h"
#include "automation/ShortcutTables.h"
#include "core/Commands.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/ShortcutTable.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "platform/KeyCodes.h"
#include "platform/Port.h"
#include "platform/ProgramStarter.h"

#include "DialogButtons.h"
#include "ModalDialogs.h"
#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Fixture for the shortcut tests: each test gets a started program with one editor window and a
// Podpis macro file in the program folder, and binds keys through the record writer before
// pressing them.
class ShortcutKeysTest : public orvtest::StartedProgramTest
{
protected:
    // Every Press, Text and Caret call works on the editor taken here, so the assertion stops the
    // test before any of them can use a null editor.
    void SetUp() override
    {
        StartProgram();
        TakeEditor();
        ASSERT_TRUE(editor);
        // The tests that run this macro expect only "[Podpis]" in the document, so the braced part
        // is not inserted as text; bindings name the macro podpis, Podpis or PODPIS, and all of
        // them reach this file.
        ASSERT_TRUE(folders.program.Write(QStringLiteral("MAKRO/Podpis.mac"), "{instedsel}[Podpis]"));
    }

    // Builds one table record and writes it at once; shift and key code are narrowed to the
    // record's 8- and 16-bit fields, so an out-of-range value would wrap rather than fail. Writing
    // Kind Free with an empty name is how a test releases a key.
    static void Bind(int shift, int keyCode, ShortcutKind kind, const QString &name)
    {
        ShortcutRecord record;
        record.Shift = quint8(shift);
        record.KeyCode = qint16(keyCode);
        record.Kind = quint8(kind);
        record.Name = name;
        WriteShortcutRecord(record);
    }

    // A key as the window system delivers it to the editing control.
    void Press(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text = QString())
    {
        // The key goes to the scroll area inside the editing control, not to the editor widget
        // itself; press and release are both sent, and pending events are run so the binding's
        // effects land before Text() is read.
        QWidget *target = editor->EditedText->findChild<QAbstractScrollArea *>();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
        QApplication::sendEvent(target, &release);
        QCoreApplication::processEvents();
    }

    QString Text() const { return editor->EditedText->Text(); }
    // Collapsing the selection matters: with text selected, a typed key or an inserted tag would
    // replace it and the expected texts would not match.
    void Caret(qsizetype at)
    {
        editor->EditedText->SetSelStart(at);
        editor->EditedText->SetSelLength(0);
    }
};

// Every case starts from an empty document with the caret at 0; an empty "after" means the key was
// swallowed even when its binding inserted nothing.
TEST_F(ShortcutKeysTest, ABoundKeyRunsItsBindingInsteadOfBeingTyped)
{
    // The names are stored in lower case; the macro's file is found whatever its letter case.
    Bind(CtrlMask | ShiftMask, 116, ShortcutKind::Macro, QStringLiteral("podpis"));
    // The category is in mixed case and the description in upper case; the case expects the TR
    // tag, so both parts are matched whatever their letter case.
    Bind(AltMask, 'G', ShortcutKind::ToolbarButton, QStringLiteral("Tabele\\ZNACZNIK TR"));
    Bind(AltMask, 'D', ShortcutKind::ToolbarButton, QStringLiteral("asp\\<% %>"));
    // Kind 4 is written raw; the matching case expects the key to be consumed and the document
    // left empty.
    Bind(ShiftMask, 'Q', static_cast<ShortcutKind>(4), QStringLiteral("cokolwiek"));
    Bind(AltMask, 'B', ShortcutKind::ToolbarButton, QStringLiteral("makro\\uruchom makro"));
    // Without a backslash there is no category to look up: the key is still swallowed but inserts
    // nothing.
    Bind(AltMask, 'H', ShortcutKind::ToolbarButton, QStringLiteral("znacznik TR"));

    struct Case
    {
        const char *what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString after;   // from the empty document
    };
    const QList<Case> cases = {
        {"macro", Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier, QString(), QStringLiteral("[Podpis]")},
        {"tag toolbar, category in mixed case", Qt::Key_G, Qt::AltModifier, QStringLiteral("g"),
         QStringLiteral("<TR></TR>")},
        {"script toolbar", Qt::Key_D, Qt::AltModifier, QStringLiteral("d"), QStringLiteral("<%  %>")},
        {"free key", Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), QStringLiteral("A")},
        {"a kind that runs nothing is taken", Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"), QString()},
        {"a toolbar that cannot be bound", Qt::Key_B, Qt::AltModifier, QStringLiteral("b"), QString()},
        {"a name without a category", Qt::Key_H, Qt::AltModifier, QStringLiteral("h"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, otherwise each expected text would include what earlier cases left
        // behind.
        editor->EditedText->SetText(QString());
        Caret(0);
        Press(c.key, c.modifiers, c.text);
        EXPECT_EQ(Text(), c.after);
    }
}

TEST_F(ShortcutKeysTest, AChannelToolbarButtonIsPressedByItsKey)
{
    // The name is built from the live button 20 "config" of the command registry, in lower case
    // like the dialog stores it, under the "dystrybucja" category.
    Bind(CtrlMask | AltMask, 'K', ShortcutKind::ToolbarButton, QStringLiteral("dystrybucja\\") +
             window->Commands()->Button(20, QStringLiteral("config"))->Description.toLower());
    editor->EditedText->SetText(QStringLiteral("ab"));
    Caret(0);
    // No text comes with the key, so only the binding can change the document; the tag goes in at
    // the caret, before "ab".
    Press(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Text(), QStringLiteral("<CONFIG></CONFIG>ab"));
}

TEST_F(ShortcutKeysTest, ABindingIsLiveAtTheVeryNextKeyAndGoneWhenFreed)
{
    Press(Qt::Key_B, Qt::ShiftModifier, QStringLiteral("B"));
    EXPECT_EQ(Text(), QStringLiteral("B"));

    // The same key, now bound to the macro by an upper-case name, runs it at the next press with
    // no restart, and the macro text follows the B typed before.
    Bind(ShiftMask, 'B', ShortcutKind::Macro, QStringLiteral("PODPIS"));
    Press(Qt::Key_B, Qt::ShiftModifier, QStringLiteral("B"));
    EXPECT_EQ(Text(), QStringLiteral("B[Podpis]"));

    // Rebinding as Free with an empty name releases the key, so it types again.
    Bind(ShiftMask, 'B', ShortcutKind::Free, QString());
    Press(Qt::Key_B, Qt::ShiftModifier, QStringLiteral("B"));
    EXPECT_EQ(Text(), QStringLiteral("B[Podpis]B"));
}

TEST_F(ShortcutKeysTest, TheBuiltInShortcutsAreReadAtStart)
{
    // The shipped list names the keys the program takes itself, among them Ctrl+Tab.
    QString holder;
    // The out parameter receives the name of whatever holds the key; a non-empty holder shows the
    // built-in list was loaded, not just an empty table.
    EXPECT_TRUE(IsKeyAssigned(CtrlMask, VK::Tab, &holder));
    EXPECT_FALSE(holder.isEmpty());
}

TEST_F(ShortcutKeysTest, AKeyBoundInTheDialogWorksAtTheNextKeyPress)
{
    // From the menu item: Ctrl+F5 for the macro.
    QAction *item = window->MenuBar()->Action(QStringLiteral("xmn_customizesetup"));
    ASSERT_TRUE(item && item->isEnabled());
    orvtest::StepsCloseDialogs stepsClose;
    // The first lambda opens the dialog through the menu item; the second picks the macro, checks
    // Ctrl, chooses F5 and confirms.
    ASSERT_TRUE(orvtest::DriveModal<CustomizeSetup>([&] { item->trigger(); }, [](CustomizeSetup &dialog) {
        orvtest::PickComboEntry(dialog.AssignType_, QStringLiteral("Makrodefinicje"));
        orvtest::ClickListItem(dialog.AssignName, QStringLiteral("Podpis"));
        dialog.Ctrl_->click();   // no key yet: the binding it never had is reported removed
        orvtest::PickComboEntry(dialog.Klawisz, QStringLiteral("F5"));
        Ok(dialog);
    }));
    // No text comes with Ctrl+F5, so the macro text can only come from the binding the dialog just
    // saved.
    Press(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("[Podpis]"));

    // From the macro toolbar's button: Alt+G for a button of the tables toolbar.
    QAction *param = window->Commands()->ButtonAction(16, QStringLiteral("param"));
    ASSERT_TRUE(param && param->isEnabled());
    // Opened from this button, the dialog already lists toolbar entries, so no type is picked
    // before the TR button is chosen.
    ASSERT_TRUE(orvtest::DriveModal<CustomizeSetup>([&] { param->trigger(); }, [](CustomizeSetup &dialog) {
        orvtest::ClickListItem(dialog.AssignName, QStringLiteral("Tabele\\Znacznik TR"));
        dialog.Alt_->click();
        orvtest::PickComboEntry(dialog.Klawisz, QStringLiteral("G"));
        Ok(dialog);
    }));
    editor->EditedText->SetText(QString());
    Caret(0);
    Press(Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
    EXPECT_EQ(Text(), QStringLiteral("<TR></TR>"));
    // The record keeps the listed name in lower case; trimmed() makes the comparison ignore any
    // blanks around it.
    EXPECT_EQ(ReadShortcutRecord(AltMask, 'G').Name.trimmed(), QStringLiteral("tabele\\znacznik tr"));
}

TEST_F(ShortcutKeysTest, EveryButtonTheDialogListsIsPressedByTheNameItStores)
{
    // Each listed item is "Category\Description"; the loop checks that every one resolves to a
    // button, and also collects which categories appear, in order.
    const QStringList items = ShortcutToolbarItems();
    QStringList prefixes;
    for (const QString &item : items) {
        // The prefix keeps its backslash; an item without one would give lastIndexOf -1, hence
        // left(0), and that empty prefix would break the comparison below.
        const QString prefix = item.left(item.lastIndexOf(u'\\') + 1);
        if (!prefixes.contains(prefix))
            prefixes << prefix;
        // The name the dialog stores, in lower case, finds the button again.
        const QString name = item.toLower();
        const qsizetype slash = name.lastIndexOf(u'\\');
        // The lower-case name the dialog stores is split at its last backslash into category and
        // description, and the pair must find the button.
        EXPECT_TRUE(window->Commands()->FindButton(name.left(slash), name.mid(slash + 1))) << item.toStdString();
    }
    EXPECT_EQ(prefixes, QStringList({QStringLiteral("Szybki start\\"), QStringLiteral("Fonty\\"), QStringLiteral("Tabele\\"),
                                     QStringLiteral("Ramki\\"), QStringLiteral("Formularze\\"), QStringLiteral("Listy\\"),
                                     QStringLiteral("JavaScript\\"), QStringLiteral("Inne\\"), QStringLiteral("CFML\\"),
                                     QStringLiteral("ASP\\"), QStringLiteral("Kanały informacyjne\\"),
                                     QStringLiteral("Elementy\\"), QStringLiteral("Uaktualnianie\\"),
                                     QStringLiteral("Kategorie\\"), QStringLiteral("Dystrybucja\\")}));

    // A description that ends in a blank is listed without it and its key still presses it.
    const QString os = QStringLiteral("Dystrybucja\\Ustala system operacyjny wymagany przez jednostkę");
    // A binding made with the listed text, which has no trailing blank, still presses button 20
    // "os", as the signal check below shows.
    ASSERT_TRUE(items.contains(os));
    Bind(CtrlMask | AltMask, 'K', ShortcutKind::ToolbarButton, os.toLower());
    // Each ButtonPressed emission is recorded with its number and key, so a second press or a
    // different button would show up in the list.
    QList<QPair<int, QString>> pressed;
    QObject::connect(window->Commands(), &CommandRegistry::ButtonPressed,
                     [&](int number, const QString &key) { pressed.append({number, key}); });
    // The button's form comes up; the user cancels it.
    EXPECT_TRUE(orvtest::DriveModal<QDialog>([&] { Press(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier); },
                                             [](QDialog &form) { form.reject(); }));
    // Exactly one press, of button 20 with key "os"; the cancelled form leaves the document empty
    // and the key untyped.
    EXPECT_EQ(pressed, (QList<QPair<int, QString>>{{20, QStringLiteral("os")}}));
    EXPECT_EQ(Text(), QString());
}

TEST_F(ShortcutKeysTest, AClickOnTheChosenItemShowsItsBindingAgainAfterARefusal)
{
    // Preloaded so the dialog has a binding to show when Podpis is picked.
    Bind(CtrlMask, VK::F4 + 2, ShortcutKind::Macro, QStringLiteral("podpis"));   // Ctrl+F6
    QAction *item = window->MenuBar()->Action(QStringLiteral("xmn_customizesetup"));
    ASSERT_TRUE(item);
    orvtest::StepsCloseDialogs stepsClose;
    ASSERT_TRUE(orvtest::DriveModal<CustomizeSetup>([&] { item->trigger(); }, [](CustomizeSetup &dialog) {
        orvtest::PickComboEntry(dialog.AssignType_, QStringLiteral("Makrodefinicje"));
        orvtest::ClickListItem(dialog.AssignName, QStringLiteral("Podpis"));
        EXPECT_EQ(dialog.Klawisz->currentText(), QStringLiteral("F6"));
        // Ctrl+S saves the document: refused, and the boxes keep showing what was asked.
        orvtest::PickComboEntry(dialog.Klawisz, QStringLiteral("S"));
        // Picking S while Ctrl is checked asks for Ctrl+S; the last message names the command that
        // already holds it.
        EXPECT_TRUE(orvtest::Prompts().Messages().last().contains(QStringLiteral("Pliki\\Zachowaj")));
        EXPECT_EQ(dialog.Klawisz->currentText(), QStringLiteral("S"));
        // Clicking the chosen item again reloads its stored binding, overwriting what the refused
        // pick left in the boxes.
        orvtest::ClickListItem(dialog.AssignName, QStringLiteral("Podpis"));
        EXPECT_EQ(dialog.Klawisz->currentText(), QStringLiteral("F6"));
        EXPECT_TRUE(dialog.Ctrl_->isChecked());
        Ok(dialog);
    }));
    // After OK the old binding is untouched, and no record was written for Ctrl+S, whose kind
    // reads back as 0.
    EXPECT_EQ(ReadShortcutRecord(CtrlMask, VK::F4 + 2).Kind, quint8(ShortcutKind::Macro));
    EXPECT_EQ(ReadShortcutRecord(CtrlMask, 'S').Kind, 0);
}

// Records the programs a tool would start.
class ShortcutKeysStarter final : public ProgramStarter
{
public:
    // Records "program arg1|arg2..." instead of starting anything, and returns an engaged value so
    // the caller sees a started program.
    std::optional<qint64> StartDetached(const QString &program, const QStringList &arguments,
                                        const QString &) override
    {
        starts.append(program + u' ' + arguments.join(u'|'));
        return 4242;
    }

    // One entry per start request, in call order.
    QStringList starts;
};

TEST_F(ShortcutKeysTest, AKeyBoundToAToolStartsItOnTheDocument)
{
    ShortcutKeysStarter starter;
    // Installed before the key press and removed right after it, because the starter lives on this
    // test's stack.
    Port<ProgramStarter>::Install(&starter);
    // The tool file names its program and a %filenamee% parameter; the expectation below shows
    // that the parameter becomes the document's file name.
    ASSERT_TRUE(folders.program.Write(QStringLiteral("Shell/Sprawdź.shl"),
                                      "[Shell]\r\nName=Sprawd\x9F\r\nCommand=checker\r\nParameters=%filenamee%\r\n"));
    // The binding keeps the name in lower case.
    Bind(CtrlMask | ShiftMask, 'K', ShortcutKind::ExternalTool, QStringLiteral("sprawdź"));
    Press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("K"));
    Port<ProgramStarter>::Install(nullptr);
    // Exactly one start, "checker" followed by the file name taken from the editor's caption; the
    // bound K is not typed.
    EXPECT_EQ(starter.starts, QStringList({QStringLiteral("checker ") + GetFileName(editor->Caption())}));
    EXPECT_EQ(Text(), QString());
}

} // namespace
