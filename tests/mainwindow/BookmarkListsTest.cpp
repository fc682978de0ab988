// The page "&Zakładki" of the started program: the favourites and the bookmark file imported
// at start as the configuration asks, their lists in Polish order, a double click inserting a
// link to the chosen entry, and an import that fails leaving the other one and the start going.

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/panels/PanelsLeftPanel.h"
#include "platform/Folders.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace orv;

namespace {

const QString LongAddress = QStringLiteral("http://example.org/") + QString(140, u'b') + QStringLiteral(".html");

class BookmarkListsTest : public orvtest::StartedProgramTest
{
protected:
    void SetUp() override
    {
        QByteArray ini = ReadFileBytes(orvtest::ShippedIni).value_or(QByteArray());
        ini.replace("Explorer=False", "Explorer=True");
        ini.replace("Netscape=False", "Netscape=True");
        ini.replace("NetscapePath=\r\n", "NetscapePath=" + QFile::encodeName(m_netscape.Path()) + "\r\n");
        ASSERT_TRUE(ini.contains("Explorer=True") && ini.contains("Netscape=True") && ini.contains(QFile::encodeName(m_netscape.Path())));
        ASSERT_TRUE(folders.config.Write(QStringLiteral("Orvanta.ini"), ini));

        ASSERT_TRUE(folders.config.Write(QStringLiteral("Ulubione/Zupa.url"), "[InternetShortcut]\r\nURL=http://zupa.pl/\r\n"));
        ASSERT_TRUE(folders.config.Write(QStringLiteral("Ulubione/Kuchnia/Ćwiczenia.url"), "[InternetShortcut]\r\nURL=http://cw.pl/\r\n"));
        ASSERT_TRUE(folders.config.Write(QStringLiteral("Ulubione/Kuchnia/agrest.url"), "[InternetShortcut]\r\nURL=http://agrest.pl/\r\n"));
        ASSERT_TRUE(folders.config.Write(QStringLiteral("Favorities/bez adresu.url"), "[InternetShortcut]\r\n"));
        const QString bookmarks = QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\n"
                                                 "<DT><A ADD_DATE=\"1\" HREF=\"")
                                  + LongAddress
                                  + QStringLiteral("\">Łódź i okolice</A>\n"
                                                   "<DT><A HREF=\"http://gr.example/\" ADD_DATE=\"2\">Ελλάδα</A>\n"
                                                   "<DT><A HREF=\"http://c.pl/\">Cebula</A>\n");
        ASSERT_TRUE(m_netscape.Write(QStringLiteral("Bookmark.htm"), bookmarks.toUtf8()));
    }

    QListWidget *Explorer() const { return window->Menadzerplikow->ExplorerBookMarksList; }
    QListWidget *Netscape() const { return window->Menadzerplikow->NetscapeBookMarksList; }

    static QStringList Entries(const QListWidget *list)
    {
        QStringList entries;
        for (int k = 0; k < list->count(); ++k)
            entries << list->item(k)->text() + QStringLiteral(" #") + list->item(k)->data(Qt::UserRole).toString();
        return entries;
    }

    // Double-clicks the list's entry `text`, as the user does: it becomes the chosen entry.
    static void DoubleClick(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.first());
        emit list->itemDoubleClicked(found.first());
    }

    const QStringList explorerEntries {QStringLiteral("agrest #1"), QStringLiteral("bez adresu #4"),
                                       QStringLiteral("Ćwiczenia #2"), QStringLiteral("Zupa #3")};
    const QStringList netscapeEntries {QStringLiteral("Cebula #3"), QStringLiteral("Łódź i okolice #1"),
                                       QStringLiteral("Ελλάδα #2")};
    orvtest::TempFolder m_netscape;
};

TEST_F(BookmarkListsTest, ListsAreFilledAtStartInPolishOrderWithTheirRecords)
{
    StartProgram();
    EXPECT_EQ(Entries(Explorer()), explorerEntries);
    EXPECT_EQ(Entries(Netscape()), netscapeEntries);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
}

// A double click inserts the whole link at the caret, or makes the selection the link's text;
// titles and addresses go in whole, whatever their length and letters.
TEST_F(BookmarkListsTest, DoubleClickInsertsTheLink)
{
    StartProgram();
    TakeEditor();
    OrvEditor *text = editor->EditedText;

    const struct
    {
        const char *name;
        QListWidget *list;
        QString entry;
        qsizetype selectionLength;
        QString result;
    } cases[] = {
        {"favourite at the caret", Explorer(), QStringLiteral("Ćwiczenia"), 0,
         QStringLiteral("<P>x<A HREF=\"http://cw.pl/\">Ćwiczenia</A>yz</P>")},
        {"favourite without an address", Explorer(), QStringLiteral("bez adresu"), 0,
         QStringLiteral("<P>x<A HREF=\"\">bez adresu</A>yz</P>")},
        {"long address and Polish title at the caret", Netscape(), QStringLiteral("Łódź i okolice"), 0,
         QStringLiteral("<P>x<A HREF=\"") + LongAddress + QStringLiteral("\">Łódź i okolice</A>yz</P>")},
        {"title outside Windows-1250 at the caret", Netscape(), QStringLiteral("Ελλάδα"), 0,
         QStringLiteral("<P>x<A HREF=\"http://gr.example/\">Ελλάδα</A>yz</P>")},
        {"bookmark around a selection", Netscape(), QStringLiteral("Łódź i okolice"), 1,
         QStringLiteral("<P>x<A HREF=\"") + LongAddress + QStringLiteral("\">y</A>z</P>")},
        {"favourite around a selection", Explorer(), QStringLiteral("Zupa"), 2,
         QStringLiteral("<P>x<A HREF=\"http://zupa.pl/\">yz</A></P>")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        text->SetText(QStringLiteral("<P>xyz</P>"));
        text->SetSelStart(4);
        text->SetSelLength(row.selectionLength);
        DoubleClick(row.list, row.entry);
        EXPECT_EQ(text->Text(), row.result);
    }
}

// Files the system refuses stand in for an unreadable bookmark file and a cache that cannot be
// written: the import that meets one lists nothing more, the other fills its list, and the
// program starts with its untitled document.
TEST_F(BookmarkListsTest, FailedImportLeavesTheOtherAndTheStartGoing)
{
    for (const bool explorerFails : {true, false}) {
        SCOPED_TRACE(explorerFails ? "cache of the favourites refused" : "bookmark file refused");
        orvtest::RefusedFiles refused;
        if (explorerFails)
            refused.RefuseWriting(PrivateTempDir() + QStringLiteral("OrvantaE.tmp"));
        else
            refused.RefuseReading(m_netscape.File(QStringLiteral("Bookmark.htm")));

        StartProgram();
        EXPECT_EQ(Entries(Explorer()), explorerFails ? QStringList() : explorerEntries);
        EXPECT_EQ(Entries(Netscape()), explorerFails ? netscapeEntries : QStringList());
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        ASSERT_TRUE(CurEditor);
        EXPECT_EQ(CurEditor->Caption(), QStringLiteral("BezTytułu.html"));
        TakeEditor();
        TearDown();
    }
}

// The shipped configuration has both imports off: the lists stay empty.
TEST_F(BookmarkListsTest, ImportsAreOffInTheShippedConfiguration)
{
    ASSERT_TRUE(folders.config.Write(QStringLiteral("Orvanta.ini"), ReadFileBytes(orvtest::ShippedIni).value_or(QByteArray())));
    StartProgram();
    EXPECT_EQ(Explorer()->count(), 0);
    EXPECT_EQ(Netscape()->count(), 0);
}

} // namespace
