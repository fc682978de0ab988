/*
 * Checks ChannelWizardItems, a fixed pool of SlotCount option slots behind the wizard's item list,
 * and then the wizard dialog driven through its widgets. Entries are rows in list order, and each
 * names the slot that holds its options. AddEntry takes the lowest free slot and appends a row,
 * RemoveEntry frees and resets the row's slot, and SaveSlot writes only to a slot some entry owns.
 * The dialog tests open the wizard through its menu command and answer its prompts in advance.
 * They move through three steps with Command2 and Command3, then check the channel document that
 * saving opens in a new untitled editor.
 */
#include "channels/ChannelWizard.h"

#include <gtest/gtest.h>

using namespace orv;
using cdf::ChannelItemSlot;
using cdf::ChannelWizardItems;

TEST(ChannelWizardItemsTest, SlotsStartFreeWithTheirStartValues)
{
    const ChannelWizardItems items;
    // FindEmpty returns the lowest free slot. A fresh pool has every slot free, so this is 0.
    EXPECT_EQ(items.FindEmpty(), 0);
    EXPECT_TRUE(items.Entries().isEmpty());
    for (int slot = 0; slot < ChannelWizardItems::SlotCount; ++slot) {
        const ChannelItemSlot &s = items.Slot(slot);
        EXPECT_TRUE(s.Free);
        // The start values are PageCache 2, Usage on, Hidden off and width 0.
        EXPECT_EQ(s.PageCache, 2);
        EXPECT_TRUE(s.Usage);
        EXPECT_FALSE(s.Hidden);
        EXPECT_EQ(s.UsageWidth, 0);
    }
}

TEST(ChannelWizardItemsTest, AddedItemsTakeTheLowestFreeSlotAndStandLast)
{
    ChannelWizardItems items;
    // AddEntry returns the new row, not the slot. Here the two still coincide because nothing has
    // been removed yet.
    EXPECT_EQ(items.AddEntry("a.html", "/d"), 0);
    EXPECT_EQ(items.AddEntry("b.html", "/d"), 1);
    EXPECT_EQ(items.Entries().at(0).Slot, 0);
    EXPECT_EQ(items.Entries().at(1).Slot, 1);

    ChannelItemSlot edited;
    edited.Abstract = "opis";
    edited.PageCache = 0;
    edited.UsageChannel = true;
    // The saved options let the checks below prove that removal resets the slot.
    ASSERT_TRUE(items.SaveSlot(0, edited));

    // RemoveEntry takes a row. Row 0 owns slot 0, so that slot is freed and b.html moves up to row
    // 0.
    items.RemoveEntry(0);
    EXPECT_TRUE(items.Slot(0).Free);
    EXPECT_EQ(items.Slot(0), ChannelItemSlot()) << "a removed item's slot goes back to its start values";
    EXPECT_EQ(items.FindEmpty(), 0);

    // The freed slot is not written into while no entry owns it.
    EXPECT_FALSE(items.SaveSlot(0, edited));
    EXPECT_EQ(items.Slot(0), ChannelItemSlot());

    // Traced: slot 0 is free and slot 1 is taken, so c.html gets slot 0. The list holds one row,
    // so c.html is appended as row 1.
    EXPECT_EQ(items.AddEntry("c.html", "/e"), 1);
    EXPECT_EQ(items.Entries().at(1), (cdf::ChannelWizardEntry{"c.html", "/e", 0}));
    ChannelItemSlot fresh;
    // A taken slot differs from the start values only in Free.
    fresh.Free = false;
    EXPECT_EQ(items.Slot(0), fresh) << "the new item starts from the start values, whatever the removed one held";
    EXPECT_EQ(items.Entries().at(0).Path, "b.html");
}

TEST(ChannelWizardItemsTest, LimitOfOneHundredAndOneItems)
{
    ChannelWizardItems items;
    // Each slot is filled in turn, so row n still owns slot n.
    for (int n = 0; n < ChannelWizardItems::SlotCount; ++n)
        ASSERT_EQ(items.AddEntry(QString::number(n) + ".html", ""), n);
    EXPECT_EQ(items.FindEmpty(), -1);
    // Once the pool is full, FindEmpty gives -1 and AddEntry passes that on without adding a row.
    EXPECT_EQ(items.AddEntry("za-duzo.html", ""), -1);
    EXPECT_EQ(items.Entries().size(), ChannelWizardItems::SlotCount);

    // Removing row 57 frees slot 57, since rows and slots still line up. The next entry takes that
    // slot but stands in the last row.
    items.RemoveEntry(57);
    EXPECT_EQ(items.FindEmpty(), 57);
    EXPECT_EQ(items.AddEntry("nowy.html", ""), ChannelWizardItems::SlotCount - 1);
    EXPECT_EQ(items.Entries().constLast().Slot, 57);
}

TEST(ChannelWizardItemsTest, RemovingARowOutOfRangeDoesNothing)
{
    ChannelWizardItems items;
    items.AddEntry("a.html", "");
    // Both rows are outside the one-row list, so both calls are ignored and slot 0 stays taken.
    items.RemoveEntry(-1);
    items.RemoveEntry(1);
    EXPECT_EQ(items.Entries().size(), 1);
    EXPECT_FALSE(items.Slot(0).Free);
}

TEST(ChannelWizardItemsTest, SavedDescriptionKeepsAtMost255Characters)
{
    ChannelWizardItems items;
    items.AddEntry("a.html", "");
    ChannelItemSlot shown;
    // The limit counts QString characters, not encoded bytes: 255 non-ASCII letters still fit.
    shown.Abstract = QString(255, QChar(u'ż'));
    ASSERT_TRUE(items.SaveSlot(0, shown));
    EXPECT_EQ(items.Slot(0).Abstract, shown.Abstract);
    // A 256th character is cut off on saving, and SaveSlot still reports success.
    shown.Abstract += "x";
    ASSERT_TRUE(items.SaveSlot(0, shown));
    EXPECT_EQ(items.Slot(0).Abstract.size(), 255);
}

TEST(ChannelWizardItemsTest, InitDefsForgetsEverything)
{
    ChannelWizardItems items;
    items.AddEntry("a.html", "");
    // After InitDefs no entries are left and slot 0 is back at its start values, with Free set
    // again.
    items.InitDefs();
    EXPECT_TRUE(items.Entries().isEmpty());
    EXPECT_EQ(items.Slot(0), ChannelItemSlot());
}

TEST(ChannelWizardItemsTest, SizesAreTheLeadingNumberWithin16Bits)
{
    const struct
    {
        const char *text;
        int expected;
    } cases[] = {
        {"12abc", 12}, {"", 0}, {"abc", 0}, {"-5", -5}, {"  40", 40}, {"2.5", 2}, {"3.5", 4},
        {"32767", 32767}, {"32768", 32767}, {"-32768", -32768}, {"-40000", -32768}, {"1e9", 32767},
    };
    // The cases show the rules. Leading blanks are skipped, and text without digits gives 0. "2.5"
    // → 2 and "3.5" → 4 round halves to the even number. "1e9" is read with its exponent. Every
    // result is clamped to -32768..32767.
    for (const auto &c : cases)
        EXPECT_EQ(cdf::UsageSizeFromText(c.text), c.expected) << c.text;
}

// --- The wizard driven through its widgets --------------------------------------------------

#include "channels/ChannelWizardDialog.h"
#include "channels/ChannelWizardDocument.h"
#include "core/Commands.h"
#include "editor/CreatedPages.h"
#include "editor/OpenDocument.h"
#include "editor/SaveDocument.h"
#include "platform/Cp1250.h"

#include "ChannelValuesFixture.h"
#include "ChannelXml.h"
#include "DialogButtons.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

class ChannelWizardTest : public orvtest::ChannelValuesTest
{
protected:
    // Runs the wizard from its menu item and drives it; false when it was not shown.
    static bool RunWizard(const std::function<void(ChannelWizardDialog &)> &drive)
    {
        // A fresh registry each run means the menu item's wiring is checked along with the dialog.
        CommandRegistry commands;
        InstallChannelWizardCommand(commands);
        const CommandRegistry::MenuHandler item = commands.MenuHandlerOf(QStringLiteral("mn_channelwizard"));
        if (!item) {
            ADD_FAILURE() << "the menu item has no command";
            return false;
        }
        // item(nullptr) calls the menu handler with no sender. DriveModal returns false when no
        // ChannelWizardDialog appeared.
        return orvtest::DriveModal<ChannelWizardDialog>([&] { item(nullptr); }, drive);
    }

    // "&Dodaj" answered with the page `path` of the test's folder.
    void AddPage(ChannelWizardDialog &wizard, const QString &name)
    {
        // The answer is queued before the click because the click opens the file prompt that
        // consumes it.
        orvtest::Prompts().AnswerFile(File(name));
        wizard.Command4->click();
    }

    // An empty page of the test's folder, for the file dialog to choose.
    void WritePage(const QString &name)
    {
        // Opening for writing creates the file empty, and the QFile closes it when the helper
        // returns.
        QFile page(File(name));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }

    // The checks after each call show that a current-row change saves the shown item and shows the
    // selected one.
    static void Select(ChannelWizardDialog &wizard, int row) { wizard.Elementy->setCurrentRow(row); }
};

TEST_F(ChannelWizardTest, StepsAndTheirButtons)
{
    Start(QString());
    ASSERT_TRUE(RunWizard([](ChannelWizardDialog &w) {
        EXPECT_EQ(w.windowTitle(), "Kreator kanałów informacyjnych");
        EXPECT_TRUE(w.Step1->isVisibleTo(&w));
        EXPECT_FALSE(w.Step2->isVisibleTo(&w));
        // On the first step the back button Command3 is disabled. Command2 moves forward and reads
        // "&Zapisz" on the third step.
        EXPECT_FALSE(w.Command3->isEnabled());
        EXPECT_EQ(w.StartFrom->text(), "(od teraz)");
        EXPECT_EQ(w.UntilEndOf->text(), "(nigdy)");
        EXPECT_EQ(w.PageCache->currentText(), "Domyślnie");
        EXPECT_FALSE(w.PageCache->isEditable());
        // No interval unit is chosen at the start.
        EXPECT_EQ(w.CheckEverySet->currentIndex(), -1);

        w.Command2->click();
        EXPECT_TRUE(w.Step2->isVisibleTo(&w));
        EXPECT_TRUE(w.Command3->isEnabled());
        w.Command2->click();
        EXPECT_TRUE(w.Step3->isVisibleTo(&w));
        EXPECT_EQ(w.Command2->text(), "&Zapisz");
        w.Command3->click();
        EXPECT_TRUE(w.Step2->isVisibleTo(&w));
        EXPECT_EQ(w.Command2->text(), "&Następny >>");
        w.Command3->click();
        EXPECT_TRUE(w.Step1->isVisibleTo(&w));
        EXPECT_FALSE(w.Command3->isEnabled());

        // The schedule boxes never stay empty.
        w.StartFrom->setText("1998.1.1");
        // Clearing a schedule box puts its empty-box text back.
        w.StartFrom->clear();
        EXPECT_EQ(w.StartFrom->text(), "(od teraz)");
        w.UntilEndOf->clear();
        EXPECT_EQ(w.UntilEndOf->text(), "(nigdy)");
        Cancel(w);
    }));
}

TEST_F(ChannelWizardTest, EveryWayOutButSaveLeavesNoWindow)
{
    // The active document holds "<CHANNEL>", so any write into it would show.
    Start(QStringLiteral("<CHANNEL>"));
    // Each non-save way to close is tried after an edit and a step forward. None may add an editor
    // or change the active document.
    for (const auto &[name, way] : CancelWays) {
        SCOPED_TRACE(name);
        orvtest::StepsCloseDialogs closing;
        // A plain local is captured by the lambda, because structured bindings cannot be captured
        // before C++20.
        const CloseWay close = way;
        ASSERT_TRUE(RunWizard([close](ChannelWizardDialog &w) {
            w.Title->setText("x");
            w.Command2->click();
            close(w);
        }));
        EXPECT_EQ(orvtest::EditorCaptions(), QStringList{window->Caption()});
        EXPECT_EQ(Text(), "<CHANNEL>");
    }
}

TEST_F(ChannelWizardTest, ItemsAddedRemovedReaddedAndReselected)
{
    Start(QString());
    // Pages of the document's folder, their titles in Windows-1250.
    {
        QFile a(File("a.html"));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        // The title bytes are Windows-1250, and the expected document shows them decoded.
        a.write("<title>Strona \xB3\xB9ki</title>");
    }
    {
        QFile b(File("b.html"));
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write("<title>B</title>");
    }

    orvtest::StepsCloseDialogs closing;
    ASSERT_TRUE(RunWizard([&](ChannelWizardDialog &w) {
        w.Title->setText("Kanał");
        w.Command2->click();

        // A newly added item becomes current at once, so the edits below go to its slot.
        AddPage(w, "a.html");
        ASSERT_EQ(w.Elementy->count(), 1);
        EXPECT_EQ(w.Elementy->item(0)->text(), "a.html");
        EXPECT_EQ(w.Elementy->currentRow(), 0);
        w.ItemAbstract->setPlainText("  opis A  ");
        w.PageCache->setCurrentIndex(0);
        w.UsageDeskTop->setChecked(true);
        // Through UsageSizeFromText, "12abc" is kept as 12 and the empty height as 0, as the
        // reselection below shows.
        w.UsageWidth->setText("12abc");
        w.UsageHeight->setText("");

        // Adding another item first saves the shown one's edits. The new one shows its own slot's
        // start values.
        AddPage(w, "b.html");
        ASSERT_EQ(w.Elementy->count(), 2);
        EXPECT_EQ(w.CurrentSlot(), 1);
        // The new item shows its start values, not the first one's.
        EXPECT_EQ(w.ItemAbstract->toPlainText(), "");
        EXPECT_EQ(w.PageCache->currentText(), "Domyślnie");
        EXPECT_TRUE(w.Usage->isChecked());
        EXPECT_FALSE(w.UsageDeskTop->isChecked());
        EXPECT_EQ(w.UsageWidth->text(), "0");
        w.ItemAbstract->setPlainText("opis B");
        // Hidden and Usage act as exclusive choices. Picking Hidden disables the usage boxes and
        // picking Usage enables them again, and the last pick, Hidden, is what slot 1 keeps.
        w.Hidden->click();
        EXPECT_FALSE(w.UsageChannel->isEnabled());
        EXPECT_FALSE(w.UsageWidth->isEnabled());
        w.Usage->click();
        EXPECT_TRUE(w.UsageChannel->isEnabled());
        w.Hidden->click();

        // Back to the first: its edits were kept, trimmed, the width as a number.
        Select(w, 0);
        EXPECT_EQ(w.ItemAbstract->toPlainText(), "opis A");
        EXPECT_EQ(w.PageCache->currentText(), "Tak");
        EXPECT_TRUE(w.UsageDeskTop->isChecked());
        EXPECT_EQ(w.UsageWidth->text(), "12");
        EXPECT_EQ(w.UsageHeight->text(), "0");
        EXPECT_TRUE(w.UsageWidth->isEnabled());
        Select(w, 1);
        EXPECT_TRUE(w.Hidden->isChecked());
        EXPECT_FALSE(w.UsageChannel->isEnabled());

        // Removing the first, on the question's Yes.
        Select(w, 0);
        // A No answer leaves the list as it was. Only the Yes that follows removes the row.
        orvtest::Prompts().AnswerMessage(orv::MsgBox::No);
        w.Command5->click();
        EXPECT_EQ(w.Elementy->count(), 2);
        orvtest::Prompts().AnswerMessage(orv::MsgBox::Yes);
        w.Command5->click();
        ASSERT_EQ(w.Elementy->count(), 1);
        // After a removal no row is current.
        EXPECT_EQ(w.Elementy->currentRow(), -1);
        EXPECT_TRUE(w.Items().Slot(0).Free);
        // The question names the item by its path.
        EXPECT_EQ(orvtest::Prompts().Calls().constLast().text, "Na pewno chcesz usunąć element a.html ?");
        EXPECT_EQ(orvtest::Prompts().Calls().constLast().title, "Kreator kanałów informacyjnych");

        // "&Usuń" with nothing selected asks nothing and removes nothing.
        const auto asked = orvtest::Prompts().Calls().size();
        // With no current row, Command5 returns before asking anything.
        w.Command5->click();
        EXPECT_EQ(orvtest::Prompts().Calls().size(), asked);
        EXPECT_EQ(w.Elementy->count(), 1);

        // Re-added: it takes the freed slot and stands last, with the start values.
        AddPage(w, "a.html");
        // The re-added page takes the freed slot 0 but is appended as the last row, so it shows
        // fresh start values.
        ASSERT_EQ(w.Elementy->count(), 2);
        EXPECT_EQ(w.Elementy->item(1)->text(), "a.html");
        EXPECT_EQ(w.CurrentSlot(), 0);
        EXPECT_FALSE(w.UsageDeskTop->isChecked());
        w.UsageChannel->setChecked(true);
        w.UsageScreenSaver->setChecked(true);
        // The LF in the box comes out as CR LF in the document, and the outer blanks are trimmed.
        w.ItemAbstract->setPlainText(" nowy\nopis ");

        w.Command2->click();
        // The schedule boxes are filled on the third step. With no unit chosen the interval gets
        // DAY, and DelaySet MIN names EARLIESTTIME's attribute.
        w.CheckEvery->setText("1");
        w.DelayMin->setText("10");
        w.DelaySet->setCurrentText("MIN");
        // The shown item's edits reach the document without another selection.
        w.Command2->click();
    }));

    // Saving adds a second editor and makes it current, while the first keeps its empty text.
    const QStringList captions = orvtest::EditorCaptions();
    ASSERT_EQ(captions.size(), 2);
    orv::TEditor *channel = orv::CurEditor.data();
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(channel, window);
    EXPECT_EQ(channel->Caption(), "BezTytułu.cdf");
    EXPECT_EQ(channel->FileType, "cdf");
    EXPECT_EQ(channel->NeedToBeSaved, "True");
    EXPECT_TRUE(channel->Untitled);
    EXPECT_GE(mainWindow.Count("SetCdfMode"), 1);
    EXPECT_EQ(window->EditedText->Text(), "") << "the document that was active stays as it was";

    const QString crlf = "\r\n";
    // b.html comes first because a.html was removed and re-added at the end, so items follow row
    // order, not slot order. The hidden b.html gets USAGE NONE.
    EXPECT_EQ(channel->EditedText->Text(),
              QStringList({R"(<?xml version="1.0" encoding="windows-1250" ?>)",
                           R"(<CHANNEL HREF="" BASE="">)",
                           R"(  <A HREF=""></A>)",
                           "  <TITLE>Kanał</TITLE>",
                           "  <ABSTRACT></ABSTRACT>",
                           "  <SCHEDULE>",
                           R"(    <INTERVALTIME DAY="1"/>)",
                           R"(    <EARLIESTTIME MIN="10"/>)",
                           "  </SCHEDULE>",
                           R"(  <ITEM HREF="b.html">)",
                           R"(    <A HREF="b.html"></A>)",
                           "    <TITLE>B</TITLE>",
                           "    <ABSTRACT>opis B</ABSTRACT>",
                           R"(    <USAGE VALUE="NONE"></USAGE>)",
                           "  </ITEM>",
                           R"(  <ITEM HREF="a.html">)",
                           R"(    <A HREF="a.html"></A>)",
                           "    <TITLE>Strona łąki</TITLE>",
                           "    <ABSTRACT>nowy\r\nopis</ABSTRACT>",
                           R"(    <USAGE VALUE="CHANNEL"></USAGE>)",
                           R"(    <USAGE VALUE="SCREENSAVER"></USAGE>)",
                           "  </ITEM>",
                           "</CHANNEL>"})
                      .join(crlf)
                  + crlf);
}

TEST_F(ChannelWizardTest, LimitOfItemsAndAFreedSlot)
{
    Start(QString());
    WritePage("s.html");
    WritePage("t.html");
    orvtest::StepsCloseDialogs closing;
    ASSERT_TRUE(RunWizard([&](ChannelWizardDialog &w) {
        w.Command2->click();
        // The same page may be added more than once, so it fills every slot.
        for (int n = 0; n < cdf::ChannelWizardItems::SlotCount; ++n)
            AddPage(w, "s.html");
        ASSERT_EQ(w.Elementy->count(), cdf::ChannelWizardItems::SlotCount);

        // At the limit, the add button shows a message instead of asking for a page, and Ok
        // answers that message.
        orvtest::Prompts().AnswerMessage(orv::MsgBox::Ok);
        w.Command4->click();
        EXPECT_EQ(orvtest::Prompts().Messages().constLast(), "Limit elementów kanału został wykorzystany");
        // The last prompt being a message shows that no file prompt was opened.
        EXPECT_EQ(orvtest::Prompts().Calls().constLast().kind, "message") << "no page was asked for";
        EXPECT_EQ(w.Elementy->count(), cdf::ChannelWizardItems::SlotCount);

        // Removing row 3 frees slot 3. t.html takes that slot but stands last, keeping the count
        // at SlotCount.
        Select(w, 3);
        orvtest::Prompts().AnswerMessage(orv::MsgBox::Yes);
        w.Command5->click();
        AddPage(w, "t.html");
        EXPECT_EQ(w.Elementy->count(), cdf::ChannelWizardItems::SlotCount);
        EXPECT_EQ(w.Elementy->item(w.Elementy->count() - 1)->text(), "t.html");
        EXPECT_EQ(w.CurrentSlot(), 3);

        // A cancelled page dialog adds nothing.
        Select(w, 3);
        orvtest::Prompts().AnswerMessage(orv::MsgBox::Yes);
        w.Command5->click();
        // An empty file answer stands for a cancelled dialog, so after this second removal the
        // count stays one short.
        orvtest::Prompts().AnswerFile(QString());
        w.Command4->click();
        EXPECT_EQ(w.Elementy->count(), cdf::ChannelWizardItems::SlotCount - 1);
        Cancel(w);
    }));
    // Every queued answer was used, so each expected prompt did appear.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

TEST_F(ChannelWizardTest, BrowseButtonsFillTheirBoxesAndACancelEmptiesThem)
{
    Start(QString());
    WritePage("wstep.html");
    orvtest::StepsCloseDialogs closing;
    ASSERT_TRUE(RunWizard([&](ChannelWizardDialog &w) {
        orvtest::Prompts().AnswerFile(File("wstep.html"));
        // The introduction page comes from a file prompt and is written relative to the document's
        // folder.
        w.Toolbar1->click();
        EXPECT_EQ(w.IntroductionPage->text(), "wstep.html");

        // chooser.answer is what each image button receives and writes into its box unchanged.
        chooser.answer = "/obrazy/logo.gif";
        w.Toolbar2->click();
        EXPECT_EQ(w.LogoImage->text(), "/obrazy/logo.gif");
        chooser.answer = "/obrazy/ikona.gif";
        w.Toolbar3->click();
        EXPECT_EQ(w.IconImage->text(), "/obrazy/ikona.gif");

        // An empty answer clears the box instead of keeping its earlier value.
        chooser.answer.clear();
        w.Toolbar2->click();
        EXPECT_EQ(w.LogoImage->text(), "");
        orvtest::Prompts().AnswerFile(QString());
        w.Toolbar1->click();
        EXPECT_EQ(w.IntroductionPage->text(), "");
        Cancel(w);
    }));
}

TEST_F(ChannelWizardTest, DescriptionIsKeptTo255Characters)
{
    Start(QString());
    WritePage("a.html");
    orvtest::StepsCloseDialogs closing;
    ASSERT_TRUE(RunWizard([&](ChannelWizardDialog &w) {
        w.Command2->click();
        AddPage(w, "a.html");
        w.ItemAbstract->setPlainText(QString(255, QLatin1Char('x')));
        EXPECT_EQ(w.ItemAbstract->toPlainText().size(), 255);
        // The box itself refuses more than 255 characters: 300 typed keep only the first 255.
        w.ItemAbstract->setPlainText(QString(300, QLatin1Char('y')));
        EXPECT_EQ(w.ItemAbstract->toPlainText(), QString(255, QLatin1Char('y')));
        Cancel(w);
    }));
}

TEST_F(ChannelWizardTest, SavedChannelDocumentIsWindows1250AndOpensAgain)
{
    Start(QString());
    {
        orvtest::StepsCloseDialogs closing;
        ASSERT_TRUE(RunWizard([&](ChannelWizardDialog &w) {
            w.Title->setText("Zażółć gęślą jaźń");
            w.Abstract->setPlainText("Kowal & \"inne\" <b>");
            // The three clicks go to step 2, then step 3, then save.
            w.Command2->click();
            w.Command2->click();
            w.Command2->click();
        }));
    }
    orv::TEditor *channel = orv::CurEditor.data();
    ASSERT_NE(channel, window);
    const QString path = File("kanal-nowy.cdf");
    orvtest::Prompts().AnswerFile(path);
    // SaveDocumentAs takes its file name from the queued answer.
    ASSERT_TRUE(orv::SaveDocumentAs());

    const QByteArray bytes = orvtest::FileBytes(path);
    // The title must be stored as the Windows-1250 bytes given here, each line ending in CR LF.
    EXPECT_TRUE(bytes.contains("  <TITLE>Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1</TITLE>\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1250\" ?>\r\n"));
    // Saving under a name clears NeedToBeSaved.
    EXPECT_EQ(channel->NeedToBeSaved, "False");

    Discard(channel);
    orv::OpenDocument(path);
    ASSERT_NE(orv::CurEditor.data(), nullptr);
    EXPECT_EQ(orv::CurEditor->Caption(), path);
    EXPECT_EQ(orv::CurEditor->FileType, "cdf");
    const QString opened = orv::CurEditor->EditedText->Text();
    // Reopening decodes the file back to the typed text.
    EXPECT_TRUE(opened.contains("  <TITLE>Zażółć gęślą jaźń</TITLE>\r\n"));
    // A reader of the channel parses the saved document and reads the description as typed.
    EXPECT_TRUE(opened.contains("  <ABSTRACT>Kowal &amp; \"inne\" &lt;b&gt;</ABSTRACT>\r\n")) << opened.toStdString();
    // The saved document must also parse as XML, giving the abstract back as typed.
    EXPECT_EQ(orvtest::ChannelXmlError(opened), QString());
    EXPECT_EQ(orvtest::ChannelXmlTexts(opened, "ABSTRACT"), QStringList{"Kowal & \"inne\" <b>"});
}

// Each item's title is read as opening its page would read it, in the set the page declares or
// the one its bytes show, and the channel document stays XML whatever the titles hold.
TEST_F(ChannelWizardTest, ItemTitlesAreReadInTheSetOfTheirPage)
{
    const QString polish = QStringLiteral("Strona główna – Zażółć gęślą jaźń");
    const auto page = [](const QByteArray &head, const QByteArray &title) {
        return "<HTML><HEAD>" + head + "<TITLE>" + title + "</TITLE></HEAD><BODY>x</BODY></HTML>";
    };
    // A page as the program writes a new one, saved in the default set UTF-8: the quick start's
    // lines, the Content-Type declared as saving declares it.
    orv::MainIni.SetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"), QStringLiteral("UTF-8"));
    // DeclaredInDefaultSaveSet and SavedPageBytes produce the page as saving would write it. The
    // ASSERTs check its META line and UTF-8 title before it is used as a case.
    const QByteArray ownPage = orv::SavedPageBytes(orv::DeclaredInDefaultSaveSet(
        QStringLiteral("<HTML>\r\n<HEAD>\r\n  <TITLE>Bez tytułu</TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>")));
    ASSERT_TRUE(ownPage.contains(R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html;CHARSET=UTF-8">)"))
        << ownPage.toStdString();
    ASSERT_TRUE(ownPage.contains("<TITLE>Bez tytu\xC5\x82u</TITLE>"));

    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString title;   // as a reader of the channel reads it
    };
    // The cases cover META and short charset declarations, undeclared UTF-8 and Windows-1250,
    // ISO-8859-2 with numeric references, named references, forbidden characters, broken UTF-8
    // bytes and a page with no TITLE. Each title is written as a reader of the channel should read
    // it.
    const Case cases[] = {
        {"utf8-meta.html", page(R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=utf-8">)", polish.toUtf8()),
         polish},
        {"utf8-html5.html", page(R"(<meta charset="UTF-8">)", polish.toUtf8()), polish},
        {"utf8-undeclared.html", page("", polish.toUtf8()), polish},
        {"win1250.html", page(R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1250">)",
                              orv::EncodeCp1250(polish)),
         polish},
        {"win1250-undeclared.html", page("", orv::EncodeCp1250(polish)), polish},
        {"iso88592.html", page(R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=iso-8859-2">)",
                               "Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1 &#8211; &#261;"),
         QStringLiteral("Zażółć gęślą jaźń – ą")},
        {"own.html", ownPage, QStringLiteral("Bez tytułu")},
        {"references.html", page("", "Tom &amp; Jerry &lt;3 &#261;&#x17C; &quot;x&quot; & <b>"),
         QStringLiteral("Tom & Jerry <3 ąż \"x\" & <b>")},
        {"forbidden.html", page("", "A&#12;B&#0;C&#xD800;D&#xFFFE;E\x0C" "F"), QStringLiteral("ABCDEF")},
        {"broken-utf8.html", page(R"(<meta charset="utf-8">)", "\xC5\xBC\xC3|\xFF"), QStringLiteral("ż|")},
        {"untitled.html", "<HTML><BODY>Bez tytu\xB3u</BODY></HTML>", QString()},
    };
    // The first TITLE is the channel's own, followed by one per case in the order the pages are
    // added.
    QStringList expected{QString()};   // the channel's own title, left empty
    for (const Case &c : cases) {
        QFile file(File(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        expected << c.title;
    }

    orvtest::StepsCloseDialogs closing;
    ASSERT_TRUE(RunWizard([&](ChannelWizardDialog &w) {
        w.Command2->click();
        // The rows follow the case order, which matches the order of expected.
        for (const Case &c : cases)
            AddPage(w, c.name);
        w.Command2->click();
        w.Command2->click();
    }));
    orv::TEditor *channel = orv::CurEditor.data();
    ASSERT_NE(channel, window);
    const QString text = channel->EditedText->Text();
    ASSERT_EQ(orvtest::ChannelXmlError(text), QString()) << text.toStdString();
    EXPECT_EQ(orvtest::ChannelXmlTexts(text, "TITLE"), expected);
    // A forbidden reference is left out, not written as text either.
    EXPECT_TRUE(text.contains("    <TITLE>ABCDEF</TITLE>\r\n")) << text.toStdString();
}

// An item chosen while the active document is untitled is named from the program's current
// folder, and its title is read from there too, wherever the program was started.
TEST_F(ChannelWizardTest, AnItemChosenForAnUntitledDocumentKeepsItsTitle)
{
    Start(QString());
    // With this caption, the wizard treats the active document as untitled.
    window->setWindowTitle(QStringLiteral("BezTytułu.html"));
    ASSERT_TRUE(QDir().mkpath(File("strony")));
    {
        QFile page(File("strony/sport.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<HTML><HEAD><TITLE>Sport</TITLE></HEAD></HTML>");
    }
    // Items are then named relative to the program's current folder, and their titles are read
    // from there.
    orv::SetCurrentFolder(File("strony"));
    {
        orvtest::StepsCloseDialogs closing;
        ASSERT_TRUE(RunWizard([&](ChannelWizardDialog &w) {
            w.Command2->click();
            AddPage(w, "strony/sport.html");
            EXPECT_EQ(w.Elementy->item(0)->text(), QStringLiteral("sport.html"));
            w.Command2->click();
            w.Command2->click();
        }));
    }
    ASSERT_TRUE(orv::CurEditor);
    EXPECT_TRUE(orv::CurEditor->EditedText->Text().contains(QStringLiteral("    <TITLE>Sport</TITLE>\r\n")))
        << orv::CurEditor->EditedText->Text().toStdString();
}

TEST_F(ChannelWizardTest, SecondDocumentTakesTheNextFreeName)
{
    Start(QString());
    // The first document keeps its name, so the second takes the next one with 1 appended.
    for (const char *expected : {"BezTytułu.cdf", "BezTytułu1.cdf"}) {
        orvtest::StepsCloseDialogs closing;
        ASSERT_TRUE(RunWizard([&](ChannelWizardDialog &w) {
            w.Command2->click();
            w.Command2->click();
            w.Command2->click();
        }));
        EXPECT_EQ(orv::CurEditor->Caption(), QString::fromUtf8(expected));
    }
}
