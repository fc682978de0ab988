/*
 * Drives TableWizardDialog as a user would, opening it modally through mn_tablecreator_Click with
 * orvtest::DriveModal while the fixture points ProgramDir at a temporary folder that receives the
 * wizard's working table file. Helpers stand for user actions: typing a count and leaving its box,
 * making a grid cell current and typing into Tekst, sending keys to the grid, clicking with the
 * focus moving as in the application, and pressing a button whose nested wizard is driven from a
 * zero-delay timer. Results are read back from the widgets, from the table file via
 * ReadTableHeader, GetCellInfo, GetColHeader and GetColInfo, from DialogResult and DialogValue,
 * and from the editor text compared with TableFileToHtml. Most cases check how a refused count is
 * restored and how the shown cell is stored whenever the wizard leaves it.
 */
#include "tablewizards/TableWizardDialog.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/Grid.h"
#include "tablewizards/TableFile.h"
#include "tablewizards/TableHtml.h"

#include "EditorWindowFixture.h"
#include "Oracles.h"
#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <utility>

#include <functional>

using namespace orv;

namespace {

using Drive = std::function<void(TableWizardDialog &)>;

// The message the wizard shows for each refused count; tests count how often it appears.
const QString WrongSize = QStringLiteral("Nieprawidłowy rozmiar tabeli");

class TableWizardDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that the editor window exists before the wizard inserts
        // into it.
        ActiveEditorWindowTest::SetUp();
        // The working files go to the table folder of a program folder of this test.
        ProgramDir = m_programFolder.Path();
    }

    // The temporary folder lives as long as the fixture, so the working files made by each test go
    // with it.
    orvtest::TempFolder m_programFolder;

    static bool DriveTopLevel(const Drive &drive)
    {
        // The wizard is opened through its menu handler, the same path a user takes; every test
        // asserts the returned flag.
        return orvtest::DriveModal<TableWizardDialog>(mn_tablecreator_Click, drive);
    }

    // Presses `button`, which opens a nested wizard, and drives that wizard while it is open.
    static bool DriveNested(QPushButton *button, const Drive &drive)
    {
        // Set only when the nested wizard was found and driven, so the caller can assert that the
        // button really opened one.
        bool driven = false;
        QTimer timer;
        timer.setSingleShot(true);
        // The single-shot timer fires from the event loop that runs while the nested wizard is
        // shown, since click() does not return before that.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto *nested = qobject_cast<TableWizardDialog *>(QApplication::activeModalWidget());
            // Skip if the active modal widget is not a wizard or is the one owning the button,
            // meaning the nested one is not open.
            if (!nested || nested == button->window())
                return;
            driven = true;
            drive(*nested);
            // Rejecting a wizard the drive left open ends its modal loop, so click() returns and
            // the test goes on.
            if (nested->isVisible())
                nested->reject();
        });
        timer.start(0);
        button->click();
        return driven;
    }

    static void FocusOn(QWidget *control)
    {
        control->setFocus(Qt::TabFocusReason);
        // Processing events lets the focus change reach the wizard, whose count handling runs on
        // focus changes, before the next step.
        QCoreApplication::processEvents();
    }

    // The user types a count into its box and leaves the box for the grid.
    static void SetCount(TableWizardDialog &wizard, QLineEdit *box, const QString &count)
    {
        // The count is taken only when the box loses the focus, so the helper ends by moving the
        // focus to the grid.
        FocusOn(box);
        box->setText(count);
        FocusOn(wizard.Grid1);
    }

    // The user makes a grid cell current and types its text into "Tekst".
    static void TypeCell(TableWizardDialog &wizard, int col, int row, const QString &text)
    {
        // The helper takes column then row, while SetCurrent takes row then column; grid row 1 is
        // the header row and grid column 0 the numbering.
        wizard.Grid1->SetCurrent(row, col);
        FocusOn(wizard.Tekst);
        // The grid cell mirrors Tekst, which tests check through Grid1->Text.
        wizard.Tekst->setText(text);
    }

    static void TypeInGrid(TableWizardDialog &wizard, int key, const QString &text)
    {
        // A key press carrying text, as typing would produce; the grid forwards printable keys to
        // Tekst.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(wizard.Grid1, &press);
    }

    // A click of the left mouse button: the press gives the focus to the first widget from
    // `widget` up that takes it on a click, then reaches `widget`, as the application does.
    static void MouseClick(QWidget *widget, QPoint pos = QPoint())
    {
        // Without a position the click lands in the widget's centre.
        if (pos.isNull())
            pos = widget->rect().center();
        for (QWidget *taker = widget; taker; taker = taker->parentWidget()) {
            if (taker->focusPolicy() & Qt::ClickFocus) {
                taker->setFocus(Qt::MouseFocusReason);
                break;
            }
            // The walk stops at the window, so a click never gives the focus to a widget outside
            // the dialog.
            if (taker->isWindow())
                break;
        }
        const QPointF global = widget->mapToGlobal(QPointF(pos));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    // QStringList::count returns qsizetype, narrowed for EXPECT_EQ against int literals.
    static int Count(const QStringList &texts, const QString &text) { return static_cast<int>(texts.count(text)); }
};

TEST_F(TableWizardDialogTest, ANewTopLevelWizardShowsOneCellOfANewWorkingFile)
{
    QString path;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        // The working file is made before any input, under TableFolder(), which follows
        // ProgramDir.
        path = wizard.TableFileName();
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Kreator tabel"));
        EXPECT_EQ(wizard.WizardMode(), TableWizardDialog::Mode::TopLevel);
        EXPECT_TRUE(path.startsWith(TableFolder())) << path.toStdString();
        EXPECT_TRUE(QFile::exists(path));
        // Two grid rows and columns: the numbering row and column plus one table cell, each
        // labelled "1".
        EXPECT_EQ(wizard.Grid1->Rows(), 2);
        EXPECT_EQ(wizard.Grid1->Cols(), 2);
        EXPECT_EQ(wizard.Grid1->Text(0, 1), QStringLiteral("1"));
        EXPECT_EQ(wizard.Grid1->Text(1, 0), QStringLiteral("1"));
        EXPECT_EQ(wizard.kolumn->text(), QStringLiteral("1"));
        EXPECT_EQ(wizard.wierszy->text(), QStringLiteral("1"));
        // All six alignment lists start at their first entry, index 0.
        for (QComboBox *list : {wizard.Align, wizard.valign, wizard.polozenie, wizard.polozenie2, wizard.CAlign, wizard.CVAlign})
            EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
        EXPECT_TRUE(wizard.headerfirst->isChecked());
        EXPECT_FALSE(wizard.NoWarp->isEnabled());
        EXPECT_EQ(wizard.Command1->text(), QStringLiteral("&Anuluj"));
        EXPECT_FALSE(wizard.Command2->isHidden());
        // The one table cell, at grid (1, 1), is current from the start.
        EXPECT_EQ(wizard.Grid1->Row(), 1);
        EXPECT_EQ(wizard.Grid1->Col(), 1);

        QStringList tabs;
        for (int i = 0; i < wizard.SSTab1->count(); ++i)
            tabs << wizard.SSTab1->tabText(i);
        EXPECT_EQ(tabs, (QStringList{QStringLiteral("Ogólne"), QStringLiteral("Dodatkowe"), QStringLiteral("Parametry kolumn"),
                                     QStringLiteral("Parametry komórki"), QStringLiteral("Podpis")}));
        EXPECT_EQ(wizard.Align->itemText(1), QStringLiteral("Formtauj jak tekst"));
        // Position 1 is the caption above the table (TOP), position 2 the one below it.
        EXPECT_EQ(wizard.CAlign->itemText(1), QStringLiteral("Nad tabelką"));
        EXPECT_EQ(wizard.CAlign->itemText(2), QStringLiteral("Pod tabelką"));
        EXPECT_EQ(wizard.CVAlign->itemText(1), QStringLiteral("Nad tabelką"));

        // Command1 is "&Anuluj" in a top-level wizard; it closes without inserting.
        wizard.Command1->click();
    }));
    // "&Anuluj": nothing inserted, the working file stays with its header written.
    EXPECT_EQ(Text().Text(), QString());
    EXPECT_EQ(DialogValue, QString());
    // Cancelling keeps the working file, and it still reads as a table file.
    EXPECT_TRUE(IsTableFile(path));
}

TEST_F(TableWizardDialogTest, ADesignedTableIsInsertedAsItsFileGivesIt)
{
    QString path;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        path = wizard.TableFileName();
        // Three columns and four rows make a 4x5 grid with numbering, and kolumny gets one entry
        // per column.
        SetCount(wizard, wizard.kolumn, QStringLiteral("3"));
        SetCount(wizard, wizard.wierszy, QStringLiteral("4"));
        EXPECT_EQ(wizard.Grid1->Cols(), 4);
        EXPECT_EQ(wizard.Grid1->Rows(), 5);
        EXPECT_EQ(wizard.kolumny->count(), 3);

        // Grid row 1 is the header row, so these texts become ColumnHeaders 1 to 3.
        for (int c = 1; c <= 3; ++c)
            TypeCell(wizard, c, 1, QStringLiteral("Nagłówek %1").arg(c));
        TypeCell(wizard, 1, 2, QStringLiteral("a"));
        // The span and the colour are set while grid cell (col 1, row 2) is current, so both go to
        // table cell (1, 1).
        wizard.colspawn->setText(QStringLiteral("2"));
        // The colour answer is queued before the click that asks for it.
        orvtest::Prompts().AnswerColor(QColor(255, 0, 0));
        wizard.SSCheck1->click();
        TypeCell(wizard, 3, 4, QStringLiteral("z"));
        // The status panel shows column and row of the current grid cell, "3/4" after typing into
        // column 3, row 4.
        EXPECT_EQ(wizard.StatusPanel->text(), QStringLiteral("3/4"));

        // A colour for the second column, written at once.
        wizard.kolumny->setCurrentRow(1);
        orvtest::Prompts().AnswerColor(QColor(0, 0, 255));
        wizard.FillCol->click();
        // The column colour is written to the file at once, before the wizard closes; Fill -1
        // marks the column filled.
        EXPECT_EQ(GetColInfo(path, 2).Fill, -1);
        // Worked colour: QColor(0, 0, 255) is stored as 0xFF0000, with blue in the high byte.
        EXPECT_EQ(GetColInfo(path, 2).FillColor, 0xFF0000);

        wizard.Podpis->setText(QStringLiteral("Tabela"));
        wizard.CAlign->setCurrentIndex(1);
        wizard.Command2->click();
    }));
    // Command2 inserts: DialogResult 1 and DialogValue the working file.
    EXPECT_EQ(DialogResult, 1);
    EXPECT_EQ(DialogValue, path);
    const QString html = TableFileToHtml(path);
    EXPECT_TRUE(html.contains(QStringLiteral("Nagłówek 2"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Tabela")));
    // Grid row 4 is table row 3, since grid row 1 holds the headers: table row equals grid row
    // minus one.
    EXPECT_EQ(TrimFixed(GetCellInfo(path, 3, 3).Text), QStringLiteral("z"));
    // The editor receives exactly what TableFileToHtml gives for the stored file.
    EXPECT_EQ(Text().Text(), html);
    const TableCellRecord spanned = GetCellInfo(path, 1, 1);
    EXPECT_EQ(spanned.ColSpan, 2);
    // QColor(255, 0, 0) is stored as 0x0000FF, red in the low byte.
    EXPECT_EQ(spanned.BgColor, 0x0000FF);
    // CAlign index 1 is stored as 1.
    EXPECT_EQ(ReadTableHeader(path).CAlign, 1);
    EXPECT_EQ(ReadTableHeader(path).Columns, 3);
    EXPECT_EQ(ReadTableHeader(path).Rows, 4);
}

TEST_F(TableWizardDialogTest, ARefusedCountPutsBoxAndGridBackAndStopsTheButtons)
{
    QString path;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        path = wizard.TableFileName();
        SetCount(wizard, wizard.kolumn, QStringLiteral("2"));
        const QStringList refused = {QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("21"), QStringLiteral("x"),
                                     QStringLiteral("70000")};
        // Each of 0, -1, 21, a non-number and 70000 is refused: the box shows the last accepted
        // "2", the grid keeps 3 columns and the focus returns to the box.
        for (const QString &count : refused) {
            SetCount(wizard, wizard.kolumn, count);
            EXPECT_EQ(wizard.kolumn->text(), QStringLiteral("2")) << count.toStdString();
            EXPECT_EQ(wizard.Grid1->Cols(), 3) << count.toStdString();
            EXPECT_EQ(wizard.focusWidget(), wizard.kolumn) << count.toStdString();
        }
        // 102 rows are refused and the box returns to its starting "1"; 101 is accepted, giving
        // 102 grid rows with the header row.
        SetCount(wizard, wizard.wierszy, QStringLiteral("102"));
        EXPECT_EQ(wizard.wierszy->text(), QStringLiteral("1"));
        EXPECT_EQ(wizard.Grid1->Rows(), 2);
        SetCount(wizard, wizard.wierszy, QStringLiteral("101"));
        EXPECT_EQ(wizard.Grid1->Rows(), 102);

        // A button pressed while a refused count stands in its box does nothing.
        FocusOn(wizard.kolumn);
        wizard.kolumn->setText(QStringLiteral("0"));
        // Command2 checks the count standing in the box itself: it refuses, restores "2" and
        // leaves the wizard open.
        wizard.Command2->click();
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_EQ(wizard.kolumn->text(), QStringLiteral("2"));
        FocusOn(wizard.kolumn);
        wizard.kolumn->setText(QStringLiteral("25"));
        // reject() refuses "25" the same way and the wizard stays open.
        wizard.reject();
        EXPECT_TRUE(wizard.isVisible());
        // With the box back at an accepted count, Command1 closes.
        wizard.Command1->click();
        EXPECT_FALSE(wizard.isVisible());
    }));
    // Eight messages: five kolumn refusals, one for 102 rows, one on Command2 and one on reject().
    EXPECT_EQ(Count(orvtest::Prompts().Messages(), WrongSize), 8);
    // The header holds the last accepted counts: 2 columns, 101 rows.
    EXPECT_EQ(ReadTableHeader(path).Columns, 2);
    EXPECT_EQ(ReadTableHeader(path).Rows, 101);
}

// Moving straight from one count box to the other with a refused count: the refusal puts the
// focus back, which the other box loses in turn; one message, both boxes at their counts.
TEST_F(TableWizardDialogTest, ARefusedCountLeftForTheOtherCountBoxIsRefusedOnce)
{
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        SetCount(wizard, wizard.kolumn, QStringLiteral("3"));
        // Both directions are tried: from kolumn to wierszy and back.
        for (const auto &[from, to] : {std::pair{wizard.kolumn, wizard.wierszy}, std::pair{wizard.wierszy, wizard.kolumn}}) {
            orvtest::Prompts().Reset();
            FocusOn(from);
            from->setText(QStringLiteral("0"));
            FocusOn(to);
            // The focus moving back to the refused box also leaves the other box; only one message
            // appears, so that second leave does not refuse again.
            EXPECT_EQ(Count(orvtest::Prompts().Messages(), WrongSize), 1);
            EXPECT_EQ(wizard.kolumn->text(), QStringLiteral("3"));
            EXPECT_EQ(wizard.wierszy->text(), QStringLiteral("1"));
            // kolumn 3 keeps the grid at 4 columns.
            EXPECT_EQ(wizard.Grid1->Cols(), 4);
            EXPECT_EQ(wizard.focusWidget(), from);
        }
        wizard.Command1->click();
    }));
}

TEST_F(TableWizardDialogTest, ShrinkingAndGrowingKeepsTheRecordsAndShowsThemAgain)
{
    QString path;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        path = wizard.TableFileName();
        SetCount(wizard, wizard.kolumn, QStringLiteral("3"));
        SetCount(wizard, wizard.wierszy, QStringLiteral("2"));
        TypeCell(wizard, 3, 2, QStringLiteral("trzecia"));
        TypeCell(wizard, 1, 1, QStringLiteral("pierwsza"));
        // Shrinking to 2 columns and growing back to 3 rebuilds the grid: the new column shows
        // empty, but the record stays in the file.
        SetCount(wizard, wizard.kolumn, QStringLiteral("2"));
        SetCount(wizard, wizard.kolumn, QStringLiteral("3"));
        EXPECT_EQ(wizard.Grid1->Text(2, 3), QString());
        // Choosing the cell reads its record again and fills Tekst and the grid cell with
        // "trzecia".
        wizard.Grid1->SetCurrent(2, 3);
        EXPECT_EQ(wizard.Tekst->text(), QStringLiteral("trzecia"));
        EXPECT_EQ(wizard.Grid1->Text(2, 3), QStringLiteral("trzecia"));
        wizard.Command2->click();
    }));
    EXPECT_TRUE(Text().Text().contains(QStringLiteral("trzecia")));
    // The insertion still includes the record kept through the shrink.
    EXPECT_EQ(Text().Text(), TableFileToHtml(path));
}

// Every column of the designed table shows in the grid beside the numbering column, up to as
// many as leave each a few characters of room; a single column takes half the grid.
TEST_F(TableWizardDialogTest, TheGridShowsEveryColumnOfTheTable)
{
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        const Grid &grid = *wizard.Grid1;
        // Total width of all grid columns, numbering column included.
        const auto shown = [&] {
            int width = 0;
            for (int c = 0; c < grid.Cols(); ++c)
                width += grid.columnWidth(c);
            return width;
        };
        // For 2, 4 and 6 columns the grid fits the viewport and its last column is at least four
        // digits wide.
        for (const char *columns : {"2", "4", "6"}) {
            SCOPED_TRACE(columns);
            SetCount(wizard, wizard.kolumn, QString::fromLatin1(columns));
            ASSERT_EQ(grid.Cols(), QByteArray(columns).toInt() + 1);
            EXPECT_LE(shown(), grid.viewport()->width());
            EXPECT_GE(grid.columnWidth(grid.Cols() - 1), grid.fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        }
        SetCount(wizard, wizard.kolumn, QStringLiteral("1"));
        // One column takes half the grid width, unless the viewport minus the numbering column is
        // narrower.
        EXPECT_EQ(grid.columnWidth(1), std::min(grid.width() / 2, grid.viewport()->width() - grid.columnWidth(0)));
        // reject() closes, since no refused count stands.
        wizard.reject();
    }));
}

// Background pictures whose names hold "&", chosen for the table and for a cell: the fields
// show each as it would be typed, and the table names that very file, as a browser reads it.
TEST_F(TableWizardDialogTest, BackgroundsNamedWithAmpersandsAreNamedByTheTable)
{
    // The editor's window title is set to a page in the same folder as the pictures.
    editor->setWindowTitle(m_programFolder.File(QStringLiteral("strona.html")));
    // Each pair holds a file name with "&" and the text the field should show for it.
    for (const auto &[name, typed] : orvtest::AmpersandNames(QStringLiteral(".gif"))) {
        SCOPED_TRACE(name.toStdString());
        // The six GIF signature bytes make the file a picture.
        ASSERT_TRUE(m_programFolder.Write(name, QByteArray("GIF89a")));
        // Emptied each round so only this round's insertion is parsed.
        Text().SetText(QString());
        ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
            SetCount(wizard, wizard.kolumn, QStringLiteral("1"));
            SetCount(wizard, wizard.wierszy, QStringLiteral("1"));
            TypeCell(wizard, 1, 1, QStringLiteral("x"));
            orvtest::Prompts().AnswerFile(m_programFolder.File(name));
            wizard.Toolbar2->click();
            // Toolbar2 fills BackGround and Toolbar1 fills tlo, each showing the typed form of the
            // name.
            EXPECT_EQ(wizard.BackGround->text(), typed);
            orvtest::Prompts().AnswerFile(m_programFolder.File(name));
            wizard.Toolbar1->click();
            EXPECT_EQ(wizard.tlo->text(), typed);
            wizard.Command2->click();
        }));
        // The inserted HTML is read as a browser would, so the check sees attribute values after
        // entity decoding.
        const QList<orvtest::ReadTag> tags = orvtest::StartTagsAsBrowserReadsThem(Text().Text());
        QStringList backgrounds;
        for (const orvtest::ReadTag &tag : tags) {
            if (const std::optional<QString> value = tag.Value(QStringLiteral("background")))
                backgrounds << tag.name + u':' + *value;
        }
        // Exactly two tags carry a background, one from each field.
        EXPECT_EQ(backgrounds.size(), 2) << Text().Text().toStdString();
        // Each value ends with the real file name, so the "&" is written in a form a browser reads
        // back as the name.
        for (const QString &background : backgrounds)
            EXPECT_TRUE(background.endsWith(u':' + name)) << background.toStdString();
    }
    // Every queued answer was used.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

TEST_F(TableWizardDialogTest, TextTypedAfterARebuildGoesIntoTheShownCell)
{
    QString path;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        path = wizard.TableFileName();
        SetCount(wizard, wizard.kolumn, QStringLiteral("2"));
        SetCount(wizard, wizard.wierszy, QStringLiteral("3"));
        // Grid (row 3, col 2) is current before the rows shrink to 2.
        wizard.Grid1->SetCurrent(3, 2);
        SetCount(wizard, wizard.wierszy, QStringLiteral("2"));
        // The shown cell moved inside the new counts and is the grid's current cell.
        EXPECT_EQ(wizard.Grid1->Row(), 2);
        EXPECT_EQ(wizard.Grid1->Col(), 2);
        EXPECT_EQ(wizard.CurCellCol(), 2);
        EXPECT_EQ(wizard.CurCellRow(), 2);
        // Letters typed in the grid go to Tekst and move the focus there.
        TypeInGrid(wizard, Qt::Key_A, QStringLiteral("a"));
        TypeInGrid(wizard, Qt::Key_B, QStringLiteral("b"));
        EXPECT_EQ(wizard.focusWidget(), wizard.Tekst);
        FocusOn(wizard.Grid1);
        // Back in the grid, Backspace removes the "b" and Return adds nothing, leaving "a" with
        // the caret after it.
        TypeInGrid(wizard, Qt::Key_Backspace, QStringLiteral("\b"));
        TypeInGrid(wizard, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(wizard.Tekst->text(), QStringLiteral("a"));
        EXPECT_EQ(wizard.Tekst->cursorPosition(), 1);
        EXPECT_EQ(wizard.Grid1->Text(2, 2), QStringLiteral("a"));
        // The numbering column still labels grid row 2 with "2".
        EXPECT_EQ(wizard.Grid1->Text(2, 0), QStringLiteral("2"));
        // Growing to 3 columns rebuilds again; the edit of Tekst still goes to the shown cell, and
        // the header label of grid column 2 is "2".
        SetCount(wizard, wizard.kolumn, QStringLiteral("3"));
        wizard.Tekst->setText(QStringLiteral("a2"));
        EXPECT_EQ(wizard.Grid1->Text(0, 2), QStringLiteral("2"));
        wizard.Command2->click();
    }));
    // Grid row 2 is table row 1: the edit "a2" is stored there, and table row 2, never typed, is
    // empty.
    EXPECT_EQ(TrimFixed(GetCellInfo(path, 2, 1).Text), QStringLiteral("a2"));
    EXPECT_EQ(TrimFixed(GetCellInfo(path, 2, 2).Text), QString());
}

TEST_F(TableWizardDialogTest, NestedTablesThreeLevelsDeepAreMadeEditedAndInserted)
{
    QString top;
    QString second;
    QString third;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        top = wizard.TableFileName();
        SetCount(wizard, wizard.wierszy, QStringLiteral("2"));
        // Empty text only makes grid (col 1, row 2) current, the cell that will name the nested
        // table.
        TypeCell(wizard, 1, 2, QString());
        EXPECT_TRUE(DriveNested(wizard.InsertTable, [&](TableWizardDialog &nested) {
            second = nested.TableFileName();
            EXPECT_EQ(nested.WizardMode(), TableWizardDialog::Mode::NestedNew);
            EXPECT_EQ(nested.windowTitle(), QStringLiteral("Kreator tabel"));
            // A nested new wizard hides Command2 and offers "&Zamknij" instead of "&Anuluj".
            EXPECT_TRUE(nested.Command2->isHidden());
            EXPECT_EQ(nested.Command1->text(), QStringLiteral("&Zamknij"));
            SetCount(nested, nested.wierszy, QStringLiteral("2"));
            TypeCell(nested, 1, 1, QStringLiteral("drugi"));
            TypeCell(nested, 1, 2, QString());
            EXPECT_TRUE(DriveNested(nested.InsertTable, [&](TableWizardDialog &deepest) {
                third = deepest.TableFileName();
                TypeCell(deepest, 1, 1, QStringLiteral("trzeci"));
                // The close box: the shown cell and the header are saved all the same.
                deepest.close();
            }));
            // When the nested wizard closes, the cell that opened it holds a marker naming the
            // nested file.
            EXPECT_EQ(nested.Tekst->text(), QStringLiteral("@//{") + third + QLatin1Char('}'));
            nested.Command1->click();
        }));
        EXPECT_EQ(wizard.Tekst->text(), QStringLiteral("@//{") + second + QLatin1Char('}'));
        // Each nested wizard gets a file of its own.
        EXPECT_NE(second, third);
        EXPECT_TRUE(IsTableFile(third));
        // Closing by the close box stored the shown cell in the third file.
        EXPECT_EQ(TrimFixed(GetColHeader(third, 1).Text), QStringLiteral("trzeci"));

        // The cell names its table now: it is edited in place.
        wizard.Grid1->SetCurrent(1, 1);
        wizard.Grid1->SetCurrent(2, 1);
        EXPECT_EQ(wizard.InsertTable->text(), QStringLiteral("Edytuj tabelę"));
        EXPECT_TRUE(DriveNested(wizard.InsertTable, [&](TableWizardDialog &nested) {
            EXPECT_EQ(nested.WizardMode(), TableWizardDialog::Mode::NestedOpen);
            // An opened nested table shows its path in the title, and starts with the first column
            // chosen.
            EXPECT_EQ(nested.windowTitle(), QStringLiteral("Kreator tabel [") + second + QLatin1Char(']'));
            EXPECT_EQ(nested.Grid1->Text(1, 1), QStringLiteral("drugi"));
            EXPECT_EQ(nested.kolumny->currentRow(), 0);
            EXPECT_EQ(nested.CurColumn(), 0);
            // The edit is saved when the nested wizard closes by its close box.
            TypeCell(nested, 1, 1, QStringLiteral("drugi!"));
            nested.close();
        }));
        wizard.Command2->click();
    }));
    const QString html = Text().Text();
    // The inserted text equals the top file's conversion, which expands both nested levels.
    EXPECT_EQ(html, TableFileToHtml(top));
    EXPECT_TRUE(html.contains(QStringLiteral("drugi!")));
    EXPECT_TRUE(html.contains(QStringLiteral("trzeci")));
}

TEST_F(TableWizardDialogTest, OpenAndSaveAsSwitchTheWizardsFile)
{
    orvtest::TempFolder folder;
    const QString existing = folder.File(QStringLiteral("gotowa.tbl"));
    TableFileContent content;
    content.Header = NewTableHeader(2, 2);
    // A map insert at key 1 does the same as assigning through the index.
    content.ColumnHeaders.insert(1, TableCellWithText(QStringLiteral("A")));
    content.ColumnHeaders.insert(2, TableCellWithText(QStringLiteral("B")));
    content.Cells.insert({2, 1}, TableCellWithText(QStringLiteral("d")));
    ASSERT_TRUE(WriteTableFile(existing, content));
    ASSERT_TRUE(folder.Write(QStringLiteral("obca.tbl"), QByteArray("nie tabela")));
    // A folder bearing the table extension, made so a later copy onto it fails.
    ASSERT_TRUE(QDir().mkpath(folder.File(QStringLiteral("katalog.tbl"))));

    QString saved;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        const QString working = wizard.TableFileName();
        // Cancelled, then a file that is no table: the wizard keeps its file.
        orvtest::Prompts().AnswerFile(QString());
        wizard.Command5->click();
        // "obca" gains ".tbl" and names the foreign file: the message is answered Ok and the
        // wizard keeps its file.
        orvtest::Prompts().AnswerFile(folder.File(QStringLiteral("obca")));
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        wizard.Command5->click();
        EXPECT_EQ(wizard.TableFileName(), working);

        // A name without extension is the ".tbl" file.
        orvtest::Prompts().AnswerFile(folder.File(QStringLiteral("gotowa")));
        wizard.Command5->click();
        EXPECT_EQ(wizard.TableFileName(), existing);
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Kreator tabel [") + existing + QLatin1Char(']'));
        EXPECT_EQ(wizard.kolumn->text(), QStringLiteral("2"));
        EXPECT_EQ(wizard.Grid1->Text(1, 2), QStringLiteral("B"));
        EXPECT_EQ(wizard.Grid1->Text(2, 2), QStringLiteral("d"));
        // Opening resets the column list to the first column and shows header "A", the current
        // grid cell (1, 1).
        EXPECT_EQ(wizard.kolumny->currentRow(), 0);
        EXPECT_EQ(wizard.CurColumn(), 0);
        EXPECT_EQ(wizard.Tekst->text(), QStringLiteral("A"));

        // The same name in other letter case is another file on this system: it gets a copy.
        TypeCell(wizard, 1, 2, QStringLiteral("c"));
        // A name that differs only in letter case; on a case-sensitive file system it is a new
        // file, and save as copies to it.
        saved = folder.File(QStringLiteral("GOTOWA.tbl"));
        orvtest::Prompts().AnswerFile(saved);
        wizard.Command4->click();
        EXPECT_EQ(wizard.TableFileName(), saved);
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Kreator tabel [") + saved + QLatin1Char(']'));
        // The opened file is kept next to the copy.
        EXPECT_TRUE(QFile::exists(existing));

        // A copy that cannot replace what stands at the name leaves the wizard on its file.
        orvtest::Prompts().AnswerFile(folder.File(QStringLiteral("katalog.tbl")));
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        wizard.Command4->click();
        EXPECT_EQ(wizard.TableFileName(), saved);

        // "e" goes to table cell (2, 1) of the copy.
        TypeCell(wizard, 2, 2, QStringLiteral("e"));
        wizard.Command2->click();
    }));
    EXPECT_EQ(DialogValue, saved);
    EXPECT_EQ(TrimFixed(GetCellInfo(saved, 1, 1).Text), QStringLiteral("c"));
    EXPECT_EQ(TrimFixed(GetCellInfo(saved, 2, 1).Text), QStringLiteral("e"));
    // The original still holds its "d", so the edits after save as went only to the copy.
    EXPECT_EQ(TrimFixed(GetCellInfo(existing, 2, 1).Text), QStringLiteral("d"));
    EXPECT_EQ(Text().Text(), TableFileToHtml(saved));
    const QStringList messages = orvtest::Prompts().Messages();
    EXPECT_EQ(Count(messages, QStringLiteral("To nie jest plik tabeli!")), 1);
    // Two messages: the foreign file and the failed copy.
    EXPECT_EQ(messages.size(), 2);
}

// After a count was refused on leaving its box, the refusal is over: the next Esc, close box or
// keyboard-pressed button acts at once.
TEST_F(TableWizardDialogTest, AfterACountRefusedOnLeavingItTheNextActionActs)
{
    struct Case
    {
        const char *name;
        std::function<void(TableWizardDialog &)> act;
    };
    const Case cases[] = {
        {"Esc",
         [](TableWizardDialog &wizard) {
             // Esc goes to the widget that has the focus, the refused box itself.
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(wizard.focusWidget(), &esc);
         }},
        {"close box", [](TableWizardDialog &wizard) { wizard.close(); }},
        {"Alt+A",
         [](TableWizardDialog &wizard) {
             // A mnemonic that only one button carries presses it without moving the focus.
             wizard.Command1->click();
         }},
        {"Space on the button",
         [](TableWizardDialog &wizard) {
             // Space pressed and released on the focused button clicks it.
             FocusOn(wizard.Command1);
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
             QApplication::sendEvent(wizard.Command1, &press);
             QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
             QApplication::sendEvent(wizard.Command1, &release);
         }},
    };
    for (const Case &c : cases) {
        orvtest::Prompts().Reset();
        QString path;
        bool closed = false;
        ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
            path = wizard.TableFileName();
            SetCount(wizard, wizard.kolumn, QStringLiteral("3"));
            FocusOn(wizard.kolumn);
            wizard.kolumn->setText(QStringLiteral("0"));
            // Leaving the box refuses "0": the box is back at "3" and keeps the focus.
            FocusOn(wizard.wierszy);
            EXPECT_EQ(wizard.focusWidget(), wizard.kolumn) << c.name;
            EXPECT_EQ(wizard.kolumn->text(), QStringLiteral("3")) << c.name;
            // The action must close the wizard at once, though the refusal came just before it.
            c.act(wizard);
            closed = !wizard.isVisible();
        }));
        // Each action cancels: one refusal message, header 3 columns, nothing inserted and
        // DialogValue empty.
        EXPECT_TRUE(closed) << c.name;
        EXPECT_EQ(Count(orvtest::Prompts().Messages(), WrongSize), 1) << c.name;
        EXPECT_EQ(ReadTableHeader(path).Columns, 3) << c.name;
        EXPECT_EQ(DialogValue, QString()) << c.name;
        EXPECT_EQ(Text().Text(), QString()) << c.name;
    }
}

// A mouse pressed on a button while a refused count stands in its box: the press takes the
// focus from the box, the count is refused and the button does not act. The next action acts.
TEST_F(TableWizardDialogTest, AButtonPressedWithTheMouseOnARefusedCountDoesNotAct)
{
    QString path;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        path = wizard.TableFileName();
        SetCount(wizard, wizard.kolumn, QStringLiteral("2"));
        FocusOn(wizard.kolumn);
        wizard.kolumn->setText(QStringLiteral("0"));
        // The press gives the focus to Command2, which refuses the count; the button does not act
        // and the focus goes back to kolumn.
        MouseClick(wizard.Command2);
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_EQ(wizard.kolumn->text(), QStringLiteral("2"));
        EXPECT_EQ(wizard.focusWidget(), wizard.kolumn);
        EXPECT_EQ(Count(orvtest::Prompts().Messages(), WrongSize), 1);
        // A refusal by a click elsewhere stops nothing that comes after it.
        wizard.kolumn->setText(QStringLiteral("x"));
        // A click on grid cell (row 1, col 2) refuses "x" as well, raising a second message.
        MouseClick(wizard.Grid1->viewport(), wizard.Grid1->visualItemRect(wizard.Grid1->item(1, 2)).center());
        EXPECT_EQ(wizard.kolumn->text(), QStringLiteral("2"));
        EXPECT_EQ(Count(orvtest::Prompts().Messages(), WrongSize), 2);
        // Processing events lets the refusal's focus change settle before the focus is checked.
        QCoreApplication::processEvents();
        ASSERT_EQ(wizard.focusWidget(), wizard.kolumn);
        // Pressed again with the count accepted and the focus still in its box, the button acts.
        wizard.Command2->click();
        EXPECT_FALSE(wizard.isVisible());
    }));
    EXPECT_EQ(DialogResult, 1);
    EXPECT_EQ(DialogValue, path);
    // The header holds 2 columns, the count accepted before the refusals.
    EXPECT_EQ(ReadTableHeader(path).Columns, 2);
    EXPECT_EQ(Text().Text(), TableFileToHtml(path));
}

// A file whose header holds one count the wizard cannot take: that count is refused and its box
// shows the last count accepted; the other count is the file's.
TEST_F(TableWizardDialogTest, AFileWithOneCountOutOfRangeResetsOnlyThatCount)
{
    struct Case
    {
        qint16 columns;
        qint16 rows;
        QString kolumn;
        QString wierszy;
    };
    // Each case holds the file's counts and the counts the boxes should show: a refused count
    // falls back to 1, the value the box held before.
    const Case cases[] = {
        {3, 0, QStringLiteral("3"), QStringLiteral("1")},
        {3, 102, QStringLiteral("3"), QStringLiteral("1")},
        {25, 4, QStringLiteral("1"), QStringLiteral("4")},
        {-2, 4, QStringLiteral("1"), QStringLiteral("4")},
    };
    orvtest::TempFolder folder;
    for (const Case &c : cases) {
        orvtest::Prompts().Reset();
        // The file name carries the counts so each case has its own file.
        const QString file = folder.File(QStringLiteral("zla%1x%2.tbl").arg(c.columns).arg(c.rows));
        TableFileContent content;
        content.Header = NewTableHeader(c.columns, c.rows);
        content.ColumnHeaders.insert(1, TableCellWithText(QStringLiteral("A")));
        // Table cell (1, 3) is grid row 4, shown only when 4 rows are taken.
        content.Cells.insert({1, 3}, TableCellWithText(QStringLiteral("w4")));
        // Header 3 is shown only when 3 columns are taken.
        content.ColumnHeaders.insert(3, TableCellWithText(QStringLiteral("C")));
        ASSERT_TRUE(WriteTableFile(file, content));
        ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
            orvtest::Prompts().AnswerFile(file);
            // Command5 opens the file, and that opening refuses the bad count once.
            wizard.Command5->click();
            EXPECT_EQ(wizard.TableFileName(), file);
            EXPECT_EQ(wizard.kolumn->text(), c.kolumn) << c.columns << "x" << c.rows;
            EXPECT_EQ(wizard.wierszy->text(), c.wierszy) << c.columns << "x" << c.rows;
            EXPECT_EQ(wizard.Grid1->Cols(), c.kolumn.toInt() + 1);
            EXPECT_EQ(wizard.Grid1->Rows(), c.wierszy.toInt() + 1);
            EXPECT_EQ(wizard.kolumny->count(), c.kolumn.toInt());
            EXPECT_EQ(wizard.Grid1->Text(1, 1), QStringLiteral("A"));
            EXPECT_EQ(wizard.Grid1->Text(4, 1), c.wierszy == QStringLiteral("4") ? QStringLiteral("w4") : QString());
            EXPECT_EQ(wizard.Grid1->Text(1, 3), c.kolumn == QStringLiteral("3") ? QStringLiteral("C") : QString());
            wizard.Command2->click();
        }));
        EXPECT_EQ(Count(orvtest::Prompts().Messages(), WrongSize), 1) << c.columns << "x" << c.rows;
        // The file takes the counts shown when the wizard is left.
        EXPECT_EQ(ReadTableHeader(file).Columns, c.kolumn.toInt());
        EXPECT_EQ(ReadTableHeader(file).Rows, c.wierszy.toInt());
        // Emptied so the next case's insertion stands alone.
        Text().SetText(QString());
    }
}

// The shown cell cannot be stored when another cell is chosen: the error is shown, the shown cell
// stays current with the user's edit, and it is stored once the file takes it.
TEST_F(TableWizardDialogTest, AShownCellThatCannotBeStoredStaysCurrentWithItsEdit)
{
    QString path;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        path = wizard.TableFileName();
        SetCount(wizard, wizard.kolumn, QStringLiteral("2"));
        SetCount(wizard, wizard.wierszy, QStringLiteral("2"));
        TypeCell(wizard, 2, 2, QStringLiteral("drugi"));
        TypeCell(wizard, 1, 1, QStringLiteral("pierwszy"));
        // A span and a position changed in the fields but not yet stored.
        wizard.colspawn->setText(QStringLiteral("2"));
        wizard.polozenie->setCurrentIndex(3);
        {
            // The refusal lasts only for this block; once it ends the file takes writes again.
            orvtest::RefusedFiles refused;
            refused.RefuseWriting(path);
            orvtest::Prompts().Reset();
            // Choosing another cell stores the shown cell first; the write fails, so one message
            // appears and the choice is undone.
            wizard.Grid1->SetCurrent(2, 2);
            EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);
            EXPECT_EQ(wizard.Grid1->Row(), 1);
            EXPECT_EQ(wizard.Grid1->Col(), 1);
            EXPECT_EQ(wizard.CurCellCol(), 1);
            EXPECT_EQ(wizard.CurCellRow(), 1);
            // Grid, CurCell and status all stay at (1, 1), and the fields keep the unstored edits.
            EXPECT_EQ(wizard.StatusPanel->text(), QStringLiteral("1/1"));
            EXPECT_EQ(wizard.Tekst->text(), QStringLiteral("pierwszy"));
            EXPECT_EQ(wizard.colspawn->text(), QStringLiteral("2"));
            EXPECT_EQ(wizard.polozenie->currentIndex(), 3);
            EXPECT_EQ(wizard.Grid1->Text(1, 1), QStringLiteral("pierwszy"));
            EXPECT_EQ(wizard.Grid1->Text(2, 2), QStringLiteral("drugi"));
            // The edit goes on in the same cell.
            wizard.Tekst->setText(QStringLiteral("pierwszy!"));
            EXPECT_EQ(wizard.Grid1->Text(1, 1), QStringLiteral("pierwszy!"));
            // Only the shown cell is selected, so the grid gives no sign of the refused choice.
            EXPECT_EQ(wizard.Grid1->selectedItems().size(), 1);
            EXPECT_EQ(wizard.Grid1->selectedItems().value(0), wizard.Grid1->item(1, 1));
        }
        // With writing allowed, the shown cell is stored on leaving, and (2, 2) shows its own text
        // with span "0".
        wizard.Grid1->SetCurrent(2, 2);
        EXPECT_EQ(wizard.Tekst->text(), QStringLiteral("drugi"));
        EXPECT_EQ(wizard.colspawn->text(), QStringLiteral("0"));
        wizard.Grid1->SetCurrent(1, 1);
        EXPECT_EQ(wizard.Tekst->text(), QStringLiteral("pierwszy!"));
        wizard.Command1->click();
    }));
    const TableCellRecord header = GetColHeader(path, 1);
    EXPECT_EQ(TrimFixed(header.Text), QStringLiteral("pierwszy!"));
    // The stored header keeps the edits made while writing failed: span 2, and polozenie index 3
    // as VAlign 3.
    EXPECT_EQ(header.ColSpan, 2);
    EXPECT_EQ(header.VAlign, 3);
}

// The same with a click of the mouse on another cell: the grid shows the shown cell as current
// and selected.
TEST_F(TableWizardDialogTest, AClickOnAnotherCellWhileTheShownOneCannotBeStoredKeepsIt)
{
    QString path;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        path = wizard.TableFileName();
        SetCount(wizard, wizard.kolumn, QStringLiteral("2"));
        TypeCell(wizard, 1, 1, QStringLiteral("pierwszy"));
        orvtest::RefusedFiles refused;
        refused.RefuseWriting(path);
        orvtest::Prompts().Reset();
        // A click on grid cell (row 1, col 2) tries to leave (1, 1) while writes are refused.
        MouseClick(wizard.Grid1->viewport(), wizard.Grid1->visualItemRect(wizard.Grid1->item(1, 2)).center());
        // Events are processed so any queued grid reselection runs before the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);
        EXPECT_EQ(wizard.Grid1->Row(), 1);
        EXPECT_EQ(wizard.Grid1->Col(), 1);
        EXPECT_EQ(wizard.Tekst->text(), QStringLiteral("pierwszy"));
        EXPECT_EQ(wizard.StatusPanel->text(), QStringLiteral("1/1"));
        // The grid shows (1, 1) as both current and the one selected cell.
        ASSERT_EQ(wizard.Grid1->selectedItems().size(), 1);
        EXPECT_EQ(wizard.Grid1->selectedItems().value(0), wizard.Grid1->item(1, 1));
        wizard.Tekst->setText(QStringLiteral("pierwszy!"));
        EXPECT_EQ(wizard.Grid1->Text(1, 1), QStringLiteral("pierwszy!"));
        // The clicked cell got none of the edit.
        EXPECT_EQ(wizard.Grid1->Text(1, 2), QString());
    }));
}

TEST_F(TableWizardDialogTest, WstawTabeleNamesAnExistingTableFileInTheCell)
{
    orvtest::TempFolder folder;
    const QString nested = folder.File(QStringLiteral("wewnetrzna.tbl"));
    TableFileContent content;
    content.Header = NewTableHeader(1, 1);
    content.ColumnHeaders.insert(1, TableCellWithText(QStringLiteral("w środku")));
    ASSERT_TRUE(WriteTableFile(nested, content));
    const QByteArray nestedBytes = folder.Read(QStringLiteral("wewnetrzna.tbl"));
    ASSERT_TRUE(folder.Write(QStringLiteral("obca.tbl"), QByteArray("nie tabela")));

    QString path;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        path = wizard.TableFileName();
        SetCount(wizard, wizard.kolumn, QStringLiteral("2"));
        // A neighbour cell to show that naming a table changes only the current cell.
        TypeCell(wizard, 2, 1, QStringLiteral("obok"));
        TypeCell(wizard, 1, 1, QStringLiteral("stary tekst"));
        const QString named = QStringLiteral("@//{") + nested + QLatin1Char('}');

        // Cancelled, and a file that is no table file: the cell stays as it was.
        orvtest::Prompts().AnswerFile(QString());
        wizard.Command3->click();
        EXPECT_EQ(wizard.Tekst->text(), QStringLiteral("stary tekst"));
        // "obca" becomes the foreign obca.tbl: one message, answered Ok, and the cell unchanged.
        orvtest::Prompts().AnswerFile(folder.File(QStringLiteral("obca")));
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        wizard.Command3->click();
        EXPECT_EQ(wizard.Tekst->text(), QStringLiteral("stary tekst"));
        EXPECT_EQ(wizard.Grid1->Text(1, 1), QStringLiteral("stary tekst"));
        // The cell was stored before the dialog was shown.
        EXPECT_EQ(TrimFixed(GetColHeader(path, 1).Text), QStringLiteral("stary tekst"));

        // A name without extension is the ".tbl" file; the cell now names it.
        orvtest::Prompts().AnswerFile(folder.File(QStringLiteral("wewnetrzna")));
        wizard.Command3->click();
        EXPECT_EQ(wizard.Tekst->text(), named);
        EXPECT_EQ(wizard.Grid1->Text(1, 1), named);
        EXPECT_EQ(wizard.Grid1->Text(1, 2), QStringLiteral("obok"));
        EXPECT_EQ(wizard.CurCellCol(), 1);
        EXPECT_EQ(wizard.CurCellRow(), 1);
        // Left and chosen again, the cell offers to edit its table.
        wizard.Grid1->SetCurrent(1, 2);
        wizard.Grid1->SetCurrent(1, 1);
        EXPECT_EQ(wizard.Tekst->text(), named);
        EXPECT_EQ(wizard.InsertTable->text(), QStringLiteral("Edytuj tabelę"));
        wizard.Command2->click();
    }));
    // The file keeps the marker, not the nested table's contents.
    EXPECT_EQ(TrimFixed(GetColHeader(path, 1).Text), QStringLiteral("@//{") + nested + QLatin1Char('}'));
    const QString html = Text().Text();
    EXPECT_EQ(html, TableFileToHtml(path));
    EXPECT_TRUE(html.contains(QStringLiteral("w środku"))) << html.toStdString();
    // The old text was replaced, not kept beside the marker.
    EXPECT_FALSE(html.contains(QStringLiteral("stary tekst")));
    // The file is named, not copied: it is as it was.
    EXPECT_EQ(folder.Read(QStringLiteral("wewnetrzna.tbl")), nestedBytes);
    const QStringList messages = orvtest::Prompts().Messages();
    // Only the foreign file raised a message.
    EXPECT_EQ(messages, QStringList{QStringLiteral("To nie jest plik tabeli!")});
}

TEST_F(TableWizardDialogTest, SaveAsOntoTheWizardsOwnFileCopiesNothing)
{
    QString path;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        path = wizard.TableFileName();
        SetCount(wizard, wizard.kolumn, QStringLiteral("2"));
        TypeCell(wizard, 2, 1, QStringLiteral("b"));
        const QFileInfo info(path);
        // The same file, named the way it is and through another spelling of its folder.
        const QStringList names = {path, info.absolutePath() + QStringLiteral("/../") + info.dir().dirName() +
                                             QLatin1Char('/') + info.completeBaseName()};
        for (const QString &name : names) {
            orvtest::Prompts().AnswerFile(name);
            wizard.Command4->click();
            // The wizard takes the chosen name with the table extension added, even when it is the
            // other spelling.
            const QString chosen = WithTableExtension(name);
            EXPECT_EQ(wizard.TableFileName(), chosen);
            EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Kreator tabel [") + chosen + QLatin1Char(']'));
            // The header is written into the file, the shown cell before the dialog was shown.
            EXPECT_EQ(ReadTableHeader(path).Columns, 2);
            EXPECT_EQ(TrimFixed(GetColHeader(path, 2).Text), QStringLiteral("b"));
        }
        // The folder holds the one file, so nothing was copied.
        EXPECT_EQ(QDir(info.absolutePath()).entryList(QDir::Files), QStringList{info.fileName()});
        TypeCell(wizard, 1, 1, QStringLiteral("a"));
        wizard.Command2->click();
    }));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty()) << orvtest::Prompts().Messages().join(QLatin1Char('|')).toStdString();
    // DialogValue may hold the other spelling, so files are compared rather than strings.
    EXPECT_TRUE(IsSameFile(DialogValue, path));
    EXPECT_EQ(TrimFixed(GetColHeader(path, 1).Text), QStringLiteral("a"));
    EXPECT_EQ(Text().Text(), TableFileToHtml(path));
}

TEST_F(TableWizardDialogTest, AFailedCopyOfSaveAsLeavesTheWizardOnItsFile)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("kopia.tbl"), QByteArray("stara zawartość")));
    const QString target = folder.File(QStringLiteral("kopia.tbl"));
    const QString fresh = folder.File(QStringLiteral("nowa.tbl"));
    QString path;
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        path = wizard.TableFileName();
        TypeCell(wizard, 1, 1, QStringLiteral("a"));
        orvtest::RefusedFiles refused;
        // Writing is refused both at the existing target and for any new file in the folder.
        refused.RefuseWriting(target);
        refused.RefuseWritingIn(folder.Path());
        // Replacing an existing file and making a new one both fail the same way.
        for (const QString &name : {target, fresh}) {
            orvtest::Prompts().Reset();
            orvtest::Prompts().AnswerFile(name);
            orvtest::Prompts().AnswerMessage(MsgBox::Ok);
            wizard.Command4->click();
            EXPECT_EQ(orvtest::Prompts().Messages().size(), 1) << name.toStdString();
            EXPECT_EQ(wizard.TableFileName(), path);
            // The title stays plain, as for the unsaved working file.
            EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Kreator tabel"));
        }
        TypeCell(wizard, 1, 1, QStringLiteral("b"));
        wizard.Command2->click();
    }));
    // The file at the chosen name is as it was (compared as a whole: it is no table to print).
    EXPECT_TRUE(folder.Read(QStringLiteral("kopia.tbl")) == QByteArray("stara zawartość"));
    // The refused new file was never made.
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_EQ(DialogValue, path);
    // After the failed copies, edits still go to the working file.
    EXPECT_EQ(TrimFixed(GetColHeader(path, 1).Text), QStringLiteral("b"));
}

// Esc and the close box of the top-level wizard act as "&Anuluj": the shown cell and the header
// are stored, nothing is inserted.
TEST_F(TableWizardDialogTest, EscAndTheCloseBoxOfTheTopLevelWizardStoreAndInsertNothing)
{
    struct Case
    {
        const char *name;
        std::function<void(TableWizardDialog &)> close;
    };
    const Case cases[] = {
        {"Esc",
         [](TableWizardDialog &wizard) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(wizard.focusWidget(), &esc);
         }},
        {"close box", [](TableWizardDialog &wizard) { wizard.close(); }},
    };
    for (const Case &c : cases) {
        QString path;
        ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
            path = wizard.TableFileName();
            SetCount(wizard, wizard.kolumn, QStringLiteral("2"));
            wizard.Podpis->setText(QStringLiteral("Podpis tabeli"));
            TypeCell(wizard, 2, 1, QStringLiteral("niezapisany"));
            // Pressed "&Wstaw" before in another wizard, or not: this one inserts nothing.
            DialogResult = 1;
            DialogValue = QStringLiteral("/inny/plik.tbl");
            c.close(wizard);
            EXPECT_FALSE(wizard.isVisible()) << c.name;
        }));
        // Both ways of closing clear DialogValue and insert nothing.
        EXPECT_EQ(DialogValue, QString()) << c.name;
        EXPECT_EQ(Text().Text(), QString()) << c.name;
        // The shown cell, the column count and the caption are all stored on closing.
        EXPECT_EQ(TrimFixed(GetColHeader(path, 2).Text), QStringLiteral("niezapisany")) << c.name;
        EXPECT_EQ(ReadTableHeader(path).Columns, 2) << c.name;
        EXPECT_EQ(TrimFixed(ReadTableHeader(path).Caption), QStringLiteral("Podpis tabeli")) << c.name;
    }
}

// A count typed into its box is taken when another tab is chosen and when Enter is pressed in
// the box, refused counts included; Enter presses no button.
TEST_F(TableWizardDialogTest, ACountIsSettledOnATabChangeAndOnEnter)
{
    ASSERT_TRUE(DriveTopLevel([&](TableWizardDialog &wizard) {
        // Another tab.
        FocusOn(wizard.kolumn);
        wizard.kolumn->setText(QStringLiteral("3"));
        // Choosing another tab takes the typed 3: the grid grows to 4 columns and the tab change
        // goes through.
        wizard.SSTab1->setCurrentIndex(2);
        QCoreApplication::processEvents();
        EXPECT_EQ(wizard.Grid1->Cols(), 4);
        EXPECT_EQ(wizard.kolumny->count(), 3);
        EXPECT_EQ(wizard.SSTab1->currentIndex(), 2);

        // Refused on a tab change: the box shows its count and has the focus again, in view.
        wizard.SSTab1->setCurrentIndex(0);
        FocusOn(wizard.kolumn);
        wizard.kolumn->setText(QStringLiteral("0"));
        orvtest::Prompts().Reset();
        // A refused count undoes the tab change: the first tab stays current, the box shows "3"
        // and has the focus again.
        wizard.SSTab1->setCurrentIndex(3);
        QCoreApplication::processEvents();
        EXPECT_EQ(Count(orvtest::Prompts().Messages(), WrongSize), 1);
        EXPECT_EQ(wizard.kolumn->text(), QStringLiteral("3"));
        EXPECT_EQ(wizard.Grid1->Cols(), 4);
        EXPECT_EQ(wizard.SSTab1->currentIndex(), 0);
        EXPECT_EQ(wizard.focusWidget(), wizard.kolumn);

        // Enter in the box.
        FocusOn(wizard.wierszy);
        wizard.wierszy->setText(QStringLiteral("4"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // Enter takes the count (5 grid rows with the header row) and leaves the focus in the box.
        QApplication::sendEvent(wizard.wierszy, &enter);
        EXPECT_EQ(wizard.Grid1->Rows(), 5);
        EXPECT_EQ(wizard.focusWidget(), wizard.wierszy);
        // The wizard stays open, so Enter pressed no default button.
        EXPECT_TRUE(wizard.isVisible());

        orvtest::Prompts().Reset();
        wizard.wierszy->setText(QStringLiteral("200"));
        // Keypad Enter is handled like Return: 200 is refused, the box returns to "4" and the
        // wizard stays open.
        QKeyEvent enterAgain(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
        QApplication::sendEvent(wizard.wierszy, &enterAgain);
        EXPECT_EQ(Count(orvtest::Prompts().Messages(), WrongSize), 1);
        EXPECT_EQ(wizard.wierszy->text(), QStringLiteral("4"));
        EXPECT_EQ(wizard.Grid1->Rows(), 5);
        EXPECT_EQ(wizard.focusWidget(), wizard.wierszy);
        EXPECT_TRUE(wizard.isVisible());
        wizard.Command1->click();
    }));
}

} // namespace
