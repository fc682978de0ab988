/*
 * Drives the modal insert-database dialog through its buttons, lists and file prompts, and checks
 * what it lists, which messages it gives and what HTML it inserts into the editor's text. The
 * fixture fills a fake engine with tables of an Access file, an Excel workbook and a dBase folder.
 * It sets the document to "<P>\r\n</P>" with the caret after its first line, and sends help
 * requests to a recorder. Each test opens the dialog with a connect text through Show, works it
 * inside a drive function, and leaves it by the insert or the close button before checking the
 * document. The second fixture, and the tests that clear the opener, read real files through the
 * reader program, with its settings put in force for a scope, to check waiting, stopping, its
 * messages and how often it opens a file.
 */
#include "database/InsertDataBaseDialog.h"

#include "core/Commands.h"
#include "core/PathNames.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "database/DatabaseCommands.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/HelpService.h"
#include "platform/Port.h"

#include "DBase7Table.h"
#include "DbfTables.h"
#include "EditorWindowFixture.h"
#include "database/InsertMethodDialog.h"
#include "database/ReaderWaitWindow.h"

#include <QPlainTextEdit>
#include "AccessSampleFile.h"
#include "FakeDatabase.h"
#include "ModalDialogs.h"
#include "SameNameSheets.h"
#include "SourceReading.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <sys/stat.h>

using namespace orv;
using orvtest::ComboItems;
using orvtest::ListItems;
using orvtest::U;

namespace {

using DialogDrive = std::function<void(InsertDataBaseDialog &)>;

// Paths the fake engine knows: the Access file and the workbook are opened as databases
// themselves, while for the dBase file its folder is the database and the file name its table, as
// the fixture's tables under "/dane/dbf" show.
const QString kShopMdb = QStringLiteral("/dane/sklep.mdb");
const QString kPriceXls = QStringLiteral("/dane/cennik.xls");
const QString kPeopleDbf = QStringLiteral("/dane/dbf/osoby.dbf");

// A help service that only records each context it is asked to show, so a test can compare the
// list with the topics it expects.
class RecordingHelp final : public HelpService
{
public:
    QList<int> contexts;
    void ShowHelpContext(int context) override { contexts << context; }
};

// Every test starts from the same document, caret and fake tables, and may register tables of its
// own before showing the dialog.
class InsertDataBaseDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // Gives each test its own temporary file inside its own temporary folder.
        TempFile = m_temp.File(QStringLiteral("Orvanta.tmp"));
        Text().SetText(QStringLiteral("<P>\r\n</P>"));
        // The caret at 5 stands right after "<P>\r\n", which is five characters, so an insertion
        // lands between the two tags; the undo test checks the text as left(5) + table + mid(5).
        Caret(editor, 5);

        // The engine gives its tables unsorted, system tables among them.
        auto &sklep = engine.File(kShopMdb);
        (void)sklep;
        // Zamówienia goes in first and the lower-case łódki last, so a sorted table list in the
        // dialog shows the dialog's own ordering and not the engine's.
        FakeTableOf(kShopMdb, QStringLiteral("Zamówienia"), {QStringLiteral("Nr"), QStringLiteral("Kwota")},
                    {{FieldValue::fromNumber(1), FieldValue::fromNumber(9.5)}});
        FakeTableOf(kShopMdb, QStringLiteral("MSysObjects"), {QStringLiteral("Id")}, {});
        // Klienci is first in the dialog's sorted list, so its four fields fill the field list on
        // opening; its second record holds a null city and the fractional age 41.5, which the
        // inserted table shows as written.
        FakeTableOf(kShopMdb, QStringLiteral("Klienci"),
                    {QStringLiteral("Nazwisko"), QStringLiteral("Imię"), QStringLiteral("Miasto"), QStringLiteral("Wiek")},
                    {{T("Kowal"), T("Ala"), T("Łódź"), FieldValue::fromNumber(30)},
                     {T("Nowak <&>"), T("Ewa"), FieldValue::null(), FieldValue::fromNumber(41.5)}});
        FakeTableOf(kShopMdb, QStringLiteral("łódki"), {QStringLiteral("X")}, {});
        // Arkusz2 is registered before Arkusz1, so the order the Excel test expects comes from the
        // dialog's sorting; Arkusz1's second field is named with a Polish letter.
        FakeTableOf(kPriceXls, QStringLiteral("Arkusz2"), {QStringLiteral("B")}, {{T("b")}});
        FakeTableOf(kPriceXls, QStringLiteral("Arkusz1"), {QStringLiteral("A"), QStringLiteral("Ą")}, {{T("a"), T("ą")}});
        // For folder sources the table sits under the folder path with the file name as its name,
        // matching the engine calls "/dane/dbf|<connect>" and then "osoby.dbf" that the folder
        // test expects.
        FakeTableOf(QStringLiteral("/dane/dbf"), QStringLiteral("osoby.dbf"), {QStringLiteral("NAZW"), QStringLiteral("ROK")},
                    {{T("Kot"), FieldValue::fromNumber(2001)}});
        // The recording help goes in last, once the document and tables are ready;
        // HelpShowsItsTopic reads its contexts.
        Port<HelpService>::Install(&help);
    }

    void TearDown() override
    {
        // The port is cleared before the base teardown, so it keeps no pointer to the member
        // `help` once the fixture is gone.
        Port<HelpService>::Install(nullptr);
        ActiveEditorWindowTest::TearDown();
    }

    // A short maker of text values: the literal is read as UTF-8, so Polish letters written in the
    // test source arrive in the table as the same characters.
    static FieldValue T(const char *text) { return FieldValue::fromText(QString::fromUtf8(text)); }

    // Sets the fields and records of the entry engine.Table gives for this file and name,
    // replacing them when called again for the same table; this function does not touch other
    // settings of the entry, such as a failure point.
    void FakeTableOf(const QString &file, const QString &name, const QStringList &fields,
                     const QList<QList<FieldValue>> &records)
    {
        orvtest::FakeTable &table = engine.Table(file, name);
        table.fields = fields;
        table.records = records;
    }

    // Opens the dialog as the menu does, through ShowInsertDataBase with `connect`, and hands it
    // to `drive` while it is modal. The bool is DriveModal's result, which every test asserts, so
    // a dialog that never showed stops the test. `connect` is captured by value for the opening
    // lambda.
    static bool Show(const QString &connect, const DialogDrive &drive)
    {
        return orvtest::DriveModal<InsertDataBaseDialog>([connect] { ShowInsertDataBase(connect); }, drive);
    }

    // With an empty key this presses the toolbar's first action; otherwise it presses the first
    // whose data string equals `key`, such as "up" or "down" on the ordering toolbar. The press
    // goes through the action's tool button, as a click would.
    static void Press(QToolBar *bar, const QString &key = QString())
    {
        for (QAction *action : bar->actions()) {
            if (key.isEmpty() || action->data().toString() == key) {
                qobject_cast<QToolButton *>(bar->widgetForAction(action))->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << key.toStdString();
    }

    // The open button, the file dialog answered with `path` ("" cancels).
    static void Open(InsertDataBaseDialog &dialog, const QString &path)
    {
        // The answer is queued before the press, because the prompt is asked for inside the click.
        orvtest::Prompts().AnswerFile(path);
        Press(dialog.Toolbar1);
    }

    static bool UserStyleEnabled(const InsertDataBaseDialog &dialog)
    {
        // The user style's entry is checked through its model item's enabled flag, found by the
        // entry's text, since the combo box gives no enabled state of its own per entry.
        auto *model = qobject_cast<QStandardItemModel *>(dialog.Sposob->model());
        return model->item(dialog.Sposob->findText(U("Blokowy użytkownika")))->isEnabled();
    }

    // Every message box text recorded so far; tests that show several dialogs call
    // Prompts().Reset() between them, so the list holds only the current one's.
    static QStringList Messages() { return orvtest::Prompts().Messages(); }

    orvtest::FakeEngine engine;
    orvtest::TempFolder m_temp;
    RecordingHelp help;
};

// Klienci's fields in the order the table defines them, not sorted: the field list keeps the
// table's order until the fields are moved out and back.
const QStringList kKlienci = {QStringLiteral("Nazwisko"), U("Imię"), QStringLiteral("Miasto"), QStringLiteral("Wiek")};

TEST_F(InsertDataBaseDialogTest, AccessSourceListsItsTablesAndTheFirstTablesFields)
{
    ASSERT_TRUE(Show(QStringLiteral("Access;"), [&](InsertDataBaseDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), U("Wstaw bazę danych   (Access;)"));
        EXPECT_TRUE(dialog.TL->isVisible());
        EXPECT_TRUE(dialog.Tabele->isVisible());
        // Before a file is chosen the table chooser is empty.
        EXPECT_EQ(dialog.Tabele->count(), 0);
        // The six insert styles in combo order. The first block style is current, and the tests
        // that insert without picking a style rely on it.
        EXPECT_EQ(ComboItems(dialog.Sposob),
                  QStringList({QStringLiteral("Blokowy 1 | Reszta"), QStringLiteral("Blokowy 2 | Reszta"),
                               QStringLiteral("Blokowy 3 | Reszta"), U("Blokowy użytkownika"),
                               U("Tabela bez nagłówka"), U("Tabela z nagłówkiem")}));
        EXPECT_EQ(dialog.Sposob->currentIndex(), 0);

        Open(dialog, kShopMdb);
        // The last prompt call is the file dialog the open button raised; its title and filter are
        // those of the Access source.
        const auto &call = orvtest::Prompts().Calls().last();
        EXPECT_EQ(call.kind, QStringLiteral("open"));
        EXPECT_EQ(call.file.title, U("Wstaw bazę danych"));
        // The filter is pairs of description and pattern separated by '|', ending with a '|' of
        // its own.
        EXPECT_EQ(call.file.filter, QStringLiteral("Pliki Access (*.mdb)|*.mdb|Wszystkie pliki (*.*)|*.*|"));
        EXPECT_EQ(dialog.Nazwa->text(), kShopMdb);
        // The engine gives Zamówienia, MSysObjects, Klienci, łódki; the dialog lists Klienci,
        // łódki, MSysObjects, Zamówienia. So ł sorts between K and M, the lower-case name is not
        // set apart from the capitalised ones, and the system table is shown.
        EXPECT_EQ(ComboItems(dialog.Tabele), QStringList({QStringLiteral("Klienci"), QStringLiteral("łódki"),
                                                          QStringLiteral("MSysObjects"), U("Zamówienia")}));
        // The first listed table becomes current, and its fields fill the field list while the
        // chosen list stays empty.
        EXPECT_EQ(dialog.Tabele->currentText(), QStringLiteral("Klienci"));
        EXPECT_EQ(ListItems(dialog.Wstaw), kKlienci);
        EXPECT_EQ(ListItems(dialog.Pola), QStringList());

        // Another table refills the fields.
        orvtest::PickComboEntry(dialog.Tabele, U("Zamówienia"));
        EXPECT_EQ(ListItems(dialog.Wstaw), QStringList({QStringLiteral("Nr"), QStringLiteral("Kwota")}));
        // Closes the dialog without inserting, which the check of the document afterwards relies
        // on.
        dialog.Command6->click();
    }));
    // The tables are listed with the connect text, the fields read without it.
    EXPECT_EQ(engine.calls.mid(0, 3), QStringList({kShopMdb + QStringLiteral("|Access;"), kShopMdb + QStringLiteral("|"),
                                                   QStringLiteral("Klienci")}));
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Text().Text(), QStringLiteral("<P>\r\n</P>"));
}

TEST_F(InsertDataBaseDialogTest, ExcelSourceShowsTheSheetsWithoutTheLabel)
{
    // A second workbook with a single sheet, Dane, for the check that opening it replaces the
    // sheet list rather than adding to it.
    FakeTableOf(QStringLiteral("/dane/drugi.xls"), QStringLiteral("Dane"), {QStringLiteral("C")}, {});
    ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
        EXPECT_FALSE(dialog.TL->isVisible());
        EXPECT_FALSE(dialog.Tabele->isVisible());
        Open(dialog, kPriceXls);
        EXPECT_EQ(orvtest::Prompts().Calls().last().file.filter,
                  QStringLiteral("Pliki Excel 5.0(*.xls)|*.xls|Wszystkie pliki (*.*)|*.*|"));
        EXPECT_FALSE(dialog.TL->isVisible());
        // The sheet chooser shows only once a workbook is open and has sheets to list.
        EXPECT_TRUE(dialog.Tabele->isVisible());
        // Arkusz2 was registered first, so this order is the dialog's sorting.
        EXPECT_EQ(ComboItems(dialog.Tabele), QStringList({QStringLiteral("Arkusz1"), QStringLiteral("Arkusz2")}));
        EXPECT_EQ(ListItems(dialog.Wstaw), QStringList({QStringLiteral("A"), U("Ą")}));

        // A second file: only its sheets.
        Open(dialog, QStringLiteral("/dane/drugi.xls"));
        EXPECT_EQ(ComboItems(dialog.Tabele), QStringList{QStringLiteral("Dane")});
        EXPECT_EQ(ListItems(dialog.Wstaw), QStringList{QStringLiteral("C")});

        // Cancelling the file dialog changes nothing.
        Open(dialog, QString());
        EXPECT_EQ(dialog.Nazwa->text(), QStringLiteral("/dane/drugi.xls"));
        EXPECT_EQ(ComboItems(dialog.Tabele), QStringList{QStringLiteral("Dane")});
        EXPECT_EQ(ListItems(dialog.Wstaw), QStringList{QStringLiteral("C")});
        dialog.Command6->click();
    }));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(InsertDataBaseDialogTest, FolderSourcesOpenTheFileAsATableOfItsFolder)
{
    struct Case
    {
        const char *connect;
        const char *filter;
    };
    const Case cases[] = {
        {"DBase III;", "Pliki DBase III(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|"},
        {"DBase IV;", "Pliki DBase IV(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|"},
        {"Paradox 3.x;", "Pliki Paradox 3.x (*.db)|*.db|Wszystkie pliki (*.*)|*.*|"},
        {"Paradox 4.x;", "Pliki Paradox 4.x (*.db)|*.db|Wszystkie pliki (*.*)|*.*|"},
        {"FoxPro 2.0;", "Pliki FoxPro 2.0(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|"},
        {"FoxPro 2.5;", "Pliki FoxPro 2.5(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|"},
        {"FoxPro 2.6;", "Pliki FoxPro 2.6(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|"},
        {"FoxPro 3.0;", "Pliki FoxPro 3.0(*.dbf)|*.dbf|Wszystkie pliki (*.*)|*.*|"},
    };
    for (const Case &c : cases) {
        const QString connect = QString::fromLatin1(c.connect);
        // The call log is cleared for each case, so the comparison after the dialog holds only
        // this case's calls.
        engine.calls.clear();
        ASSERT_TRUE(Show(connect, [&](InsertDataBaseDialog &dialog) {
            // For folder sources the chosen file is the table, so no table chooser shows, either
            // before or after opening.
            EXPECT_FALSE(dialog.Tabele->isVisible()) << c.connect;
            Open(dialog, kPeopleDbf);
            EXPECT_EQ(orvtest::Prompts().Calls().last().file.filter, QString::fromLatin1(c.filter));
            EXPECT_FALSE(dialog.Tabele->isVisible()) << c.connect;
            EXPECT_FALSE(dialog.TL->isVisible()) << c.connect;
            EXPECT_EQ(ListItems(dialog.Wstaw), QStringList({QStringLiteral("NAZW"), QStringLiteral("ROK")}));
            dialog.Command6->click();
        }));
        // The folder is opened with the connect text, and the file name is then opened as its
        // table.
        EXPECT_EQ(engine.calls, QStringList({QStringLiteral("/dane/dbf|") + connect, QStringLiteral("osoby.dbf")}));
    }
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(InsertDataBaseDialogTest, FailuresOfOpeningAndOfListing)
{
    // Only this file fails to open. kShopMdb opens first, so the test shows what the failure
    // leaves of the earlier file's lists.
    engine.File(QStringLiteral("/dane/zepsuty.mdb")).openError = DbNotThisKindOfFile;
    ASSERT_TRUE(Show(QStringLiteral("Access;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, kShopMdb);
        EXPECT_EQ(ListItems(dialog.Wstaw), kKlienci);
        Open(dialog, QStringLiteral("/dane/zepsuty.mdb"));
        // The message names the file twice, with a number in parentheses after the first mention.
        EXPECT_EQ(Messages(), QStringList{U("Błąd podczas otwierania pliku /dane/zepsuty.mdb(2)\n"
                                            "Nie można otworzyć pliku /dane/zepsuty.mdb")});
        EXPECT_EQ(dialog.Tabele->count(), 0);
        // The fields of the earlier file go with its tables: they are not this file's.
        EXPECT_EQ(dialog.Wstaw->count(), 0);
        EXPECT_EQ(dialog.Pola->count(), 0);
        dialog.Command6->click();
    }));
    // Clears the first dialog's message, so the second dialog's checks count only its own.
    orvtest::Prompts().Reset();
    ASSERT_TRUE(Show(QStringLiteral("DBase IV;"), [&](InsertDataBaseDialog &dialog) {
        // The folder /dane/dbf opens but holds no table brak.dbf, so the failure comes from the
        // field listing.
        Open(dialog, QStringLiteral("/dane/dbf/brak.dbf"));
        EXPECT_EQ(Messages(), QStringList{U("Błąd podczas analizowania bazy danych\nBrak tabeli brak.dbf")});
        EXPECT_EQ(dialog.Wstaw->count(), 0);
        // The engine does not know the folder /inny, so this time the folder itself fails to open;
        // the messages are not reset in between, and the list holds both.
        Open(dialog, QStringLiteral("/inny/brak.dbf"));
        EXPECT_EQ(Messages(), QStringList({U("Błąd podczas analizowania bazy danych\nBrak tabeli brak.dbf"),
                                           U("Błąd podczas analizowania bazy danych\nNie można otworzyć pliku /inny")}));
        dialog.Command6->click();
    }));
}

// The real reader program on an Access file whose damage crashes the library while it reads the
// catalog: the dialog's message, and the same dialog then opens and inserts a sound file.
TEST_F(InsertDataBaseDialogTest, ADamagedFileIsTheMessageAndTheEditorGoesOn)
{
    const orvtest::AccessSampleFile sample;
    const QString sound = sample.Path();
    const QString damaged = m_temp.File(QStringLiteral("zepsuty.mdb"));
    // The copy is the sample with the changes AccessCatalogCrash gives for this sample's layout;
    // the test stops if the copy cannot be written.
    ASSERT_TRUE(orvtest::WritePatchedCopy(sound, damaged, orvtest::AccessCatalogCrash(sample.Layout())));
    // With an empty opener the dialog no longer reads the fake engine; the files here are real and
    // are read by the reader program.
    SetDatabaseOpener({});
    const QString before = Text().Text();
    ASSERT_TRUE(Show(QStringLiteral("Access;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, damaged);
        // The number in parentheses differs from the fake engine's failure, and the text after the
        // line break is the reader's reason.
        EXPECT_EQ(Messages(), QStringList{U("Błąd podczas otwierania pliku ") + damaged + QStringLiteral("(7)\n")
                                          + U("Czytnik baz danych przerwał pracę na tym pliku: plik jest zapewne uszkodzony.")});
        EXPECT_EQ(dialog.Tabele->count(), 0);
        // The same dialog goes on to a sound file: the reader's end on one file does not keep the
        // next file from opening.
        Open(dialog, sound);
        EXPECT_EQ(dialog.Tabele->currentText(), QStringLiteral("DateTest"));
        EXPECT_EQ(ListItems(dialog.Wstaw).size(), 6);
        // Inserts with the style left at the first entry.
        dialog.Command5->click();
    }));
    // Only the damaged file's message: reading and inserting the sound file added none.
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Text().Text().contains(QStringLiteral("Year 9999"))) << Text().Text().toStdString();
    // The insertion starts after the first five characters, at the fixture's caret.
    EXPECT_TRUE(Text().Text().startsWith(before.left(5)));
}

// A Paradox table that makes the library loop: the reader gives up when the reading has taken
// more time than the table's size can need, the field listing says so, and the dialog goes on.
// The time is the reader's CPU time, which a busy machine stretches.
TEST_F(InsertDataBaseDialogTest, AParadoxTableThatLoopsIsTheListingsMessage)
{
    // The looping table is a file kept with the test sources.
    const QString looping = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/pxlib-loop.db");
    SetDatabaseOpener({});
    // Settings made from 1500 stay in force while this object lives, which is the whole test.
    const orvtest::ReaderSettingsInForce shortTime(1500);
    ASSERT_TRUE(Show(QStringLiteral("Paradox 4.x;"), [&](InsertDataBaseDialog &dialog) {
        QElapsedTimer clock;
        clock.start();
        Open(dialog, looping);
        // 60 s of wall time bounds the whole opening; it only has to catch a reader that never
        // gives up.
        EXPECT_LT(clock.elapsed(), 60000);
        EXPECT_EQ(Messages(), QStringList{U("Błąd podczas analizowania bazy danych\nOdczyt pliku trwał dłużej, niż "
                                            "może trwać dla pliku tej wielkości, i został przerwany: plik jest "
                                            "zapewne uszkodzony.")});
        // The failure comes from the field listing, so no field is offered.
        EXPECT_EQ(dialog.Wstaw->count(), 0);
        dialog.Command6->click();
    }));
}

// A table whose reading fails after some of its records (damage the reading meets there) inserts
// none of them, in every kind of source and every style: the document stays as it was, the message
// names the reason, and the dialog stays for another try.
TEST_F(InsertDataBaseDialogTest, AReadingThatFailsAfterSomeRecordsInsertsNothing)
{
    struct Source
    {
        const char *connect;
        QString file;
        QString table;
    };
    const Source sources[] = {
        {"Access;", kShopMdb, QStringLiteral("Klienci")},
        {"Excel 5.0;", kPriceXls, QStringLiteral("Arkusz1")},
        {"Paradox 4.x;", QStringLiteral("/dane/dbf/osoby.db"), {}},
        {"DBase III;", kPeopleDbf, {}},
    };
    // Three records in each table, so a failure at the move after the first leaves records already
    // read that must still not reach the document.
    FakeTableOf(QStringLiteral("/dane/dbf"), QStringLiteral("osoby.db"), {QStringLiteral("NAZW")},
                {{T("Kot")}, {T("Pies")}, {T("Mysz")}});
    FakeTableOf(QStringLiteral("/dane/dbf"), QStringLiteral("osoby.dbf"), {QStringLiteral("NAZW")},
                {{T("Kot")}, {T("Pies")}, {T("Mysz")}});
    // Replaces Arkusz1's two fields and one record from the fixture with one field and three
    // records.
    FakeTableOf(kPriceXls, QStringLiteral("Arkusz1"), {QStringLiteral("A")}, {{T("a")}, {T("b")}, {T("c")}});
    const QString before = Text().Text();
    for (const Source &source : sources) {
        for (const char *style : {"Tabela z nagłówkiem", "Blokowy 1 | Reszta"}) {
            // Folder sources keep the table under the folder: "/dane/dbf/osoby.db" gives the file
            // "/dane/dbf" and, by GetFileName, the table "osoby.db".
            const QString file = source.table.isEmpty() ? QStringLiteral("/dane/dbf") : source.file;
            const QString table = source.table.isEmpty() ? GetFileName(source.file) : source.table;
            // The failure is set on the entry the dialog will read, and it stays there for the
            // later style of the same source.
            engine.Table(file, table).failMoveNextAt = 1;
            orvtest::Prompts().Reset();
            // Read inside the dialog, before the close button is pressed, to tell whether the
            // failed insertion left the dialog open.
            bool stayed = false;
            ASSERT_TRUE(Show(QLatin1String(source.connect), [&](InsertDataBaseDialog &dialog) {
                Open(dialog, source.file);
                // Only sources with tables have a chooser to pick from; folder sources take the
                // chosen file.
                if (!source.table.isEmpty())
                    orvtest::PickComboEntry(dialog.Tabele, source.table);
                orvtest::PickComboEntry(dialog.Sposob, U(style));
                dialog.Command5->click();
                stayed = dialog.isVisible();
                dialog.Command6->click();
            }));
            EXPECT_TRUE(stayed) << source.connect << " " << style;
            EXPECT_EQ(Text().Text(), before) << source.connect << " " << style;
            // Exactly one message for each try, since the prompts are reset at the start of each.
            EXPECT_EQ(Messages(), QStringList{U("Błąd podczas analizowania bazy danych\nNie można odczytać rekordu")})
                << source.connect << " " << style;
            // Status panel 1 reads "Gotowy" again after the failure.
            EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy")) << source.connect << " " << style;
        }
    }
}

// A real dBase table of python3-dbf whose third record lost its deletion mark, read by the reader
// program: two records read well, then the refusal; nothing is inserted, and the message names the
// table and what is wrong.
TEST_F(InsertDataBaseDialogTest, ADamagedDBaseTableIsRefusedWithTheDocumentUnchanged)
{
    // The tables are written fresh into a folder of this test.
    orvtest::TempFolder folder;
    orvtest::WritePython3DbfTables(folder.Path());
    // cleanPath makes the path the same text the message will hold, so the equality below can
    // match it.
    const QString damaged = QDir::cleanPath(folder.Path()) + QStringLiteral("/zepsuta.dbf");
    // One byte, 'X', goes at offset 161 + 3 * 40 = 281 of the copy; every other byte is that of
    // plain_db3.dbf.
    ASSERT_TRUE(orvtest::WritePatchedCopy(folder.File(QStringLiteral("plain_db3.dbf")), damaged, {{161 + 3 * 40, 'X'}}));
    SetDatabaseOpener({});
    const QString before = Text().Text();
    ASSERT_TRUE(Show(QStringLiteral("DBase III;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, damaged);
        // All four fields list before any record is read.
        EXPECT_EQ(ListItems(dialog.Wstaw), QStringList({QStringLiteral("NAZWA"), QStringLiteral("ILOSC"),
                                                        QStringLiteral("DZIEN"), QStringLiteral("TAK")}));
        orvtest::PickComboEntry(dialog.Sposob, U("Tabela z nagłówkiem"));
        dialog.Command5->click();
        // The refused insertion leaves the dialog open.
        EXPECT_TRUE(dialog.isVisible());
        dialog.Command6->click();
    }));
    EXPECT_EQ(Text().Text(), before);
    EXPECT_EQ(Messages(), QStringList{U("Błąd podczas analizowania bazy danych\nTabela ") + damaged
                                      + U(" jest uszkodzona: jej rekord 4 nie zaczyna się znakiem usunięcia "
                                          "(spacją lub „*”)")});
}

TEST_F(InsertDataBaseDialogTest, MovingAndOrderingFields)
{
    ASSERT_TRUE(Show(QStringLiteral("Access;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, kShopMdb);
        // "<<" then ">>": the fields back in alphabetical order.
        dialog.Command3->click();
        EXPECT_EQ(ListItems(dialog.Pola),
                  QStringList({U("Imię"), QStringLiteral("Miasto"), QStringLiteral("Nazwisko"), QStringLiteral("Wiek")}));
        EXPECT_EQ(dialog.Wstaw->count(), 0);
        // Moving them all back keeps that order rather than the table's.
        dialog.Command2->click();
        EXPECT_EQ(ListItems(dialog.Wstaw),
                  QStringList({U("Imię"), QStringLiteral("Miasto"), QStringLiteral("Nazwisko"), QStringLiteral("Wiek")}));
        EXPECT_EQ(dialog.Pola->count(), 0);

        // "<" sorts into place, ">" appends; nothing stays selected.
        orvtest::ClickListItem(dialog.Wstaw, QStringLiteral("Wiek"));
        dialog.Command4->click();
        orvtest::ClickListItem(dialog.Wstaw, U("Imię"));
        // Wiek was moved before Imię, yet the list ends Imię, Wiek.
        dialog.Command4->click();
        EXPECT_EQ(ListItems(dialog.Pola), QStringList({U("Imię"), QStringLiteral("Wiek")}));
        EXPECT_EQ(dialog.Wstaw->selectedItems().size(), 0);
        dialog.Command4->click();  // nothing selected: nothing moves
        dialog.Command1->click();
        EXPECT_EQ(ListItems(dialog.Pola), QStringList({U("Imię"), QStringLiteral("Wiek")}));
        orvtest::ClickListItem(dialog.Pola, QStringLiteral("Wiek"));
        // Wiek goes back to the end of the field list.
        dialog.Command1->click();
        EXPECT_EQ(ListItems(dialog.Wstaw),
                  QStringList({QStringLiteral("Miasto"), QStringLiteral("Nazwisko"), QStringLiteral("Wiek")}));
        EXPECT_EQ(dialog.Pola->selectedItems().size(), 0);

        // Up and down, and their ends.
        const QStringList order = ListItems(dialog.Wstaw);
        Press(dialog.Toolbar2, QStringLiteral("up"));  // nothing selected
        Press(dialog.Toolbar2, QStringLiteral("down"));
        EXPECT_EQ(ListItems(dialog.Wstaw), order);
        // Up on the first entry and down on the last leave the list as it was.
        orvtest::ClickListItem(dialog.Wstaw, QStringLiteral("Miasto"));
        Press(dialog.Toolbar2, QStringLiteral("up"));
        EXPECT_EQ(ListItems(dialog.Wstaw), order);
        orvtest::ClickListItem(dialog.Wstaw, QStringLiteral("Wiek"));
        Press(dialog.Toolbar2, QStringLiteral("down"));
        EXPECT_EQ(ListItems(dialog.Wstaw), order);
        // Two presses move Wiek from the end to the top. It stays current and selected, which lets
        // the second press move it again.
        Press(dialog.Toolbar2, QStringLiteral("up"));
        Press(dialog.Toolbar2, QStringLiteral("up"));
        EXPECT_EQ(ListItems(dialog.Wstaw),
                  QStringList({QStringLiteral("Wiek"), QStringLiteral("Miasto"), QStringLiteral("Nazwisko")}));
        EXPECT_EQ(dialog.Wstaw->currentItem()->text(), QStringLiteral("Wiek"));
        EXPECT_TRUE(dialog.Wstaw->currentItem()->isSelected());
        // Down from the top swaps it with Miasto.
        Press(dialog.Toolbar2, QStringLiteral("down"));
        EXPECT_EQ(ListItems(dialog.Wstaw),
                  QStringList({QStringLiteral("Miasto"), QStringLiteral("Wiek"), QStringLiteral("Nazwisko")}));
        dialog.Command6->click();
    }));
}

TEST_F(InsertDataBaseDialogTest, InsertingWithoutFieldsAsks)
{
    ASSERT_TRUE(Show(QStringLiteral("Access;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, kShopMdb);
        // With every field moved out, the insertion below has nothing to insert.
        dialog.Command3->click();
        // Focus is put elsewhere first, so the check below shows that the dialog moved it to the
        // file name box.
        orvtest::FocusControl(&dialog, dialog.Sposob);
        dialog.Command5->click();
        // With no field chosen, the message asks for a database, in an OK-only box.
        EXPECT_EQ(Messages(), QStringList{U("Proszę o wybranie bazy danych")});
        EXPECT_EQ(orvtest::Prompts().Calls().last().style, MsgBox::OkOnly);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.Nazwa);
        // The pattern editor is not offered either.
        dialog.Command7->click();
        EXPECT_TRUE(dialog.findChildren<InsertMethod *>().isEmpty());
        EXPECT_EQ(Messages().last(), U("Proszę wybrać pola do wstawienia"));
        dialog.Command6->click();
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("<P>\r\n</P>"));
}

TEST_F(InsertDataBaseDialogTest, InsertsAtTheCaretAsOneUndoStep)
{
    const QString before = Text().Text();
    ASSERT_TRUE(Show(QStringLiteral("Access;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, kShopMdb);
        // Only two fields, in the chosen order.
        orvtest::ClickListItem(dialog.Wstaw, QStringLiteral("Miasto"));
        // Miasto and Nazwisko go out, leaving Imię and Wiek; moving Wiek up makes it the first
        // column.
        dialog.Command4->click();
        orvtest::ClickListItem(dialog.Wstaw, QStringLiteral("Nazwisko"));
        dialog.Command4->click();
        orvtest::ClickListItem(dialog.Wstaw, QStringLiteral("Wiek"));
        Press(dialog.Toolbar2, QStringLiteral("up"));
        orvtest::PickComboEntry(dialog.Sposob, U("Tabela z nagłówkiem"));
        dialog.Command5->click();
    }));
    // Each row ends with an empty line after </TR>. Wiek's 30 prints without a decimal point and
    // 41.5 with one.
    const QString table = orvtest::Lines({QStringLiteral("<TABLE>"), QStringLiteral(" <TR>"),
                                          QStringLiteral("  <TH>Wiek</TH>"), U("  <TH>Imię</TH>"),
                                          QStringLiteral(" </TR>"), QStringLiteral(" <TR>"),
                                          QStringLiteral("  <TD>30</TD>"), QStringLiteral("  <TD>Ala</TD>"),
                                          QStringLiteral(" </TR>"), QString(), QStringLiteral(" <TR>"),
                                          QStringLiteral("  <TD>41.5</TD>"), QStringLiteral("  <TD>Ewa</TD>"),
                                          QStringLiteral(" </TR>"), QString(), QStringLiteral("</TABLE>")});
    // With before = "<P>\r\n</P>", left(5) is "<P>\r\n" and mid(5) is "</P>", so the table goes
    // between them.
    EXPECT_EQ(Text().Text(), before.left(5) + table + before.mid(5));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    EXPECT_TRUE(Messages().isEmpty());
    // One undo restores the whole text, so the insertion was recorded as a single step.
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), before);
}

TEST_F(InsertDataBaseDialogTest, ValuesAndFieldNamesGoInAsText)
{
    // The field name A&B and the values' <, > and & must come out as entities, while letters
    // beyond ASCII stay as they are.
    FakeTableOf(QStringLiteral("/dane/dbf"), QStringLiteral("sklepy.dbf"), {QStringLiteral("MIASTO"), QStringLiteral("A&B")},
                {{T("Kraków <centrum>"), T("Źdźbło & syn")}});
    ASSERT_TRUE(Show(QStringLiteral("DBase IV;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, QStringLiteral("/dane/dbf/sklepy.dbf"));
        orvtest::PickComboEntry(dialog.Sposob, U("Tabela z nagłówkiem"));
        dialog.Command5->click();
    }));
    // The table sits between "<P>\r\n" and "</P>", and the inserted text ends with a line break of
    // its own.
    EXPECT_EQ(Text().Text(), U("<P>\r\n<TABLE>\r\n <TR>\r\n  <TH>MIASTO</TH>\r\n  <TH>A&amp;B</TH>\r\n </TR>\r\n"
                               " <TR>\r\n  <TD>Kraków &lt;centrum&gt;</TD>\r\n  <TD>Źdźbło &amp; syn</TD>\r\n </TR>\r\n"
                               "\r\n</TABLE>\r\n</P>"));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(InsertDataBaseDialogTest, EachStyleCallsItsGenerator)
{
    struct Case
    {
        const char *style;
        const char *text;
    };
    // Arkusz1 has the fields A and Ą and one record, a and ą. The first block style gives each
    // value its own CENTER line. The second puts two values on the first line and leaves the next
    // empty. The third leaves a third slot, so an extra space follows ą; each value is followed by
    // one space.
    const Case cases[] = {
        {"Blokowy 1 | Reszta", "<HR SIZE=3>\r\n<CENTER>a </CENTER>\r\n<CENTER>ą </CENTER>\r\n <HR SIZE=3>\r\n\r\n"},
        {"Blokowy 2 | Reszta", "<HR SIZE=3>\r\n<CENTER>a ą </CENTER>\r\n<CENTER></CENTER>\r\n <HR SIZE=3>\r\n\r\n"},
        {"Blokowy 3 | Reszta", "<HR SIZE=3>\r\n<CENTER>a ą  </CENTER>\r\n<CENTER></CENTER>\r\n <HR SIZE=3>\r\n\r\n"},
        {"Tabela bez nagłówka",
         "<TABLE>\r\n <TR>\r\n  <TD>a</TD>\r\n  <TD>ą</TD>\r\n </TR>\r\n\r\n</TABLE>\r\n"},
    };
    for (const Case &c : cases) {
        // Emptied for each case, so the whole text is this style's output alone, with no paragraph
        // around it.
        Text().SetText(QString());
        // An Excel 4.0 source on the same fake workbook.
        ASSERT_TRUE(Show(QStringLiteral("Excel 4.0;"), [&](InsertDataBaseDialog &dialog) {
            Open(dialog, kPriceXls);
            orvtest::PickComboEntry(dialog.Sposob, U(c.style));
            dialog.Command5->click();
        }));
        EXPECT_EQ(Text().Text(), U(c.text)) << c.style;
    }
}

// Sheets whose names differ only in blanks at their ends or in control characters are listed so
// that the user tells them apart, and each entry inserts its own sheet.
TEST_F(InsertDataBaseDialogTest, SheetsThatLookAlikeAreListedApart)
{
    const QString path = QStringLiteral("/dane/spacje.xls");
    // Nine names that print alike. Each sheet's one record holds its own name, so the inserted
    // cell says which sheet was read.
    const QStringList names = {QStringLiteral("Dane"), QStringLiteral("Dane "), QStringLiteral(" Dane"),
                               QStringLiteral("Dane  "), QStringLiteral("Da\tne"), QStringLiteral("Dane\n"),
                               QStringLiteral("Da ne"), QStringLiteral("Da\x01ne"), QStringLiteral("Da\rne")};
    for (const QString &name : names)
        FakeTableOf(path, name, {QStringLiteral("Arkusz")}, {{FieldValue::fromText(name)}});
    // (A sheet's name holds no backslash of its own.)
    const QStringList shown = {U("␣Dane"), U("Da ne"), QStringLiteral("Da\\r" "ne"), QStringLiteral("Da\\tne"),
                               QStringLiteral("Da\\x01ne"), QStringLiteral("Dane"), QStringLiteral("Dane\\n"),
                               U("Dane␣"), U("Dane␣␣")};
    for (int row = 0; row < shown.size(); ++row) {
        SCOPED_TRACE(row);
        Text().SetText(QString());
        ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
            Open(dialog, path);
            EXPECT_EQ(ComboItems(dialog.Tabele), shown);
            // Entries are picked by row, so each of the nine is tried once whatever its shown
            // text.
            orvtest::PickComboEntryAt(dialog.Tabele, row);
            orvtest::PickComboEntry(dialog.Sposob, U("Tabela bez nagłówka"));
            dialog.Command5->click();
        }));
        // The sheet of the entry, by the name it has.
        QString name = shown[row];
        // Each display escape maps back to a single character, which restores the sheet's real
        // name.
        name.replace(U("␣"), QStringLiteral(" "))
            .replace(QStringLiteral("\\t"), QStringLiteral("\t"))
            .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
            .replace(QStringLiteral("\\r"), QStringLiteral("\r"))
            .replace(QStringLiteral("\\x01"), QStringLiteral("\x01"));
        // The cell holds the name, HTML-escaped as the insertion escapes values.
        EXPECT_EQ(Text().Text(), QStringLiteral("<TABLE>\r\n <TR>\r\n  <TD>%1</TD>\r\n </TR>\r\n\r\n</TABLE>\r\n")
                                     .arg(name.toHtmlEscaped()));
    }
    EXPECT_TRUE(Messages().isEmpty());
}

// Sheets that share a name (the gem's workbooks, read by the reader program): each is listed under
// a name of its own, and each entry of the list inserts its own sheet, every record of it.
TEST_F(InsertDataBaseDialogTest, EverySheetOfARepeatedNameIsListedAndInsertedWhole)
{
    SetDatabaseOpener({});
    // Each workbook of the gem set is read through the reader program and checked on its own.
    for (const SameNameSheets &workbook : GemSameNameWorkbooks()) {
        SCOPED_TRACE(workbook.file);
        const QString path = SameNamesWorkbook(workbook.file);
        QStringList shown;
        ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
            Open(dialog, path);
            shown = ComboItems(dialog.Tabele);
            dialog.Command6->click();
        }));
        // Every sheet once, under the name the import lists it by (in the chooser's order).
        QStringList listed = workbook.listed;
        std::sort(listed.begin(), listed.end());
        QStringList shownSorted = shown;
        std::sort(shownSorted.begin(), shownSorted.end());
        EXPECT_EQ(shownSorted, listed) << shown.join(u'|').toStdString();

        // Each entry inserts a sheet of its own, whole: the one listed under that name.
        QList<int> inserted;
        for (int row = 0; row < shown.size(); ++row) {
            SCOPED_TRACE(shown[row].toStdString());
            Text().SetText(QString());
            ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
                Open(dialog, path);
                orvtest::PickComboEntryAt(dialog.Tabele, row);
                EXPECT_EQ(ListItems(dialog.Wstaw), SameNameSheetFields());
                orvtest::PickComboEntry(dialog.Sposob, U("Tabela bez nagłówka"));
                dialog.Command5->click();
            }));
            // place keeps the last sheet whose table equals the inserted text, or -1 when none
            // does.
            int place = -1;
            for (int sheet = 0; sheet < workbook.given.size(); ++sheet) {
                if (Text().Text() == SameNameSheetTable(sheet, workbook.given[sheet]))
                    place = sheet;
            }
            EXPECT_GE(place, 0) << Text().Text().toStdString();
            if (place >= 0) {
                // The entry's name must be the one the import lists that sheet by.
                EXPECT_EQ(shown[row], workbook.listed[place]);
            }
            inserted << place;
        }
        // Once sorted, the places must be exactly 0 to n-1: every sheet inserted once, none twice
        // and none missing.
        std::sort(inserted.begin(), inserted.end());
        QList<int> everySheet;
        for (int sheet = 0; sheet < workbook.given.size(); ++sheet)
            everySheet << sheet;
        EXPECT_EQ(inserted, everySheet);
    }
    EXPECT_TRUE(Messages().isEmpty());
}

// "&Użytkownika" opens the pattern editor; `drive` works it.
static void EditPattern(InsertDataBaseDialog &dialog, const std::function<void(InsertMethod &)> &drive)
{
    // Opens the editor through Command7 and drives it while it is modal; an editor that fails to
    // show counts as a failure but does not stop the test.
    EXPECT_TRUE(orvtest::DriveModal<InsertMethod>([&dialog] { dialog.Command7->click(); }, drive));
}

TEST_F(InsertDataBaseDialogTest, UserPatternChosenInThisOpening)
{
    // A pattern another dialog left does not make the style available.
    DialogValue = QStringLiteral("{A}");
    QStringList offered;
    ASSERT_TRUE(Show(QStringLiteral("Excel 3.0;"), [&](InsertDataBaseDialog &dialog) {
        EXPECT_FALSE(UserStyleEnabled(dialog));
        Open(dialog, kPriceXls);
        orvtest::PickComboEntry(dialog.Sposob, U("Tabela z nagłówkiem"));

        // A cancelled editor: back to the first style, the user style still unavailable.
        EditPattern(dialog, [&](InsertMethod &editor) {
            // The editor is the dialog's child and offers the fields of the current sheet.
            EXPECT_EQ(editor.parentWidget(), &dialog);
            for (int i = 0; i < editor.Pola->count(); ++i)
                offered << editor.Pola->itemText(i);
            editor.UserEdit->setPlainText(QStringLiteral("{A}"));
            // Command1 closes the editor as a cancel.
            editor.Command1->click();
        });
        EXPECT_EQ(offered, QStringList({QStringLiteral("A"), U("Ą")}));
        EXPECT_EQ(dialog.Sposob->currentIndex(), 0);
        EXPECT_FALSE(UserStyleEnabled(dialog));
        // Each opening of the pattern editor adds another "   (Excel 3.0;)" to the title: two
        // after the first opening, three after the second.
        EXPECT_EQ(dialog.windowTitle(), U("Wstaw bazę danych   (Excel 3.0;)   (Excel 3.0;)"));

        // A returned pattern: the style chosen; the sheet chooser hidden again, the sheet kept.
        orvtest::PickComboEntry(dialog.Tabele, QStringLiteral("Arkusz1"));
        const auto writePattern = [](InsertMethod &editor) {
            // The bold button and the field pick write <B>{Ą}</B>, and the typed text follows at
            // the end; {brak} names no field of the sheet.
            editor.Toolbar1_ButtonClick(QStringLiteral("bold"));
            orvtest::PickComboEntry(editor.Pola, U("Ą"));
            editor.UserEdit->moveCursor(QTextCursor::End);
            editor.UserEdit->insertPlainText(QStringLiteral("|{A}|{brak}"));
            editor.Command2->click();
        };
        EditPattern(dialog, writePattern);
        // The accepted pattern is stored in DialogValue as written.
        EXPECT_EQ(DialogValue, U("<B>{Ą}</B>|{A}|{brak}"));
        EXPECT_EQ(dialog.Sposob->currentText(), U("Blokowy użytkownika"));
        EXPECT_TRUE(UserStyleEnabled(dialog));
        EXPECT_FALSE(dialog.Tabele->isVisible());
        EXPECT_EQ(dialog.windowTitle(), U("Wstaw bazę danych   (Excel 3.0;)   (Excel 3.0;)   (Excel 3.0;)"));

        // Closed by Esc once more: gone again.
        EditPattern(dialog, [](InsertMethod &editor) { orvtest::PressKey(&editor, Qt::Key_Escape); });
        // Escape acts like the cancel: the first style again, and the user style disabled.
        EXPECT_EQ(dialog.Sposob->currentIndex(), 0);
        EXPECT_FALSE(UserStyleEnabled(dialog));

        // A pattern must be written again in this opening for the user style to insert.
        EditPattern(dialog, writePattern);
        dialog.Command5->click();
    }));
    // {Ą} and {A} take the record's values ą and a, {brak} becomes empty, and the line is followed
    // by an empty one inside the paragraph.
    EXPECT_EQ(Text().Text(), U("<P>\r\n<B>ą</B>|a|\r\n\r\n</P>"));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(InsertDataBaseDialogTest, HelpShowsItsTopic)
{
    ASSERT_TRUE(Show(QStringLiteral("Access;"), [&](InsertDataBaseDialog &dialog) {
        dialog.Command8->click();
        dialog.Command6->click();
    }));
    // Exactly one help request, for context 25.
    EXPECT_EQ(help.contexts, QList<int>{25});
}

TEST_F(InsertDataBaseDialogTest, TheTwelveMenuItems)
{
    // A fresh registry with only the database commands installed.
    CommandRegistry registry;
    InstallDatabaseCommands(registry);
    // Pairs of a registered menu name and the connect text the dialog's title must show.
    const QPair<const char *, const char *> items[] = {
        {"xmn_access", "Access;"},         {"xmn_dbaseiii", "DBase III;"},   {"xmn_dbasevi", "DBase IV;"},
        {"xmn_paradox3", "Paradox 3.x;"},  {"xmn_paradox4", "Paradox 4.x;"}, {"xmn_foxpro20", "FoxPro 2.0;"},
        {"xmn_paradox25", "FoxPro 2.5;"},  {"xmn_paradox26", "FoxPro 2.6;"}, {"xmn_paradox30", "FoxPro 3.0;"},
        {"xmn_excell30", "Excel 3.0;"},    {"xmn_excel40", "Excel 4.0;"},    {"xmn_excell50", "Excel 5.0;"},
    };
    for (const auto &item : items) {
        const auto handler = registry.MenuHandlerOf(QString::fromLatin1(item.first));
        ASSERT_TRUE(handler != nullptr) << item.first;
        QString caption;
        QAction action;
        // Set before the menu handler runs, which shows the dialog; it records the title and
        // closes the dialog.
        orvtest::WhenShown<InsertDataBaseDialog>([&](InsertDataBaseDialog &dialog) {
            caption = dialog.windowTitle();
            dialog.Command6->click();
        });
        handler(&action);
        // The title is "Wstaw bazę danych", three blanks, then the connect text in parentheses.
        EXPECT_EQ(caption, U("Wstaw bazę danych   (") + QString::fromLatin1(item.second) + QStringLiteral(")"));
    }
}

// ---- The reader program: its patience, its reasons, and one reader for a whole import ----

class ReaderOfTheDialogTest : public InsertDataBaseDialogTest
{
protected:
    void SetUp() override
    {
        InsertDataBaseDialogTest::SetUp();
        // Every test of this fixture reads real files through the reader program, with settings
        // each test puts in force.
        SetDatabaseOpener({});
    }

    // The test's own reader (testreader/), playing `fault`, stopped when silent for `silence`.
    static orv::DatabaseReaderSettings TestReader(const QStringList &fault, int silence = 3000)
    {
        // Settings naming the test reader, with `fault` as its arguments and `silence` as the
        // milliseconds of silence after which it is stopped.
        orv::DatabaseReaderSettings settings;
        settings.program = QStringLiteral(ORV_TEST_READER);
        settings.silenceMsecs = silence;
        settings.arguments = fault;
        return settings;
    }

    // A real workbook kept with the test sources, with the one sheet Łąki and four fields.
    static QString SoundWorkbook() { return QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/excel95.xls"); }
};

// A reader that works long on opening, and says so, is waited for: the file opens. Meanwhile the
// program's events go on (a timer fires), the window that lets the user stop the reading shows,
// and what the dialog is asked to do then starts no second reading.
TEST_F(ReaderOfTheDialogTest, AReaderAtWorkIsWaitedForAndTheWindowsGoOn)
{
    // The reader takes 4000 ms to open while the silence limit is 1500 ms; the opening is still
    // waited for, because the reader signals that it is working.
    const orvtest::ReaderSettingsInForce slow(TestReader({QStringLiteral("--slow-open"), QStringLiteral("4000")}, 1500));
    bool windowShown = false;
    int ticks = 0;
    ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
        QTimer meanwhile;
        // Every 100 ms: counts a tick, notes the wait window, and presses insert and open, which
        // must start nothing while the file is being read.
        QObject::connect(&meanwhile, &QTimer::timeout, [&] {
            ++ticks;
            if (auto *window = dialog.findChild<ReaderWaitWindow *>(); window && window->isVisible()) {
                windowShown = true;
                EXPECT_TRUE(window->Label->text().contains(SoundWorkbook()));
            }
            // Pressed while the file is being read: nothing starts.
            dialog.Command5->click();
            Press(dialog.Toolbar1);
        });
        meanwhile.start(100);
        Open(dialog, SoundWorkbook());
        meanwhile.stop();
        EXPECT_EQ(ComboItems(dialog.Tabele), QStringList{U("Łąki")});
        EXPECT_EQ(ListItems(dialog.Wstaw), QStringList({QStringLiteral("Nazwa"), U("Ilość"), QStringLiteral("Data"),
                                                         QStringLiteral("Godzina")}));
        // The wait window is gone once the opening ends.
        EXPECT_TRUE(dialog.findChildren<ReaderWaitWindow *>().isEmpty());
        dialog.Command6->click();
    }));
    // At least 20 ticks of 100 ms: events were handled for about two seconds of the opening.
    EXPECT_GE(ticks, 20);
    EXPECT_TRUE(windowShown);
    // One prompt call only: the presses of open during the reading raised no second file dialog.
    EXPECT_EQ(orvtest::Prompts().Calls().size(), 1);  // the one file dialog
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Text().Text(), QStringLiteral("<P>\r\n</P>"));
}

// "Anuluj" in the window over a long opening stops the reader at once: no message, no tables and
// no fields left of the file opened before (they would be inserted from the file not opened),
// and the next opening reads the file.
TEST_F(ReaderOfTheDialogTest, TheUserStopsALongOpening)
{
    ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
        // A copy of the workbook first, read by a sound reader (one kept for its own file).
        QTemporaryDir folder;
        // The copy gets a reader under the default settings before the slow ones come into force,
        // so the slow reader below is the one for the second file.
        const QString copy = folder.filePath(QStringLiteral("kopia.xls"));
        ASSERT_TRUE(QFile::copy(SoundWorkbook(), copy));
        Open(dialog, copy);
        ASSERT_EQ(dialog.Wstaw->count(), 4);
        dialog.Wstaw->setCurrentRow(0);
        // One field is moved to the chosen list, so the check after the stop shows both lists
        // emptied.
        dialog.Command4->click();
        ASSERT_EQ(dialog.Pola->count(), 1);
        {
            // A 60 s opening, far past the 30 s bound below, so only the cancel can end it in
            // time.
            const orvtest::ReaderSettingsInForce slow(TestReader({QStringLiteral("--slow-open"), QStringLiteral("60000")}));
            QTimer user;
            QObject::connect(&user, &QTimer::timeout, [&] {
                // Command1 of the wait window is pressed as soon as the window shows.
                if (auto *window = dialog.findChild<ReaderWaitWindow *>(); window && window->isVisible())
                    window->Command1->click();
            });
            user.start(100);
            QElapsedTimer clock;
            clock.start();
            Open(dialog, SoundWorkbook());
            EXPECT_LT(clock.elapsed(), 30000);
            EXPECT_EQ(dialog.Tabele->count(), 0);
            EXPECT_EQ(dialog.Wstaw->count(), 0);
            EXPECT_EQ(dialog.Pola->count(), 0);
        }
        // The slow settings ended with the scope, and the next opening of the same file reads it.
        EXPECT_TRUE(Messages().isEmpty());
        Open(dialog, SoundWorkbook());
        EXPECT_EQ(ComboItems(dialog.Tabele), QStringList{U("Łąki")});
        dialog.Command6->click();
    }));
    EXPECT_TRUE(Messages().isEmpty());
}

// Why the reader stopped, in the message of the opening, with the number of the reader's error.
TEST_F(ReaderOfTheDialogTest, TheMessageSaysWhyTheReaderStopped)
{
    const QString crash = U("Czytnik baz danych przerwał pracę na tym pliku: plik jest zapewne uszkodzony.");
#if defined(__SANITIZE_ADDRESS__)
    // Without the address-space limit, which leaves the sanitizer no room, no crash is the memory's.
    const QString memory = crash;
#else
    // 1024 MB is the reader's memory limit as the message names it.
    const QString memory = U("Odczyt pliku wymaga więcej pamięci, niż może zająć czytnik baz danych (1024 MB).");
#endif
    struct Case
    {
        orv::DatabaseReaderSettings settings;
        QString reason;
    };
    // Each fault is played by the test reader, or by a program that exits or cannot start. A
    // silence of 800 ms shows as 0,8 s and one of 2000 ms as 2 s: a decimal comma, and no decimals
    // for whole seconds.
    const Case cases[] = {
        {TestReader({QStringLiteral("--crash-on-open")}), crash},
        {TestReader({QStringLiteral("--exhaust-memory-on-open")}), memory},
        {TestReader({QStringLiteral("--silent-open"), QStringLiteral("60000")}, 800),
         U("Czytnik baz danych nie dawał znaku życia przez 0,8 s i został zatrzymany.")},
        {TestReader({QStringLiteral("--silent-open"), QStringLiteral("60000")}, 2000),
         U("Czytnik baz danych nie dawał znaku życia przez 2 s i został zatrzymany.")},
        {TestReader({QStringLiteral("--blocked-open"), QStringLiteral("60000")}, 800),
         U("Czytnik baz danych czekał na plik przez 0,8 s bez postępu i został zatrzymany.")},
        {{QStringLiteral("/bin/false"), 0, {}}, U("Czytnik baz danych przerwał pracę.")},
        {{QStringLiteral("/nonexistent/orvanta-dbreader"), 0, {}},
         U("Nie można uruchomić czytnika baz danych /nonexistent/orvanta-dbreader.")},
    };
    for (const Case &c : cases) {
        orvtest::Prompts().Reset();
        // This case's settings, in force for one dialog only.
        const orvtest::ReaderSettingsInForce settings(c.settings);
        ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
            QElapsedTimer clock;
            clock.start();
            Open(dialog, SoundWorkbook());
            // Every reason must come within 30 s, though the silent and blocked readers would run
            // for 60 s.
            EXPECT_LT(clock.elapsed(), 30000) << c.reason.toStdString();
            dialog.Command6->click();
        }));
        // Every reason follows the same opening line, with the number 7 in parentheses.
        EXPECT_EQ(Messages(), QStringList{U("Błąd podczas otwierania pliku ") + SoundWorkbook() + QStringLiteral("(7)\n")
                                          + c.reason});
    }
}

// The lines of the test reader's log: "start" for each reader started, then the number of each
// request (ReaderProtocol.h: 1 opens a database, 2 lists its tables, 3 opens a table, 4 fetches
// records, 5 closes a table).
QStringList ReaderLog(const QString &path)
{
    // A log that cannot be opened gives no lines; SkipEmptyParts drops the empty piece after the
    // last newline.
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// An import is read by one reader, started as the dialog opens, which opens the file once: for
// its tables, the fields of the first, and the records inserted. A file changed in between is
// opened again.
TEST_F(ReaderOfTheDialogTest, OneReaderOpensTheFileOncePerImport)
{
    const QString log = m_temp.File(QStringLiteral("czytnik.log"));
    // The reader logs to a file in the test's folder, with a silence limit of 5000 ms.
    const orvtest::ReaderSettingsInForce logged(TestReader({QStringLiteral("--log"), log}, 5000));
    ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, SoundWorkbook());
        orvtest::PickComboEntry(dialog.Sposob, U("Tabela bez nagłówka"));
        dialog.Command5->click();
    }));
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(Text().Text().contains(U("<TD>Zażółć gęślą jaźń</TD>"))) << Text().Text().toStdString();
    const QStringList requests = ReaderLog(log);
    // One reader started and one database opening, for the tables, the fields and the records
    // together.
    EXPECT_EQ(requests.count(QStringLiteral("start")), 1) << requests.join(u' ').toStdString();
    EXPECT_EQ(requests.count(QStringLiteral("1")), 1) << requests.join(u' ').toStdString();
    // The first four entries: the start, the opening, the table listing and the first table's
    // opening.
    EXPECT_EQ(requests.mid(0, 4), QStringList({QStringLiteral("start"), QStringLiteral("1"), QStringLiteral("2"),
                                               QStringLiteral("3")}));

    // The workbook changes after its fields were listed: the insertion reads it anew.
    const QString copy = m_temp.File(QStringLiteral("kopia.xls"));
    ASSERT_TRUE(QFile::copy(SoundWorkbook(), copy));
    // The log is removed, so the count below covers only the second import.
    QFile::remove(log);
    Text().SetText(QString());
    ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, copy);
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // A modification time a minute ahead makes the copy look changed after its fields were
        // listed, without changing its contents.
        file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
        file.close();
        dialog.Command5->click();
    }));
    // Two openings: one for listing, and one more for the insertion after the change.
    EXPECT_EQ(ReaderLog(log).count(QStringLiteral("1")), 2) << ReaderLog(log).join(u' ').toStdString();
    EXPECT_TRUE(Text().Text().contains(U("Zażółć gęślą jaźń")));
}

// The file dialog leaves the program's current folder where the file was chosen, so the next
// file dialog starts there.
TEST_F(ReaderOfTheDialogTest, TheNextFileDialogStartsWhereAFileWasChosen)
{
    // Starts from the root, so the check can pass only if choosing the file moved the current
    // folder.
    orv::SetCurrentFolder(QStringLiteral("/"));
    ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, SoundWorkbook());
        dialog.Command6->click();
    }));
    // The current folder is the file's folder, with a trailing slash.
    EXPECT_EQ(orv::CurrentFolder(), QFileInfo(SoundWorkbook()).absolutePath() + u'/');
}

// A reader the dialog keeps for its file and that ends while the user chooses (killed from
// outside): the insertion starts a reader of its own instead of reporting the dead one's end.
TEST_F(ReaderOfTheDialogTest, AKeptReaderThatEndedIsNotUsedAgain)
{
    // The test reader writes the id of each reader it starts to this file, one per line.
    const QString pids = m_temp.File(QStringLiteral("czytniki.pid"));
    const orvtest::ReaderSettingsInForce logged(TestReader({QStringLiteral("--pids"), pids}, 5000));
    ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, SoundWorkbook());
        orvtest::PickComboEntry(dialog.Sposob, U("Tabela bez nagłówka"));
        QFile file(pids);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Empty lines, such as the one after the last newline, are skipped, and a kill that fails
        // is not counted.
        const QList<QByteArray> started = file.readAll().split('\n');
        int killed = 0;
        for (const QByteArray &pid : started) {
            if (!pid.isEmpty() && ::kill(pid_t(pid.toLongLong()), SIGKILL) == 0)
                ++killed;
        }
        ASSERT_GT(killed, 0);
        // The dialog waits for the user: the ends of the readers reach it meanwhile.
        QElapsedTimer waited;
        waited.start();
        // Events are handled for 300 ms in slices of up to 50 ms, so the readers' ends arrive
        // before the insertion.
        while (waited.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        dialog.Command5->click();
    }));
    // No message and the sheet inserted: a new reader did the work.
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u' ').toStdString();
    EXPECT_TRUE(Text().Text().contains(U("<TD>Zażółć gęślą jaźń</TD>"))) << Text().Text().toStdString();
}

// A FIFO chosen as a workbook would hold the reader in its opening until something writes to
// it: the opening's message says at once that it is no regular file, and no sheet is offered.
TEST_F(ReaderOfTheDialogTest, AFifoChosenAsAWorkbookIsRefusedWithItsReason)
{
    const QString path = m_temp.File(QStringLiteral("a.xls"));
    // A FIFO named like a workbook, readable and writable by its owner only.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_TRUE(Show(QStringLiteral("Excel 5.0;"), [&](InsertDataBaseDialog &dialog) {
        QElapsedTimer clock;
        clock.start();
        Open(dialog, path);
        // Under 4 s: the opening did not wait for a writer.
        EXPECT_LT(clock.elapsed(), 4000);
        EXPECT_EQ(dialog.Tabele->count(), 0);
        EXPECT_EQ(dialog.Wstaw->count(), 0);
        dialog.Command6->click();
    }));
    // The opening's message carries the number 1 in parentheses and says the path is not a regular
    // file.
    EXPECT_EQ(Messages(), QStringList{U("Błąd podczas otwierania pliku ") + path + U("(1)\nPlik ") + path
                                      + U(" nie jest zwykłym plikiem")});
}

// A dBase 7 table chosen under a dBase source: the field listing's message says it is no dBase
// table, and no field is offered.
TEST_F(ReaderOfTheDialogTest, ADBase7TableIsRefusedWithItsReason)
{
    const QString path = m_temp.File(QStringLiteral("poziom7.dbf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A dBase 7 table with the one field NAZWA and one record holding Kot.
    file.write(orvtest::DBase7Table({{"NAZWA", 'C', 10, 0}}, {{"Kot"}}));
    file.close();
    ASSERT_TRUE(Show(QStringLiteral("DBase IV;"), [&](InsertDataBaseDialog &dialog) {
        Open(dialog, path);
        EXPECT_EQ(dialog.Wstaw->count(), 0);
        EXPECT_EQ(dialog.Pola->count(), 0);
        dialog.Command6->click();
    }));
    // The message comes from the field listing and names the file.
    EXPECT_EQ(Messages(), QStringList{U("Błąd podczas analizowania bazy danych\nPlik ") + path + U(" nie jest tabelą dBase")});
}

} // namespace
