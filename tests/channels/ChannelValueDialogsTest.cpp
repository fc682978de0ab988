/*
 * Tests the channel value dialogs by driving their widgets as a user would and checking three
 * results: the text each dialog leaves in DialogValue, the history lists it writes in the test's
 * program folder, and whether the document and its undo history change. The fixture gives each
 * test a channel document, a picture chooser whose answer the test sets, and Drive/DriveWithEntry,
 * which show a dialog and run the test's steps on it while it is open. DriveWithEntry puts the
 * entry in DialogValue before the dialog is made, as a tag editor does. The helpers here collect
 * labels, check the buttons, type text, move the focus away and try every way of cancelling.
 */
#include "channels/ChannelInserters.h"
#include "channels/ChannelValueDialogs.h"
#include "platform/SpinButton.h"
#include "tags/TagEditing.h"

#include "ChannelValuesFixture.h"

#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class ChannelValueDialogsTest : public orvtest::ChannelValuesTest
{
protected:
    // Collects the text of every QLabel below the dialog, in the order findChildren gives them;
    // tests compare that order whole.
    static QStringList DialogLabels(const QWidget &dialog)
    {
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        return labels;
    }

    // Neither button may be default or auto-default, so an Enter key that a dialog does not handle
    // itself presses no button; the captions carry "&" mnemonics.
    static void ExpectNoDefaultButton(const ChannelValueDialog &dialog)
    {
        for (const QPushButton *button : {dialog.Command2, dialog.Command1}) {
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
        }
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
    }

    static void TypeInto(QWidget *field, const QString &text)
    {
        // Sends one KeyPress per character, with the character's code as the key and the character
        // as the event text, so input limits apply as they do for real typing.
        for (const QChar c : text)
            PressIn(field, c.unicode(), QString(c));
    }

    // The field loses the focus to another control, as Tab or a click on it does.
    static void LeaveField(QWidget *field)
    {
        // TabFocusReason is what makes the field rewrite its text to its number; a
        // PopupFocusReason leaves the text alone, as the pop-up test checks.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }

    // Runs the dialog of the type made with `entry`, has the steps fill it in and then leaves it
    // by `close`; DialogValue must then be `expected`, and the document and the history list
    // `list` must be as they were.
    template <class Dialog>
    void ExpectCancelChangesNothing(const QString &entry, const std::function<void(Dialog &)> &fill,
                                    const QString &expected, const QString &list = QString())
    {
        // Snapshots are taken once, before the loop, so every way of cancelling is compared with
        // the same untouched state.
        const QString before = Text();
        const int steps = UndoSteps();
        // The list is read only when a name is given, because the date, time and channel dialogs
        // keep no list.
        const QByteArray listBefore = list.isEmpty() ? QByteArray() : ListBytes(list);
        // Each entry of CancelWays pairs a name with a step that closes the dialog without OK;
        // SCOPED_TRACE names the way in any failure.
        for (const auto &[name, close] : CancelWays) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(DriveWithEntry<Dialog>(entry, [&](Dialog &d) {
                fill(d);
                close(d);
                // The dialog must already be hidden after the closing step, so no further step can
                // reach it.
                EXPECT_FALSE(d.isVisible());
            }));
            // Checked after every way, because a later run must not inherit an answer from an
            // earlier one.
            EXPECT_EQ(DialogValue, expected);
            EXPECT_EQ(Text(), before);
            EXPECT_EQ(UndoSteps(), steps);
            if (!list.isEmpty()) {
                EXPECT_EQ(ListBytes(list), listBefore);
            }
        }
    }
};

// --- CHANNEL ----------------------------------------------------------------------------------

TEST_F(ChannelValueDialogsTest, ChannelDialogWrapsTheSelectionInOneUndoStep)
{
    const QString text = QStringLiteral("Ala ma kota");
    // Start selects "ma" (start 4, length 2), which the CHANNEL tags must enclose.
    Start(text, 4, 2);
    // Leaves an edit-mode entry in DialogValue to show that the insert command ignores it:
    // EditMode() below must still be false.
    DialogValue = EditModeMarker;   // whatever an earlier dialog left: the command inserts
    ASSERT_TRUE(Drive<ChannelChannelDialog>(ShowChannelChannel, [](ChannelChannelDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Channel_Channel"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nowy kanał"));
        EXPECT_FALSE(d.EditMode());
        // Only three labels are expected, in this order and in upper case.
        EXPECT_EQ(DialogLabels(d), (QStringList{QStringLiteral("BASE"), QStringLiteral("HREF"), QStringLiteral("LEVEL")}));
        for (const QLineEdit *field : {d.Base, d.HREF, d.Level})
            EXPECT_TRUE(field->text().isEmpty());
        ExpectNoDefaultButton(d);
        d.Base->setText(QStringLiteral("x"));
        Ok(d);
    }));
    // Only the filled BASE field is written; the selection "ma" moves between the tags, each
    // followed by CRLF.
    EXPECT_EQ(Text(), QStringLiteral("Ala <CHANNEL BASE=\"x\">\r\nma\r\n</CHANNEL> kota"));
    // The insert command clears DialogValue once the tags are in.
    EXPECT_EQ(DialogValue, QString());
    // A single Undo must restore the original text, so the insertion counts as one undo step.
    Undo();
    EXPECT_EQ(Text(), text);
}

TEST_F(ChannelValueDialogsTest, ChannelDialogWithoutASelectionPutsBothTagsAtTheCaret)
{
    // Caret after "a", with no selection, so nothing lies between the tags.
    Start(QStringLiteral("ab"), 1);
    ASSERT_TRUE(Drive<ChannelChannelDialog>(ShowChannelChannel, [](ChannelChannelDialog &d) {
        d.HREF->setText(QStringLiteral("k.cdf"));
        d.Level->setText(QStringLiteral("2a"));
        Ok(d);
    }));
    // HREF comes before Level, and Level is written with this letter case; the empty BASE is left
    // out.
    EXPECT_EQ(Text(), QStringLiteral("a<CHANNEL HREF=\"k.cdf\" Level=\"2a\">\r\n\r\n</CHANNEL>b"));
    // The caret ends on the empty line between the tags: 1 for "a", plus the opening tag and its
    // CRLF.
    EXPECT_EQ(CurText->SelStart(), 1 + QStringLiteral("<CHANNEL HREF=\"k.cdf\" Level=\"2a\">\r\n").size());
}

// One OK in edit mode: the three field texts typed and the attribute string DialogValue must then
// hold.
struct ValuesChannelEditCase
{
    const char *name;
    QString base, href, level;
    // Begins with a blank; with no attribute written, it is a single blank.
    QString answer;
};

TEST_F(ChannelValueDialogsTest, ChannelDialogInEditModeAnswersItsAttributesAndInsertsNothing)
{
    Start(QStringLiteral("<CHANNEL>"), 3);
    // Level "0" and "abc" produce no attribute, while "2a" is written as typed.
    const ValuesChannelEditCase cases[] = {
        {"nothing filled: a single blank", {}, {}, {}, QStringLiteral(" ")},
        {"level 0", {}, {}, QStringLiteral("0"), QStringLiteral(" ")},
        {"level abc", {}, {}, QStringLiteral("abc"), QStringLiteral(" ")},
        {"level 2a", {}, {}, QStringLiteral("2a"), QStringLiteral(" Level=\"2a\"")},
        {"all three", QStringLiteral("b/"), QStringLiteral("k.cdf"), QStringLiteral("1"),
         QStringLiteral(" BASE=\"b/\" HREF=\"k.cdf\" Level=\"1\"")},
    };
    // Edit mode only answers, so the undo count and the text must match the start after every
    // case.
    const int steps = UndoSteps();
    for (const ValuesChannelEditCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The entry EditModeMarker switches the dialog into edit mode.
        ASSERT_TRUE(DriveWithEntry<ChannelChannelDialog>(EditModeMarker, [&](ChannelChannelDialog &d) {
            EXPECT_TRUE(d.EditMode());
            d.Base->setText(c.base);
            d.HREF->setText(c.href);
            d.Level->setText(c.level);
            Ok(d);
        }));
        EXPECT_EQ(DialogValue, c.answer);
    }
    EXPECT_EQ(Text(), QStringLiteral("<CHANNEL>"));
    EXPECT_EQ(UndoSteps(), steps);
}

// Both the insert mode (empty entry) and edit mode must answer "-1" on cancel and leave the text
// alone.
TEST_F(ChannelValueDialogsTest, ChannelDialogCancelledAnswersMinusOneInBothModes)
{
    Start(QStringLiteral("Ala ma kota"), 4, 2);
    const std::function<void(ChannelChannelDialog &)> fill = [](ChannelChannelDialog &d) {
        d.Base->setText(QStringLiteral("x"));
    };
    ExpectCancelChangesNothing<ChannelChannelDialog>(QString(), fill, QStringLiteral("-1"));
    ExpectCancelChangesNothing<ChannelChannelDialog>(EditModeMarker, fill, QStringLiteral("-1"));
}

// --- Multi-edit -------------------------------------------------------------------------------

TEST_F(ChannelValueDialogsTest, MultiEditOffersItsHistoryAndRemembersWhatOkAnswers)
{
    Start(QString());
    const QString list = QStringLiteral("Listy/CHKey.lst");
    // The second line holds a non-ASCII byte; the combo must show it as the letter expected in
    // "piłka", and appends are written back as bytes in the same way.
    WriteList(list, QByteArrayLiteral("sport\r\npi\xb3ka\r\n"));
    ASSERT_TRUE(DriveWithEntry<ChannelMultiEditDialog>(list, [](ChannelMultiEditDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Channel_MultiEdit"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("#"));
        EXPECT_EQ(d.Info->text(), QStringLiteral("#"));
        EXPECT_EQ(orvtest::ComboItems(d.Items), (QStringList{QStringLiteral("sport"), QStringLiteral("piłka")}));
        // The last line of the list is preselected.
        EXPECT_EQ(d.Items->currentText(), QStringLiteral("piłka"));
        ExpectNoDefaultButton(d);
        // Leading and trailing blanks are kept both in the answer and in the appended line.
        d.Items->setEditText(QStringLiteral(" tenis "));
        Ok(d);
    }));
    EXPECT_EQ(DialogValue, QStringLiteral(" tenis "));
    // The new text is appended as one more CRLF-ended line.
    EXPECT_EQ(ListBytes(list), QByteArrayLiteral("sport\r\npi\xb3ka\r\n tenis \r\n"));

    // A listed text, in another letter case, is not listed again.
    ASSERT_TRUE(DriveWithEntry<ChannelMultiEditDialog>(list, [](ChannelMultiEditDialog &d) {
        // "SPORT" differs from the listed "sport" only in case, so no line is added, yet the
        // answer keeps the typed case.
        d.Items->setEditText(QStringLiteral("SPORT"));
        Ok(d);
    }));
    EXPECT_EQ(DialogValue, QStringLiteral("SPORT"));
    EXPECT_EQ(ListBytes(list), QByteArrayLiteral("sport\r\npi\xb3ka\r\n tenis \r\n"));
}

// Return in the editable combo must count as OK, even though neither button is default.
TEST_F(ChannelValueDialogsTest, MultiEditEnterInTheBoxIsOk)
{
    Start(QString());
    const QString list = QStringLiteral("Listy/CHPub.lst");
    ASSERT_TRUE(DriveWithEntry<ChannelMultiEditDialog>(list, [](ChannelMultiEditDialog &d) {
        EXPECT_EQ(d.Items->count(), 0);
        d.Items->setEditText(QStringLiteral("Wydawnictwo"));
        // Where the window system delivers a typed key: the widget with the focus.
        QApplication::setActiveWindow(&d);
        d.Items->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), d.Items);
        PressIn(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(DialogValue, QStringLiteral("Wydawnictwo"));
    EXPECT_EQ(ListBytes(list), QByteArrayLiteral("Wydawnictwo\r\n"));

    // With no list name the dialog still answers; nothing is written.
    ASSERT_TRUE(DriveWithEntry<ChannelMultiEditDialog>(QString(), [](ChannelMultiEditDialog &d) {
        d.Items->setEditText(QStringLiteral("bez listy"));
        QApplication::setActiveWindow(&d);
        d.Items->setFocus();
        // Key_Enter (keypad) must behave like Key_Return.
        PressIn(QApplication::focusWidget(), Qt::Key_Enter);
    }));
    EXPECT_EQ(DialogValue, QStringLiteral("bez listy"));
}

TEST_F(ChannelValueDialogsTest, MultiEditOkWithAnEmptyBoxAnswersNothingAndListsNothing)
{
    Start(QString());
    const QString list = QStringLiteral("Listy/CHCat.lst");
    // OK on an empty box with no list file: the answer is empty and no file is created.
    ASSERT_TRUE(DriveWithEntry<ChannelMultiEditDialog>(list, [](ChannelMultiEditDialog &d) { Ok(d); }));
    EXPECT_EQ(DialogValue, QString());
    // "<missing>" is what ListBytes returns when the file cannot be opened.
    EXPECT_EQ(ListBytes(list), QByteArrayLiteral("<missing>"));

    WriteList(list, QByteArrayLiteral("a\r\n"));
    ASSERT_TRUE(DriveWithEntry<ChannelMultiEditDialog>(list, [](ChannelMultiEditDialog &d) {
        // clearEditText empties the box, which showed "a", so the Return below again confirms an
        // empty text.
        d.Items->clearEditText();
        PressIn(d.Items->lineEdit(), Qt::Key_Return);
    }));
    EXPECT_EQ(DialogValue, QString());
    EXPECT_EQ(ListBytes(list), QByteArrayLiteral("a\r\n"));
}

TEST_F(ChannelValueDialogsTest, MultiEditCancelledAnswersNothingAndNotItsList)
{
    Start(QStringLiteral("x"));
    const QString list = QStringLiteral("Listy/CHCopyR.lst");
    WriteList(list, QByteArrayLiteral("(c) 1999\r\n"));
    // Typing "nowe" and cancelling must neither answer nor touch the list.
    ExpectCancelChangesNothing<ChannelMultiEditDialog>(
        list, [](ChannelMultiEditDialog &d) { d.Items->setEditText(QStringLiteral("nowe")); }, QString(), list);
}

// --- Date -------------------------------------------------------------------------------------

TEST_F(ChannelValueDialogsTest, DateDialogShowsTheDigitsOfItsEntryAndAnswersTheDottedDate)
{
    Start(QString());
    // The entry's digit runs are split into the five fields; the "+0100" offset is not shown
    // anywhere.
    ASSERT_TRUE(DriveWithEntry<ChannelDateDialog>(QStringLiteral("1998-03-05T14:07+0100"), [](ChannelDateDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Channel_MultiData"));
        EXPECT_EQ(d.Info->text(), QStringLiteral("#"));
        EXPECT_EQ(d.Year_->text(), QStringLiteral("1998"));
        EXPECT_EQ(d.Month_->text(), QStringLiteral("03"));
        EXPECT_EQ(d.Day_->text(), QStringLiteral("05"));
        EXPECT_EQ(d.Hour_->text(), QStringLiteral("14"));
        EXPECT_EQ(d.Min_->text(), QStringLiteral("07"));
        const QStringList labels = DialogLabels(d);
        for (const char *label : {"Rok", "Miesiąc", "Dzień", "Godzina", "Minuta"})
            EXPECT_TRUE(labels.contains(QString::fromUtf8(label))) << label;
        QStringList frames;
        for (const QGroupBox *frame : d.findChildren<QGroupBox *>())
            frames << frame->title();
        EXPECT_EQ(frames, (QStringList{QStringLiteral("Data"), QStringLiteral("Godzina")}));
        // Typing stops at four digits for the year and two for the day, hour and minute; the
        // month takes more.
        for (auto [field, length] : {std::pair{d.Year_, 4}, {d.Day_, 2}, {d.Hour_, 2}, {d.Min_, 2}, {d.Month_, 6}}) {
            field->clear();
            orvtest::TypeKeys(field, QStringLiteral("123456"));
            EXPECT_EQ(field->text(), QStringLiteral("123456").left(length)) << field->objectName().toStdString();
        }
        // Restores the entry's digits after the typing checks so the answer below is predictable.
        d.Year_->setText(QStringLiteral("1998"));
        d.Month_->setText(QStringLiteral("03"));
        d.Day_->setText(QStringLiteral("05"));
        d.Hour_->setText(QStringLiteral("14"));
        d.Min_->setText(QStringLiteral("07"));
        ExpectNoDefaultButton(d);
        Ok(d);
    }));
    // Leading zeros are dropped, the parts are joined with ".", "T" and ":", and "-0500" is
    // appended in place of the entry's "+0100".
    EXPECT_EQ(DialogValue, QStringLiteral("1998.3.5T14:7-0500"));
}

// The limits hold for typing only: an entry's digits are shown as they stand and read whole.
TEST_F(ChannelValueDialogsTest, DateDialogShowsLongEntryDigitsWhole)
{
    Start(QString());
    // Five-digit year and three-digit parts, longer than typing allows, must be shown unchanged.
    ASSERT_TRUE(DriveWithEntry<ChannelDateDialog>(QStringLiteral("19980-003-005T014:007"), [](ChannelDateDialog &d) {
        EXPECT_EQ(d.Year_->text(), QStringLiteral("19980"));
        EXPECT_EQ(d.Day_->text(), QStringLiteral("005"));
        EXPECT_EQ(d.Hour_->text(), QStringLiteral("014"));
        EXPECT_EQ(d.Min_->text(), QStringLiteral("007"));
        Ok(d);
    }));
    // Read whole as numbers: "003" gives 3 and "014" gives 14, while 19980 is kept.
    EXPECT_EQ(DialogValue, QStringLiteral("19980.3.5T14:7-0500"));
}

TEST_F(ChannelValueDialogsTest, DateDialogOfNothingShowsNow)
{
    Start(QString());
    QDateTime before, after;
    std::array<QString, 5> shown;
    // Uses Drive, not DriveWithEntry, so the steps build the dialog themselves and the
    // construction time can be bracketed.
    ASSERT_TRUE(Drive<ChannelDateDialog>(
        [&] {
            // An empty entry makes the dialog fill its fields from the current time.
            DialogValue.clear();
            before = QDateTime::currentDateTime();
            // Made between the two time reads, so the time it shows lies between before and after.
            ChannelDateDialog dialog;
            after = QDateTime::currentDateTime();
            AskChannelValue(dialog);
        },
        [&](ChannelDateDialog &d) {
            shown = {d.Year_->text(), d.Month_->text(), d.Day_->text(), d.Hour_->text(), d.Min_->text()};
            Ok(d);
        }));
    // DateFields gives the field texts for a time, so the dialog's fields must match the texts for
    // either bound; this covers a minute that turns during construction.
    const std::array<QString, 5> early = cdf::DateFields(QString(), before);
    const std::array<QString, 5> late = cdf::DateFields(QString(), after);
    EXPECT_TRUE(shown == early || shown == late);
    // The answer must be the shown texts joined unchanged, plus the fixed "-0500".
    EXPECT_EQ(DialogValue, shown[0] + u'.' + shown[1] + u'.' + shown[2] + u'T' + shown[3] + u':' + shown[4] +
                               QStringLiteral("-0500"));
}

// One text set into the day field and what it shows after the focus leaves with Tab.
struct ValuesDateFieldEditCase
{
    QString typed;
    QString left;   // what the field shows once it has lost the focus
};

TEST_F(ChannelValueDialogsTest, DateFieldsShowTheirNumberOnceLeftAndOkCountsNoNumberAsZero)
{
    Start(QString());
    // The field keeps the leading number of its text: "3x" becomes 3, and no number at all becomes
    // 0, as does an empty field.
    const ValuesDateFieldEditCase cases[] = {
        {QStringLiteral("07"), QStringLiteral("7")}, {QString(), QStringLiteral("0")},
        {QStringLiteral("ab"), QStringLiteral("0")}, {QStringLiteral("3x"), QStringLiteral("3")},
        {QStringLiteral("12"), QStringLiteral("12")},
    };
    // Entry "2000" has digits for the year only.
    ASSERT_TRUE(DriveWithEntry<ChannelDateDialog>(QStringLiteral("2000"), [&](ChannelDateDialog &d) {
        // Fields the entry has no digits for count as 0.
        EXPECT_EQ(d.Year_->text(), QStringLiteral("2000"));
        for (QLineEdit *field : {d.Month_, d.Day_, d.Hour_, d.Min_})
            EXPECT_EQ(field->text(), QStringLiteral("0"));
        for (const ValuesDateFieldEditCase &c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            // Each case overwrites the day field; the last one leaves "12" there for the answer.
            d.Day_->setText(c.typed);
            LeaveField(d.Day_);
            EXPECT_EQ(d.Day_->text(), c.left);
        }
        // A field never left is read by its number at OK.
        d.Month_->setText(QStringLiteral("09"));
        // Month "09" becomes 9 and minute "x" becomes 0 at OK without ever losing the focus; the
        // day keeps 12 from the last case.
        d.Min_->setText(QStringLiteral("x"));
        d.Hour_->setText(QStringLiteral("5"));
        Ok(d);
    }));
    EXPECT_EQ(DialogValue, QStringLiteral("2000.9.12T5:0-0500"));
}

TEST_F(ChannelValueDialogsTest, DateFieldsKeepTheirTextWhenTheFocusGoesToAPopUp)
{
    Start(QString());
    ASSERT_TRUE(DriveWithEntry<ChannelDateDialog>(QStringLiteral("1998-03-05T14:07"), [](ChannelDateDialog &d) {
        // A focus loss to a pop-up must not rewrite "03" to "3", unlike the Tab case.
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(d.Month_, &out);
        EXPECT_EQ(d.Month_->text(), QStringLiteral("03"));
        Cancel(d);
    }));
}

TEST_F(ChannelValueDialogsTest, DateDialogCancelledAnswersNothing)
{
    Start(QStringLiteral("x"));
    // Editing the year and then cancelling must give an empty answer, not the entry.
    ExpectCancelChangesNothing<ChannelDateDialog>(
        QStringLiteral("1998.3.5T14:7-0500"), [](ChannelDateDialog &d) { d.Year_->setText(QStringLiteral("2001")); },
        QString());
}

// --- Item -------------------------------------------------------------------------------------

TEST_F(ChannelValueDialogsTest, ItemDialogForANewItemOffersYesAndAnswersAllFourAttributes)
{
    Start(QString());
    // Empty entry means a new item: fixed defaults and PRECACHE set to YES.
    ASSERT_TRUE(DriveWithEntry<ChannelItemDialog>(QString(), [](ChannelItemDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Channel_Item"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Element kanału"));
        EXPECT_EQ(DialogLabels(d), (QStringList{QStringLiteral("Adres URL (do zawartości dokumentu)"),
                                                QStringLiteral("Data modyfikacji"),
                                                QStringLiteral("Załaduj do pamięci podręcznej (CACHE)"),
                                                QStringLiteral("Poziom")}));
        // The modification date starts at a fixed date, and its tooltip shows the expected format.
        EXPECT_EQ(d.ModDate->text(), QStringLiteral("1997-09-23T11:45+0000"));
        EXPECT_EQ(d.ModDate->toolTip(), QStringLiteral("YYYY-MM-DDTHH:MM+HHMM"));
        EXPECT_EQ(d.Level->text(), QStringLiteral("2"));
        EXPECT_EQ(d.Level->toolTip(), QStringLiteral("Poziom zagnieżdżania odnośników"));
        EXPECT_EQ(orvtest::ComboItems(d.PreCache),
                  (QStringList{QStringLiteral("YES"), QStringLiteral("NO"), QStringLiteral("DEFAULT")}));
        EXPECT_EQ(d.PreCache->currentText(), QStringLiteral("YES"));
        EXPECT_EQ(d.HREF->currentText(), QString());
        ExpectNoDefaultButton(d);
        Ok(d);
    }));
    // All four attributes are written, in this order, even the empty HREF.
    EXPECT_EQ(DialogValue, QStringLiteral(" HREF=\"\" LASTMOD=\"1997-09-23T11:45+0000\" PRECACHE=\"YES\" LEVEL=\"2\""));
    // An empty address is not remembered.
    EXPECT_EQ(ListBytes(QStringLiteral("Listy/CHHref.lst")), QByteArrayLiteral("<missing>"));
}

TEST_F(ChannelValueDialogsTest, ItemDialogInEditModeLeavesPreCacheToTheCaller)
{
    Start(QString());
    ASSERT_TRUE(DriveWithEntry<ChannelItemDialog>(EditModeMarker, [](ChannelItemDialog &d) {
        // In edit mode PRECACHE starts blank, and the blank value is kept in the answer.
        EXPECT_EQ(d.PreCache->currentText(), QString());
        d.HREF->setEditText(QStringLiteral("a.htm"));
        d.Level->clear();
        Ok(d);
    }));
    // A cleared level is written as an empty LEVEL value, not left out.
    EXPECT_EQ(DialogValue, QStringLiteral(" HREF=\"a.htm\" LASTMOD=\"1997-09-23T11:45+0000\" PRECACHE=\"\" LEVEL=\"\""));
}

TEST_F(ChannelValueDialogsTest, ItemDialogRemembersItsAddresses)
{
    Start(QString());
    const QString list = QStringLiteral("Listy/CHHref.lst");
    WriteList(list, QByteArrayLiteral("a.htm\r\nb.htm\r\n"));
    ASSERT_TRUE(DriveWithEntry<ChannelItemDialog>(QString(), [](ChannelItemDialog &d) {
        EXPECT_EQ(orvtest::ComboItems(d.HREF), (QStringList{QStringLiteral("a.htm"), QStringLiteral("b.htm")}));
        // The last listed address is preselected, as in the multi-edit dialog.
        EXPECT_EQ(d.HREF->currentText(), QStringLiteral("b.htm"));
        d.HREF->setEditText(QStringLiteral("c.htm"));
        // Index 2 is the third item, DEFAULT.
        d.PreCache->setCurrentIndex(2);
        Ok(d);
    }));
    EXPECT_EQ(DialogValue, QStringLiteral(" HREF=\"c.htm\" LASTMOD=\"1997-09-23T11:45+0000\" PRECACHE=\"DEFAULT\" LEVEL=\"2\""));
    EXPECT_EQ(ListBytes(list), QByteArrayLiteral("a.htm\r\nb.htm\r\nc.htm\r\n"));
    // Continues on the same list to show that a cancel does not append "d.htm".
    ExpectCancelChangesNothing<ChannelItemDialog>(
        QString(), [](ChannelItemDialog &d) { d.HREF->setEditText(QStringLiteral("d.htm")); }, QString(), list);
}

// --- Time -------------------------------------------------------------------------------------

TEST_F(ChannelValueDialogsTest, TimeDialogArrowsStopAtOneAndSixty)
{
    Start(QString());
    // The entry is not reflected in any field: the type starts at DAY and the count at 1.
    ASSERT_TRUE(DriveWithEntry<ChannelTimeDialog>(QStringLiteral("nieczytane"), [](ChannelTimeDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Channel_TimeSeek"));
        EXPECT_EQ(d.Info->text(), QStringLiteral("#"));
        EXPECT_EQ(orvtest::ComboItems(d.SeekType),
                  (QStringList{QStringLiteral("DAY"), QStringLiteral("HOUR"), QStringLiteral("MIN"), QStringLiteral("SEC")}));
        EXPECT_EQ(d.SeekType->currentText(), QStringLiteral("DAY"));
        EXPECT_EQ(d.SeekTime->text(), QStringLiteral("1"));
        d.SeekTime->clear();
        // Typing three digits leaves two, because the count field takes at most two characters.
        orvtest::TypeKeys(d.SeekTime, QStringLiteral("123"));
        EXPECT_EQ(d.SeekTime->text(), QStringLiteral("12"));
        d.SeekTime->setText(QStringLiteral("1"));
        EXPECT_EQ(d.SeekTime->objectName(), QStringLiteral("SeekTime"));
        ExpectNoDefaultButton(d);

        // Down at 1 stays at 1, and Up at 60 stays at 60: the arrows clamp to 1..60.
        d.SpinButton1->DownArrow()->click();
        EXPECT_EQ(d.SeekTime->text(), QStringLiteral("1"));
        d.SpinButton1->UpArrow()->click();
        EXPECT_EQ(d.SeekTime->text(), QStringLiteral("2"));
        d.SeekTime->setText(QStringLiteral("59"));
        d.SpinButton1->UpArrow()->click();
        EXPECT_EQ(d.SeekTime->text(), QStringLiteral("60"));
        d.SpinButton1->UpArrow()->click();
        EXPECT_EQ(d.SeekTime->text(), QStringLiteral("60"));
        // The Up and Down keys in the box step it as the arrows do.
        PressIn(d.SeekTime, Qt::Key_Down);
        EXPECT_EQ(d.SeekTime->text(), QStringLiteral("59"));
        PressIn(d.SeekTime, Qt::Key_Up);
        PressIn(d.SeekTime, Qt::Key_Up);
        EXPECT_EQ(d.SeekTime->text(), QStringLiteral("60"));
        // Enter presses no button here.
        PressIn(d.SeekTime, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        Ok(d);
    }));
    // The answer is the type name, "=", and the count text.
    EXPECT_EQ(DialogValue, QStringLiteral("DAY=60"));
}

TEST_F(ChannelValueDialogsTest, TimeDialogTakesTypedTextOfTwoCharactersAndShowsItsNumberOnceLeft)
{
    Start(QString());
    ASSERT_TRUE(DriveWithEntry<ChannelTimeDialog>(QString(), [](ChannelTimeDialog &d) {
        d.SeekTime->clear();
        // Sent as single key presses, so the two-character limit cuts "995" to "99".
        TypeInto(d.SeekTime, QStringLiteral("995"));
        EXPECT_EQ(d.SeekTime->text(), QStringLiteral("99"));
        // The Up arrow does not lower a value already above 60; it only refuses to step it.
        d.SpinButton1->UpArrow()->click();
        EXPECT_EQ(d.SeekTime->text(), QStringLiteral("99"));
        d.SeekTime->setText(QStringLiteral("07"));
        // Losing the focus with Tab drops the leading zero.
        LeaveField(d.SeekTime);
        EXPECT_EQ(d.SeekTime->text(), QStringLiteral("7"));
        d.SeekTime->setText(QStringLiteral("ab"));
        Ok(d);
    }));
    // Typing is not checked: the text goes into the answer as it stands.
    EXPECT_EQ(DialogValue, QStringLiteral("DAY=ab"));

    ASSERT_TRUE(DriveWithEntry<ChannelTimeDialog>(QString(), [](ChannelTimeDialog &d) {
        // Index 1 is HOUR; Up from the starting 1 gives 2.
        d.SeekType->setCurrentIndex(1);
        d.SpinButton1->UpArrow()->click();
        Ok(d);
    }));
    EXPECT_EQ(DialogValue, QStringLiteral("HOUR=2"));
}

TEST_F(ChannelValueDialogsTest, TimeDialogCancelledAnswersNothing)
{
    Start(QStringLiteral("x"));
    ExpectCancelChangesNothing<ChannelTimeDialog>(
        QString(), [](ChannelTimeDialog &d) { d.SpinButton1->UpArrow()->click(); }, QString());
}

// --- Logo -------------------------------------------------------------------------------------

TEST_F(ChannelValueDialogsTest, LogoDialogTakesThePictureChosenAndRemembersIt)
{
    Start(QString());
    const QString list = QStringLiteral("Listy/CHLogo.lst");
    WriteList(list, QByteArrayLiteral("stare.gif\r\n"));
    // The chooser stub puts this path in DialogValue when the button calls it.
    chooser.answer = QStringLiteral("/obrazy/logo kanału.gif");
    // The entry does not show in the combo, which preselects the last list line instead.
    ASSERT_TRUE(DriveWithEntry<ChannelLogoDialog>(QStringLiteral("ignorowane"), [&](ChannelLogoDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Channel_Logo"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edycja loga kanału"));
        EXPECT_EQ(DialogLabels(d), (QStringList{QStringLiteral("Logo"), QStringLiteral("Styl")}));
        EXPECT_EQ(d.Items->currentText(), QStringLiteral("stare.gif"));
        EXPECT_EQ(orvtest::ComboItems(d.Typ), (QStringList{QStringLiteral("ICON"), QStringLiteral("IMAGE")}));
        EXPECT_EQ(d.Typ->currentText(), QStringLiteral("ICON"));
        ExpectNoDefaultButton(d);
        // Toolbar1 calls the chooser once and puts its path in the combo.
        d.Toolbar1->click();
        EXPECT_EQ(chooser.shown, 1);
        EXPECT_EQ(d.Items->currentText(), chooser.answer);
        d.Typ->setCurrentIndex(1);
        Ok(d);
    }));
    // The chosen path is answered as HREF and the style as STYLE, without a leading blank, unlike
    // the item and channel answers.
    EXPECT_EQ(DialogValue, QStringLiteral("HREF=\"/obrazy/logo kanału.gif\" STYLE=\"IMAGE\""));
    // The path is appended to the list, its non-ASCII letter written as one byte.
    EXPECT_EQ(ListBytes(list), QByteArrayLiteral("stare.gif\r\n/obrazy/logo kana\xb3u.gif\r\n"));
}

// A picture in the channel document's folder or below is named from that folder.
TEST_F(ChannelValueDialogsTest, LogoDialogNamesAPictureBesideTheDocumentRelatively)
{
    Start(QString());
    // The picture is placed in a subfolder next to kanal.cdf, which is in the test's folder.
    const QString picture = File(QStringLiteral("obrazki/logo.gif"));
    ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("obrazki"))));
    {
        QFile file(picture);
        // The file must exist, so it is written with a six-byte header.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("GIF89a") == 6);
    }
    chooser.answer = picture;
    ASSERT_TRUE(DriveWithEntry<ChannelLogoDialog>(QString(), [&](ChannelLogoDialog &d) {
        d.Toolbar1->click();
        // The absolute path chosen is turned into one relative to the document's folder.
        EXPECT_EQ(d.Items->currentText(), QStringLiteral("obrazki/logo.gif"));
        Ok(d);
    }));
    EXPECT_EQ(DialogValue, QStringLiteral("HREF=\"obrazki/logo.gif\" STYLE=\"ICON\""));
}

TEST_F(ChannelValueDialogsTest, LogoDialogWithTheChooserCancelledHasNoPicture)
{
    Start(QString());
    const QString list = QStringLiteral("Listy/CHLogo.lst");
    WriteList(list, QByteArrayLiteral("stare.gif\r\n"));
    // An empty answer is what the stub gives for a cancelled chooser.
    chooser.answer.clear();
    ASSERT_TRUE(DriveWithEntry<ChannelLogoDialog>(QString(), [](ChannelLogoDialog &d) {
        d.Toolbar1->click();
        // The combo is emptied rather than keeping "stare.gif".
        EXPECT_EQ(d.Items->currentText(), QString());
        Ok(d);
    }));
    EXPECT_EQ(DialogValue, QStringLiteral("HREF=\"\" STYLE=\"ICON\""));
    // An empty HREF is answered but not appended to the list.
    EXPECT_EQ(ListBytes(list), QByteArrayLiteral("stare.gif\r\n"));
}

TEST_F(ChannelValueDialogsTest, LogoDialogCancelledAfterAChoiceAnswersNothing)
{
    Start(QStringLiteral("x"));
    const QString list = QStringLiteral("Listy/CHLogo.lst");
    WriteList(list, QByteArrayLiteral("stare.gif\r\n"));
    chooser.answer = QStringLiteral("/obrazy/nowe.gif");
    // The chooser answers through DialogValue too; that answer must not count for the dialog's.
    ExpectCancelChangesNothing<ChannelLogoDialog>(
        QString(), [](ChannelLogoDialog &d) { d.Toolbar1->click(); }, QString(), list);
}

} // namespace
