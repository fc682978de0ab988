/*
 * Drives the frames wizard dialog through its own widgets and checks the results: the shared
 * wizard state, the preview pictures, the layout files and the markup inserted into the active
 * editor. Each test opens the dialog modally through Drive, works it with focus changes, typed
 * characters and mouse clicks, then reads FramesWizard() and the editor text. The wizard state
 * lives outside the dialog and outlasts it, so SetUp and TearDown reset it, and looping tests
 * reset it again before each case. Markup and Plain build the expected FRAMESET text, so a test
 * lists only the strips and attributes it changed. Layouts go to and from the Listy subfolder of a
 * temporary program folder, whose .fra byte layout the save and restore tests check field by
 * field.
 */
#include "tablewizards/FramesWizardDialog.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Cp1250.h"
#include "tablewizards/FrameSet.h"
#include "tablewizards/FramesIO.h"
#include "tablewizards/FramesWizardState.h"

#include "EditorWindowFixture.h"
#include "Oracles.h"
#include "CoreTestSupport.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// The messages the wizard can show, matched exactly against what the prompt stub records.
// DefaultNoFrames is also the text the NOFRAMES field starts with and the one the design stores.
const QString NotALayout = QStringLiteral("Plik nie zawiera poprawnej definicji ramek.");
const QString NameExists = QStringLiteral("Istnieje już definicja o podanej nazwie !");
const QString NameRefused = QStringLiteral("Nazwa zawiera niedozwolone znaki.");
const QString DefaultNoFrames = QStringLiteral("Ta przeglądarka nie potrafi wyświetlać ramek. Przepraszamy!");

// One strip of the expected markup: its frame sizes and the attributes of each FRAME.
struct Strip
{
    // Joined frame sizes of the strip, such as "*,*,*", written into the inner FRAMESET.
    QString sizes;
    // One attribute string per FRAME, each starting with a space as Plain builds it, so it follows
    // "<FRAME" directly.
    QStringList frames;
};

// Builds the expected insert: an outer FRAMESET over the strips, one inner FRAMESET per strip in
// the other direction, then NOFRAMES. rows true gives ROWS outside and COLS inside, and false
// swaps both levels. Every line but the last ends with NL. noFrames follows a single space and
// gets no NL of its own, so a test whose stored text ends with a line break passes DefaultNoFrames
// + NL.
QString Markup(bool rows, const QString &stripSizes, const QList<Strip> &strips, const QString &noFrames)
{
    QString text = (rows ? QStringLiteral("<FRAMESET ROWS=\"") : QStringLiteral("<FRAMESET COLS=\"")) + stripSizes +
                   QStringLiteral("\">") + NL;
    // Inner sets are indented one space and their FRAMEs two, as the wizard writes them.
    for (const Strip &strip : strips) {
        text += (rows ? QStringLiteral(" <FRAMESET COLS=\"") : QStringLiteral(" <FRAMESET ROWS=\"")) + strip.sizes +
                QStringLiteral("\">") + NL;
        for (const QString &frame : strip.frames)
            text += QStringLiteral("  <FRAME") + frame + QStringLiteral(">") + NL;
        text += QStringLiteral(" </FRAMESET>") + NL;
    }
    // The closing NOFRAMES tag ends the text, so whatever stood after the caret follows it
    // directly.
    return text + QStringLiteral("</FRAMESET>") + NL + QStringLiteral("<NOFRAMES>") + NL + QStringLiteral(" ") + noFrames +
           QStringLiteral("</NOFRAMES>");
}

// The attributes of a frame nobody edited: its name, a border, automatic scrolling.
QString Plain(const QString &name, const QString &src = QString())
{
    // SRC always comes first, even when empty. For example, Plain("Ramka21") yields SRC=""
    // NAME="Ramka21" FRAMEBORDER="YES" SCROLLING="AUTO".
    return QStringLiteral(" SRC=\"") + src + QStringLiteral("\" NAME=\"") + name +
           QStringLiteral("\" FRAMEBORDER=\"YES\" SCROLLING=\"AUTO\"");
}

// Fixture over an active editor window. Tests reach the dialog only through Drive and read what it
// did through Inserted and the shared wizard state.
class FramesWizardDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, so an editor exists before the wizard state is reset.
        ActiveEditorWindowTest::SetUp();
        // The wizard state is global and survives a closed dialog, so each test starts from a
        // cleared design.
        ResetFramesWizard();
        // Makes the temporary folder the program directory with an HREF list in place. Layout
        // files are kept in its Listy subfolder.
        orvtest::UseAsProgramDir(m_programFolder, {QStringLiteral("Listy/HREF.lst")});
    }

    void TearDown() override
    {
        // Cleared again so the next test does not start from this one's design.
        ResetFramesWizard();
        // Puts the flag back to true, since several tests check that it is true and a dialog run
        // may change it.
        ChangeByUser = true;
        ActiveEditorWindowTest::TearDown();
    }

    static bool Drive(const std::function<void(FramesWizardDialog &)> &drive)
    {
        // Opens the dialog through the menu handler mn_frameswizard_Click and runs drive while the
        // dialog is modal. Tests wrap the call in ASSERT_TRUE, so a failed run stops the test
        // before the result is checked.
        return orvtest::DriveModal<FramesWizardDialog>(mn_frameswizard_Click, drive);
    }

    // Path() is joined directly to "Listy/", so it is taken to end with a separator.
    QString Listy(const QString &name) const { return m_programFolder.Path() + QStringLiteral("Listy/") + name; }

    QStringList LayoutFiles() const
    {
        // Only regular files matching *.fra are listed, so a folder whose name ends in .fra is not
        // counted.
        return QDir(m_programFolder.Path() + QStringLiteral("Listy")).entryList({QStringLiteral("*.fra")}, QDir::Files);
    }

    bool WriteLayout(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Listy(name));
        // True only when the file opened and every byte was written, so a short write counts as a
        // failure.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QByteArray ReadLayout(const QString &name) const
    {
        QFile file(Listy(name));
        // An absent or unreadable file reads as empty bytes, which a comparison with real content
        // then fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void FocusOn(QWidget *control)
    {
        // Setting the focus as Tab would lets the field select its text and lets the field being
        // left act on leaving.
        control->setFocus(Qt::TabFocusReason);
        // The field selects its text once the focus has arrived.
        QCoreApplication::processEvents();
    }

    // The user goes to the field and types one character ("\b" for Backspace).
    static void TypeInto(QLineEdit *field, const QString &typed)
    {
        // Moving the focus first makes the field being left store its value, as a user's Tab
        // would.
        FocusOn(field);
        // The text is selected, as the focus arriving selects it.
        field->selectAll();
        // Backspace on the selected text empties the field. Any other character is sent with its
        // upper-case key code and replaces the selection: "a" goes as key A with text "a", so a
        // field of "2" becomes "a".
        if (typed == QStringLiteral("\b"))
            orvtest::PressKey(field, Qt::Key_Backspace, typed);
        else
            orvtest::PressKey(field, typed.at(0).toUpper().unicode(), typed);
    }

    // The user goes to a text field and writes a new text in it.
    static void WriteInto(QLineEdit *field, const QString &text)
    {
        // The focus moves first so the field being left is stored. setText then changes the text
        // without key presses.
        FocusOn(field);
        // The field keeps the focus afterwards, so its own value is stored only when something
        // else takes the focus or stores it.
        field->setText(text);
    }

    static void WriteInto(QComboBox *field, const QString &text)
    {
        // Same order for the editable combo box: focus first, then the edit text.
        FocusOn(field);
        // setEditText changes the typed text and adds no list item.
        field->setEditText(text);
    }

    static void ClickAt(QWidget *target, QPointF at)
    {
        // The press and release go straight to the widget at a local point together with the
        // matching global point. Nothing is queued, so the widget's handlers have run when the
        // call returns.
        const QPointF global = target->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        // The release carries NoButton in the buttons state, because the left button is no longer
        // held.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    // Clicks the centre of the widget's own rectangle.
    static void Click(QWidget *target) { ClickAt(target, QRectF(target->rect()).center()); }

    // The user clicks a layout option, which takes the focus.
    static void ChooseLayout(FramesWizardDialog &dialog, int option)
    {
        // Focus first, so a count or attribute field being left stores its value before the option
        // changes the layout.
        FocusOn(dialog.uklad[option]);
        dialog.uklad[option]->click();
    }

    // A click in the middle of a cell of a preview.
    static void ClickCell(FramesWizardDialog &dialog, int view, FramePos cell)
    {
        FramePicture *picture = dialog.FrameView[view];
        // FrameCellBox works in the picture's scale units. It uses the current preview counts and
        // layout kind, so the same FramePos lands on different pixels in the rows and columns
        // layouts.
        const QRectF box = FrameCellBox(picture->ScaleWidth(), picture->ScaleHeight(), FramesWizard().PreviewCounts,
                                        cell, FramesWizard().LayoutKind);
        // Dividing by TwipsPerPixel turns the scale units into the pixel the mouse event is sent
        // to.
        ClickAt(picture, box.center() / TwipsPerPixel);
    }

    static QRgb PixelAtCell(FramesWizardDialog &dialog, int view, FramePos cell)
    {
        FramePicture *picture = dialog.FrameView[view];
        // Finds the cell the same way ClickCell does, so a test can read the colour drawn at the
        // point it clicked.
        const QRectF box = FrameCellBox(picture->ScaleWidth(), picture->ScaleHeight(), FramesWizard().PreviewCounts,
                                        cell, FramesWizard().LayoutKind);
        const QPointF at = box.center() / TwipsPerPixel;
        // The point is rounded to whole pixels before it is read from the picture's image.
        return picture->Image().pixel(at.toPoint());
    }

    // Strip and frame counts the user sets on the first tab; the strip count is taken when the
    // focus leaves Rows.
    static void SetCounts(FramesWizardDialog &dialog, const QString &strips, const QStringList &frames = {})
    {
        // The strip count is typed first, and leaving Rows for the first frame count takes it.
        // Only then are the frame-count fields enabled for typing.
        TypeInto(dialog.Rows, strips);
        FocusOn(dialog.Wiersz[0]);
        // Each frame count is taken as it is typed, with no need to leave its field.
        for (int i = 0; i < frames.size(); ++i)
            TypeInto(dialog.Wiersz[i], frames[i]);
    }

    // Names the frame through the position fields of the attributes tab.
    static void SelectFrame(FramesWizardDialog &dialog, int strip, int frame)
    {
        // Tab 2 holds row_ and col_. The strip is typed before the frame, so the frame number is
        // held within that strip's count.
        dialog.SSTab1->setCurrentIndex(2);
        // TypeInto sends one character, so strip and frame numbers here are single digits, within
        // the 1 to 9 range the counts allow.
        TypeInto(dialog.row_, QString::number(strip));
        TypeInto(dialog.col_, QString::number(frame));
    }

    // The whole edited document, read after the dialog closed.
    QString Inserted() { return Text().Text(); }

    // Temporary folder serving as the program directory for one test.
    orvtest::TempFolder m_programFolder;
};

// ---- opening, and the worked example ----

TEST_F(FramesWizardDialogTest, OpensWithItsDesignValuesAndInsertsTheTwoStripSetAsOneUndoStep)
{
    // The caret goes after "<BODY>", offset 6, so the insert lands between the tags.
    Text().SetText(QStringLiteral("<BODY></BODY>"));
    Caret(editor, 6);
    // Checks every caption and design value before anything is touched.
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kreator ramek"));
        const QStringList tabs = {QStringLiteral("Parametry ogólne"), QStringLiteral("Kolumny/Wiersze"),
                                  QStringLiteral("Parametry ramek"), QStringLiteral("Jeżeli brak ramek")};
        ASSERT_EQ(dialog.SSTab1->count(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dialog.SSTab1->tabText(i), tabs[i]);
        EXPECT_EQ(dialog.SSTab1->currentIndex(), 0);
        EXPECT_EQ(dialog.Command3->text(), QStringLiteral("&Zapisz"));
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Wstaw"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        // None of the three buttons is default or auto-default, so Enter pressed in a field
        // triggers none of them.
        for (QPushButton *button : {dialog.Command3, dialog.Command2, dialog.Command1})
            EXPECT_FALSE(button->isDefault() || button->autoDefault());
        EXPECT_EQ(dialog.Toolbar2->toolTip(), QStringLiteral("Odtwórz definicję ramki"));
        EXPECT_TRUE(dialog.uklad[0]->isChecked());
        EXPECT_EQ(dialog.uklad[0]->text(), QStringLiteral("Poziomo"));
        EXPECT_EQ(dialog.uklad[1]->text(), QStringLiteral("Pionowo"));
        EXPECT_EQ(dialog.wg->text(), QStringLiteral("Ilość wierszy"));
        EXPECT_EQ(dialog.Opis->text(), QStringLiteral("Ilość kolumn w wierszach"));
        // Checks the last of the nine captions, which reads "Wiersz 9" in the rows layout.
        EXPECT_EQ(dialog.ng[8]->text(), QStringLiteral("Wiersz 9"));
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("2"));
        for (QLineEdit *field : dialog.Wiersz)
            EXPECT_EQ(field->text(), QStringLiteral("1"));
        for (QLineEdit *field : {dialog.row, dialog.col, dialog.row_, dialog.col_})
            EXPECT_EQ(field->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.wrozm->text(), QStringLiteral("*"));
        EXPECT_EQ(dialog.krozm->text(), QStringLiteral("*"));
        EXPECT_EQ(dialog.framespacing->text(), QStringLiteral("0"));
        EXPECT_EQ(dialog.scrolling->count(), 3);
        EXPECT_EQ(dialog.scrolling->currentText(), QStringLiteral("Nie"));
        EXPECT_EQ(dialog.FrameBorder->text(), QStringLiteral("Rozdziel ramki linią"));
        EXPECT_EQ(dialog.noresize->text(), QStringLiteral("Nie zmieniaj rozmiaru ramki"));
        // The NOFRAMES field starts with the default text followed by a line break.
        EXPECT_EQ(dialog.NoFramesText(), DefaultNoFrames + NL);
        // The strip count has the focus, its text selected.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), dialog.Rows);
        EXPECT_EQ(dialog.Rows->selectedText(), QStringLiteral("2"));
        // Nothing is drawn before the counts are first taken.
        EXPECT_EQ(FramesWizard().PreviewCounts[0], 0);

        // Inserting at once uses the design values: two strips of one frame each.
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    }));

    // CRLF line ends throughout. The NOFRAMES text stands on its own line because the stored text
    // ends with a line break.
    const QString expected = QStringLiteral("<FRAMESET ROWS=\"*,*\">\r\n"
                                            " <FRAMESET COLS=\"*\">\r\n"
                                            "  <FRAME SRC=\"\" NAME=\"Ramka11\" FRAMEBORDER=\"YES\" SCROLLING=\"AUTO\">\r\n"
                                            " </FRAMESET>\r\n"
                                            " <FRAMESET COLS=\"*\">\r\n"
                                            "  <FRAME SRC=\"\" NAME=\"Ramka21\" FRAMEBORDER=\"YES\" SCROLLING=\"AUTO\">\r\n"
                                            " </FRAMESET>\r\n"
                                            "</FRAMESET>\r\n"
                                            "<NOFRAMES>\r\n"
                                            " Ta przeglądarka nie potrafi wyświetlać ramek. Przepraszamy!\r\n"
                                            "</NOFRAMES>");
    EXPECT_EQ(Inserted(), QStringLiteral("<BODY>") + expected + QStringLiteral("</BODY>"));
    // One undo removes the whole insert, so the insert was a single undo step.
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Inserted(), QStringLiteral("<BODY></BODY>"));
}

TEST_F(FramesWizardDialogTest, TheColumnsLayoutSwapsRowsAndColsOfBothFramesetLevels)
{
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        // Option 1 is the columns layout, and the only change made before inserting.
        ChooseLayout(dialog, 1);
        dialog.Command2->click();
    }));
    // false swaps both levels: COLS outside, ROWS inside. Names stay strip-first, Ramka11 and
    // Ramka21.
    EXPECT_EQ(Inserted(), Markup(false, QStringLiteral("*,*"),
                                 {{QStringLiteral("*"), {Plain(QStringLiteral("Ramka11"))}},
                                  {QStringLiteral("*"), {Plain(QStringLiteral("Ramka21"))}}},
                                 DefaultNoFrames + NL));
}

// ---- the counts ----

TEST_F(FramesWizardDialogTest, ACharacterTypedIntoTheStripCountReplacesItAndIsHeldWithinOneToNineOnLeaving)
{
    // One case: the character typed, the text shown after leaving Rows, and the strip count taken.
    struct Case
    {
        QString typed;
        QString shown;
        int strips;
    };
    // A letter, zero, Backspace and minus each end as 1. Digits from 1 to 9 stand as typed.
    const Case cases[] = {
        {QStringLiteral("a"), QStringLiteral("1"), 1}, {QStringLiteral("0"), QStringLiteral("1"), 1},
        {QStringLiteral("\b"), QStringLiteral("1"), 1}, {QStringLiteral("-"), QStringLiteral("1"), 1},
        {QStringLiteral("7"), QStringLiteral("7"), 7},  {QStringLiteral("9"), QStringLiteral("9"), 9},
    };
    for (const Case &c : cases) {
        // Each case starts from a cleared design, so the previous case's count cannot pass for
        // this one.
        ResetFramesWizard();
        ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
            TypeInto(dialog.Rows, c.typed);
            // The character took the place of the text; nothing is taken until the field is left.
            EXPECT_EQ(dialog.Rows->text().size(), c.typed == QStringLiteral("\b") ? 0 : 1) << c.typed.toStdString();
            EXPECT_EQ(FramesWizard().CurFrameSet.StripCount, 0) << c.typed.toStdString();
            // Leaving Rows is what takes the count and brings it within range.
            FocusOn(dialog.Wiersz[0]);
            EXPECT_EQ(dialog.Rows->text(), c.shown) << c.typed.toStdString();
            // Exactly the first strips count fields are enabled. For example, 7 enables Wiersz[0]
            // to Wiersz[6] and leaves Wiersz[7] and Wiersz[8] off.
            for (int i = 0; i < 9; ++i)
                EXPECT_EQ(dialog.Wiersz[i]->isEnabled(), i < c.strips) << c.typed.toStdString() << " " << i;
            EXPECT_EQ(FramesWizard().CurFrameSet.StripCount, c.strips) << c.typed.toStdString();
            // PreviewCounts[0] is the strip count the previews draw, taken together with the
            // design's StripCount.
            EXPECT_EQ(FramesWizard().PreviewCounts[0], c.strips) << c.typed.toStdString();
        })) << c.typed.toStdString();
    }
}

TEST_F(FramesWizardDialogTest, AFrameCountIsTakenAtOnceAndHeldWithinOneToNine)
{
    // One case: the characters typed one after another and the text left in the field.
    struct Case
    {
        QStringList typed;
        QString shown;
    };
    const Case cases[] = {
        {{QStringLiteral("0")}, QStringLiteral("1")},
        {{QStringLiteral("x")}, QStringLiteral("1")},
        {{QStringLiteral("\b")}, QStringLiteral("1")},
        {{QStringLiteral("5"), QStringLiteral("5")}, QStringLiteral("5")},
        {{QStringLiteral("3"), QStringLiteral("8")}, QStringLiteral("8")},
    };
    for (const Case &c : cases) {
        ResetFramesWizard();
        ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
            // Three strips, so Wiersz[1], the count of strip 2, is enabled.
            SetCounts(dialog, QStringLiteral("3"));
            // Each character replaces the selected text. "5" then "5" ends as 5, and "3" then "8"
            // ends as 8, not 38.
            for (const QString &typed : c.typed)
                TypeInto(dialog.Wiersz[1], typed);
            // Shown at once, without leaving the field.
            EXPECT_EQ(dialog.Wiersz[1]->text(), c.shown) << c.typed.join(',').toStdString();
            const int frames = c.shown.toInt();
            // PreviewCounts counts strips from 1 after the strip count at 0, so strip 2 sits at
            // index 2, while StripFrames starts at 0 and keeps it at index 1.
            EXPECT_EQ(FramesWizard().PreviewCounts[2], frames);
            EXPECT_EQ(FramesWizard().CurFrameSet.StripFrames[1], frames);
            // The strip count taken when Rows was left is untouched by a frame count.
            EXPECT_EQ(FramesWizard().PreviewCounts[0], 3);
        })) << c.typed.join(',').toStdString();
    }
}

TEST_F(FramesWizardDialogTest, LoweringTheStripCountKeepsTheStripsBeyondItForWhenItIsRaisedAgain)
{
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        // Five strips of 1, 1, 2, 1 and 3 frames.
        SetCounts(dialog, QStringLiteral("5"), {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"),
                                                QStringLiteral("1"), QStringLiteral("3")});
        // Frame 3 of strip 5 is named and renamed stopka.
        SelectFrame(dialog, 5, 3);
        WriteInto(dialog.Name_, QStringLiteral("stopka"));
        dialog.SSTab1->setCurrentIndex(1);
        // The 20% is stored with the shown frame, the third of strip 5, and it does not appear in
        // the expected markup.
        WriteInto(dialog.wrozm, QStringLiteral("20%"));
        dialog.SSTab1->setCurrentIndex(0);

        // Lowering the count to two disables the later count fields but leaves their text and the
        // stored strips alone.
        SetCounts(dialog, QStringLiteral("2"));
        EXPECT_EQ(FramesWizard().CurFrameSet.StripCount, 2);
        EXPECT_FALSE(dialog.Wiersz[4]->isEnabled());
        EXPECT_EQ(dialog.Wiersz[4]->text(), QStringLiteral("3"));

        // Raising the count to five again brings back 2 and 3 frames in strips 3 and 5, together
        // with the renamed frame.
        SetCounts(dialog, QStringLiteral("5"));
        EXPECT_TRUE(dialog.Wiersz[4]->isEnabled());
        EXPECT_EQ(dialog.Wiersz[2]->text(), QStringLiteral("2"));
        EXPECT_EQ(dialog.Wiersz[4]->text(), QStringLiteral("3"));
        dialog.Command2->click();
    }));
    // No trailing NL is expected here, unlike the insert made right after opening.
    const QString noFrames = DefaultNoFrames;
    EXPECT_EQ(Inserted(),
              Markup(true, QStringLiteral("*,*,*,*,*"),
                     {{QStringLiteral("*"), {Plain(QStringLiteral("Ramka11"))}},
                      {QStringLiteral("*"), {Plain(QStringLiteral("Ramka21"))}},
                      {QStringLiteral("*,*"), {Plain(QStringLiteral("Ramka31")), Plain(QStringLiteral("Ramka32"))}},
                      {QStringLiteral("*"), {Plain(QStringLiteral("Ramka41"))}},
                      // The strip's size comes from its first frame, not from the third.
                      {QStringLiteral("*,*,*"),
                       {Plain(QStringLiteral("Ramka51")), Plain(QStringLiteral("Ramka52")),
                        QStringLiteral(" SRC=\"\" NAME=\"stopka\" FRAMEBORDER=\"YES\" SCROLLING=\"AUTO\"")}}},
                     noFrames));
}

TEST_F(FramesWizardDialogTest, ChoosingALayoutChangesTheCaptionsAndTheDrawingButNoNumber)
{
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        SetCounts(dialog, QStringLiteral("2"), {QStringLiteral("1"), QStringLiteral("3")});
        // Keeps the design bytes without the first byte, the layout byte, so the later comparison
        // checks every number but the layout kind. The 1 and 11 passed for that byte are both
        // dropped.
        const QByteArray design = FrameLayoutBytes(1, FramesWizard().CurFrameSet).mid(1);
        // A deep copy, so later redraws of the preview do not change the saved rows picture.
        const QImage rowsPicture = dialog.FrameView[0]->Image().copy();

        ChooseLayout(dialog, 1);
        EXPECT_EQ(FramesWizard().LayoutKind, ColumnsLayout);
        EXPECT_EQ(dialog.wg->text(), QStringLiteral("Ilość kolumn"));
        EXPECT_EQ(dialog.Opis->text(), QStringLiteral("Ilość wierszy w kolumnach"));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(dialog.ng[i]->text(), QStringLiteral("Kolumna ") + QString::number(i + 1));
        // The preview differs from the rows picture and equals a fresh drawing of the same counts
        // in ColumnsLayout.
        EXPECT_NE(dialog.FrameView[0]->Image(), rowsPicture);
        QImage columnsPicture(rowsPicture.size(), QImage::Format_RGB32);
        DrawFrameView(columnsPicture, FramesWizard().PreviewCounts, ColumnsLayout);
        EXPECT_EQ(dialog.FrameView[0]->Image(), columnsPicture);
        // The strip and frame counts still read 2 and 3 after the layout change.
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("2"));
        EXPECT_EQ(dialog.Wiersz[1]->text(), QStringLiteral("3"));
        EXPECT_EQ(FrameLayoutBytes(11, FramesWizard().CurFrameSet).mid(1), design);

        // The picture of a layout chooses it as well; the picture of the chosen one redraws it.
        Click(dialog.puklad[0]);
        EXPECT_TRUE(dialog.uklad[0]->isChecked());
        EXPECT_EQ(FramesWizard().LayoutKind, RowsLayout);
        EXPECT_EQ(dialog.wg->text(), QStringLiteral("Ilość wierszy"));
        EXPECT_EQ(dialog.ng[0]->text(), QStringLiteral("Wiersz 1"));
        // Returning to rows gives back the first picture exactly. Clicking the chosen picture
        // again redraws it unchanged and keeps the layout.
        EXPECT_EQ(dialog.FrameView[0]->Image(), rowsPicture);
        Click(dialog.puklad[0]);
        EXPECT_EQ(FramesWizard().LayoutKind, RowsLayout);
        EXPECT_EQ(dialog.FrameView[0]->Image(), rowsPicture);
        // After both switches, the design apart from the layout byte is still the one saved at the
        // start.
        EXPECT_EQ(FrameLayoutBytes(1, FramesWizard().CurFrameSet).mid(1), design);
    }));
}

// ---- the position fields and the previews ----

TEST_F(FramesWizardDialogTest, ThePositionFieldsAreHeldWithinTheCountsAndShowTheFrameTheyName)
{
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        // Three strips of 4, 1 and 2 frames.
        SetCounts(dialog, QStringLiteral("3"), {QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2")});
        dialog.SSTab1->setCurrentIndex(2);

        // 8 is above the three strips, so it is held at 3. row and row_ mirror each other, the
        // name field shows frame 1 of strip 3, and CurRow and CurCol follow.
        TypeInto(dialog.row_, QStringLiteral("8"));
        EXPECT_EQ(dialog.row_->text(), QStringLiteral("3"));
        EXPECT_EQ(dialog.row->text(), QStringLiteral("3"));
        EXPECT_EQ(dialog.Name_->text(), QStringLiteral("Ramka31"));
        EXPECT_EQ(FramesWizard().CurRow, 3);
        EXPECT_EQ(FramesWizard().CurCol, 1);

        dialog.SSTab1->setCurrentIndex(1);
        // Strip 1 has four frames, so column 9 is held at 4 and mirrored into col_.
        TypeInto(dialog.row, QStringLiteral("1"));
        TypeInto(dialog.col, QStringLiteral("9"));
        EXPECT_EQ(dialog.col->text(), QStringLiteral("4"));
        EXPECT_EQ(dialog.col_->text(), QStringLiteral("4"));
        EXPECT_EQ(dialog.Name_->text(), QStringLiteral("Ramka14"));

        // 0 is held at the lower bound 1, naming Ramka11 again.
        TypeInto(dialog.col, QStringLiteral("0"));
        EXPECT_EQ(dialog.col->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.Name_->text(), QStringLiteral("Ramka11"));

        // Typing moves no marker; a click into a position field draws it where they point.
        TypeInto(dialog.col, QStringLiteral("3"));
        // The first preview's marker position is still the default FramePos after all the typing.
        EXPECT_EQ(FrameSelPath(1), FramePos());
        // Clicking row_ draws the marker at strip 1, frame 3 in both previews, and the cell is
        // painted qRgb(128, 128, 0).
        Click(dialog.row_);
        EXPECT_EQ(FrameSelPath(1), (FramePos{1, 3}));
        EXPECT_EQ(FrameSelPath(2), (FramePos{1, 3}));
        EXPECT_EQ(PixelAtCell(dialog, 1, FramePos{1, 3}), qRgb(128, 128, 0));
    }));
}

TEST_F(FramesWizardDialogTest, APositionFieldNeverGoesBelowOneWhileTheCountsAreNotTakenYet)
{
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        // The strip count still has the focus: nothing has been counted.
        ASSERT_EQ(FramesWizard().PreviewCounts[0], 0);
        // setText alone triggers the holding, with no focus change. 5 against a count of 0 ends as
        // 1, because the lower bound wins.
        dialog.row_->setText(QStringLiteral("5"));
        EXPECT_EQ(dialog.row_->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.row->text(), QStringLiteral("1"));
        // The same holds for the frame field, and CurRow and CurCol stay at 1.
        dialog.col->setText(QStringLiteral("4"));
        EXPECT_EQ(dialog.col->text(), QStringLiteral("1"));
        EXPECT_EQ(FramesWizard().CurCol, 1);
        EXPECT_EQ(FramesWizard().CurRow, 1);
    }));
}

TEST_F(FramesWizardDialogTest, AClickInAPreviewPicksTheFrameTheMarkupWritesThereInBothLayouts)
{
    // One case: the layout option, the cell clicked in preview 1, and the strip and frame it
    // should pick.
    struct Case
    {
        int layoutOption;
        FramePos cell;
        int strip;
        int frame;
    };
    // Two strips, the second of three frames.
    const Case cases[] = {
        {0, FramePos{2, 2}, 2, 2},
        {0, FramePos{1, 1}, 1, 1},
        {1, FramePos{3, 2}, 2, 3},
        {1, FramePos{1, 2}, 2, 1},
    };
    for (const Case &c : cases) {
        ResetFramesWizard();
        ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
            SetCounts(dialog, QStringLiteral("2"), {QStringLiteral("1"), QStringLiteral("3")});
            ChooseLayout(dialog, c.layoutOption);
            dialog.SSTab1->setCurrentIndex(1);
            // Preview 1 is the one on tab 1, next to row and col.
            ClickCell(dialog, 1, c.cell);
            EXPECT_EQ(dialog.row->text(), QString::number(c.strip));
            EXPECT_EQ(dialog.row_->text(), QString::number(c.strip));
            EXPECT_EQ(dialog.col->text(), QString::number(c.frame));
            EXPECT_EQ(dialog.col_->text(), QString::number(c.frame));
            EXPECT_EQ(dialog.Name_->text(), QStringLiteral("Ramka%1%2").arg(c.strip).arg(c.frame));
            EXPECT_EQ(FrameSelPath(1), c.cell);
            EXPECT_EQ(PixelAtCell(dialog, 1, c.cell), qRgb(128, 128, 0));
            // The first picture picks nothing.
            ClickCell(dialog, 0, FramePos{1, 1});
            EXPECT_EQ(dialog.row->text(), QString::number(c.strip));

            // The source is written after the click, so it is stored into the picked frame, and
            // only that frame's FRAME carries it below.
            dialog.SSTab1->setCurrentIndex(2);
            WriteInto(dialog.src, QStringLiteral("tu.html"));
            dialog.Command2->click();
        }));
        QList<Strip> strips = {{QStringLiteral("*"), {Plain(QStringLiteral("Ramka11"))}},
                               {QStringLiteral("*,*,*"),
                                {Plain(QStringLiteral("Ramka21")), Plain(QStringLiteral("Ramka22")),
                                 Plain(QStringLiteral("Ramka23"))}}};
        // Replaces the picked frame's attributes in the expected strips with ones carrying the
        // source. Indexes are one less than the 1-based strip and frame numbers.
        strips[c.strip - 1].frames[c.frame - 1] = QStringLiteral(" SRC=\"tu.html\" NAME=\"Ramka%1%2\" FRAMEBORDER=\"YES\" SCROLLING=\"AUTO\"")
                                                      .arg(c.strip)
                                                      .arg(c.frame);
        // The NOFRAMES text is expected without a trailing NL, as in other tests where a frame was
        // picked.
        EXPECT_EQ(Inserted(), Markup(c.layoutOption == 0, QStringLiteral("*,*"), strips, DefaultNoFrames))
            << c.layoutOption << " " << c.cell.Row << "," << c.cell.Col;
        // Empties the document so the next case's insert is compared alone.
        Text().SetText(QString());
    }
}

// ---- storing the shown frame ----

TEST_F(FramesWizardDialogTest, TheFieldBeingTypedInIsStoredBeforeATabChangeOrAButtonActs)
{
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        SetCounts(dialog, QStringLiteral("1"));
        dialog.SSTab1->setCurrentIndex(2);
        // Picks frame 1 of strip 1 in preview 2, so the attribute fields show and store that
        // frame.
        ClickCell(dialog, 2, FramePos{1, 1});
        // Changing the tab stores the field being typed in: 3.5 is stored as MarginWidth 4.
        WriteInto(dialog.marginwidth, QStringLiteral("3.5"));
        dialog.SSTab1->setCurrentIndex(3);
        EXPECT_EQ(FramesWizard().CurFrameSet.Frame(1, 1).MarginWidth, 4);
        dialog.SSTab1->setCurrentIndex(2);
        // The folder button also stores first: 40000 is held at 32767, the largest 16-bit signed
        // value. The picker is answered with an empty name, so the source stays.
        WriteInto(dialog.marginheight, QStringLiteral("40000"));
        orvtest::Prompts().AnswerFile(QString());
        dialog.Toolbar1->click();
        EXPECT_EQ(FramesWizard().CurFrameSet.Frame(1, 1).MarginHeight, 32767);
        // 2.5 is later written as FRAMESPACING 2.
        WriteInto(dialog.framespacing, QStringLiteral("2.5"));
        FocusOn(dialog.noresize);
        dialog.noresize->setChecked(true);
        // "&Wstaw" pressed without taking the focus from the check box.
        dialog.Command2->click();
    }));
    // The attribute order in the FRAME is SRC, NAME, MARGINWIDTH, MARGINHEIGHT, NORESIZE,
    // FRAMEBORDER, FRAMESPACING, SCROLLING, and NORESIZE carries no value.
    EXPECT_EQ(Inserted(), Markup(true, QStringLiteral("*"),
                                 {{QStringLiteral("*"),
                                   {QStringLiteral(" SRC=\"\" NAME=\"Ramka11\" MARGINWIDTH=\"4\" MARGINHEIGHT=\"32767\" NORESIZE"
                                                   " FRAMEBORDER=\"YES\" FRAMESPACING=\"2\" SCROLLING=\"AUTO\"")}}},
                                 DefaultNoFrames));
}

TEST_F(FramesWizardDialogTest, TheNoFramesTextIsTheFieldsAsItStandsWhenInserting)
{
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        SetCounts(dialog, QStringLiteral("1"));
        dialog.SSTab1->setCurrentIndex(3);
        // The focus goes to the text box without a tab change through the helpers.
        dialog.noframes->setFocus();
        // The text has an LF only. The stored text is checked right away, without leaving the box,
        // so each change of the text is stored.
        dialog.noframes->setPlainText(QStringLiteral("Brak ramek.\nZajrzyj tu."));
        // The stored field is padded to a fixed width, so it is compared through TrimFixed, and
        // the LF has become CRLF.
        EXPECT_EQ(TrimFixed(FramesWizard().CurFrameSet.NoFrames), QStringLiteral("Brak ramek.\r\nZajrzyj tu."));
        dialog.Command2->click();
    }));
    // No frame was picked: every change of the text stores the attribute fields as they stand
    // into frame 1 of strip 1, which the position fields name, as leaving any of them does.
    EXPECT_EQ(Inserted(), Markup(true, QStringLiteral("*"),
                                 {{QStringLiteral("*"), {QStringLiteral(" SRC=\"\" FRAMEBORDER=\"NO\" SCROLLING=\"NO\"")}}},
                                 QStringLiteral("Brak ramek.\r\nZajrzyj tu.")));
}

TEST_F(FramesWizardDialogTest, ACancelledSourcePickerKeepsTheSourceAndAChosenPageReplacesIt)
{
    // The editor title is used as the edited page's path, so a page in the same folder comes back
    // as its bare name, menu.html.
    editor->setWindowTitle(m_programFolder.File(QStringLiteral("index.html")));
    ASSERT_TRUE(m_programFolder.Write(QStringLiteral("menu.html"), QByteArray("<HTML></HTML>")));
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        dialog.SSTab1->setCurrentIndex(2);
        WriteInto(dialog.src, QStringLiteral("stare.html"));
        // An empty answer stands for a cancelled picker and leaves the written source as it was.
        orvtest::Prompts().AnswerFile(QString());
        dialog.Toolbar1->click();
        EXPECT_EQ(dialog.src->currentText(), QStringLiteral("stare.html"));
        // A chosen page replaces the source.
        orvtest::Prompts().AnswerFile(m_programFolder.File(QStringLiteral("menu.html")));
        dialog.Toolbar1->click();
        EXPECT_EQ(dialog.src->currentText(), QStringLiteral("menu.html"));
    }));
    // Both prepared answers were used.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// The focus is on the picture, not in the source box, when the page is chosen: it reaches the
// design all the same. A page whose name holds "&" goes into the source as it would be typed,
// so that the frame names that very file.
TEST_F(FramesWizardDialogTest, APageChosenWithTheFolderButtonReachesTheMarkup)
{
    editor->setWindowTitle(m_programFolder.File(QStringLiteral("index.html")));
    // Each pair is a file name on disk and the text expected in the source box for it.
    QList<orvtest::AmpersandName> cases = orvtest::AmpersandNames(QStringLiteral(".html"));
    // A plain name heads the list, so the path handling is checked apart from any "&".
    cases.prepend({QStringLiteral("menu.html"), QStringLiteral("menu.html")});
    for (const auto &[name, typed] : cases) {
        SCOPED_TRACE(name.toStdString());
        // Empties the document for this case's insert.
        Text().SetText(QString());
        ASSERT_TRUE(m_programFolder.Write(name, QByteArray("<HTML></HTML>")));
        ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
            SetCounts(dialog, QStringLiteral("1"));
            dialog.SSTab1->setCurrentIndex(2);
            // Picks frame 1 of strip 1 in preview 2 before the picker, so the chosen page is
            // stored into that frame.
            ClickCell(dialog, 2, FramePos{1, 1});
            orvtest::Prompts().AnswerFile(m_programFolder.File(name));
            dialog.Toolbar1->click();
            EXPECT_EQ(dialog.src->currentText(), typed);
            dialog.Command2->click();
        }));
        EXPECT_EQ(Inserted(), Markup(true, QStringLiteral("*"), {{QStringLiteral("*"), {Plain(QStringLiteral("Ramka11"), typed)}}},
                                     DefaultNoFrames));
        // Reading the insert as a browser reads start tags gives back the file's own name as the
        // first FRAME's src.
        EXPECT_EQ(orvtest::StartTagsAsBrowserReadsThem(Inserted(), QStringLiteral("frame")).value(0).Value(QStringLiteral("src")),
                  name);
    }
}

// A strip of fewer frames takes the frame number down with it.
TEST_F(FramesWizardDialogTest, MovingToAStripOfFewerFramesBringsTheFrameNumberWithinIt)
{
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        // Two strips: three frames, then one.
        SetCounts(dialog, QStringLiteral("2"), {QStringLiteral("3"), QStringLiteral("1")});
        dialog.SSTab1->setCurrentIndex(2);
        // Picks frame 3 of the first strip.
        ClickCell(dialog, 2, FramePos{1, 3});
        ASSERT_EQ(dialog.col_->text(), QStringLiteral("3"));
        // Each row field in turn names strip 2, of one frame, which brings col and col_ down to 1
        // and shows Ramka21. Strip 1, frame 3 are then set back before the next field is tried.
        for (QLineEdit *field : {dialog.row_, dialog.row}) {
            field->setText(QStringLiteral("2"));
            EXPECT_EQ(dialog.col->text(), QStringLiteral("1"));
            EXPECT_EQ(dialog.col_->text(), QStringLiteral("1"));
            EXPECT_EQ(dialog.Name_->text(), QStringLiteral("Ramka21"));
            field->setText(QStringLiteral("1"));
            dialog.col->setText(QStringLiteral("3"));
        }
    }));
}

// ---- saving and restoring layouts ----

TEST_F(FramesWizardDialogTest, SavingRightAfterOpeningWritesTheOpeningDesignAndListsTheNameInItsPlace)
{
    // A one-strip design written under three names to fill the list.
    FrameSetRecord other;
    other.StripCount = 1;
    other.StripFrames.fill(1);
    // The names differ in case, so the order of the list shows how it is sorted.
    for (const QString &name : {QStringLiteral("Zeta.fra"), QStringLiteral("Alfa.fra"), QStringLiteral("mapa.fra")})
        ASSERT_TRUE(WriteLayout(name, FrameLayoutBytes(1, other)));
    // A folder is no layout.
    ASSERT_TRUE(QDir().mkpath(Listy(QStringLiteral("Folder.fra"))));

    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        QStringList listed;
        for (int i = 0; i < dialog.ReadyFrame->count(); ++i)
            listed << dialog.ReadyFrame->itemText(i);
        // The list shows names without .fra, the folder is left out, and the names are sorted
        // regardless of case: Alfa, mapa, Zeta.
        EXPECT_EQ(listed, QStringList({"Alfa", "mapa", "Zeta"}));
        // The first entry is chosen at opening.
        EXPECT_EQ(dialog.ReadyFrame->currentText(), QStringLiteral("Alfa"));

        orvtest::Prompts().AnswerInput(QStringLiteral("Łąka"));
        // Saving keeps the dialog open.
        dialog.Command3->click();
        EXPECT_TRUE(dialog.isVisible());
        listed.clear();
        for (int i = 0; i < dialog.ReadyFrame->count(); ++i)
            listed << dialog.ReadyFrame->itemText(i);
        // The saved name appears in its sorted place, and the choice stays on Alfa.
        EXPECT_EQ(listed, QStringList({"Alfa", "Łąka", "mapa", "Zeta"}));
        EXPECT_EQ(dialog.ReadyFrame->currentText(), QStringLiteral("Alfa"));
    }));
    // The only prompt shown was the name input, with this text and title.
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_EQ(orvtest::Prompts().Calls()[0].kind, QStringLiteral("input"));
    EXPECT_EQ(orvtest::Prompts().Calls()[0].text, QStringLiteral("Podaj nazwę dla definicji ramek"));
    EXPECT_EQ(orvtest::Prompts().Calls()[0].title, QStringLiteral("Kreator ramek"));

    const QByteArray bytes = ReadLayout(QStringLiteral("Łąka.fra"));
    // 1 layout byte, 2 reserved bytes, 81 frame records of 131 bytes (10611), 9 frame counts, 1024
    // bytes of NOFRAMES text and 1 strip count: 1 + 2 + 10611 + 9 + 1024 + 1 = 11648.
    ASSERT_EQ(bytes.size(), 11648);
    // Layout byte 1, the rows layout the wizard opens with.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes.mid(1, 2), QByteArray(2, '\0'));
    for (int b = 1; b <= 9; ++b) {
        for (int a = 1; a <= 9; ++a) {
            // Records run frame within strip. The record of frame a in strip b starts at 3 + 131 *
            // ((a-1) + 9 * (b-1)): frame 2 of strip 1 at 134, frame 1 of strip 2 at 1182.
            const QByteArray record = bytes.mid(3 + 131 * ((a - 1) + 9 * (b - 1)), 131);
            // Two 10-byte sizes, each "*" padded with spaces.
            EXPECT_EQ(record.left(20), QByteArray("*         *         ")) << a << b;
            // An 80-byte source, all zero since no source was set.
            EXPECT_EQ(record.mid(20, 80), QByteArray(80, '\0')) << a << b;
            // A 20-byte name padded with spaces. Ramka12, frame 2 of strip 1, is 7 characters
            // followed by 13 spaces.
            EXPECT_EQ(record.mid(100, 20), QByteArray("Ramka") + QByteArray::number(b) + QByteArray::number(a) +
                                                 QByteArray(13, ' '))
                << a << b;
            // Margins, scrolling and resizing zero; the border on (-1); the spacing zero.
            EXPECT_EQ(record.mid(120, 7), QByteArray(7, '\0')) << a << b;
            EXPECT_EQ(record.mid(127, 2), QByteArray(2, '\xFF')) << a << b;
            EXPECT_EQ(record.mid(129, 2), QByteArray(2, '\0')) << a << b;
        }
    }
    // The nine frame counts start at 10614, all 1.
    EXPECT_EQ(bytes.mid(10614, 9), QByteArray(9, '\1'));
    // The NOFRAMES text is 1024 bytes of Windows-1250, one byte per character, so the text's
    // length in characters is its length in bytes.
    const QByteArray noFrames = bytes.mid(10623, 1024);
    EXPECT_EQ(DecodeCp1250(noFrames.left(DefaultNoFrames.size())), DefaultNoFrames);
    // The default text is stored without the line break the field shows, and spaces fill the
    // remaining bytes.
    EXPECT_EQ(noFrames.mid(DefaultNoFrames.size()), QByteArray(1024 - DefaultNoFrames.size(), ' '));
    // The strip count taken when the focus left Rows for the button.
    EXPECT_EQ(bytes[11647], 2);
}

TEST_F(FramesWizardDialogTest, AnExistingNameIsRefusedAndItsFileKept)
{
    // Content that is not a layout, so the test can show the file is left as it was rather than
    // overwritten.
    const QByteArray kept("not a layout at all");
    ASSERT_TRUE(WriteLayout(QStringLiteral("Alfa.fra"), kept));
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        // Alfa exists, so the name is refused with NameExists, the dialog stays open and the list
        // still holds one entry.
        orvtest::Prompts().AnswerInput(QStringLiteral("Alfa"));
        dialog.Command3->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.ReadyFrame->count(), 1);
        // An empty or cancelled name does nothing at all.
        orvtest::Prompts().AnswerInput(QString());
        dialog.Command3->click();
        // std::nullopt stands for a cancelled prompt.
        orvtest::Prompts().AnswerInput(std::nullopt);
        dialog.Command3->click();
    }));
    // Exactly one message: the empty and the cancelled name showed none.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({NameExists}));
    EXPECT_EQ(ReadLayout(QStringLiteral("Alfa.fra")), kept);
    EXPECT_EQ(LayoutFiles(), QStringList({"Alfa.fra"}));
}

TEST_F(FramesWizardDialogTest, ANameThatWouldLeaveTheFolderIsRefusedAndTheWizardStaysOpen)
{
    // Names holding a parent step, a slash, a backslash, a bare "..", or a tab.
    const QStringList names = {QStringLiteral("../poza"), QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral(".."),
                               QStringLiteral("tab\tname")};
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        for (const QString &name : names) {
            orvtest::Prompts().AnswerInput(name);
            dialog.Command3->click();
            EXPECT_TRUE(dialog.isVisible()) << name.toStdString();
        }
        EXPECT_EQ(dialog.ReadyFrame->count(), 0);
    }));
    // One NameRefused per name.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList(names.size(), NameRefused));
    EXPECT_TRUE(LayoutFiles().isEmpty());
    // Nothing was created above Listy or in a subfolder of it.
    EXPECT_FALSE(QFileInfo::exists(m_programFolder.File(QStringLiteral("poza.fra"))));
    EXPECT_FALSE(QFileInfo::exists(m_programFolder.File(QStringLiteral("Listy/a"))));
}

TEST_F(FramesWizardDialogTest, ARestoredLayoutFillsTheWizardAndSavesBackByteForByte)
{
    FrameSetRecord set;
    // Arbitrary reserved bytes that must come back unchanged on saving.
    set.Reserved = {'\x07', '\x2A'};
    set.StripCount = 3;
    set.StripFrames = {2, 1, 4, 1, 1, 6, 1, 1, 1};
    // Every frame gets its own size and name, so a restore from the wrong record would show.
    for (int b = 1; b <= 9; ++b) {
        for (int a = 1; a <= 9; ++a) {
            // Frame(a, b) is frame a of strip b, which gives f1_1 for the first frame of the first
            // strip.
            FrameRecord &frame = set.Frame(a, b);
            // Frame a is sized a times 10%, padded to 10 characters: 10% for frame 1.
            frame.FrameSize = QStringLiteral("%1%").arg(10 * a).leftJustified(10);
            frame.StripSize = QStringLiteral("*").leftJustified(10);
            frame.Name = QStringLiteral("f%1_%2").arg(b).arg(a).leftJustified(20);
            frame.FrameBorder = -1;
        }
    }
    // Only frame 1 of strip 1 gets a source, a margin, scrolling 1 and NoResize -1.
    set.Frame(1, 1).Src = QStringLiteral("góra.html").leftJustified(80);
    set.Frame(1, 1).MarginWidth = 5;
    set.Frame(1, 1).Scrolling = 1;
    set.Frame(1, 1).NoResize = -1;
    set.NoFrames = QStringLiteral("Bez ramek").leftJustified(1024);
    // Written with ColumnsLayout as its layout byte.
    const QByteArray original = FrameLayoutBytes(ColumnsLayout, set);
    ASSERT_TRUE(WriteLayout(QStringLiteral("Kolumny.fra"), original));

    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        SetCounts(dialog, QStringLiteral("2"));
        // The position fields named another frame before the restore.
        SelectFrame(dialog, 2, 1);
        dialog.SSTab1->setCurrentIndex(0);
        // The only saved layout is preselected.
        ASSERT_EQ(dialog.ReadyFrame->currentText(), QStringLiteral("Kolumny"));
        dialog.Toolbar2->click();

        EXPECT_TRUE(dialog.uklad[1]->isChecked());
        EXPECT_EQ(FramesWizard().LayoutKind, ColumnsLayout);
        EXPECT_EQ(dialog.wg->text(), QStringLiteral("Ilość kolumn"));
        EXPECT_EQ(dialog.ng[2]->text(), QStringLiteral("Kolumna 3"));
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("3"));
        // All nine frame counts are shown, but only the first three, as many as the strip count,
        // are enabled.
        const QStringList frames = {"2", "1", "4", "1", "1", "6", "1", "1", "1"};
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(dialog.Wiersz[i]->text(), frames[i]) << i;
            EXPECT_EQ(dialog.Wiersz[i]->isEnabled(), i < 3) << i;
        }
        // PreviewCounts[0] is the strip count, and [1] to [3] are the frame counts of the three
        // strips.
        EXPECT_EQ(FramesWizard().PreviewCounts[0], 3);
        EXPECT_EQ(FramesWizard().PreviewCounts[1], 2);
        EXPECT_EQ(FramesWizard().PreviewCounts[2], 1);
        EXPECT_EQ(FramesWizard().PreviewCounts[3], 4);
        // Frame 1 of strip 1 is shown, and the position fields name it.
        EXPECT_EQ(FramesWizard().CurCol, 1);
        EXPECT_EQ(FramesWizard().CurRow, 1);
        for (QLineEdit *field : {dialog.row, dialog.col, dialog.row_, dialog.col_})
            EXPECT_EQ(field->text(), QStringLiteral("1"));
        // The source and the NOFRAMES text appear without their padding. Scrolling 1 shows as Tak,
        // and -1 in NoResize and FrameBorder checks both boxes.
        EXPECT_EQ(dialog.src->currentText(), QStringLiteral("góra.html"));
        EXPECT_EQ(dialog.Name_->text(), QStringLiteral("f1_1"));
        EXPECT_EQ(dialog.krozm->text(), QStringLiteral("10%"));
        EXPECT_EQ(dialog.marginwidth->text(), QStringLiteral("5"));
        EXPECT_EQ(dialog.scrolling->currentText(), QStringLiteral("Tak"));
        EXPECT_TRUE(dialog.noresize->isChecked());
        EXPECT_TRUE(dialog.FrameBorder->isChecked());
        EXPECT_EQ(dialog.NoFramesText(), QStringLiteral("Bez ramek"));
        // The preview equals a fresh drawing of the restored counts in ColumnsLayout.
        QImage drawn(dialog.FrameView[0]->Image().size(), QImage::Format_RGB32);
        DrawFrameView(drawn, FramesWizard().PreviewCounts, ColumnsLayout);
        EXPECT_EQ(dialog.FrameView[0]->Image(), drawn);
        // The restore fills the controls and leaves ChangeByUser true.
        EXPECT_TRUE(ChangeByUser);

        // Saving the restored design under a new name.
        orvtest::Prompts().AnswerInput(QStringLiteral("Kopia"));
        dialog.Command3->click();
    }));
    // The copy matches the original byte for byte, the Reserved bytes included, and the source
    // file is unchanged.
    EXPECT_EQ(ReadLayout(QStringLiteral("Kopia.fra")), original);
    EXPECT_EQ(ReadLayout(QStringLiteral("Kolumny.fra")), original);
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(FramesWizardDialogTest, ADamagedLayoutIsRefusedAndTheDesignStaysAsItWas)
{
    FrameSetRecord good;
    good.StripCount = 2;
    good.StripFrames.fill(1);
    const QByteArray valid = FrameLayoutBytes(ColumnsLayout, good);
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    // Each damaged copy changes one byte of a valid file: the layout byte, the strip count at
    // 11647, the first strip's frame count at 10614, or the third strip's at 10616.
    QByteArray wrongLayout = valid;
    wrongLayout[0] = 5;
    QByteArray noStrips = valid;
    noStrips[11647] = 0;
    QByteArray tenStrips = valid;
    tenStrips[11647] = 10;
    QByteArray emptyStrip = valid;
    emptyStrip[10614] = 0;
    QByteArray tenFrames = valid;
    tenFrames[10616] = 10;
    const Case cases[] = {
        {"short", valid.left(100)},
        {"long", valid + QByteArray(1, '\0')},
        {"empty", QByteArray()},
        {"layout byte 5", wrongLayout},
        {"strip count 0", noStrips},
        {"strip count 10", tenStrips},
        {"frame count 0", emptyStrip},
        {"frame count 10", tenFrames},
        {"missing", QByteArray()},
    };
    for (const Case &c : cases) {
        // Each case starts from a cleared design, cleared prompts and a Listy folder holding only
        // this case's file, so the list preselects it.
        ResetFramesWizard();
        orvtest::Prompts().Reset();
        for (const QString &file : LayoutFiles())
            QFile::remove(Listy(file));
        ASSERT_TRUE(WriteLayout(QStringLiteral("Zepsuty.fra"), c.bytes)) << c.what;
        ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
            // The file is removed after the list was read, so the restore has a name but finds no
            // file.
            if (QByteArrayView(c.what) == "missing")
                QFile::remove(Listy(QStringLiteral("Zepsuty.fra")));
            // A design different from the file: three strips, the first of two frames, and frame 2
            // of strip 1 renamed.
            SetCounts(dialog, QStringLiteral("3"), {QStringLiteral("2")});
            SelectFrame(dialog, 1, 2);
            WriteInto(dialog.Name_, QStringLiteral("moja"));
            dialog.SSTab1->setCurrentIndex(0);
            // Snapshot of the design bytes and preview counts to compare after the refused
            // restore.
            const QByteArray before = FrameLayoutBytes(FramesWizard().LayoutKind, FramesWizard().CurFrameSet);
            const FrameCounts counts = FramesWizard().PreviewCounts;

            dialog.Toolbar2->click();
            // The design, the counts and every control shown are as before the restore, and the
            // dialog stays open.
            EXPECT_EQ(FrameLayoutBytes(FramesWizard().LayoutKind, FramesWizard().CurFrameSet), before) << c.what;
            EXPECT_EQ(FramesWizard().PreviewCounts, counts) << c.what;
            EXPECT_TRUE(dialog.uklad[0]->isChecked()) << c.what;
            EXPECT_EQ(dialog.Rows->text(), QStringLiteral("3")) << c.what;
            EXPECT_EQ(dialog.Wiersz[0]->text(), QStringLiteral("2")) << c.what;
            EXPECT_EQ(dialog.Name_->text(), QStringLiteral("moja")) << c.what;
            EXPECT_EQ(dialog.col->text(), QStringLiteral("2")) << c.what;
            EXPECT_TRUE(dialog.isVisible()) << c.what;
            EXPECT_TRUE(ChangeByUser) << c.what;
        })) << c.what;
        // Exactly one NotALayout per case.
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({NotALayout})) << c.what;
        // Nothing was created or changed on the way.
        if (QByteArrayView(c.what) == "missing")
            EXPECT_TRUE(LayoutFiles().isEmpty());
        else
            EXPECT_EQ(ReadLayout(QStringLiteral("Zepsuty.fra")), c.bytes) << c.what;
    }
}

TEST_F(FramesWizardDialogTest, WithNoSavedLayoutTheRestoreButtonDoesNothing)
{
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        // No .fra file exists, so the list is empty.
        ASSERT_EQ(dialog.ReadyFrame->count(), 0);
        SetCounts(dialog, QStringLiteral("4"));
        // Restoring with nothing chosen keeps the strip count that was just taken.
        dialog.Toolbar2->click();
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("4"));
        EXPECT_EQ(FramesWizard().CurFrameSet.StripCount, 4);
    }));
    // No prompt was shown and no file was written, in particular none named just ".fra" from an
    // empty choice.
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    EXPECT_TRUE(LayoutFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Listy(QStringLiteral(".fra"))));
}

// ---- the design kept through the run ----

TEST_F(FramesWizardDialogTest, TheDesignStaysForTheNextOpeningWhileTheControlsStartAfresh)
{
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        // Three strips, of one and two frames in the first two.
        SetCounts(dialog, QStringLiteral("3"), {QStringLiteral("1"), QStringLiteral("2")});
        ChooseLayout(dialog, 1);
        dialog.SSTab1->setCurrentIndex(1);
        // Strip 2, frame 2: in the columns layout the cell of row 2 in column 2.
        ClickCell(dialog, 1, FramePos{2, 2});
        dialog.SSTab1->setCurrentIndex(2);
        // These fields are written while strip 2, frame 2 is shown, before the dialog is
        // cancelled.
        WriteInto(dialog.src, QStringLiteral("treść.html"));
        WriteInto(dialog.Name_, QStringLiteral("inna"));
        WriteInto(dialog.marginwidth, QStringLiteral("7"));
        // "&Anuluj" inserts nothing and leaves the design as far as it was stored.
        dialog.Command1->click();
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(Inserted(), QString());
    // The marker position of preview 1 outlasts the closed dialog.
    EXPECT_EQ(FrameSelPath(1), (FramePos{2, 2}));

    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        // The controls show their design values again.
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("2"));
        EXPECT_TRUE(dialog.uklad[0]->isChecked());
        EXPECT_EQ(dialog.wg->text(), QStringLiteral("Ilość wierszy"));
        EXPECT_EQ(dialog.Wiersz[1]->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.row->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.col->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.src->currentText(), QString());
        EXPECT_EQ(dialog.Name_->text(), QString());
        // The opening set the layout, the names, the frame counts and the borders again; the
        // sources, margins and the strip count stay from the first use. The fresh fields show
        // no frame.
        EXPECT_EQ(FramesWizard().LayoutKind, RowsLayout);
        EXPECT_EQ(FramesWizard().CurFrameSet.StripCount, 3);
        EXPECT_EQ(FramesWizard().CurCol, 0);
        EXPECT_EQ(FramesWizard().CurRow, 0);
        EXPECT_EQ(TrimFixed(FramesWizard().CurFrameSet.Frame(2, 2).Name), QStringLiteral("Ramka22"));
        EXPECT_EQ(TrimFixed(FramesWizard().CurFrameSet.Frame(2, 2).Src), QStringLiteral("treść.html"));
        EXPECT_EQ(FramesWizard().CurFrameSet.StripFrames[1], 1);
        // Picking a frame stores the empty fields into no frame: the one shown at the last
        // opening keeps what it had.
        dialog.SSTab1->setCurrentIndex(2);
        // Picks frame 1 of strip 1 in preview 2 on tab 2.
        ClickCell(dialog, 2, FramePos{1, 1});
        EXPECT_EQ(dialog.Name_->text(), QStringLiteral("Ramka11"));
        EXPECT_EQ(TrimFixed(FramesWizard().CurFrameSet.Frame(2, 2).Src), QStringLiteral("treść.html"));
        EXPECT_EQ(FramesWizard().CurFrameSet.Frame(2, 2).MarginWidth, 7);
        // Inserts the design as it now stands.
        dialog.Command2->click();
    }));
    // The strip count was not taken again (the focus never left Rows), and the NOFRAMES field
    // shows the stored text since a frame was picked.
    EXPECT_EQ(Inserted(), Markup(true, QStringLiteral("*,*,*"),
                                 {{QStringLiteral("*"), {Plain(QStringLiteral("Ramka11"))}},
                                  {QStringLiteral("*"), {Plain(QStringLiteral("Ramka21"))}},
                                  {QStringLiteral("*"), {Plain(QStringLiteral("Ramka31"))}}},
                                 DefaultNoFrames));
    // The source stored with the frame is there when its strip has the frame again.
    EXPECT_EQ(FramesetMarkup(RowsLayout, FramesWizard().CurFrameSet, QString())->count(QStringLiteral("treść.html")), 0);
    // A copy with strip 2 set back to two frames shows frame 2 of strip 2 with the source and
    // margin stored at the first opening.
    FrameSetRecord set = FramesWizard().CurFrameSet;
    set.StripFrames[1] = 2;
    EXPECT_TRUE(FramesetMarkup(RowsLayout, set, QString())->contains(
        QStringLiteral("<FRAME SRC=\"treść.html\" NAME=\"Ramka22\" MARGINWIDTH=\"7\" FRAMEBORDER=\"YES\"")));
}

TEST_F(FramesWizardDialogTest, TheEditorMenuItemShowsTheWizard)
{
    // A fresh registry holding only the wizard's commands.
    CommandRegistry commands;
    InstallFramesWizardCommands(commands);
    ASSERT_TRUE(commands.MenuHandlerOf(QStringLiteral("xmn_frameswizard")) != nullptr);
    // The handler registered under xmn_frameswizard is called with nullptr and opens the same
    // dialog, which is then inserted from at once.
    ASSERT_TRUE(orvtest::DriveModal<FramesWizardDialog>([&] { commands.MenuHandlerOf(QStringLiteral("xmn_frameswizard"))(nullptr); },
                                                        [](FramesWizardDialog &dialog) { dialog.Command2->click(); }));
    // Only the opening tag is checked: the rows layout with two strips.
    EXPECT_TRUE(Inserted().startsWith(QStringLiteral("<FRAMESET ROWS=\"*,*\">")));
}

TEST_F(FramesWizardDialogTest, EscClosesTheWizardWithoutInserting)
{
    ASSERT_TRUE(Drive([&](FramesWizardDialog &dialog) {
        // Escape sent to the dialog itself closes it.
        orvtest::PressKey(&dialog, Qt::Key_Escape, QString());
        EXPECT_FALSE(dialog.isVisible());
    }));
    // Nothing was inserted.
    EXPECT_EQ(Inserted(), QString());
    // Esc left the strip count as leaving Rows does.
    EXPECT_EQ(FramesWizard().CurFrameSet.StripCount, 2);
}

} // namespace
