// "O dokumencie" offscreen: its list, its four groups of panels and the texts they show.

#include "site/DocumentStatisticsDialog.h"

#include "core/SharedState.h"

#include "EditorWindowFixture.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// SetUp adds a 1500-byte Logo.GIF, which the pages below refer to with its letter case changed.
class DocumentStatisticsDialogTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        ASSERT_TRUE(site.Write(QStringLiteral("Logo.GIF"), QByteArray(1500, 'l')));
    }

    // The texts of the value panels of one group: count, size and the three times.
    static QStringList PanelTexts(const DocumentStatisticsDialog &dialog, const QStringList &names)
    {
        QStringList texts;
        for (const QString &name : names) {
            QLabel *panel = dialog.Panel(name);
            // A missing panel shows as "<no panel>", so a wrong name fails the comparison visibly
            // instead of dereferencing null.
            texts << (panel ? panel->text() : QStringLiteral("<no panel>"));
        }
        return texts;
    }

    static QStringList RowTexts(const QTreeWidgetItem *item)
    {
        QStringList texts;
        // Reads every column of a row, the header item included, so whole rows can be compared.
        for (int i = 0; i < item->columnCount(); ++i)
            texts << item->text(i);
        return texts;
    }

    orvtest::TempFolder site;
};

TEST_F(DocumentStatisticsDialogTest, ShowsTheListAndTheGroupsOfAPage)
{
    const QString text = QStringLiteral("<IMG SRC=\"Logo.GIF\"><IMG SRC=brak.gif>");
    WindowWith(text, site.File(QStringLiteral("strona.html")));
    // An empty project path makes the dialog count the page in the active editor window.
    DocumentStatisticsDialog dialog{QString()};

    EXPECT_EQ(dialog.windowTitle(), "O dokumencie");
    ASSERT_EQ(dialog.Lista->columnCount(), 5);
    EXPECT_EQ(RowTexts(dialog.Lista->headerItem()),
              QStringList({"Zależności", "Rozmiar", "14400", "28800", "33600"}));
    ASSERT_EQ(dialog.Lista->topLevelItemCount(), 2);
    // The page's row shows 38 B, the length of its editor text (20 + 18 characters for the two
    // tags). The missing brak.gif gets no row.
    EXPECT_EQ(RowTexts(dialog.Lista->topLevelItem(0)),
              QStringList({"strona.html", "38 B", "00:00:00", "00:00:00", "00:00:00"}));
    // Row names are lower-cased. Sizes in KB are cut to one decimal rather than rounded: 1500 B is
    // 1.46 KB and shows as 1.4 KB.
    EXPECT_EQ(RowTexts(dialog.Lista->topLevelItem(1)),
              QStringList({"logo.gif", "1.4 KB", "00:00:00", "00:00:00", "00:00:00"}));

    struct Group
    {
        QGroupBox *frame;
        const char *title;
        QStringList panels;
        QStringList texts;
    };
    // SSFrame4 holds the other files and SSFrame3 the totals, so the groups are listed in
    // on-screen order, not by frame number.
    const std::vector<Group> groups = {
        {dialog.SSFrame1, "Dokumenty", {"doc__", "doc_", "Doc14400", "Doc28800", "Doc33600"},
         {"1", "38 B", "00:00:00", "00:00:00", "00:00:00"}},
        {dialog.SSFrame2, "Rysunki", {"gra__", "gra_", "Img14400", "Img28800", "Img33600"},
         {"1", "1.4 KB", "00:00:00", "00:00:00", "00:00:00"}},
        {dialog.SSFrame4, "Pozostałe", {"rest__", "rest_", "Rest14400", "Rest28800", "Rest33600"},
         {"0", "0 B", "00:00:00", "00:00:00", "00:00:00"}},
        {dialog.SSFrame3, "Razem", {"all__", "all_", "time14400", "time28800", "time33600"},
         {"2", "1.5 KB", "00:00:00", "00:00:00", "00:00:00"}},
    };
    for (const Group &group : groups) {
        SCOPED_TRACE(group.title);
        ASSERT_NE(group.frame, nullptr);
        EXPECT_EQ(group.frame->title(), group.title);
        EXPECT_EQ(PanelTexts(dialog, group.panels), group.texts);
        // Each panel stands in its own group, under its heading.
        for (const QString &name : group.panels)
            EXPECT_EQ(group.frame->findChild<QLabel *>(name), dialog.Panel(name));
        QStringList headings;
        for (QLabel *label : group.frame->findChildren<QLabel *>()) {
            // Headings are the labels without an object name; value panels are told apart from
            // them by their names.
            if (label->objectName().isEmpty())
                headings << label->text();
        }
        EXPECT_EQ(headings, QStringList({"Ilość", "Rozmiar", "14400", "28800", "33600"}));
    }

    EXPECT_EQ(dialog.Command1->text(), "&Zamknij");
    EXPECT_EQ(dialog.Command2->property("helpContext").toInt(), 10);
}

TEST_F(DocumentStatisticsDialogTest, ModemTimesOfAHeavyProject)
{
    ASSERT_TRUE(site.Write(QStringLiteral("duza.html"), QByteArray(1000000, 'd')));
    orvtest::TempFolder projects;
    ASSERT_TRUE(projects.Write(QStringLiteral("p.orp"), ("[Files]\r\nBaseDir=" + site.Path() +
                                                         "\r\nFileCount=1\r\nFileName1=duza.html\r\n")
                                                            .toUtf8()));
    // A non-empty path makes the dialog count the files of that project instead of the editor
    // page.
    DocumentStatisticsDialog dialog(projects.File(QStringLiteral("p.orp")));
    ASSERT_EQ(dialog.Lista->topLevelItemCount(), 1);
    // The times fit 976.56 KB divided by 1.8, 3.6 and 4.2 KB per second (each bit rate over 8000),
    // with seconds cut off: 542.5 s gives 00:09:02, and 232.5 s gives 00:03:52.
    EXPECT_EQ(RowTexts(dialog.Lista->topLevelItem(0)),
              QStringList({"duza.html", "976.5 KB", "00:09:02", "00:04:31", "00:03:52"}));
    EXPECT_EQ(PanelTexts(dialog, {"all__", "all_", "time14400", "time28800", "time33600"}),
              QStringList({"1", "976.5 KB", "00:09:02", "00:04:31", "00:03:52"}));
    EXPECT_EQ(PanelTexts(dialog, {"gra__", "gra_"}), QStringList({"0", "0 B"}));
}

// A project of three pages and a picture, the first page referring to the second and to the
// picture: every file shows once in the list and counts once, in the group of its kind.
TEST_F(DocumentStatisticsDialogTest, AProjectCountsEachOfItsFilesOnce)
{
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<A HREF=\"o-nas.html\"><IMG SRC=\"Logo.GIF\">"));
    ASSERT_TRUE(site.Write(QStringLiteral("o-nas.html"), QByteArray(100, 'o')));
    ASSERT_TRUE(site.Write(QStringLiteral("kontakt.html"), QByteArray(24, 'k')));
    orvtest::TempFolder projects;
    ASSERT_TRUE(projects.Write(QStringLiteral("p.pro"),
                               ("[Files]\r\nFileCount=4\r\nBaseDir=" + site.Path() +
                                "\r\nFileName1=index.html\r\nFileName2=o-nas.html\r\nFileName3=kontakt.html\r\n"
                                "FileName4=Logo.GIF\r\n")
                                   .toUtf8()));
    DocumentStatisticsDialog dialog(projects.File(QStringLiteral("p.pro")));
    QStringList rows;
    for (int i = 0; i < dialog.Lista->topLevelItemCount(); ++i)
        rows << dialog.Lista->topLevelItem(i)->text(0);
    // Each listed file appears with the files it refers to: index.html brings in o-nas.html and
    // logo.gif, then kontakt.html follows. The entries listed again add no rows. The sizes add up
    // to 41 + 100 + 24 + 1500 = 1665 B, shown as 1.6 KB.
    EXPECT_EQ(rows, QStringList({"index.html", "o-nas.html", "logo.gif", "kontakt.html"}));
    // index.html is 41 bytes: the pages weigh 165 B, with the picture 1665 B.
    EXPECT_EQ(PanelTexts(dialog, {"doc__", "doc_"}), QStringList({"3", "165 B"}));
    EXPECT_EQ(PanelTexts(dialog, {"gra__", "gra_"}), QStringList({"1", "1.4 KB"}));
    EXPECT_EQ(PanelTexts(dialog, {"rest__", "rest_"}), QStringList({"0", "0 B"}));
    EXPECT_EQ(PanelTexts(dialog, {"all__", "all_"}), QStringList({"4", "1.6 KB"}));
}

// Each group shows its count as a number, 0 for a kind without files, as the sizes show 0 B;
// only a window that counted nothing at all shows no count.
TEST_F(DocumentStatisticsDialogTest, EveryGroupShowsACountAndAKindWithoutFilesShowsZero)
{
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<IMG SRC=\"Logo.GIF\"><IMG SRC=\"tlo.png\">"));
    ASSERT_TRUE(site.Write(QStringLiteral("tlo.png"), QByteArray(20, 't')));
    ASSERT_TRUE(site.Write(QStringLiteral("o-nas.html"), QByteArray(100, 'o')));
    ASSERT_TRUE(site.Write(QStringLiteral("notatki.txt"), QByteArray(9, 'n')));
    orvtest::TempFolder projects;
    // A project of the site listing `files`; with none it has no FileCount.
    const auto project = [&](const QString &name, const QStringList &files) {
        QString text = "[Files]\r\nBaseDir=" + site.Path() + "\r\n";
        if (!files.isEmpty())
            text += QStringLiteral("FileCount=%1\r\n").arg(files.size());
        for (int i = 0; i < files.size(); ++i)
            text += QStringLiteral("FileName%1=%2\r\n").arg(i + 1).arg(files.at(i));
        EXPECT_TRUE(projects.Write(name, text.toUtf8()));
        return projects.File(name);
    };
    struct Case
    {
        const char *what;
        QString projectFile;   // "" for the page of the editor window
        QStringList counts;    // Dokumenty, Rysunki, Pozostałe, Razem
    };
    // In obrazki.pro, index.html brings in Logo.GIF and tlo.png, which gives two pictures. In
    // inne.pro, notatki.txt falls into the other group.
    const std::vector<Case> cases = {
        {"a project of pages and pictures and no other file",
         project(QStringLiteral("obrazki.pro"), {"index.html", "o-nas.html"}), {"2", "2", "0", "4"}},
        {"a project of pages and another file and no picture",
         project(QStringLiteral("inne.pro"), {"o-nas.html", "notatki.txt"}), {"1", "0", "1", "2"}},
        {"a page alone", QString(), {"1", "0", "0", "1"}},
        {"a project that lists no file", project(QStringLiteral("pusty.pro"), {}), {"", "", "", ""}},
    };
    // The window is opened once. Only the row without a project file counts it, and its text has
    // no references, so only the page itself counts.
    WindowWith(QStringLiteral("<P>Bez odwołań</P>"), site.File(QStringLiteral("strona.html")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DocumentStatisticsDialog dialog(c.projectFile);
        EXPECT_EQ(PanelTexts(dialog, {"doc__", "gra__", "rest__", "all__"}), c.counts);
    }
}

TEST_F(DocumentStatisticsDialogTest, WithNoEditorWindowEveryCountIsEmpty)
{
    CurEditor = nullptr;
    CurText = nullptr;
    DocumentStatisticsDialog dialog{QString()};
    EXPECT_EQ(dialog.Lista->topLevelItemCount(), 0);
    // The counts are empty, while the total size and the time panels still show 0 B and 00:00:00.
    EXPECT_EQ(PanelTexts(dialog, {"doc__", "gra__", "rest__", "all__", "all_", "time33600"}),
              QStringList({"", "", "", "", "0 B", "00:00:00"}));
}

TEST_F(DocumentStatisticsDialogTest, ShownModallyForTheDialogValueAndClosedByItsButton)
{
    WindowWith(QStringLiteral("<P>x</P>"), site.File(QStringLiteral("a.html")));
    // Cleared so that ShowDocumentStatistics passes an empty project path and the dialog lists the
    // active page, a.html, as its only row.
    DialogValue.clear();
    const bool driven = orvtest::DriveModal<DocumentStatisticsDialog>(ShowDocumentStatistics, [](DocumentStatisticsDialog &dialog) {
        ASSERT_EQ(dialog.Lista->topLevelItemCount(), 1);
        EXPECT_EQ(dialog.Lista->topLevelItem(0)->text(0), "a.html");
        // Clicking Command1 closes the dialog, which ends the modal run, so DriveModal returns
        // true.
        dialog.Command1->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(driven);
}

} // namespace
