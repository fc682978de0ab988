/*
 * Tests drive the date and time dialog through its three fields, format box, auto-update box and
 * buttons against the fixture's active editor, then check the editor text, the recorded prompts
 * and the undo history. Each case sets the editor text, resets or primes the scripted prompt
 * answers, builds a dialog on a fixed moment, fills it and clicks a button. Later tests reach the
 * dialog through the menu commands, using a zero-delay timer that runs inside the modal loop, and
 * through opening and saving a file in a temporary folder.
 */
#include "editor/DateTimeDialogs.h"

#include "core/DateFormat.h"
#include "core/SharedState.h"
#include "editor/AutoUpdateBlocks.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/SaveDocument.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Prompts.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace orv;

namespace {

// Every dialog opens on this moment. The expectations rely on 5 May 1998 being a Tuesday
// ("wtorek") and on 14:30:07 filling the time fields as "14 30 7".
const QDateTime May5(QDate(1998, 5, 5), QTime(14, 30, 7));

class DateTimeDialogsTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // The same three fields hold day, month and year for a date, and hours, minutes and seconds
    // for a time. Only the text is set and no focus moves, so the limits are applied later, when
    // OK is clicked.
    static void SetFields(DateTimeDialog &dialog, const QString &a, const QString &b, const QString &c)
    {
        dialog.Day_()->setText(a);
        dialog.Month_()->setText(b);
        dialog.Year_()->setText(c);
    }
};

TEST_F(DateTimeDialogsTest, OpensOnTheCurrentValueWithTheFirstFormat)
{
    // The first of the 8 formats, D/M/YY, shows day and month unpadded and the year in two digits,
    // giving "5.5.98".
    DateTimeDialog date(DateTimeKind::Date, May5);
    EXPECT_EQ(date.windowTitle(), QStringLiteral("Wstaw datę"));
    EXPECT_EQ(date.Day_()->text() + u' ' + date.Month_()->text() + u' ' + date.Year_()->text(),
              QStringLiteral("5 5 1998"));
    EXPECT_EQ(date.Format_()->currentText(), QStringLiteral("D/M/YY"));
    EXPECT_EQ(date.Format_()->count(), 8);
    EXPECT_EQ(date.View()->text(), QStringLiteral("5.5.98"));
    EXPECT_FALSE(date.AutoUpdate()->isChecked());
    EXPECT_EQ(date.AutoUpdate()->text(), QStringLiteral("Uaktualniaj datę przy otwieraniu dokumentu"));

    // The time preview pads the seconds, so 7 shows as "07".
    DateTimeDialog time(DateTimeKind::Time, May5);
    EXPECT_EQ(time.windowTitle(), QStringLiteral("Wstaw godzinę"));
    EXPECT_EQ(time.Day_()->text() + u' ' + time.Month_()->text() + u' ' + time.Year_()->text(),
              QStringLiteral("14 30 7"));
    EXPECT_EQ(time.View()->text(), QStringLiteral("14:30:07"));
    EXPECT_EQ(time.AutoUpdate()->text(), QStringLiteral("Uaktualniaj godzinę przy otwieraniu dokumentu"));
}

// "&Ok" inserts at the caret (in front of a selection) what the preview shows, from the fields
// as they stand, held within their limits first.
TEST_F(DateTimeDialogsTest, OkInsertsTheFormattedValue)
{
    struct Case
    {
        DateTimeKind kind;
        QString a, b, c;
        QString format;
        bool autoUpdate;
        QString inserted;
    };
    using K = DateTimeKind;
    // In the second case day 45 is held at 31 and month 13 at 12, giving "31.12.2001". The "HH:MM
    // AM/PM" case turns 14 into "02 pm". With the box checked, the value is wrapped in comment
    // markers that carry the kind and the format, with blank lines around it.
    const std::vector<Case> cases = {
        {K::Date, "5", "5", "1998", "DD/MM/YYYY", false, "05.05.1998"},
        {K::Date, "45", "13", "2001", "DD/MM/YYYY", false, "31.12.2001"},
        {K::Date, "1", "3", "2024", "dddd", false, "piątek"},
        {K::Date, "5", "5", "1998", "DDDD/MMMM/YYYY", false, "wtorek.maj.1998"},
        {K::Time, "14", "30", "0", "HH:MM AM/PM", false, "02:30 pm"},
        {K::Time, "-3", "75", "9", "HH:MM", false, ""},   // minute 60 does not exist: refused
        {K::Date, "5", "5", "1998", "DD/MM/YYYY", true,
         "\r\n\r\n<!--ORVANTAAUTOUPDATE TYPE=DATE FORMAT=\"DD/MM/YYYY\" -->\r\n\r\n05.05.1998\r\n\r\n"
         "<!--/ORVANTAAUTOUPDATE-->"},
        {K::Time, "9", "5", "0", "H:MM AM/PM", true,
         "\r\n\r\n<!--ORVANTAAUTOUPDATE TYPE=TIME FORMAT=\"H:MM AM/PM\" -->\r\n\r\n9:05 am\r\n\r\n"
         "<!--/ORVANTAAUTOUPDATE-->"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.a + u' ' + c.b + u' ' + c.c + u' ' + c.format).toStdString());
        // Selection start 3 and length 2 select "ab". The expected text puts the value in front of
        // "ab" and keeps "ab", so the selection is not replaced.
        Text().SetText(QStringLiteral("<P>ab</P>"));
        Text().SetSelStart(3);
        Text().SetSelLength(2);
        // Resetting clears the previous case's messages. Refused cases pre-answer the message box
        // with Ok.
        orvtest::Prompts().Reset();
        if (c.inserted.isEmpty())
            orvtest::Prompts().AnswerMessage(MsgBox::Ok);

        DateTimeDialog dialog(c.kind, May5);
        SetFields(dialog, c.a, c.b, c.c);
        // setEditText lets a case use a format that is not in the list.
        dialog.Format_()->setEditText(c.format);
        dialog.AutoUpdate()->setChecked(c.autoUpdate);
        dialog.OkButton()->click();

        if (c.inserted.isEmpty()) {
            EXPECT_EQ(Text().Text(), QStringLiteral("<P>ab</P>"));
            EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{DateTimeDialog::ImpossibleValueMessage(c.kind)});
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            continue;
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Text().Text(), QStringLiteral("<P>") + c.inserted + QStringLiteral("ab</P>"));
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
        // The preview is compared only without the block, because with the block the inserted text
        // also holds the markers.
        if (!c.autoUpdate) {
            EXPECT_EQ(dialog.View()->text(), c.inserted);
        }
        // One undo step takes it back.
        editor->UNDO().DoUndo(&Text());
        // A single undo restores the exact text, so the insertion, markers included, is recorded
        // as one step.
        EXPECT_EQ(Text().Text(), QStringLiteral("<P>ab</P>"));
    }
}

// Dates and times that do not exist are never inserted: the dialog says so and stays open.
TEST_F(DateTimeDialogsTest, ImpossibleDatesAndTimesAreRefused)
{
    struct Case
    {
        DateTimeKind kind;
        QString a, b, c;
    };
    using K = DateTimeKind;
    // Each case is just past a limit: 31 February in a leap year, 29 February in a common year, 31
    // April, a negative year, hour 24, minute 60 and second 60.
    const std::vector<Case> cases = {
        {K::Date, "31", "2", "2024"}, {K::Date, "29", "2", "2023"}, {K::Date, "31", "4", "2026"},
        {K::Date, "1", "1", "-7"},    {K::Time, "24", "0", "0"},    {K::Time, "12", "60", "0"},
        {K::Time, "12", "0", "60"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.a + u' ' + c.b + u' ' + c.c).toStdString());
        Text().SetText(QStringLiteral("x"));
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        DateTimeDialog dialog(c.kind, May5);
        // The dialog is shown so that isVisible can confirm it stays open after the refusal.
        dialog.show();
        SetFields(dialog, c.a, c.b, c.c);
        dialog.OkButton()->click();
        EXPECT_EQ(Text().Text(), QStringLiteral("x"));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{DateTimeDialog::ImpossibleValueMessage(c.kind)});
        EXPECT_TRUE(dialog.isVisible());
        // After a refusal the preview is emptied, and a change count of 0 shows no undo step was
        // recorded.
        EXPECT_EQ(dialog.View()->text(), QString());
        EXPECT_EQ(editor->UNDO().ChangeCount(), 0);
    }
}

TEST_F(DateTimeDialogsTest, AFormatThatWouldBreakTheBlockIsRefused)
{
    Text().SetText(QStringLiteral("x"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    DateTimeDialog dialog(DateTimeKind::Date, May5);
    // In the block the format is written inside FORMAT="...", so a double quote in it would end
    // that attribute early.
    dialog.Format_()->setEditText(QStringLiteral("DD\"MM"));
    dialog.AutoUpdate()->setChecked(true);
    dialog.OkButton()->click();
    EXPECT_EQ(Text().Text(), QStringLiteral("x"));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{DateTimeDialog::UnfitFormatMessage()});

    // Without the block the same format is used: the quote opens literal text up to the end.
    dialog.AutoUpdate()->setChecked(false);
    // The same dialog is clicked again after the refusal. The value lands in front of "x", giving
    // "05mmx".
    dialog.OkButton()->click();
    EXPECT_EQ(Text().Text(), QStringLiteral("05mmx"));
}

// A field is held within its limits when it loses the focus, and the preview follows; the
// format box refreshes the preview as it is edited.
TEST_F(DateTimeDialogsTest, FieldsAndFormatKeepThePreviewCurrent)
{
    DateTimeDialog dialog(DateTimeKind::Date, May5);
    dialog.show();
    dialog.activateWindow();
    // The dialog must be the active window for focus changes to take effect, and processEvents
    // delivers them. The ASSERT stops the test if the day field never got the focus.
    QApplication::setActiveWindow(&dialog);
    dialog.Day_()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog.Day_()->hasFocus());
    // "abc" is not a number, so on losing the focus the day falls to 1 and the preview becomes
    // "1.5.98".
    dialog.Day_()->setText(QStringLiteral("abc"));
    dialog.Month_()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Day_()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.View()->text(), QStringLiteral("1.5.98"));
    // The field that takes the focus has its text selected, ready to be typed over.
    EXPECT_EQ(dialog.Month_()->selectedText(), QStringLiteral("5"));
    // "07" is rewritten as "7" when the field loses the focus.
    dialog.Month_()->setText(QStringLiteral("07"));
    dialog.Year_()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Month_()->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog.View()->text(), QStringLiteral("1.7.98"));

    // Index 2 is DD/MM/YYYY. Choosing it refreshes the preview at once, and 1 July 1998 shows as
    // "01.07.1998".
    dialog.Format_()->setCurrentIndex(2);
    EXPECT_EQ(dialog.View()->text(), QStringLiteral("01.07.1998"));
    dialog.Format_()->setEditText(QStringLiteral("dddd"));
    // 1 July 1998 was a Wednesday, so "dddd" shows "środa".
    EXPECT_EQ(dialog.View()->text(), QStringLiteral("środa"));
}

TEST_F(DateTimeDialogsTest, CancelInsertsNothing)
{
    Text().SetText(QStringLiteral("x"));
    DateTimeDialog dialog(DateTimeKind::Time, May5);
    dialog.CancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Text().Text(), QStringLiteral("x"));
    // Help stays enabled after the dialog is rejected.
    EXPECT_TRUE(dialog.HelpButton()->isEnabled());
}

// The menu commands show the dialogs modally; a time block refreshes as a date block does.
TEST_F(DateTimeDialogsTest, ShownModallyByTheCommands)
{
    // Each command is paired with the kind of dialog it is expected to open.
    for (const auto &[show, kind] : std::vector<std::pair<std::function<void()>, DateTimeKind>>{
             {ShowInsertDate, DateTimeKind::Date}, {ShowInsertTime, DateTimeKind::Time}}) {
        Text().SetText(QString());
        bool driven = false;
        // show() blocks in the modal loop, so the dialog is driven by a zero-delay timer that
        // fires inside that loop. The kind is copied in by an init-capture because a structured
        // binding cannot be captured directly.
        QTimer::singleShot(0, [&, kind = kind] {
            auto *dialog = qobject_cast<DateTimeDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->Kind(), kind);
            // The flag is checked after show() returns, to prove the timer found the dialog and
            // drove it.
            driven = true;
            if (kind == DateTimeKind::Date)
                SetFields(*dialog, "5", "5", "1998");
            else
                SetFields(*dialog, "14", "30", "0");
            // Index 4 is "HH:MM AM/PM" in the time list, as the expected "02:30 pm" shows.
            dialog->Format_()->setCurrentIndex(kind == DateTimeKind::Date ? 2 : 4);
            dialog->AutoUpdate()->setChecked(true);
            dialog->OkButton()->click();
        });
        show();
        EXPECT_TRUE(driven);
        const QDateTime later(QDate(2030, 1, 2), QTime(9, 5, 0));
        // Refreshing with a later moment returns new text and leaves the editor text as it was.
        // The expected strings show the refreshed block with a single line break on each side of
        // the value.
        const QString refreshed = UpdateAutoUpdateBlocks(Text().Text(), QString(), later);
        if (kind == DateTimeKind::Date) {
            EXPECT_TRUE(Text().Text().contains(QStringLiteral("\r\n05.05.1998\r\n")));
            EXPECT_TRUE(refreshed.contains(QStringLiteral("FORMAT=\"DD/MM/YYYY\" -->\r\n02.01.2030\r\n<!--/")));
        } else {
            EXPECT_TRUE(Text().Text().contains(QStringLiteral("\r\n02:30 pm\r\n")));
            EXPECT_TRUE(refreshed.contains(QStringLiteral("FORMAT=\"HH:MM AM/PM\" -->\r\n09:05 am\r\n<!--/")));
        }
    }
}

// A date inserted in a block that updates itself shows the day of the save in the saved file.
TEST_F(DateTimeDialogsTest, ASelfUpdatingDateRefreshesOnSave)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("strona.html"));
    ASSERT_TRUE(folder.Write(QStringLiteral("strona.html"), "<HTML><BODY>\r\nStan na: \r\n</BODY></HTML>\r\n"));
    // The fixture's editor is discarded so that the opened file becomes CurEditor, which the rest
    // of the test uses as its editor.
    Discard(editor);
    OpenDocument(path);
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurEditor);
    editor = CurEditor.data();
    // The caret is placed just before the line break ahead of </BODY>, so the block follows "Stan
    // na: ".
    Text().SetSelStart(Text().Text().indexOf(u"\r\n</BODY>"));

    DateTimeDialog dialog(DateTimeKind::Date, May5);
    dialog.Format_()->setCurrentIndex(2);
    dialog.AutoUpdate()->setChecked(true);
    dialog.OkButton()->click();
    ASSERT_TRUE(Text().Text().contains(QStringLiteral("05.05.1998")));

    ASSERT_TRUE(SaveDocument());
    // The expected value uses the lowercase format, which writes the same day, month and year as
    // "DD/MM/YYYY".
    const QString today = FormatDateTime(QDateTime::currentDateTime(), QStringLiteral("dd/mm/yyyy"));
    // Saving puts the program's Generator tag in the head; the body is what matters here.
    QByteArray saved = folder.Read(QStringLiteral("strona.html"));
    // Everything before <BODY> is cut off, so only the body is compared.
    saved = saved.mid(saved.indexOf("<BODY>"));
    // The saved block holds today's date, not 1998, with single line breaks around it, so saving
    // refreshed the block.
    EXPECT_EQ(saved, "<BODY>\r\nStan na: \r\n\r\n<!--ORVANTAAUTOUPDATE TYPE=DATE FORMAT=\"DD/MM/YYYY\" -->\r\n"
                         + today.toLatin1() + "\r\n<!--/ORVANTAAUTOUPDATE-->\r\n</BODY></HTML>\r\n");
}

} // namespace
