/*
 * Drives the JavaScript wizard dialog, opened as its menu item opens it, through its ten tabs. The
 * tests cover the default field values, the list tab's entry grid with its item dialog and .jsl
 * save and open, the tip and hourly-text lists, the fade speed box and colours, and the address
 * pickers. They also check where each tab's script lands in the document or on the clipboard. File
 * and colour prompts are answered in advance through orvtest::Prompts. Command7 inserts the
 * current tab's script and closes the wizard, while Command8 closes it with nothing inserted.
 */
#include "scripts/JavaScriptWizardDialog.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/Grid.h"
#include "platform/SpinButton.h"
#include "scripts/JavaScriptWizardCommands.h"
#include "scripts/JavaScripts.h"
#include "scripts/ScriptListFile.h"

#include "EditorWindowFixture.h"
#include "Oracles.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

using Wizard = JavaScriptWizardDialog;

const QString Page = QStringLiteral("<html><head><title>T</title></head><body></body></html>");

class JavaScriptWizardTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // Points TempDir and TempFile into this test's own temporary folder before any wizard is
        // opened.
        TempDir = m_temp.Path();
        TempFile = m_temp.File(QStringLiteral("Orvanta.tmp"));
    }

    // Opens the wizard as its menu item does and drives it; false when it did not open.
    static bool Drive(const std::function<void(Wizard &)> &drive)
    {
        // False when no wizard was shown, so a test that expects it open fails instead of hanging.
        return orvtest::DriveModal<Wizard>(mn_javascriptwizard_Click, drive);
    }

    // Fills and answers the entry dialog that `open` shows; false when none was shown.
    static bool Item(const std::function<void()> &open, const std::function<void(JSItemDialog &)> &drive)
    {
        return orvtest::DriveModal<JSItemDialog>(open, drive);
    }

    static void AddEntry(Wizard &w, const QString &name, const QString &url)
    {
        // Command1 opens an empty item dialog titled "Parametry pozycji", and the item's Command2
        // accepts it. The item's Command1 cancels, as the list test shows.
        EXPECT_TRUE(Item([&] { w.Command1->click(); }, [&](JSItemDialog &item) {
            EXPECT_EQ(item.windowTitle(), QStringLiteral("Parametry pozycji"));
            EXPECT_EQ(item.Nazwa->text(), QString());
            EXPECT_EQ(item.URL->text(), QString());
            item.Nazwa->setText(name);
            item.URL->setText(url);
            item.Command2->click();
        }));
    }

    // Every grid row becomes "name|url", including the fixed title row and the trailing empty row.
    static QStringList Entries(const Wizard &w)
    {
        QStringList entries;
        for (int row = 0; row < w.Datas->Rows(); ++row)
            entries << w.Datas->Text(row, 0) + u'|' + w.Datas->Text(row, 1);
        return entries;
    }

    // A synthetic FocusOut sent straight to the field triggers its leave handling without the
    // window needing real focus.
    static void LoseFocus(QWidget *field)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }

    orvtest::TempFolder m_temp;
};

// The wizard opens on tab 9, the hourly-text tab. Every tab has a Description label shown as plain
// text, so the "<BODY OnLoad=...>" sample appears literally rather than as markup.
TEST_F(JavaScriptWizardTest, OpensOnTheTimerTabWithTheDesignValues)
{
    const struct
    {
        QString caption;
        QString description;
    } tabs[] = {
        {QStringLiteral("Wybór z listy"),
         QStringLiteral("Skrypt służy do utworzenia listy adresów z której można dokonać bezpośredniego skoku do "
                        "wskazanego adresu.")},
        {QStringLiteral("Przenikanie kolorów"),
         QStringLiteral("Skrypt umożliwia utworzenie efektu płynnej zmiany barwy tła z koloru początkowego do "
                        "końcowego. Prędkość zminay z zakresu 1-255, gdzie mniejsze wartości oznaczają większą "
                        "szybkość")},
        {QStringLiteral("Data modyfikacji"),
         QStringLiteral("Skrypt powoduje wyświetlanie daty ostatniej modyfikacji aktualnie przeglądanego dokumentu")},
        {QStringLiteral("Przeglądarka"),
         QStringLiteral("Skrypt powoduje wyświetlenie informacji o przeglądarce używanej do oglądania aktualnego "
                        "dokumentu")},
        {QStringLiteral("Adres URL"), QStringLiteral("Skrypt wstawia adress URL aktualnie oglądanego dokumentu")},
        {QStringLiteral("Zegarek"),
         QStringLiteral("Pierwszy zegar (w polu tekstowym) można wstawić w dowolnym miejscu tworzonej strony. "
                        "Natomiast drugi skrypt, musi zostać umieszczony przed znacznikiem BODY. Aby uaktywnić "
                        "zegar, użytkownik powinien dodać do parametrów znacznika BODY następujący parametr "
                        "OnLoad=\"startlock()\" Np: <BODY OnLoad=\"startclock()\"")},
        {QStringLiteral("Przewodnik"),
         QStringLiteral("Skrypt pozwala poruszać się w kolejności wymuszonej przez autora strony. ")},
        {QStringLiteral("Historia skoków"),
         QStringLiteral("Skrypt wstawia na stronę przyciski, działające na takiej samej zasadzie jak znane z "
                        "przeglądarek WWW przyciski Dalej i Wstecz ")},
        {QStringLiteral("Porada dnia"),
         QStringLiteral("Skrypt tworzy efekt znany z rónych programów. Wyświetla on na stronie poradę dla "
                        "internauty odwiedzającego stronę. Należy zaznaczyć, że tekst porady jest losowany, zatem "
                        "przy kolejnych przeładowaniach strony będzie się zmieniał. Na stronie może znaleźć się "
                        "tylko jeden taki skrypt.")},
        {QStringLiteral("Czasomierz :)"),
         QStringLiteral("Ten skrypt wyświetla tekst w zależności od godziny, o której internauta odwiedził stronę.")},
    };
    EXPECT_TRUE(Drive([&](Wizard &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Kreator JavaScript'u"));
        // ASSERT, not EXPECT, because the loop below indexes ten tabs.
        ASSERT_EQ(w.Main->count(), 10);
        EXPECT_EQ(w.Main->currentIndex(), 9);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(w.Main->tabText(i), tabs[i].caption);
            auto *description = w.Main->widget(i)->findChild<QLabel *>(QStringLiteral("Description"));
            ASSERT_TRUE(description);
            EXPECT_EQ(description->text(), tabs[i].description);
            EXPECT_EQ(description->textFormat(), Qt::PlainText);
            EXPECT_TRUE(w.Main->widget(i)->findChild<QGroupBox *>());
        }

        const struct
        {
            QLineEdit *field;
            QString text;
        } fields[] = {
            {w.Opis, QStringLiteral("Wybierz stronę...")},
            {w.Tekst, QStringLiteral("Idź tam...")},
            {w.Speed->LineEdit(), QStringLiteral("50")},
            {w.LastModText, QStringLiteral("Data ostatniej modyfikacji")},
            {w.ViewerText, QStringLiteral("Twoją przeglądarką jest")},
            {w.URLText, QStringLiteral("Adres URL aktualnie przeglądanej strony")},
            {w.GuidePrevButton, QStringLiteral("Poprzednia")},
            {w.GuideMainButton, QStringLiteral("Strona główna")},
            {w.GuideNextButton, QStringLiteral("Następna")},
            {w.GuidePrevAddres, QString()},
            {w.GuideMainAddres, QString()},
            {w.GuideNextAddres, QString()},
            {w.HistoryPrevButton, QStringLiteral("Wstecz")},
            {w.HistoryMainButton, QStringLiteral("Strona główna")},
            {w.HistoryMainAddres, QString()},
            {w.HistoryNextButton, QStringLiteral("Dalej")},
            {w.TipOfTheDayEdit, QString()},
        };
        for (const auto &f : fields)
            EXPECT_EQ(f.field->text(), f.text) << f.field->objectName().toStdString();

        // A fresh grid is two by two: the fixed "Nazwa/URL" title row and one empty row for the
        // next entry.
        EXPECT_EQ(w.Datas->Rows(), 2);
        EXPECT_EQ(w.Datas->Cols(), 2);
        EXPECT_EQ(w.Datas->FixedRows(), 1);
        EXPECT_EQ(w.Datas->FixedCols(), 0);
        EXPECT_EQ(Entries(w), QStringList({QStringLiteral("Nazwa|URL"), QStringLiteral("|")}));
        // The fade buttons show their light grey.
        EXPECT_EQ(w.FadeFrom->styleSheet(), QStringLiteral("background-color: #c0c0c0;"));
        EXPECT_EQ(w.FadeTo->styleSheet(), QStringLiteral("background-color: #c0c0c0;"));
        EXPECT_TRUE(w.TextField->isChecked());
        EXPECT_FALSE(w.StatusLine->isChecked());
        EXPECT_TRUE(w.WhereToInsert0->isChecked());
        EXPECT_EQ(w.WhereToInsert0->text(), QStringLiteral("Wstaw skrypt do dokumentu"));
        EXPECT_EQ(w.WhereToInsert1->text(), QStringLiteral("Wstaw skrypt do schowka"));
        EXPECT_EQ(w.TipOfTheDay->count(), 0);
        // Twenty-four hourly texts, one per hour. The hour box shows the selected row plus one.
        ASSERT_EQ(w.TimerTip->count(), 24);
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(w.TimerTip->item(i)->text(), TimerTipDesignTexts().at(i));
        EXPECT_EQ(w.TimerTip->currentRow(), 0);
        EXPECT_EQ(w.TimerTipHour->text(), QStringLiteral("1"));
        EXPECT_EQ(w.TimerTipEdit->text(), TimerTipDesignTexts().at(0));
        w.Command8->click();
        EXPECT_FALSE(w.isVisible());
    }));
    EXPECT_EQ(Text().Text(), QString());
}

TEST_F(JavaScriptWizardTest, ListTabCollectsSavesReopensAndInsertsItsEntries)
{
    Text().SetText(Page);
    const qsizetype inBody = Page.indexOf(QStringLiteral("</body>"));
    Caret(editor, inBody);
    const QString listFile = m_temp.File(QStringLiteral("skoki.jsl"));

    EXPECT_TRUE(Drive([&](Wizard &w) {
        w.Main->setCurrentIndex(0);

        // Right after opening the title row is current: neither "Edytuj" nor "Usuń" touches it.
        EXPECT_FALSE(Item([&] { w.Command3->click(); }, [](JSItemDialog &) {}));
        w.Command2->click();
        EXPECT_EQ(Entries(w), QStringList({QStringLiteral("Nazwa|URL"), QStringLiteral("|")}));

        AddEntry(w, QStringLiteral("Start"), QStringLiteral("index.html"));
        AddEntry(w, QStringLiteral("Galeria"), QStringLiteral("galeria.html"));
        AddEntry(w, QStringLiteral("Kontakt"), QStringLiteral("kontakt.html"));
        // After three additions the current row is 3, the last entry added, with the empty row
        // behind it.
        EXPECT_EQ(w.Datas->Row(), 3);

        // Cancelled entries, by the button, by Esc and by the close box, add nothing.
        const std::function<void(JSItemDialog &)> cancels[] = {
            [](JSItemDialog &item) { item.Command1->click(); },
            [](JSItemDialog &item) { item.reject(); },
            [](JSItemDialog &item) { item.close(); },
        };
        for (const auto &cancel : cancels) {
            EXPECT_TRUE(Item([&] { w.Command1->click(); }, [&](JSItemDialog &item) {
                item.Nazwa->setText(QStringLiteral("Zbędny"));
                cancel(item);
            }));
            EXPECT_EQ(DialogResult, 0);
        }
        // Title row, three entries and the empty row: no cancelled dialog added a row.
        EXPECT_EQ(w.Datas->Rows(), 5);

        // Edit the second entry; a cancelled edit leaves it.
        w.Datas->SetCurrent(2, 0);
        EXPECT_TRUE(Item([&] { w.Command3->click(); }, [](JSItemDialog &item) {
            EXPECT_EQ(item.Nazwa->text(), QStringLiteral("Galeria"));
            EXPECT_EQ(item.URL->text(), QStringLiteral("galeria.html"));
            item.Nazwa->setText(QStringLiteral("Zdjęcia"));
            item.URL->setText(QStringLiteral("zdjecia.html"));
            item.Command2->click();
        }));
        EXPECT_TRUE(Item([&] { w.Command3->click(); }, [](JSItemDialog &item) {
            item.Nazwa->setText(QStringLiteral("Nie"));
            item.close();
        }));
        EXPECT_EQ(w.Datas->Text(2, 0), QStringLiteral("Zdjęcia"));

        // The empty last row is no entry either.
        w.Datas->SetCurrent(4, 0);
        EXPECT_FALSE(Item([&] { w.Command3->click(); }, [](JSItemDialog &) {}));
        w.Command2->click();
        EXPECT_EQ(Entries(w), QStringList({QStringLiteral("Nazwa|URL"), QStringLiteral("Start|index.html"),
                                           QStringLiteral("Zdjęcia|zdjecia.html"),
                                           QStringLiteral("Kontakt|kontakt.html"), QStringLiteral("|")}));

        // Delete the first, add another.
        w.Datas->SetCurrent(1, 0);
        w.Command2->click();
        AddEntry(w, QStringLiteral("Mapa"), QStringLiteral("mapa.html"));
        w.Opis->setText(QStringLiteral("Dokąd?"));
        w.Tekst->setText(QStringLiteral("Skocz"));
        const QStringList entries{QStringLiteral("Nazwa|URL"), QStringLiteral("Zdjęcia|zdjecia.html"),
                                  QStringLiteral("Kontakt|kontakt.html"), QStringLiteral("Mapa|mapa.html"),
                                  QStringLiteral("|")};
        EXPECT_EQ(Entries(w), entries);

        // Save: a cancelled dialog writes nothing; then the list goes to the file chosen.
        orvtest::Prompts().AnswerFile(QString());
        w.Command4->click();
        EXPECT_FALSE(QFile::exists(listFile));
        orvtest::Prompts().AnswerFile(listFile);
        w.Command4->click();
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 2);
        for (const auto &call : orvtest::Prompts().Calls()) {
            EXPECT_EQ(call.kind, QStringLiteral("save"));
            EXPECT_EQ(call.text, QStringLiteral("Zapisz parametry skryptu"));
            EXPECT_EQ(call.file.filter, QStringLiteral("Pliki skrypu (lista)(*.jsl)|*.jsl|"));
        }
        const std::optional<ScriptList> saved = ReadScriptList(listFile);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Opis, QStringLiteral("Dokąd?"));
        EXPECT_EQ(saved->Tekst, QStringLiteral("Skocz"));
        // Only the three real entries are stored, without the title row or the empty row.
        ASSERT_EQ(saved->Rows.size(), 3);
        EXPECT_EQ(saved->Rows.at(0).Name, QStringLiteral("Zdjęcia"));
        EXPECT_EQ(saved->Rows.at(2).URL, QStringLiteral("mapa.html"));

        // Clear, then open the saved list again; the dialog proposes the name last chosen.
        w.Command6->click();
        EXPECT_EQ(w.Opis->text(), QStringLiteral("Wybierz stronę..."));
        EXPECT_EQ(w.Tekst->text(), QStringLiteral("Idź tam..."));
        EXPECT_EQ(Entries(w), QStringList({QStringLiteral("Nazwa|URL"), QStringLiteral("|")}));
        orvtest::Prompts().AnswerFile(listFile);
        w.Command5->click();
        EXPECT_EQ(orvtest::Prompts().Calls().last().kind, QStringLiteral("open"));
        // The open prompt is offered the file name last saved to.
        EXPECT_EQ(orvtest::Prompts().Calls().last().file.fileName, listFile);
        EXPECT_EQ(Entries(w), entries);
        EXPECT_EQ(w.Opis->text(), QStringLiteral("Dokąd?"));
        EXPECT_EQ(w.Tekst->text(), QStringLiteral("Skocz"));

        w.Command7->click();
        EXPECT_FALSE(w.isVisible());
    }));
    // InsertJavaScriptList builds the script from the saved file. The document must hold exactly
    // that script at the caret, with the one-part line break before the head end.
    const QString script = InsertJavaScriptList(listFile);
    ASSERT_FALSE(script.isEmpty());
    EXPECT_TRUE(script.contains(QStringLiteral("document.write('<option value=\"zdjecia.html\">Zdjęcia');")));
    EXPECT_EQ(Text().Text(), Page.left(Page.indexOf(QStringLiteral("</head>"))) + QStringLiteral("\r\n") +
                                 Page.mid(Page.indexOf(QStringLiteral("</head>")), inBody - Page.indexOf(QStringLiteral("</head>"))) +
                                 script + Page.mid(inBody));
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

TEST_F(JavaScriptWizardTest, OpeningAFileWithoutTheSignatureIsRefused)
{
    // This file starts with similar text but lacks the signature the reader requires, so opening
    // it is refused.
    m_temp.Write(QStringLiteral("obcy.jsl"), QByteArray("javascript list") + QByteArray(300, ' '));
    EXPECT_TRUE(Drive([&](Wizard &w) {
        w.Main->setCurrentIndex(0);
        AddEntry(w, QStringLiteral("Start"), QStringLiteral("index.html"));
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        orvtest::Prompts().AnswerFile(m_temp.File(QStringLiteral("obcy.jsl")));
        w.Command5->click();
        // The refused file leaves the entry added before it in place.
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Wskazany plik nie zawiera opisu skryptu")});
        EXPECT_EQ(Entries(w), QStringList({QStringLiteral("Nazwa|URL"), QStringLiteral("Start|index.html"),
                                           QStringLiteral("|")}));
        w.Command8->click();
    }));
}

TEST_F(JavaScriptWizardTest, TipsAreEditedInTheirListAndGoToHeadAndBody)
{
    Text().SetText(Page);
    const qsizetype inBody = Page.indexOf(QStringLiteral("</body>"));
    Caret(editor, inBody);
    EXPECT_TRUE(Drive([&](Wizard &w) {
        w.Main->setCurrentIndex(8);

        // No tips: the wizard says so and stays open.
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        w.Command7->click();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Brak elementów w liście porad")});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Text().Text(), Page);

        for (const QString &tip : {QStringLiteral("Pierwsza"), QStringLiteral("Druga"), QStringLiteral("Zbędna"),
                                   QStringLiteral("Trzecia")}) {
            w.TipOfTheDayEdit->setText(tip);
            // Command10 appends the edit's text as a tip and clears the edit.
            w.Command10->click();
            EXPECT_EQ(w.TipOfTheDayEdit->text(), QString());
        }
        w.TipOfTheDay->setCurrentRow(1);
        EXPECT_EQ(w.TipOfTheDayEdit->text(), QStringLiteral("Druga"));
        w.TipOfTheDayEdit->setText(QStringLiteral("Druga \"poprawiona\""));
        // Command11 replaces the selected tip with the edit's text and leaves the edit filled.
        // Command9 then deletes the selected row and clears the edit.
        w.Command11->click();
        EXPECT_EQ(w.TipOfTheDayEdit->text(), QStringLiteral("Druga \"poprawiona\""));
        w.TipOfTheDay->setCurrentRow(2);
        w.Command9->click();
        EXPECT_EQ(w.TipOfTheDayEdit->text(), QString());
        QStringList tips;
        for (int i = 0; i < w.TipOfTheDay->count(); ++i)
            tips << w.TipOfTheDay->item(i)->text();
        EXPECT_EQ(tips, QStringList({QStringLiteral("Pierwsza"), QStringLiteral("Druga \"poprawiona\""),
                                     QStringLiteral("Trzecia")}));
        w.Command7->click();
        EXPECT_FALSE(w.isVisible());
    }));
    const QString head = InsertJavaTipOfTheDay(
        {QStringLiteral("Pierwsza"), QStringLiteral("Druga \"poprawiona\""), QStringLiteral("Trzecia")});
    const qsizetype headEnd = Page.indexOf(QStringLiteral("</head>"));
    // A two-part script: the tip list script plus CR LF goes before the head end, and
    // InsertJavaTipOfTheDayB goes at the caret in the body.
    EXPECT_EQ(Text().Text(), Page.left(headEnd) + head + QStringLiteral("\r\n") + Page.mid(headEnd, inBody - headEnd) +
                                 InsertJavaTipOfTheDayB() + Page.mid(inBody));
}

TEST_F(JavaScriptWizardTest, TipButtonsClearTheList)
{
    EXPECT_TRUE(Drive([&](Wizard &w) {
        w.Main->setCurrentIndex(8);
        // Adding with an empty edit still appends a tip, making two with "Jedna".
        w.Command10->click();   // an empty tip is a tip too
        w.TipOfTheDayEdit->setText(QStringLiteral("Jedna"));
        w.Command10->click();
        EXPECT_EQ(w.TipOfTheDay->count(), 2);
        // Nothing selected: "Popraw" and "&Usuń" leave the list.
        w.TipOfTheDay->clearSelection();
        w.TipOfTheDayEdit->setText(QStringLiteral("x"));
        // With nothing selected, neither Command11 nor Command9 changes the list; row 1 still
        // reads "Jedna".
        w.Command11->click();
        w.Command9->click();
        EXPECT_EQ(w.TipOfTheDay->count(), 2);
        EXPECT_EQ(w.TipOfTheDay->item(1)->text(), QStringLiteral("Jedna"));
        w.TipOfTheDayEdit->setText(QStringLiteral("x"));
        // Command12 empties the whole list and the edit.
        w.Command12->click();
        EXPECT_EQ(w.TipOfTheDay->count(), 0);
        EXPECT_EQ(w.TipOfTheDayEdit->text(), QString());
        w.Command8->click();
    }));
}

TEST_F(JavaScriptWizardTest, HourlyTextsAreEditedInPlace)
{
    Text().SetText(Page);
    Caret(editor, 6);
    EXPECT_TRUE(Drive([&](Wizard &w) {
        w.TimerTip->setCurrentRow(5);
        EXPECT_EQ(w.TimerTipHour->text(), QStringLiteral("6"));
        EXPECT_EQ(w.TimerTipEdit->text(), TimerTipDesignTexts().at(5));
        // Typing writes through to the selected list item at once, with no separate confirm
        // button.
        w.TimerTipEdit->setText(QStringLiteral("Ranek"));
        EXPECT_EQ(w.TimerTip->item(5)->text(), QStringLiteral("Ranek"));
        w.TimerTip->setCurrentRow(23);
        EXPECT_EQ(w.TimerTipHour->text(), QStringLiteral("24"));
        EXPECT_EQ(w.TimerTip->count(), 24);
        w.Command7->click();
    }));
    QStringList texts = TimerTipDesignTexts();
    texts[5] = QStringLiteral("Ranek");
    const qsizetype headEnd = Page.indexOf(QStringLiteral("</head>"));
    // The wizard stays on its opening tab, so Command7 inserts the hourly script. Its body part
    // goes at caret 6, right after "<html>", and its head part plus CR LF goes before "</head>".
    EXPECT_EQ(Text().Text(), Page.left(6) + InsertJavaTimerTipB() + Page.mid(6, headEnd - 6) + InsertJavaTimerTip(texts) +
                                 QStringLiteral("\r\n") + Page.mid(headEnd));
}

TEST_F(JavaScriptWizardTest, FadeColoursAndSpeed)
{
    Text().SetText(QStringLiteral("<p></p>"));
    Caret(editor, 3);
    EXPECT_TRUE(Drive([&](Wizard &w) {
        w.Main->setCurrentIndex(1);
        // The speed box keeps 1 to 255 when it is left; a fraction stays a fraction.
        const struct
        {
            QString typed;
            QString left;
        } speeds[] = {
            {QStringLiteral("abc"), QStringLiteral("1")}, {QStringLiteral("300"), QStringLiteral("255")},
            {QStringLiteral("2.5"), QStringLiteral("2.5")}, {QStringLiteral("0"), QStringLiteral("1")},
            {QStringLiteral("-7"), QStringLiteral("1")},   {QStringLiteral("12px"), QStringLiteral("12")},
        };
        // On leaving the box, the speed is clamped to 1–255. A leading number is kept (12px gives
        // 12), and a text with no usable number becomes 1.
        for (const auto &s : speeds) {
            w.Speed->LineEdit()->setText(s.typed);
            LoseFocus(w.Speed->LineEdit());
            EXPECT_EQ(w.Speed->Text(), s.left) << s.typed.toStdString();
        }
        // The arrows step by one within the same limits and write the number back either way.
        const struct
        {
            QString before;
            bool up;
            QString after;
        } steps[] = {
            {QStringLiteral("50"), true, QStringLiteral("51")},   {QStringLiteral("50"), false, QStringLiteral("49")},
            {QStringLiteral("255"), true, QStringLiteral("255")}, {QStringLiteral("1"), false, QStringLiteral("1")},
            {QStringLiteral("254.5"), true, QStringLiteral("254.5")}, {QStringLiteral("2.5"), false, QStringLiteral("1.5")},
            {QStringLiteral("7x"), true, QStringLiteral("8")},
        };
        // The arrows step by one within 1–255. A step that would leave the range leaves the value
        // as it is: 254.5 up stays 254.5, while 2.5 down gives 1.5.
        for (const auto &s : steps) {
            w.Speed->SetText(s.before);
            (s.up ? w.Speed->UpArrow() : w.Speed->DownArrow())->click();
            EXPECT_EQ(w.Speed->Text(), s.after) << s.before.toStdString() << (s.up ? " up" : " down");
        }

        // A cancelled colour dialog changes nothing.
        orvtest::Prompts().AnswerColor(std::nullopt);
        w.FadeFrom->click();
        EXPECT_EQ(w.FadeFrom->styleSheet(), QStringLiteral("background-color: #c0c0c0;"));
        orvtest::Prompts().AnswerColor(QColor(255, 0, 0));
        w.FadeFrom->click();
        orvtest::Prompts().AnswerColor(QColor(0, 16, 255));
        w.FadeTo->click();
        EXPECT_EQ(w.FadeFrom->styleSheet(), QStringLiteral("background-color: #ff0000;"));
        EXPECT_EQ(w.FadeTo->styleSheet(), QStringLiteral("background-color: #0010ff;"));
        w.Speed->SetText(QStringLiteral("20"));
        w.Command7->click();
    }));
    // Colours are passed as red + green·256 + blue·65536. Red (255,0,0) gives 255, and (0,16,255)
    // gives 4096 + 16711680. The document has no head end, so CR LF and then the script go at the
    // caret.
    EXPECT_EQ(Text().Text(), QStringLiteral("<p>\r\n") + InsertJavaFade(255, 16 * 256 + 255 * 65536, QStringLiteral("20")) +
                                 QStringLiteral("</p>"));
    EXPECT_TRUE(Text().Text().contains(QStringLiteral("fade (255,0,0,0,16,255,20);}")));
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

TEST_F(JavaScriptWizardTest, EachTabInsertsItsScript)
{
    struct TabCase
    {
        const char *name;
        int tab;
        std::function<void(Wizard &)> set;
        QString script;
    };
    // Each case is a one-part script inserted at caret 6. The "clock in the status line" case
    // differs from the field clock only by the StatusLine choice.
    const TabCase cases[] = {
        {"date", 2, [](Wizard &w) { w.LastModText->setText(QStringLiteral("Zmiana:")); },
         InsertJavaLastModDate(QStringLiteral("Zmiana:"))},
        {"browser", 3, [](Wizard &) {}, InsertJavaViewerType(QStringLiteral("Twoją przeglądarką jest"))},
        {"address", 4, [](Wizard &w) { w.URLText->setText(QString()); }, InsertJavaURL(QString())},
        {"clock in a field", 5, [](Wizard &) {}, InsertJavaTextClock()},
        {"clock in the status line", 5, [](Wizard &w) { w.StatusLine->setChecked(true); }, InsertJavaStatusClock()},
        {"guide", 6,
         [](Wizard &w) {
             w.GuidePrevAddres->setText(QStringLiteral("a.html"));
             w.GuideNextButton->setText(QStringLiteral(">>"));
         },
         InsertJavaGuide({QStringLiteral("Poprzednia"), QStringLiteral("a.html")}, {QStringLiteral("Strona główna"), QString()},
                         {QStringLiteral(">>"), QString()})},
        {"history", 7, [](Wizard &w) { w.HistoryMainAddres->setText(QStringLiteral("index.html")); },
         InsertJavaHistory(QStringLiteral("Wstecz"), QStringLiteral("Strona główna"), QStringLiteral("index.html"),
                           QStringLiteral("Dalej"))},
    };
    for (const TabCase &c : cases) {
        SCOPED_TRACE(c.name);
        Text().SetText(Page);
        Caret(editor, 6);
        EXPECT_TRUE(Drive([&](Wizard &w) {
            w.Main->setCurrentIndex(c.tab);
            c.set(w);
            w.Command7->click();
            EXPECT_FALSE(w.isVisible());
        }));
        // A one-part script leaves a line break before the head end.
        const qsizetype headEnd = Page.indexOf(QStringLiteral("</head>"));
        // A one-part script leaves CR LF before the head end, as with JavaInsertMethod.
        EXPECT_EQ(Text().Text(), Page.left(6) + c.script + Page.mid(6, headEnd - 6) + QStringLiteral("\r\n") + Page.mid(headEnd));
    }
}

TEST_F(JavaScriptWizardTest, AddressPickersFillTheirFieldsAndACancelKeepsThem)
{
    // The address is made relative to the folder of the document.
    editor->setWindowTitle(m_temp.File(QStringLiteral("strona.html")));
    ASSERT_TRUE(QDir().mkpath(m_temp.File(QStringLiteral("dalej"))));
    ASSERT_TRUE(m_temp.Write(QStringLiteral("dalej/nowy.html"), "<html></html>"));
    EXPECT_TRUE(Drive([&](Wizard &w) {
        const struct
        {
            QToolButton *button;
            QLineEdit *field;
        } pickers[] = {
            {w.Toolbar1, w.GuidePrevAddres},
            {w.Toolbar2, w.GuideMainAddres},
            {w.Toolbar3, w.GuideNextAddres},
            {w.Toolbar4, w.HistoryMainAddres},
        };
        for (const auto &p : pickers) {
            SCOPED_TRACE(p.field->objectName().toStdString());
            p.field->setText(QStringLiteral("stary.html"));
            // An empty file answer cancels the picker, and the field keeps "stary.html".
            orvtest::Prompts().AnswerFile(QString());
            p.button->click();
            EXPECT_EQ(p.field->text(), QStringLiteral("stary.html"));
            orvtest::Prompts().AnswerFile(m_temp.File(QStringLiteral("dalej/nowy.html")));
            p.button->click();
            EXPECT_EQ(p.field->text(), QStringLiteral("dalej/nowy.html"));
            EXPECT_EQ(orvtest::Prompts().Calls().last().text, QStringLiteral("Otwórz plik HTML"));
        }
        w.Command8->click();
    }));
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// A page picked for the history's main button whose name holds "&": the field shows it as it
// would be typed, and the button leads to that very file, as a browser reads the handler.
TEST_F(JavaScriptWizardTest, APickedPageWithAmpersandsIsWhereTheButtonLeads)
{
    editor->setWindowTitle(m_temp.File(QStringLiteral("strona.html")));
    // AmpersandNames gives pairs of a file name and the form the field is expected to show. The
    // button's handler, read as a browser reads it, must lead back to the file name itself.
    for (const auto &[name, typed] : orvtest::AmpersandNames(QStringLiteral(".html"))) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(m_temp.Write(name, "<html></html>"));
        Text().SetText(Page);
        Caret(editor, 6);
        orvtest::Prompts().AnswerFile(m_temp.File(name));
        EXPECT_TRUE(Drive([&](Wizard &w) {
            w.Main->setCurrentIndex(7);
            w.Toolbar4->click();
            EXPECT_EQ(w.HistoryMainAddres->text(), typed);
            w.Command7->click();
        }));
        const QList<orvtest::ReadTag> buttons = orvtest::StartTagsAsBrowserReadsThem(Text().Text(), QStringLiteral("input"));
        ASSERT_EQ(buttons.size(), 3) << Text().Text().toStdString();
        EXPECT_EQ(orvtest::JsStringLiterals(buttons.at(1).Value(QStringLiteral("onclick")).value_or(QString())), QStringList{name});
    }
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

TEST_F(JavaScriptWizardTest, WithoutAnEditorWindowTheClipboardStillWorks)
{
    Discard(editor);
    CurEditor = nullptr;
    CurText = nullptr;
    const struct
    {
        const char *name;
        bool clipboard;
        QString expected;
    } cases[] = {
        {"document choice does nothing", false, QStringLiteral("stare")},
        {"clipboard choice", true, QStringLiteral("\r\n") + InsertJavaURL(QStringLiteral("Adres:"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setText(QStringLiteral("stare"));
        // A fresh registry: the wizard is reached through the handler that
        // InstallJavaScriptWizardCommands registers, called with nullptr.
        CommandRegistry commands;
        InstallJavaScriptWizardCommands(commands);
        ASSERT_TRUE(commands.MenuHandlerOf(QStringLiteral("xmn_javascriptwizard")) != nullptr);
        EXPECT_TRUE(orvtest::DriveModal<Wizard>([&] { commands.MenuHandlerOf(QStringLiteral("xmn_javascriptwizard"))(nullptr); },
                                                [&](Wizard &w) {
                                                    w.Main->setCurrentIndex(4);
                                                    w.URLText->setText(QStringLiteral("Adres:"));
                                                    (c.clipboard ? w.WhereToInsert1 : w.WhereToInsert0)->setChecked(true);
                                                    w.Command7->click();
                                                    EXPECT_FALSE(w.isVisible());
                                                }));
        // With no editor, the document choice leaves the old clipboard text. The clipboard choice
        // writes the one-part script with its leading CR LF.
        EXPECT_EQ(QApplication::clipboard()->text(), c.expected);
    }
}

TEST_F(JavaScriptWizardTest, ClipboardChoiceLeavesTheDocument)
{
    Text().SetText(Page);
    Caret(editor, 6);
    EXPECT_TRUE(Drive([&](Wizard &w) {
        w.WhereToInsert1->setChecked(true);
        w.Command7->click();
    }));
    EXPECT_EQ(Text().Text(), Page);
    // On the opening tab, the clipboard gets the head part, CR LF and the body part, while the
    // document stays as it was.
    EXPECT_EQ(QApplication::clipboard()->text(),
              InsertJavaTimerTip(TimerTipDesignTexts()) + QStringLiteral("\r\n") + InsertJavaTimerTipB());
}

} // namespace
