/*
 * Drives each channel inserter command through its modal dialog against the fixture's editor, then
 * checks the text left in the document. Each test loads text and a selection with Start and runs a
 * command with Drive, whose lambda answers the dialog. It then inspects Text(), the undo history
 * and the history list files read through ListBytes. The multi-edit commands share one file-level
 * table, so the insert test and the cancel test cover all of them. The date and time commands use
 * tables local to their tests, and each loop pass ends with Discard(window) before the next Start.
 */
#include "channels/ChannelInserters.h"
#include "channels/ChannelValueDialogs.h"
#include "platform/SpinButton.h"

#include "ChannelValuesFixture.h"
#include "ChannelXml.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Adds nothing, so these tests get their own suite name while using the ChannelValuesTest
// fixture's helpers and shared state.
class ChannelInsertersTest : public orvtest::ChannelValuesTest
{
};

// A command of the multi-edit dialog: its caption, label, history list and element.
struct ValuesMultiEditCommand
{
    // Used only as the SCOPED_TRACE label, so a failure inside a loop names the command it came
    // from.
    const char *name;
    // The inserter under test; it takes no arguments and is only ever called through Drive.
    void (*command)();
    QString caption;
    QString info;
    QString list;   // empty: none
    // Element name expected in front of VALUE= in the inserted tag, and the name ChannelXmlValues
    // looks up.
    QString element;
};

const ValuesMultiEditCommand ValuesMultiEditCommands[] = {
    {"IntroUrl", InsertChannelIntroUrl, QStringLiteral("Strona wprowadzająca w temat kanału"), QStringLiteral("Adres URL:"),
     QStringLiteral("Listy/CHCopyR.lst"), QStringLiteral("INTROURL")},
    {"MinStorage", InsertChannelMinStorage, QStringLiteral("Ilość potrzebnego miejsca"), QStringLiteral("Ilość w KB"),
     QString(), QStringLiteral("MINSTORAGE")},
    {"Copyright", InsertChannelCopyright, QStringLiteral("Prawa autorskie"), QStringLiteral("Prawa autorskie:"),
     QStringLiteral("Listy/CHCopyR.lst"), QStringLiteral("COPYRIGHT")},
    {"Keywords", InsertChannelKeywords, QStringLiteral("Słowa kluczowe"),
     QStringLiteral("Słowa kluczowe (rozdzielaj je przecinkiem):"), QStringLiteral("Listy/CHKey.lst"),
     QStringLiteral("KEYWORDS")},
    {"CategoryName", InsertChannelCategoryName, QStringLiteral("Kategoria"), QStringLiteral("Kategoria:"),
     QStringLiteral("Listy/CHCat.lst"), QStringLiteral("CATEGORYNAME")},
    {"Description", InsertChannelDescription, QStringLiteral("Kategoria"), QStringLiteral("Opis kategorii:"), QString(),
     QStringLiteral("DESCRIPTION")},
    {"Category", InsertChannelCategory, QStringLiteral("Kategoria"), QStringLiteral("Kategoria:"),
     QStringLiteral("Listy/CHCat.lst"), QStringLiteral("CATEGORY")},
    {"Author", InsertChannelAuthor, QStringLiteral("Autor"), QStringLiteral("Autor:"), QStringLiteral("Listy/CHAuthor.lst"),
     QStringLiteral("AUTHOR")},
    {"Publisher", InsertChannelPublisher, QStringLiteral("Wydawca"), QStringLiteral("Wydawca:"),
     QStringLiteral("Listy/CHPub.lst"), QStringLiteral("PUBLISHER")},
};

// The VALUE elements go in front of the selection, which stays behind them; the value untrimmed,
// with its "&", "<" and '"' as references, so that an XML reader reads it as typed; one undo
// takes the element away; a history list gains the value as typed.
TEST_F(ChannelInsertersTest, ValueCommandsInsertTheirElementInFrontOfTheSelection)
{
    for (const ValuesMultiEditCommand &c : ValuesMultiEditCommands) {
        SCOPED_TRACE(c.name);
        const QString text = QStringLiteral("Ala ma kota");
        const QString typed = QStringLiteral(" Jan Żółkiewski \"Kowal\" & syn <1> ");
        // Start selects "ma": two characters from index 4. The VALUE element therefore lands
        // between "Ala " and "ma kota".
        Start(text, 4, 2);
        // A value left over from an earlier dialog; the expected text holds only what is typed
        // below, so it must not leak in.
        DialogValue = QStringLiteral("z poprzedniego razu");
        ASSERT_TRUE(Drive<ChannelMultiEditDialog>(c.command, [&](ChannelMultiEditDialog &d) {
            EXPECT_EQ(d.windowTitle(), c.caption);
            EXPECT_EQ(d.Info->text(), c.info);
            // The typed value has a blank at each end, a quote pair, "&" and "<", so both the
            // escaping and the absence of trimming show in the result.
            d.Items->setEditText(typed);
            Ok(d);
        }));
        // In the attribute '"' becomes &quot;, "&" becomes &amp; and "<" becomes &lt;, while ">"
        // stays as typed; the selected "ma kota" follows the "/>".
        EXPECT_EQ(Text(), QStringLiteral("Ala <") + c.element
                              + QStringLiteral(" VALUE=\" Jan Żółkiewski &quot;Kowal&quot; &amp; syn &lt;1> \"/>ma kota"));
        // An empty string from ChannelXmlError means the whole text parsed as XML.
        EXPECT_EQ(orvtest::ChannelXmlError(Text(), true), QString());
        EXPECT_EQ(orvtest::ChannelXmlValues(Text(), c.element, QStringLiteral("VALUE"), true), QStringList{typed});
        if (!c.list.isEmpty()) {
            // The history file gets the value unescaped and untrimmed, ending in CRLF.
            EXPECT_EQ(ListBytes(c.list), QByteArrayLiteral(" Jan \xaf\xf3\xb3kiewski \"Kowal\" & syn <1> \r\n"));
        }
        // One Undo brings back the original text, so the insert is a single undo step.
        Undo();
        EXPECT_EQ(Text(), text);
        Discard(window);
    }
    // MINSTORAGE and DESCRIPTION keep no history; nothing else was written.
    EXPECT_EQ(ListBytes(QStringLiteral("Listy/HREF.lst")), QByteArrayLiteral("<missing>"));
}

TEST_F(ChannelInsertersTest, ValueCommandsCancelledOrEmptyInsertNothing)
{
    for (const ValuesMultiEditCommand &c : ValuesMultiEditCommands) {
        SCOPED_TRACE(c.name);
        const QString text = QStringLiteral("Ala ma kota");
        Start(text, 4, 2);
        // Baseline for the later check that neither the cancels nor the empty OK add an undo step.
        const int steps = UndoSteps();
        // CancelWays pairs a label with a way of closing the dialog other than OK; each is tried
        // in turn.
        for (const auto &[way, close] : CancelWays) {
            SCOPED_TRACE(way);
            ASSERT_TRUE(Drive<ChannelMultiEditDialog>(c.command, [&](ChannelMultiEditDialog &d) {
                d.Items->setEditText(QStringLiteral("wartość"));
                close(d);
            }));
            // After any cancel DialogValue is left empty, not holding the typed "wartość".
            EXPECT_EQ(DialogValue, QString());
        }
        ASSERT_TRUE(Drive<ChannelMultiEditDialog>(c.command, [&](ChannelMultiEditDialog &d) {
            // OK with an empty box acts like a cancel: no text, no undo step, and no history file
            // is created.
            d.Items->clearEditText();
            Ok(d);
        }));
        EXPECT_EQ(Text(), text);
        EXPECT_EQ(UndoSteps(), steps);
        if (!c.list.isEmpty()) {
            EXPECT_EQ(ListBytes(c.list), QByteArrayLiteral("<missing>"));
        }
        Discard(window);
    }
}

TEST_F(ChannelInsertersTest, AnAuthorIsOfferedAgainTheNextTime)
{
    Start(QString());
    ASSERT_TRUE(Drive<ChannelMultiEditDialog>(InsertChannelAuthor, [](ChannelMultiEditDialog &d) {
        // A fresh fixture has no author history, so the combo starts with no items.
        EXPECT_EQ(d.Items->count(), 0);
        d.Items->setEditText(QStringLiteral("Jan Kowalski"));
        Ok(d);
    }));
    ASSERT_TRUE(Drive<ChannelMultiEditDialog>(InsertChannelAuthor, [](ChannelMultiEditDialog &d) {
        EXPECT_EQ(orvtest::ComboItems(d.Items), QStringList{QStringLiteral("Jan Kowalski")});
        // The remembered author is both listed and preselected, so pressing Return alone accepts
        // it.
        EXPECT_EQ(d.Items->currentText(), QStringLiteral("Jan Kowalski"));
        // Return in the combo's line edit acts as OK; the second insert writes the same AUTHOR tag
        // again.
        PressIn(d.Items->lineEdit(), Qt::Key_Return);
    }));
    // Both inserts go into the one document, giving the same tag twice.
    EXPECT_EQ(Text(), QStringLiteral("<AUTHOR VALUE=\"Jan Kowalski\"/>").repeated(2));
    // The category commands share their list; the publisher has its own.
    ASSERT_TRUE(Drive<ChannelMultiEditDialog>(InsertChannelPublisher, [](ChannelMultiEditDialog &d) {
        EXPECT_EQ(d.Items->count(), 0);
        Cancel(d);
    }));
}

TEST_F(ChannelInsertersTest, TheCategoryCommandsShareOneHistory)
{
    Start(QString());
    ASSERT_TRUE(Drive<ChannelMultiEditDialog>(InsertChannelCategoryName, [](ChannelMultiEditDialog &d) {
        d.Items->setEditText(QStringLiteral("Sport"));
        Ok(d);
    }));
    ASSERT_TRUE(Drive<ChannelMultiEditDialog>(InsertChannelCategory, [](ChannelMultiEditDialog &d) {
        // CATEGORY opens with the "Sport" saved by CATEGORYNAME, because both commands use
        // Listy/CHCat.lst.
        EXPECT_EQ(d.Items->currentText(), QStringLiteral("Sport"));
        Ok(d);
    }));
    ASSERT_TRUE(Drive<ChannelMultiEditDialog>(InsertChannelDescription, [](ChannelMultiEditDialog &d) {
        // DESCRIPTION keeps no list, so it offers nothing; its Cancel adds nothing to the text.
        EXPECT_EQ(d.Items->count(), 0);
        Cancel(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<CATEGORYNAME VALUE=\"Sport\"/><CATEGORY VALUE=\"Sport\"/>"));
}

TEST_F(ChannelInsertersTest, LinkWrapsTheSelectionAndUsesTheAddressList)
{
    const QString text = QStringLiteral("Ala ma kota");
    Start(text, 4, 2);
    // Seeds the address list with one CRLF-ended entry before the dialog opens.
    WriteList(QStringLiteral("Listy/HREF.lst"), QByteArrayLiteral("http://a.pl/\r\n"));
    ASSERT_TRUE(Drive<ChannelMultiEditDialog>(InsertChannelLink, [](ChannelMultiEditDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Połączenie"));
        EXPECT_EQ(d.Info->text(), QStringLiteral("Adres URL:"));
        // The seeded entry is preselected in the address combo.
        EXPECT_EQ(d.Items->currentText(), QStringLiteral("http://a.pl/"));
        d.Items->setEditText(QStringLiteral("strona.htm"));
        Ok(d);
    }));
    // Unlike the VALUE commands, the link wraps the selection: the opening tag goes before "ma"
    // and </A> after it.
    EXPECT_EQ(Text(), QStringLiteral("Ala <A HREF=\"strona.htm\">ma</A> kota"));
    // The new address is appended after the existing entry, in the same CRLF form.
    EXPECT_EQ(ListBytes(QStringLiteral("Listy/HREF.lst")), QByteArrayLiteral("http://a.pl/\r\nstrona.htm\r\n"));
    Undo();
    EXPECT_EQ(Text(), text);
}

TEST_F(ChannelInsertersTest, ItemWrapsTheSelectionOnLinesOfItsOwn)
{
    const QString text = QStringLiteral("Ala ma kota");
    Start(text, 4, 2);
    DialogValue = QStringLiteral("1");   // left by an earlier dialog: still a new item
    ASSERT_TRUE(Drive<ChannelItemDialog>(InsertChannelItem, [](ChannelItemDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Element kanału"));
        // A new item dialog preselects PRECACHE "YES".
        EXPECT_EQ(d.PreCache->currentText(), QStringLiteral("YES"));
        Ok(d);
    }));
    // Defaults: an empty HREF, the LASTMOD shown and LEVEL "2". A CRLF follows the opening tag and
    // another precedes </ITEM>, so the selected "ma" sits on a line of its own.
    EXPECT_EQ(Text(), QStringLiteral("Ala <ITEM HREF=\"\" LASTMOD=\"1997-09-23T11:45+0000\" PRECACHE=\"YES\" LEVEL=\"2\">\r\n"
                                     "ma\r\n</ITEM> kota"));
    Undo();
    EXPECT_EQ(Text(), text);

    // With the caret at 3 and nothing selected, the item is inserted with an empty line between
    // its tags.
    Caret(window, 3);
    ASSERT_TRUE(Drive<ChannelItemDialog>(InsertChannelItem, [](ChannelItemDialog &d) {
        d.HREF->setEditText(QStringLiteral("a.htm"));
        // PreCache index 1 is "NO".
        d.PreCache->setCurrentIndex(1);
        Ok(d);
    }));
    const QString opening = QStringLiteral("<ITEM HREF=\"a.htm\" LASTMOD=\"1997-09-23T11:45+0000\" PRECACHE=\"NO\" LEVEL=\"2\">\r\n");
    EXPECT_EQ(Text(), QStringLiteral("Ala") + opening + QStringLiteral("\r\n</ITEM> ma kota"));
    // The caret ends just after the opening tag and its CRLF, on the empty line inside the item: 3
    // + opening.size().
    EXPECT_EQ(CurText->SelStart(), 3 + opening.size());
}

TEST_F(ChannelInsertersTest, LogoInsertsThePictureChosen)
{
    Start(QStringLiteral("x"), 1);
    // The picture chooser fake answers with this path when the dialog's Toolbar1 button is
    // clicked.
    chooser.answer = QStringLiteral("/obrazy/logo.gif");
    // A leftover DialogValue; the expected output shows it has no effect on the inserted logo.
    DialogValue = QStringLiteral("-1");
    ASSERT_TRUE(Drive<ChannelLogoDialog>(InsertChannelLogo, [](ChannelLogoDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edycja loga kanału"));
        d.Toolbar1->click();
        Ok(d);
    }));
    // Typ starts on its first entry, so STYLE is "ICON" unless it is changed.
    EXPECT_EQ(Text(), QStringLiteral("x<LOGO HREF=\"/obrazy/logo.gif\" STYLE=\"ICON\"/>"));
    Undo();
    EXPECT_EQ(Text(), QStringLiteral("x"));
    ASSERT_TRUE(Drive<ChannelLogoDialog>(InsertChannelLogo, [](ChannelLogoDialog &d) {
        // The picked picture is offered again the next time, even after the Undo removed the tag.
        EXPECT_EQ(d.Items->currentText(), QStringLiteral("/obrazy/logo.gif"));
        // Typ index 1 is "IMAGE".
        d.Typ->setCurrentIndex(1);
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("x<LOGO HREF=\"/obrazy/logo.gif\" STYLE=\"IMAGE\"/>"));
}

// Like ValuesMultiEditCommand but without caption or list: every date dialog has the caption
// "Edycja daty".
struct ValuesDateCommand
{
    const char *name;
    void (*command)();
    QString info;
    QString element;
};

TEST_F(ChannelInsertersTest, DateCommandsInsertTheDottedDate)
{
    const ValuesDateCommand commands[] = {
        {"LastMod", InsertChannelLastMod, QStringLiteral("Data ostatniej modyfikacji:"), QStringLiteral("LASTMOD")},
        {"PublicationDate", InsertChannelPublicationDate, QStringLiteral("Data publikacji:"),
         QStringLiteral("PUBLICATIONDATE")},
    };
    for (const ValuesDateCommand &c : commands) {
        SCOPED_TRACE(c.name);
        Start(QStringLiteral("ab"), 1, 1);
        DialogValue = QStringLiteral("1999-01-01T01:01");   // left by an earlier dialog: ignored
        ASSERT_TRUE(Drive<ChannelDateDialog>(c.command, [&](ChannelDateDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Edycja daty"));
            EXPECT_EQ(d.Info->text(), c.info);
            // The year box is not filled from the leftover DialogValue.
            EXPECT_NE(d.Year_->text(), QStringLiteral("1999"));
            d.Year_->setText(QStringLiteral("1998"));
            d.Month_->setText(QStringLiteral("03"));
            d.Day_->setText(QStringLiteral("5"));
            d.Hour_->setText(QStringLiteral("14"));
            d.Min_->setText(QStringLiteral("07"));
            Ok(d);
        }));
        // Fields are joined as year.month.dayThour:minute with leading zeros dropped and a fixed
        // -0500. For example 1998, "03", "5", "14", "07" give 1998.3.5T14:7-0500. The element goes
        // in front of the selected "b".
        EXPECT_EQ(Text(), QStringLiteral("a<") + c.element + QStringLiteral(" VALUE=\"1998.3.5T14:7-0500\"/>b"));
        const int steps = UndoSteps();
        for (const auto &[way, close] : CancelWays) {
            SCOPED_TRACE(way);
            ASSERT_TRUE(Drive<ChannelDateDialog>(c.command, [&](ChannelDateDialog &d) { close(d); }));
        }
        // None of the cancels changed the text or the undo count.
        EXPECT_EQ(Text(), QStringLiteral("a<") + c.element + QStringLiteral(" VALUE=\"1998.3.5T14:7-0500\"/>b"));
        EXPECT_EQ(UndoSteps(), steps);
        Discard(window);
    }
}

struct ValuesTimeCommand
{
    const char *name;
    void (*command)();
    QString caption;
    QString info;
    QString element;
};

TEST_F(ChannelInsertersTest, TimeCommandsInsertTheirUnitWithTheNumberQuoted)
{
    const ValuesTimeCommand commands[] = {
        {"IntervalTime", InsertChannelIntervalTime, QStringLiteral("Opóźnienie"),
         QStringLiteral("Co jaki czas uaktualniać kanał:"), QStringLiteral("INTERVALTIME")},
        {"EarliestTime", InsertChannelEarliestTime, QStringLiteral("W którym momencie uaktualniać"),
         QStringLiteral("Po której godzinie, minucie ... itp"), QStringLiteral("EARLIESTTIME")},
        {"LatestTime", InsertChannelLatestTime, QStringLiteral("W którym momencie uaktualniać"),
         QStringLiteral("Przed którą godziną, minutą ... itp"), QStringLiteral("LATESTTIME")},
    };
    for (const ValuesTimeCommand &c : commands) {
        SCOPED_TRACE(c.name);
        Start(QStringLiteral("ab"), 1, 1);
        ASSERT_TRUE(Drive<ChannelTimeDialog>(c.command, [&](ChannelTimeDialog &d) {
            EXPECT_EQ(d.windowTitle(), c.caption);
            EXPECT_EQ(d.Info->text(), c.info);
            // SeekType index 2 is the unit written as the attribute MIN, so "30" becomes MIN="30".
            d.SeekType->setCurrentIndex(2);
            d.SeekTime->setText(QStringLiteral("30"));
            Ok(d);
        }));
        // The unit is the attribute name and the number its quoted value; there is no VALUE
        // attribute.
        EXPECT_EQ(Text(), QStringLiteral("a<") + c.element + QStringLiteral(" MIN=\"30\"/>b"));
        const int steps = UndoSteps();
        for (const auto &[way, close] : CancelWays) {
            SCOPED_TRACE(way);
            ASSERT_TRUE(Drive<ChannelTimeDialog>(c.command, [&](ChannelTimeDialog &d) { close(d); }));
        }
        EXPECT_EQ(UndoSteps(), steps);
        // A single Undo after the cancels removes the element, so the cancels left the undo stack
        // as it was.
        Undo();
        EXPECT_EQ(Text(), QStringLiteral("ab"));
        Discard(window);
    }
}

TEST_F(ChannelInsertersTest, WithoutAnEditorWindowTheDialogStillRemembersButNothingIsInserted)
{
    // Clearing both globals leaves the commands with no editor or text to insert into.
    CurEditor = nullptr;
    CurText = nullptr;
    ASSERT_TRUE(Drive<ChannelMultiEditDialog>(InsertChannelKeywords, [](ChannelMultiEditDialog &d) {
        d.Items->setEditText(QStringLiteral("a, b"));
        Ok(d);
    }));
    // The keyword history is still written, CRLF-ended, although no document exists to change.
    EXPECT_EQ(ListBytes(QStringLiteral("Listy/CHKey.lst")), QByteArrayLiteral("a, b\r\n"));
    // ShowChannelChannel opens the channel dialog; OK with no editor leaves DialogValue empty.
    ASSERT_TRUE(Drive<ChannelChannelDialog>(ShowChannelChannel, [](ChannelChannelDialog &d) { Ok(d); }));
    EXPECT_EQ(DialogValue, QString());
}

} // namespace
