// "Dostosuj", the dialog that binds keys, driven through its widgets as a user drives it: the
// kind and the key chosen from their lists, the item clicked, the boxes ticked; what it stores
// is checked in the table files.

#include "automation/CustomizeSetup.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"
#include "platform/OrvError.h"
#include "platform/Port.h"
#include "platform/Prompts.h"

#include "TestSupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;
using orvtest::U;

namespace {

class CustomizeSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProgramDir = m_program.Path();
        m_registry = std::make_unique<CommandRegistry>();
        m_registry->DeclareToolbars({
            {1, U("Szybki start"), QString(), {Button("new", "Nowy dokument"), Button("", ""), Button("open", "Otwórz")}},
            {3, QStringLiteral("Tabele"), QString(), {Button("table", U(" Wstaw tabelę ")), Button("cell", "")}},
            {16, QString(), QString(), {Button("run", "Uruchom makro")}},
        });
        Port<CommandRegistry>::Install(m_registry.get());
        ASSERT_TRUE(m_program.Write(QStringLiteral("ShortCut.spc"),
                                    EncodeCp1250(QStringLiteral("[ShortCut]\r\nCountItem=1\r\nShortCut1=2,83,Plik\\Zapisz\r\n"))));
        LoadSpecialShortcuts();
        for (const char *name : {"MAKRO/Bold.mac", "MAKRO/Data.mac", "Shell/Kompilator.shl"})
            ASSERT_TRUE(m_program.Write(QString::fromUtf8(name), "\r\n"));
    }
    void TearDown() override
    {
        Port<CommandRegistry>::Install(nullptr);
        QFile::remove(m_program.File(QStringLiteral("ShortCut.spc")));
        LoadSpecialShortcuts();
    }

    static ToolbarButton Button(const QString &key, const QString &description)
    {
        ToolbarButton button;
        button.Key = key;
        button.Description = description;
        return button;
    }

    // The dialog, shown.
    std::unique_ptr<CustomizeSetup> Open()
    {
        auto dialog = std::make_unique<CustomizeSetup>();
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }

    // Takes the entry from the combo's list with the keyboard (the no-key entry, last in the
    // key list, by End).
    static void Pick(QComboBox *combo, const QString &entry)
    {
        if (entry != NoKeyEntry()) {
            orvtest::PickComboEntry(combo, entry);
            return;
        }
        combo->showPopup();
        orvtest::PressKey(combo->view(), Qt::Key_End);
        ASSERT_EQ(combo->view()->currentIndex().data().toString(), entry);
        orvtest::PressKey(combo->view(), Qt::Key_Return);
        ASSERT_FALSE(combo->view()->isVisible());
        ASSERT_EQ(combo->currentText(), entry);
    }

    static void Choose(QListWidget *list, const QString &text) { orvtest::ClickListItem(list, text); }

    QByteArray TableRecord(int shift, int keyCode) const
    {
        return m_program.Read(QString::number(shift) + QStringLiteral("ShortCuts.def")).mid(keyCode * 132, 132);
    }
    // The bytes of a record (their layout is checked with the tables themselves).
    static QByteArray RecordBytes(int shift, int keyCode, int kind, const QString &name)
    {
        return ShortcutRecord {.Shift = quint8(shift), .KeyCode = qint16(keyCode), .Kind = quint8(kind), .Name = name}
            .ToBytes();
    }
    // Opens the dialog and binds the first macro, "Bold", to Ctrl+F5.
    std::unique_ptr<CustomizeSetup> OpenWithBoldOnCtrlF5()
    {
        auto dialog = Open();
        Pick(dialog->AssignType_, QStringLiteral("Makrodefinicje"));
        dialog->Ctrl_->click();
        Pick(dialog->Klawisz, QStringLiteral("F5"));
        EXPECT_EQ(TableRecord(2, 116), RecordBytes(2, 116, 1, "bold"));
        Asked().Reset();
        return dialog;
    }
    bool TableExists(int shift) const
    {
        return QFile::exists(m_program.File(QString::number(shift) + QStringLiteral("ShortCuts.def")));
    }
    // The shown state of the key boxes: modifier set and the key entry ("" for none).
    static std::pair<int, QString> Boxes(const CustomizeSetup &dialog)
    {
        const int shift = (dialog.Shift_->isChecked() ? 1 : 0) + (dialog.Ctrl_->isChecked() ? 2 : 0)
            + (dialog.Alt_->isChecked() ? 4 : 0);
        return {shift, dialog.Klawisz->currentIndex() < 0 ? QString() : dialog.Klawisz->currentText()};
    }

    static orvtest::ScriptedPrompts &Asked() { return orvtest::Prompts(); }

    orvtest::TempFolder m_program;
    std::unique_ptr<CommandRegistry> m_registry;
};

QString RemovedMessage(const QString &item)
{
    return U("Klawisz skrótu do \"") + item + U("\" usunięty !");
}

TEST_F(CustomizeSetupTest, HasItsControlsAndOpensOnTheToolbarButtonsWithNothingChosen)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dostosuj"));
    ASSERT_EQ(dialog->SSTab1->count(), 1);
    EXPECT_EQ(dialog->SSTab1->tabText(0), U("Klawisze skrótu"));
    EXPECT_EQ(dialog->SSFrame1->title(), QStringLiteral("Klawisz"));
    EXPECT_EQ(dialog->SSFrame2->title(), QStringLiteral("Akcja"));
    EXPECT_EQ(dialog->Label1->text(), QStringLiteral("Dotyczy"));
    EXPECT_EQ(dialog->Label2->text(), QStringLiteral("Pozycja"));
    EXPECT_EQ(dialog->Shift_->text(), QStringLiteral("SHIFT"));
    EXPECT_EQ(dialog->Ctrl_->text(), QStringLiteral("CTRL"));
    EXPECT_EQ(dialog->Alt_->text(), QStringLiteral("ALT"));
    EXPECT_EQ(dialog->Command2->text(), QStringLiteral("&Ok"));
    EXPECT_TRUE(dialog->Command1->text().isEmpty());
    EXPECT_EQ(dialog->Command1->property("helpContext").toInt(), 7003);
    EXPECT_FALSE(dialog->Klawisz->isEditable());
    for (const char *name : {"SSTab1", "SSFrame1", "Klawisz", "Shift_", "Ctrl_", "Alt_", "SSFrame2", "Label1",
                             "AssignType_", "Label2", "AssignName", "Command1", "Command2"})
        EXPECT_TRUE(dialog->findChild<QWidget *>(QString::fromUtf8(name))) << name;

    EXPECT_EQ(orvtest::ComboItems(dialog->Klawisz), ShortcutKeyEntries() + QStringList({NoKeyEntry()}));
    EXPECT_EQ(orvtest::ComboItems(dialog->AssignType_),
              QStringList({U("Listwy narzędzi"), QStringLiteral("Makrodefinicje"), U("Narzędzia")}));
    EXPECT_EQ(dialog->AssignType_->currentIndex(), 0);
    EXPECT_EQ(orvtest::ListItems(dialog->AssignName),
              QStringList({U("Szybki start\\Nowy dokument"), U("Szybki start\\Otwórz"), U("Tabele\\Wstaw tabelę")}));
    EXPECT_EQ(dialog->AssignName->currentRow(), -1);
    EXPECT_FALSE(dialog->KeysReady);

    // No item is chosen: the boxes store nothing.
    dialog->Ctrl_->click();
    Pick(dialog->Klawisz, QStringLiteral("F5"));
    dialog->Shift_->click();
    for (int shift = 0; shift < 8; ++shift)
        EXPECT_FALSE(TableExists(shift)) << shift;
    EXPECT_TRUE(Asked().Calls().isEmpty());
    dialog->Command2->click();
    EXPECT_FALSE(dialog->isVisible());
}

// The steps a user takes, with the records each leaves in the tables and the messages shown.
TEST_F(CustomizeSetupTest, EveryAcceptedChangeIsStoredAtOnce)
{
    auto dialog = Open();
    Pick(dialog->AssignType_, QStringLiteral("Makrodefinicje"));
    EXPECT_EQ(orvtest::ListItems(dialog->AssignName), QStringList({"Bold", "Data"}));
    // The first macro is chosen on listing; it has no key yet.
    EXPECT_EQ(dialog->AssignName->currentRow(), 0);
    EXPECT_EQ(Boxes(*dialog), std::make_pair(0, QString()));

    // CTRL with no key chosen: the macro had no key and gets none, so nothing is removed and
    // nothing is said.
    dialog->Ctrl_->click();
    EXPECT_TRUE(Asked().Calls().isEmpty());
    EXPECT_FALSE(TableExists(2));

    Pick(dialog->Klawisz, QStringLiteral("F5"));
    EXPECT_EQ(TableRecord(2, 116), RecordBytes(2, 116, 1, "bold"));

    dialog->Shift_->click();
    EXPECT_EQ(TableRecord(2, 116), RecordBytes(2, 116, 0, ""));
    EXPECT_EQ(TableRecord(3, 116), RecordBytes(3, 116, 1, "bold"));

    // "." is the key of that character, and shows as "." again.
    Pick(dialog->Klawisz, QStringLiteral("."));
    EXPECT_EQ(TableRecord(3, 116), RecordBytes(3, 116, 0, ""));
    EXPECT_EQ(TableRecord(3, 190), RecordBytes(3, 190, 1, "bold"));
    Choose(dialog->AssignName, QStringLiteral("Data"));
    EXPECT_EQ(Boxes(*dialog), std::make_pair(0, QString()));
    Choose(dialog->AssignName, QStringLiteral("Bold"));
    EXPECT_EQ(Boxes(*dialog), std::make_pair(3, QStringLiteral(".")));

    // Another macro cannot take the combination; the boxes keep showing it, nothing is stored.
    Asked().Reset();
    Choose(dialog->AssignName, QStringLiteral("Data"));
    dialog->Shift_->click();
    dialog->Ctrl_->click();
    Asked().Reset();
    Pick(dialog->Klawisz, QStringLiteral("."));
    EXPECT_EQ(Asked().Messages(), QStringList({U("Kombinacja jest już przypisana do \"bold\"")}));
    EXPECT_EQ(Boxes(*dialog), std::make_pair(3, QStringLiteral(".")));
    EXPECT_EQ(TableRecord(3, 190), RecordBytes(3, 190, 1, "bold"));

    // Nor can it take a key the program keeps for itself.
    Asked().Reset();
    dialog->Shift_->click();
    EXPECT_EQ(TableRecord(2, 190), RecordBytes(2, 190, 1, "data"));
    Pick(dialog->Klawisz, QStringLiteral("S"));
    EXPECT_EQ(Asked().Messages(), QStringList({U("Kombinacja jest już przypisana do \"Plik\\Zapisz\"")}));
    EXPECT_EQ(TableRecord(2, 83), RecordBytes(0, 83, 0, ""));
    EXPECT_EQ(TableRecord(2, 190), RecordBytes(2, 190, 1, "data"));

    // A toolbar button on ALT+T.
    Asked().Reset();
    Pick(dialog->AssignType_, U("Listwy narzędzi"));
    Choose(dialog->AssignName, U("Tabele\\Wstaw tabelę"));
    EXPECT_EQ(Boxes(*dialog), std::make_pair(0, QString()));
    dialog->Alt_->click();
    Pick(dialog->Klawisz, QStringLiteral("T"));
    EXPECT_EQ(TableRecord(4, 84), RecordBytes(4, 84, 2, U("tabele\\wstaw tabelę")));
    EXPECT_TRUE(Asked().Calls().isEmpty());

    // The no-key entry takes the first macro's key away.
    Asked().Reset();
    Pick(dialog->AssignType_, QStringLiteral("Makrodefinicje"));
    EXPECT_EQ(Boxes(*dialog), std::make_pair(3, QStringLiteral(".")));
    Pick(dialog->Klawisz, NoKeyEntry());
    EXPECT_EQ(TableRecord(3, 190), RecordBytes(3, 190, 0, ""));
    EXPECT_EQ(Asked().Messages(), QStringList({RemovedMessage("Bold")}));
    EXPECT_EQ(Asked().Calls().constLast().title, QStringLiteral("Orvanta"));
    EXPECT_EQ(Asked().Calls().constLast().style, MsgBox::OkOnly);
    EXPECT_FALSE(FindShortcutByName(QStringLiteral("bold")).IsTaken());
    // Once the key is gone, a modifier changed without a key removes nothing more.
    Asked().Reset();
    dialog->Shift_->click();
    EXPECT_TRUE(Asked().Calls().isEmpty());
    EXPECT_FALSE(FindShortcutByName(QStringLiteral("bold")).IsTaken());

    // An external tool on SHIFT+Delete.
    Pick(dialog->AssignType_, U("Narzędzia"));
    EXPECT_EQ(orvtest::ListItems(dialog->AssignName), QStringList({"Kompilator"}));
    dialog->Shift_->click();
    Pick(dialog->Klawisz, QStringLiteral("Delete"));
    EXPECT_EQ(TableRecord(1, 46), RecordBytes(1, 46, 3, "kompilator"));
}

// A binding whose key has no entry shows its modifiers and no entry; a modifier click keeps its
// key rather than moving it onto another.
TEST_F(CustomizeSetupTest, AKeyWithoutAnEntryShowsNoneAndKeepsItsCode)
{
    WriteShortcutRecord({.Shift = 2, .KeyCode = 96, .Kind = 1, .Name = QStringLiteral("data")});

    auto dialog = Open();
    Pick(dialog->AssignType_, QStringLiteral("Makrodefinicje"));
    Choose(dialog->AssignName, QStringLiteral("Data"));
    EXPECT_EQ(Boxes(*dialog), std::make_pair(2, QString()));
    dialog->Alt_->click();
    EXPECT_EQ(TableRecord(2, 96), RecordBytes(2, 96, 0, ""));
    EXPECT_EQ(TableRecord(6, 96), RecordBytes(6, 96, 1, "data"));
    EXPECT_FALSE(TableExists(4));
    EXPECT_TRUE(Asked().Calls().isEmpty());
}

// Choosing another kind leaves nothing chosen: the boxes keep showing the old key, and changing
// them stores nothing, until an item of the new kind is chosen.
TEST_F(CustomizeSetupTest, AnotherKindStoresNothingUntilAnItemIsChosen)
{
    auto dialog = OpenWithBoldOnCtrlF5();
    const QByteArray table2 = m_program.Read(QStringLiteral("2ShortCuts.def"));

    Pick(dialog->AssignType_, U("Listwy narzędzi"));
    EXPECT_EQ(dialog->AssignName->currentRow(), -1);
    EXPECT_EQ(Boxes(*dialog), std::make_pair(2, QStringLiteral("F5")));
    EXPECT_FALSE(dialog->CurrentRecord.IsTaken());
    dialog->Shift_->click();
    Pick(dialog->Klawisz, QStringLiteral("F6"));
    Pick(dialog->Klawisz, NoKeyEntry());
    EXPECT_EQ(m_program.Read(QStringLiteral("2ShortCuts.def")), table2);
    for (int shift : {0, 1, 3, 4, 5, 6, 7})
        EXPECT_FALSE(TableExists(shift)) << shift;
    EXPECT_TRUE(Asked().Calls().isEmpty());
    EXPECT_EQ(FindShortcutByName(QStringLiteral("bold")).KeyCode, 116);

    Choose(dialog->AssignName, U("Szybki start\\Otwórz"));
    dialog->Ctrl_->click();
    Pick(dialog->Klawisz, QStringLiteral("O"));
    EXPECT_EQ(TableRecord(2, 79), RecordBytes(2, 79, 2, U("szybki start\\otwórz")));
    EXPECT_EQ(TableRecord(2, 116), RecordBytes(2, 116, 1, "bold"));
}

// A macro whose name Windows-1250 cannot hold is not bound: it would never be found again.
TEST_F(CustomizeSetupTest, AMacroNameOutsideTheCodePageIsRefused)
{
    ASSERT_TRUE(m_program.Write(U("MAKRO/ŝablono.mac"), "\r\n"));
    auto dialog = Open();
    Pick(dialog->AssignType_, QStringLiteral("Makrodefinicje"));
    Choose(dialog->AssignName, U("ŝablono"));
    dialog->Ctrl_->click();
    Pick(dialog->Klawisz, QStringLiteral("K"));
    EXPECT_EQ(Asked().Messages(), QStringList({U("Nazwa zawiera niedozwolone znaki."), U("Nazwa zawiera niedozwolone znaki.")}));
    EXPECT_EQ(Asked().Calls().constLast().title, QStringLiteral("Orvanta"));
    for (int shift = 0; shift < 8; ++shift)
        EXPECT_FALSE(TableExists(shift)) << shift;

    // The dialog goes on working for the other macros.
    Choose(dialog->AssignName, QStringLiteral("Bold"));
    Pick(dialog->Klawisz, QStringLiteral("K"));
    EXPECT_EQ(TableRecord(0, 75), RecordBytes(0, 75, 1, "bold"));
}

// A table that cannot be written is reported; the binding stays as it was and the dialog goes
// on working.
TEST_F(CustomizeSetupTest, AFailedWriteIsReportedAndTheDialogStaysUsable)
{
    auto dialog = OpenWithBoldOnCtrlF5();
    const ShortcutRecord bound = dialog->CurrentRecord;
    ASSERT_EQ(bound.KeyCode, 116);

    bool failing = true;
    dialog->WriteRecord = [&failing](const ShortcutRecord &record) {
        if (failing)
            throw OrvError(QStringLiteral("Nie można zapisać pliku skrótów: brak miejsca"));
        WriteShortcutRecord(record);
    };
    dialog->Shift_->click();
    EXPECT_EQ(Asked().Messages(), QStringList({QStringLiteral("Nie można zapisać pliku skrótów: brak miejsca")}));
    EXPECT_EQ(Asked().Calls().constLast().title, QStringLiteral("Orvanta"));
    EXPECT_EQ(dialog->CurrentRecord.ToBytes(), bound.ToBytes());
    EXPECT_EQ(TableRecord(2, 116), RecordBytes(2, 116, 1, "bold"));
    EXPECT_FALSE(TableExists(3));

    failing = false;
    Asked().Reset();
    Pick(dialog->Klawisz, QStringLiteral("F6"));
    EXPECT_TRUE(Asked().Calls().isEmpty());
    EXPECT_EQ(TableRecord(2, 116), RecordBytes(2, 116, 0, ""));
    EXPECT_EQ(TableRecord(3, 117), RecordBytes(3, 117, 1, "bold"));
}

} // namespace
