/*
 * Tests the tag toolbars the command-line panel places on its tabs, in a full main window from
 * MainWindowTest: their tab order, the keys, hints and enabled state of their buttons, what bare
 * tag buttons write around the selection of a fresh document, the dialogs and wizards other
 * buttons open, and which toolbar and panel a press names for the pop-up and for customising.
 * Buttons are found by the key in their action data, documents are opened with a chosen selection,
 * and a press on a toolbar first makes its tab current so the toolbar is laid out. Most tests
 * reset PopupPanel or PopupToolbar before acting, so the value seen after proves the action set
 * it.
 */
#include "mainwindow/panels/PanelsCommandLine.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Toolbars.h"
#include "platform/SpinButton.h"
#include "tablewizards/FramesWizardDialog.h"
#include "tablewizards/QuickTableDialog.h"
#include "tablewizards/TableHtml.h"
#include "tablewizards/TableWizardDialog.h"
#include "tags/FormDialogs.h"
#include "tags/TableDialog.h"
#include "tags/TagEditing.h"

#include "EditorWindowFixture.h"
#include "MainWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orv;

// Fixture whose helpers all reach the panel through m_orvan, the main window MainWindowTest
// provides.
class TagToolbarsTest : public orvtest::MainWindowTest
{
protected:
    // The panel holds the tab widget objectsmenu and the numbered tag toolbars.
    CommandLinePanel &Panel() { return *m_orvan->commandline; }

    // Returns the first action of toolbar number whose data equals key, or null; "wizard" exists
    // on toolbars 4, 6 and 14, so the number decides which one is meant.
    QAction *Button(int number, const QString &key)
    {
        for (QAction *action : Panel().TagToolbar(number)->actions()) {
            if (action->data().toString() == key)
                return action;
        }
        return nullptr;
    }

    // A press of the left mouse button on a toolbar's free part, its tab shown.
    void PressToolbar(int number)
    {
        QToolBar *toolbar = Panel().TagToolbar(number);
        // Making the toolbar the current tab and processing events lays it out, so point (1,1)
        // lies on the visible toolbar.
        Panel().objectsmenu->setCurrentWidget(toolbar);
        QCoreApplication::processEvents();
        // The point (1,1) is the toolbar's corner, meant to be the free part rather than a button,
        // which would take the press itself.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), toolbar->mapToGlobal(QPointF(1, 1)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(toolbar, &press);
    }

    // Opens a new document window and sets its text and selection; returns null when no editor
    // became current, so callers ASSERT before using it.
    OrvEditor *OpenDocument(const QString &text, qsizetype selStart = 0, qsizetype selLength = 0)
    {
        CreateNewDocumentWindow();
        // Lets the new window finish opening, so CurEditor names it.
        QCoreApplication::processEvents();
        OrvEditor *edited = CurEditor ? CurEditor->EditedText : nullptr;
        if (edited) {
            edited->SetText(text);
            edited->SetSelStart(selStart);
            edited->SetSelLength(selLength);
        }
        return edited;
    }
};

// The first eight tabs are fixed; toolbars 3, 4, 5, 6 and 13 each stand on a tab and are also the
// main window's document toolbars of the same number.
TEST_F(TagToolbarsTest, TheToolbarsStandOnTheirTabsInOrderAndJoinTheMainWindow)
{
    QStringList tabs;
    for (int i = 0; i < Panel().objectsmenu->count(); ++i)
        tabs << Panel().objectsmenu->tabText(i);
    EXPECT_EQ(tabs.mid(0, 8), QStringList({"&Szybki start", "&Fonty", "&Tabele", "&Ramki", "Form&ularze", "&Listy",
                                           "&Znaczniki", "&Inne"}));
    const QList<int> numbers = {3, 4, 5, 6, 13};
    for (int number : numbers) {
        ASSERT_TRUE(Panel().TagToolbar(number)) << number;
        EXPECT_EQ(m_orvan->Toolbars()->DocumentToolbar(number), Panel().TagToolbar(number)) << number;
    }
    // Toolbar 3 is the tab "&Tabele" at index 2, and toolbar 13 the tab "&Inne" at index 7.
    EXPECT_EQ(Panel().objectsmenu->widget(2), Panel().TagToolbar(3));
    EXPECT_EQ(Panel().objectsmenu->widget(7), Panel().TagToolbar(13));

    // The wizards and quick dialogs are there, each with its command.
    struct Case
    {
        int number;
        const char *key;
        bool enabled;
        const char *hint;
    };
    // The same key may appear on two toolbars, as "wizard" on 4 and 6; each row names its toolbar
    // number.
    const Case cases[] = {
        {3, "tabelewizard", true, "Kreator tabel"},
        {3, "quicktable", true, "Szybka tabela"},
        {3, "metadtbl", true, "Okienko wstawienia znacznika TABLE"},
        {3, "caption", true, "Znacznik CAPTION"},
        {4, "wizard", true, "Kreator ramek"},
        {4, "dif", true, "Okienko edycji znacznika IFRAME"},
        {5, "formshape", true, "Zarys formularza"},
        {5, "file", true, "Wstaw element - FILE"},
        {6, "wizard", true, "Kreator list"},
        {6, "quicklist", true, "Szybka lista"},
        {6, "menu", true, "Wstaw znacznik MENU"},
        {13, "meta", true, "Wstaw znacznik META"},
        {13, "embed", true, "Wstaw znacznik EMBED"},
    };
    // An absent button stops the test here instead of crashing on the hint check.
    for (const Case &c : cases) {
        QAction *action = Button(c.number, QString::fromLatin1(c.key));
        ASSERT_TRUE(action) << c.key;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.key;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(c.hint)) << c.key;
    }
}

// Each bare tag button changes the text "ab" with "b" selected without a dialog, and claims the
// pop-up for panel 2.
TEST_F(TagToolbarsTest, BareTagButtonsWrapTheSelectionOrInsertAtTheCaret)
{
    struct Case
    {
        int number;
        const char *key;
        const char *expected;   // the document "ab" with "b" selected, after the click
    };
    const Case cases[] = {
        {3, "metatbl", "a<TABLE>b</TABLE>"},
        {3, "caption", "a<CAPTION>b</CAPTION>"},
        {4, "fra", "a<FRAME>b"},
        {4, "no", "a<NOFRAMES>b</NOFRAMES>"},
        // The selection becomes the target's name.
        {4, "base", "a<BASE TARGET=\"b\">"},
        {6, "li", "a<LI>b"},
        // The whole skeleton goes in front of the selection.
        {6, "def", "a<DL>\r\n <DT>  <DD>\r\n</DL>b"},
        {6, "menu", "a<MENU>b\r\n</MENU>"},
        {13, "map", "a<MAP NAME=\"\">\r\n <AREA SHAPE=\"\" COORDS=\"\" HREF=\"\">\r\nb</MAP>"},
        {13, "object", "a<OBJECT>b</OBJECT>"},
    };
    // One document serves all cases; each resets its text and selection first.
    OrvEditor *text = OpenDocument(QString());
    ASSERT_TRUE(text);
    for (const Case &c : cases) {
        text->SetText(QStringLiteral("ab"));
        text->SetSelStart(1);
        text->SetSelLength(1);
        // Reset so a 2 afterwards is set by this button.
        m_orvan->PopupPanel = 0;
        QAction *action = Button(c.number, QString::fromLatin1(c.key));
        ASSERT_TRUE(action) << c.key;
        action->trigger();
        EXPECT_EQ(text->Text(), QString::fromUtf8(c.expected)) << c.key;
        EXPECT_EQ(m_orvan->PopupPanel, 2) << c.key;
    }

    // "menu" at the caret leaves the caret between the tag and the line break.
    text->SetText(QString());
    // Nothing is selected and the text is empty, so the tag pair goes in at position 0.
    Button(6, QStringLiteral("menu"))->trigger();
    EXPECT_EQ(text->Text(), QStringLiteral("<MENU>\r\n</MENU>"));
    // 6 is the length of "<MENU>", so the caret stands before the "\r\n".
    EXPECT_EQ(text->SelStart(), 6);
}

// EditModeMarker in DialogValue would mark an edit of an existing tag; a toolbar button must still
// open its dialog to insert.
TEST_F(TagToolbarsTest, ADialogButtonOpensItsDialogInInsertModeWhateverAnEditorLeft)
{
    OrvEditor *text = OpenDocument(QStringLiteral("ab"), 1, 1);
    ASSERT_TRUE(text);
    // A tag editor that ran before leaves its marker behind.
    DialogValue = EditModeMarker;
    // Command2 of TableDialog inserts, wrapping the selected "b" in TABLE.
    ASSERT_TRUE(orvtest::DriveModal<TableDialog>([&] { Button(3, QStringLiteral("metadtbl"))->trigger(); },
                                                 [](TableDialog &d) { d.Command2->click(); }));
    EXPECT_EQ(text->Text(), QStringLiteral("a<TABLE>b</TABLE>"));

    text->SetText(QString());
    // The password button opens the form element dialog set to the Password kind.
    ASSERT_TRUE(orvtest::DriveModal<FormElementsDialog>([&] { Button(5, QStringLiteral("password"))->trigger(); },
                                                        [](FormElementsDialog &d) {
                                                            EXPECT_EQ(d.Kind(), FormElementKind::Password);
                                                            d.Command1->click();
                                                        }));
    // Closing it with Command1 leaves the empty document unchanged.
    EXPECT_EQ(text->Text(), QString());
}

TEST_F(TagToolbarsTest, TheQuickTableButtonInsertsAnEmptyTable)
{
    OrvEditor *text = OpenDocument(QStringLiteral("ab"), 1);
    ASSERT_TRUE(text);
    // Caption checked and one click on the spin's down arrow give a table with a caption and one
    // row of two empty cells, inserted at caret 1 between "a" and "b".
    ASSERT_TRUE(orvtest::DriveModal<QuickTableDialog>([&] { Button(3, QStringLiteral("quicktable"))->trigger(); },
                                                      [](QuickTableDialog &d) {
                                                          d.Caption_->click();
                                                          d.SpinButton1->DownArrow()->click();
                                                          d.Command2->click();
                                                      }));
    EXPECT_EQ(text->Text(), QStringLiteral("a<TABLE>\r\n <CAPTION></CAPTION>\r\n <TR>\r\n  <TD></TD>\r\n  <TD></TD>\r\n"
                                           " </TR>\r\n</TABLE>b"));
}

TEST_F(TagToolbarsTest, TheTableWizardButtonInsertsTheDesignedTable)
{
    OrvEditor *text = OpenDocument(QStringLiteral("ab"), 1);
    ASSERT_TRUE(text);
    // The temporary folder lives for this test; ProgramDir points there while the wizard runs.
    orvtest::TempFolder programFolder;
    ProgramDir = programFolder.Path();
    QString path;
    ASSERT_TRUE(orvtest::DriveModal<TableWizardDialog>([&] { Button(3, QStringLiteral("tabelewizard"))->trigger(); },
                                                       [&](TableWizardDialog &d) {
                                                           // The file name is taken while the dialog is open,
                                                           // so the inserted text can be compared with
                                                           // TableFileToHtml of that same file.
                                                           path = d.TableFileName();
                                                           d.Tekst->setText(QStringLiteral("komórka"));
                                                           d.Command2->click();
                                                       }));
    // The cell text typed in the wizard must reach the file and, through it, the document.
    const QString table = TableFileToHtml(path);
    EXPECT_TRUE(table.contains(QStringLiteral("komórka")));
    EXPECT_EQ(text->Text(), QStringLiteral("a") + table + QStringLiteral("b"));
}

TEST_F(TagToolbarsTest, TheFramesWizardButtonInsertsTheDesignedFrameSet)
{
    OrvEditor *text = OpenDocument(QStringLiteral("ab"), 1);
    ASSERT_TRUE(text);
    // As in the table wizard test, ProgramDir points at a folder of this test while the wizard
    // runs.
    orvtest::TempFolder programFolder;
    ProgramDir = programFolder.Path();
    ASSERT_TRUE(orvtest::DriveModal<FramesWizardDialog>([&] { Button(4, QStringLiteral("wizard"))->trigger(); },
                                                        [&](FramesWizardDialog &d) {
                                                            d.noframes->setPlainText(QStringLiteral("brak"));
                                                            d.Command2->click();
                                                        }));
    // The frameset starts with two rows "*,*"; the NOFRAMES text typed in the wizard ends it,
    // indented one space, followed by the "b" behind the caret.
    EXPECT_TRUE(text->Text().startsWith(QStringLiteral("a<FRAMESET ROWS=\"*,*\">\r\n")));
    EXPECT_TRUE(text->Text().endsWith(QStringLiteral("<NOFRAMES>\r\n brak</NOFRAMES>b")));
}

// A press on the free part of toolbars 3 and 13 names that toolbar for "&Dostosuj" and claims the
// pop-up for panel 2.
TEST_F(TagToolbarsTest, PressingATagToolbarNamesItForTheCustomiseCommand)
{
    for (int number : {3, 13}) {
        PressToolbar(number);
        EXPECT_EQ(m_orvan->Toolbars()->PopupToolbar, number);
        EXPECT_EQ(m_orvan->PopupPanel, 2);
    }
}

TEST_F(TagToolbarsTest, TheServerSideAndScriptToolbarsStandAfterTheStylesWithTheirSeparators)
{
    QStringList tabs;
    for (int i = 0; i < Panel().objectsmenu->count(); ++i)
        tabs << Panel().objectsmenu->tabText(i);
    // The styles tab is found by its text, and toolbars 11, 12 and 14 must follow it directly.
    const qsizetype styles = tabs.indexOf(QStringLiteral("St&yle"));
    ASSERT_GE(styles, 0);
    EXPECT_EQ(tabs.mid(styles, 4), QStringList({"St&yle", "ASP", "CFML", "&JavaScript"}));

    // Each toolbar's design: keys in order, "|" for a separator.
    const auto design = [&](int number) {
        // A separator shows as "|", other actions by their data key, so the order of separators is
        // checked with the keys.
        QStringList keys;
        for (QAction *action : Panel().TagToolbar(number)->actions())
            keys << (action->isSeparator() ? QStringLiteral("|") : action->data().toString());
        return keys;
    };
    const QList<int> numbers = {11, 12, 14};
    for (int number : numbers) {
        ASSERT_TRUE(Panel().TagToolbar(number)) << number;
        EXPECT_EQ(m_orvan->Toolbars()->DocumentToolbar(number), Panel().TagToolbar(number)) << number;
        // Toolbar 11 stands at styles+1, 12 at styles+2 and 14 at styles+3.
        EXPECT_EQ(Panel().objectsmenu->widget(static_cast<int>(styles) + numbers.indexOf(number) + 1),
                  Panel().TagToolbar(number));
    }
    EXPECT_EQ(design(11), QStringList({"servervar", "include", "|", "%", "%=", "|", "if", "else", "endif"}));
    EXPECT_EQ(design(14), QStringList({"applet", "script", "noscript", "parameter", "|", "message", "write", "open",
                                       "|", "wizard"}));
    // The hint is checked exactly as the button carries it.
    EXPECT_EQ(Button(12, QStringLiteral("mail"))->toolTip(), QStringLiteral("CFAMIL"));
    // On the script toolbar "parameter" is disabled while "wizard" is enabled.
    EXPECT_FALSE(Button(14, QStringLiteral("parameter"))->isEnabled());
    EXPECT_TRUE(Button(14, QStringLiteral("wizard"))->isEnabled());

    // A kept arrangement moves the buttons; each separator follows the button it followed.
    m_orvan->Toolbars()->ApplyLayout(11, {"if", "include", "servervar", "endif"});
    // Only the named buttons stay, in the given order; the "|" after "include" stays after it, and
    // the separator after "%=" goes with "%=".
    EXPECT_EQ(design(11), QStringList({"if", "include", "|", "servervar", "endif"}));
    m_orvan->Toolbars()->ApplyLayout(11, {"include", "%", "%="});
    // The "|" after "%=" would be last, and the result has no trailing separator.
    EXPECT_EQ(design(11), QStringList({"include", "|", "%", "%="}));
    m_orvan->Toolbars()->ApplyLayout(11, {"servervar", "include", "%", "%=", "if", "else", "endif"});
    // Naming every button in the first order brings back the shipped design with both separators.
    EXPECT_EQ(design(11), QStringList({"servervar", "include", "|", "%", "%=", "|", "if", "else", "endif"}));
    // SaveLayout keeps the current arrangement; after scrambling it to "endif" alone,
    // RestoreLayout must give it back.
    EXPECT_TRUE(m_orvan->Toolbars()->SaveLayout(11));
    m_orvan->Toolbars()->ApplyLayout(11, {"endif"});
    EXPECT_TRUE(m_orvan->Toolbars()->RestoreLayout(11));
    EXPECT_EQ(design(11), QStringList({"servervar", "include", "|", "%", "%=", "|", "if", "else", "endif"}));
}

// Script toolbar buttons also write into the document and name their toolbar, even when the press
// lands on a button.
TEST_F(TagToolbarsTest, AScriptToolbarButtonWritesIntoTheDocumentAndNamesItsToolbar)
{
    OrvEditor *text = OpenDocument(QStringLiteral("x = 1"), 0, 5);
    ASSERT_TRUE(text);
    m_orvan->PopupPanel = 0;
    Button(11, QStringLiteral("if"))->trigger();
    // The button "if" wraps the selected "x = 1" in ASP delimiters.
    EXPECT_EQ(text->Text(), QStringLiteral("<% if x = 1 %>"));
    EXPECT_EQ(m_orvan->PopupPanel, 2);

    // A button takes the mouse press itself; its click still names its toolbar for "&Dostosuj".
    for (int number : {3, 12, 14}) {
        // Reset so the value checked after the click is set by it.
        m_orvan->Toolbars()->PopupToolbar = 0;
        // The button pressed on each toolbar: "metatr" on 3, "noscript" on 14, replaced by
        // "comment" on 12.
        QAction *button = Button(number, number == 3 ? QStringLiteral("metatr") : QStringLiteral("noscript"));
        if (number == 12)
            button = Button(12, QStringLiteral("comment"));
        // The toolbar's tab is made current and laid out, so widgetForAction gives a visible
        // button widget.
        Panel().objectsmenu->setCurrentWidget(Panel().TagToolbar(number));
        QCoreApplication::processEvents();
        QWidget *widget = Panel().TagToolbar(number)->widgetForAction(button);
        ASSERT_TRUE(widget) << number;
        // Press and release go to the button widget at its centre, not to the toolbar, so the
        // button takes the press itself.
        const QPointF at = QRectF(widget->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        EXPECT_EQ(m_orvan->Toolbars()->PopupToolbar, number);
    }

    // A press on the free part of the script toolbars names them and claims panel 2 just as for
    // the tag toolbars.
    for (int number : {11, 12, 14}) {
        PressToolbar(number);
        EXPECT_EQ(m_orvan->Toolbars()->PopupToolbar, number);
        EXPECT_EQ(m_orvan->PopupPanel, 2);
    }
}
