// "Klawisze skrótu", the list of every keyboard shortcut, shown offscreen: its grid with the
// headings and the rows of a program folder of the test's own, the ways it closes, and
// "&Dostosuj", which leads on to the dialog that binds keys.

#include "automation/ShortcutList.h"

#include "automation/CustomizeSetup.h"
#include "core/SharedState.h"
#include "platform/Cp1250.h"
#include "platform/Grid.h"
#include "platform/OrvError.h"

#include "ModalDialogs.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;
using orvtest::U;

namespace {

class ShortcutListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saves the global ProgramDir so TearDown can restore it. The tests then look up the
        // tables and ShortCut.spc under the temporary folder instead of the real program folder.
        m_oldProgramDir = ProgramDir;
        ProgramDir = m_program.Path();
        // Writes two built-in entries: modifier set 2 with key 83, and modifier set 0 with key
        // 112. The list tests below expect these as the CTRL+S and F1 rows at the top of the grid.
        ASSERT_TRUE(m_program.Write(QStringLiteral("ShortCut.spc"),
                                    EncodeCp1250(U("[ShortCut]\r\nCountItem=2\r\nShortCut1=2,83,Plik\\Zapisz\r\n"
                                                   "ShortCut2=0,112,Pomoc\r\n"))));
        // The built-in shortcuts live in shared state, and the list does not read the file when it
        // opens. The file written above only takes effect after this reload.
        LoadSpecialShortcuts();
    }
    void TearDown() override
    {
        // Removes this test's ShortCut.spc and reloads while ProgramDir still names the test
        // folder. This keeps the built-in shortcuts loaded here from carrying over into later
        // tests.
        QFile::remove(m_program.File(QStringLiteral("ShortCut.spc")));
        LoadSpecialShortcuts();
        ProgramDir = m_oldProgramDir;
    }

    // Stores bindings as the customisation dialog does.
    static void Bind(int shift, int keyCode, ShortcutKind kind, const QString &name)
    {
        // Shift and Kind are cut to a byte and the key code to 16 bits, the widths of a record's
        // fields.
        WriteShortcutRecord(ShortcutRecord {.Shift = quint8(shift), .KeyCode = qint16(keyCode), .Kind = quint8(kind), .Name = name});
    }

    static std::unique_ptr<ShortCutList> Open(ShortcutTableRecordsReader readTable = ReadShortcutTableRecords)
    {
        // The grid is filled through readTable, so a test can pass a reader that throws for one
        // table. show and processEvents let the layout settle before column widths, the header and
        // the viewport are measured.
        auto dialog = std::make_unique<ShortCutList>(nullptr, std::move(readTable));
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }

    // The headings of the grid's header.
    static QStringList Headings(const Grid &grid)
    {
        QStringList texts;
        for (int col = 0; col < grid.Cols(); ++col)
            texts.append(grid.model()->headerData(col, Qt::Horizontal).toString());
        return texts;
    }

    // The texts of the rows the grid shows, each as its four cells joined by " | ".
    static QStringList ShownRows(const Grid &grid)
    {
        QStringList rows;
        for (int row = 0; row < grid.Rows(); ++row) {
            if (grid.isRowHidden(row))
                continue;
            QStringList cells;
            for (int col = 0; col < grid.Cols(); ++col)
                cells.append(grid.Text(row, col));
            rows.append(cells.join(QStringLiteral(" | ")));
        }
        return rows;
    }

    orvtest::TempFolder m_program;
    QString m_oldProgramDir;
};

TEST_F(ShortcutListTest, TheGridHasFourColumnsUnderAHeadingMeasuredFromTheirSampleTexts)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->objectName(), QStringLiteral("ShortCutList"));
    EXPECT_EQ(dialog->windowTitle(), U("Klawisze skrótu"));
    EXPECT_EQ(dialog->Command1->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(dialog->Command2->text(), QStringLiteral("&Dostosuj"));
    EXPECT_TRUE(dialog->Command1->isDefault());
    EXPECT_EQ(dialog->Info->parentWidget(), dialog->SSFrame1);

    const Grid &grid = *dialog->Info;
    ASSERT_EQ(grid.Cols(), 4);
    // The headings are the grid's header, not a row of it.
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_TRUE(grid.horizontalHeader()->isVisible());
    EXPECT_FALSE(grid.verticalHeader()->isVisible());
    const QStringList headings = Headings(grid);
    EXPECT_EQ(headings, QStringList({U("Skrót"), QStringLiteral("Polecenie"), U("Skąd"), QStringLiteral("Typ")}));

    // Each column is its sample text wide, with the same cell margins: the key and the command
    // alike, the source and the kind narrower.
    const QStringList samples {QStringLiteral("SHIFT+ALT+CTRL+BackSpace"), QStringLiteral("SHIFT+ALT+CTRL+BackSpace"),
                               QStringLiteral("Szybki start  "), U("Pasek narzędziw")};
    // The margin is taken from column 0 and then required of all four columns. So each width is
    // its sample's advance plus one shared margin, and columns 0 and 1, with identical samples,
    // must come out equally wide.
    const int margins = grid.columnWidth(0) - dialog->fontMetrics().horizontalAdvance(samples.at(0));
    EXPECT_GE(margins, 0);
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(grid.columnWidth(col) - dialog->fontMetrics().horizontalAdvance(samples.at(col)), margins) << col;
    // Holds because the source sample is narrower than the key sample in the same font.
    EXPECT_GT(grid.columnWidth(0), grid.columnWidth(2));
    // The four columns are in view side by side.
    EXPECT_GE(grid.viewport()->width(), grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2) + grid.columnWidth(3));
}

TEST_F(ShortcutListTest, TheBuiltInShortcutsComeFirstThenEveryBindingOfTheTables)
{
    // Binds in tables 2, 2, 7 and 1. The Free binding must not appear, and key 200, which has no
    // name, must be shown as its number.
    Bind(2, 65, ShortcutKind::Macro, QStringLiteral("bold"));
    Bind(2, 200, ShortcutKind::ToolbarButton, U("szybki start\\wstaw tabelę"));
    Bind(7, 8, ShortcutKind::ExternalTool, QStringLiteral("kompilator"));
    Bind(1, 113, ShortcutKind::Free, QStringLiteral("wolny"));
    auto dialog = Open();
    EXPECT_EQ(ShownRows(*dialog->Info), (QStringList {
                                            QStringLiteral("CTRL+S | Zapisz | Plik | Program"),
                                            QStringLiteral("F1 | Pomoc |  | Program"),
                                            QStringLiteral("CTRL+A | Bold |  | Makro"),
                                            U("CTRL+200 | Wstaw tabelę | Szybki start | Listwa narzędzi"),
                                            U("SHIFT+ALT+CTRL+Backspace | Kompilator |  | Narzędzia"),
                                        }));
    // Five rows in all, matching the five shown: the two built-in ones and the three bound ones.
    // So the free binding leaves no hidden row either.
    EXPECT_EQ(dialog->Info->Rows(), 5);
    // No prompt is raised when every table reads.
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(ShortcutListTest, WithNothingToListOnlyTheHeadingIsShown)
{
    // Drops the ShortCut.spc from SetUp and reloads, leaving no built-in entries and no tables in
    // the folder.
    QFile::remove(m_program.File(QStringLiteral("ShortCut.spc")));
    LoadSpecialShortcuts();
    auto dialog = Open();
    EXPECT_TRUE(ShownRows(*dialog->Info).isEmpty());
    EXPECT_TRUE(dialog->Info->horizontalHeader()->isVisible());
    EXPECT_EQ(Headings(*dialog->Info).size(), 4);
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(ShortcutListTest, TheHeadingStaysInPlaceWhenTheRowsScroll)
{
    // Binds codes 65 to 90 under modifier sets 2 and 4. That gives 52 rows plus the 2 built-in
    // ones, enough to need a vertical scroll bar.
    for (int keyCode = 65; keyCode <= 90; ++keyCode) {
        Bind(2, keyCode, ShortcutKind::Macro, QStringLiteral("makro%1").arg(keyCode));
        Bind(4, keyCode, ShortcutKind::Macro, QStringLiteral("alt%1").arg(keyCode));
    }
    auto dialog = Open();
    Grid &grid = *dialog->Info;
    ASSERT_EQ(ShownRows(grid).size(), 2 + 2 * 26);
    const QHeaderView *header = grid.horizontalHeader();
    // The header's rectangle in dialog coordinates before any scrolling; both ways of scrolling
    // below must leave it unchanged.
    const QRect headingAt(header->mapTo(dialog.get(), QPoint(0, 0)), header->size());
    ASSERT_GT(grid.verticalScrollBar()->maximum(), 0);

    // Scrolled to the bottom with the scroll bar, and again with the keyboard.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QApplication::processEvents();
    // A negative position for row 0 proves that the rows did move.
    EXPECT_LT(grid.rowViewportPosition(0), 0);
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(QRect(header->mapTo(dialog.get(), QPoint(0, 0)), header->size()), headingAt);
    EXPECT_GT(header->height(), 0);
    // The heading lies above the rows, not over them.
    EXPECT_LE(header->geometry().bottom(), grid.viewport()->geometry().top());
    EXPECT_EQ(Headings(grid).mid(1), QStringList({QStringLiteral("Polecenie"), U("Skąd"), QStringLiteral("Typ")}));

    // Back at the top, Ctrl+End from the first cell moves the current cell to the last row,
    // scrolling by keyboard this time.
    grid.verticalScrollBar()->setValue(0);
    grid.setFocus();
    grid.SetCurrent(0, 0);
    orvtest::PressKey(&grid, Qt::Key_End, QString(), Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid.Row(), grid.Rows() - 1);
    EXPECT_LT(grid.rowViewportPosition(0), 0);
    EXPECT_EQ(QRect(header->mapTo(dialog.get(), QPoint(0, 0)), header->size()), headingAt);
}

TEST_F(ShortcutListTest, ATableThatCannotBeReadIsShownAsAnErrorAndTheRestIsListed)
{
    Bind(3, 65, ShortcutKind::Macro, QStringLiteral("trzeci"));
    Bind(4, 65, ShortcutKind::Macro, QStringLiteral("czwarty"));
    const QString unreadable = ShortcutTablePath(3);
    // This reader throws OrvError for table 3 only and hands every other path to the normal
    // reader.
    auto dialog = Open([&](const QString &path) {
        if (path == unreadable)
            throw OrvError(QStringLiteral("Błąd odczytu pliku ") + path);
        return ReadShortcutTableRecords(path);
    });
    // The error text reaches the user as a single prompt, and the list still opens.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList {QStringLiteral("Błąd odczytu pliku ") + unreadable});
    // Table 3's binding is absent, while table 4's ALT+A row still follows the built-in rows.
    EXPECT_EQ(ShownRows(*dialog->Info), (QStringList {
                                            QStringLiteral("CTRL+S | Zapisz | Plik | Program"),
                                            QStringLiteral("F1 | Pomoc |  | Program"),
                                            QStringLiteral("ALT+A | Czwarty |  | Makro"),
                                        }));
}

TEST_F(ShortcutListTest, TheListClosesByOkByEnterInTheGridAndByEsc)
{
    const orvtest::StepsCloseDialogs stepsClose;
    // The three closers are the default Ok button, Return pressed in the grid, and Escape.
    const std::function<void(ShortCutList &)> closers[] = {
        [](ShortCutList &list) { list.Command1->click(); },
        [](ShortCutList &list) { orvtest::PressKey(list.Info, Qt::Key_Return, QStringLiteral("\r")); },
        [](ShortCutList &list) { orvtest::PressKey(list.Info, Qt::Key_Escape); },
    };
    for (const auto &close : closers) {
        bool closed = false;
        // Each closer runs inside the modal loop that mn_shortcutslist_Click starts. closed is
        // read straight after the closer, so it records that the dialog hid itself.
        EXPECT_TRUE(orvtest::DriveModal<ShortCutList>(mn_shortcutslist_Click, [&](ShortCutList &list) {
            close(list);
            closed = !list.isVisible();
        }));
        EXPECT_TRUE(closed);
    }
}

TEST_F(ShortcutListTest, DostosujOpensTheCustomisationDialogAndThenClosesTheList)
{
    const orvtest::StepsCloseDialogs stepsClose;
    bool customised = false;
    bool listClosed = false;
    EXPECT_TRUE(orvtest::DriveModal<ShortCutList>(mn_shortcutslist_Click, [&](ShortCutList &list) {
        // Registered before Dostosuj is clicked, so it runs when the customisation dialog appears;
        // clicking that dialog's Command2 is how the test dismisses it.
        orvtest::WhenShown<CustomizeSetup>([&](CustomizeSetup &setup) {
            customised = setup.windowTitle() == QStringLiteral("Dostosuj");
            // The list waits, still open, until the keys have been customised.
            EXPECT_TRUE(list.isVisible());
            setup.Command2->click();
        });
        list.Command2->click();
        // Read once click returns, after the customisation dialog has been dismissed, so the list
        // must close only after that.
        listClosed = !list.isVisible();
    }));
    EXPECT_TRUE(customised);
    EXPECT_TRUE(listClosed);
}

} // namespace
