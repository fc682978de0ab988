/*
 * Shows each of the ten channel element forms modally over a test editor window, then checks what
 * OK, the other ways out, Enter and the browse buttons do to the document, its undo history and
 * the forms' own controls. ChannelFormRows pairs each form's show function with its object name,
 * caption and the markup its defaults produce, and most tests loop over that table. Drive passes
 * the shown form to a callback, which acts on it and must close it, because m_stepsClose fails a
 * test that leaves a form open. ElementFormDocument places "abc" between known offsets, so where
 * an element lands and whether it wraps the selection can be read straight from the text.
 */
#include "channels/ChannelFormDialogs.h"
#include "channels/ChannelForms.h"

#include "DialogButtons.h"
#include "EditorWindowFixture.h"
#include "ChannelXml.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace orv;

namespace {

using FormDrive = std::function<void(ChannelElementForm &)>;

// The steps for a form of one type, for tables that hold all ten.
template<class Form>
FormDrive OnElementForm(std::function<void(Form &)> steps)
{
    // The returned callback holds its own copy of steps, so it stays valid after the caller's
    // lambda is gone.
    return [steps](ChannelElementForm &form) {
        // Fails when a different form was shown, naming it, instead of running one form's steps on
        // another.
        auto *typed = dynamic_cast<Form *>(&form);
        // ASSERT_NE returns only from this lambda, so on a wrong form the steps are skipped and
        // the test goes on.
        ASSERT_NE(typed, nullptr) << "another form was shown: " << form.objectName().toStdString();
        steps(*typed);
    };
}

// The schedule the form offers: from today for a year.
QString ScheduleStart()
{
    // Today in ISO form, yyyy-MM-dd, which is how the schedule form and its output show dates.
    return QDate::currentDate().toString(Qt::ISODate);
}

QString ScheduleEnd()
{
    // The same day one year on, in the same ISO form.
    return QDate::currentDate().addYears(1).toString(Qt::ISODate);
}

// One form as its toolbar button shows it, and the element OK inserts with every control left
// at its design default.
struct ChannelFormRow
{
    const char *name;
    // Shows the form modally and returns when it closes.
    void (*show)();
    QString caption;
    QString first;
    QString second;
    // True only for the OS row, whose OK inserts an element and keeps the form open.
    bool staysOpen = false;
};

// Built once on first use, so the schedule row holds the dates of that first call.
const std::vector<ChannelFormRow> &ChannelFormRows()
{
    static const std::vector<ChannelFormRow> rows = {
        {"Channel_CodeBase", ShowChannelCodeBase, QStringLiteral("Jednostka dystrybucyjna"),
         QStringLiteral(R"(<CODEBASE STYLE="ActiveSetup"/>)"), {}},
        {"Channel_HttpEquiv", ShowChannelHttpEquiv, QStringLiteral("Parametry kanału/elementu"),
         QStringLiteral(R"(<HTTP-EQUIV NAME="" VALUE="">)"), {}},
        {"Channel_Language", ShowChannelLanguage, QStringLiteral("Język"), QStringLiteral(R"(<LANGUAGES VALUE="pl"/>)"),
         {}},
        {"Channel_LogTarget", ShowChannelLogTarget, QStringLiteral("Informacje o klijencie kanały inf."),
         QStringLiteral(R"(<LOGTARGET HREF="" METHOD="POST" SCOPE="ALL">)"), QStringLiteral("</LOGTARGET>")},
        {"Channel_Os", ShowChannelOs, QStringLiteral("System operacyjny"), QStringLiteral(R"(<OS VALUE="Win95"/>)"), {},
         true},
        {"Channel_OsVersion", ShowChannelOsVersion, QStringLiteral("Wersja systemu operacyjnego"),
         QStringLiteral(R"(<OSVERSION VALUE="0,0,0,0"/>)"), {}},
        {"Channel_Processor", ShowChannelProcessor, QStringLiteral("Procesor"),
         QStringLiteral(R"(<PROCESSOR VALUE="x86"/>)"), {}},
        {"Channel_Schedule", ShowChannelSchedule, QStringLiteral("Uaktualnianie"),
         QStringLiteral(R"(<SCHEDULE STARTDATE="%1" ENDDATE="%2">)").arg(ScheduleStart(), ScheduleEnd()),
         QStringLiteral("</SCHEDULE>")},
        {"Channel_SoftDist", ShowChannelSoftDist, QStringLiteral("Jednostka dystrybucyjna"),
         QStringLiteral(R"(<SOFTDIST HREF="" AUTOINSTALL="YES" PRECACHE="NO" STYLE="ActiveSetup" VERSION="1,0,0,0">)"),
         QStringLiteral("</SOFTDIST>")},
        {"Channel_Usage", ShowChannelUsage, QStringLiteral("Użycie elementu/jednostki dystryb."),
         QStringLiteral(R"(<USAGE VALUE="Channel">)"), {}},
    };
    return rows;
}

// The form's rows as it shows them: per row its label, its field and what stands beside it,
// a field as name="text", a combo box with its list, a hint panel in brackets.
QString ElementFormDump(const ChannelElementForm &form)
{
    // The rows are read from the grid layout of the group box named SSFrame1, so the dump follows
    // on-screen positions rather than creation order.
    const auto *frame = form.findChild<QGroupBox *>(QStringLiteral("SSFrame1"));
    const auto *grid = qobject_cast<QGridLayout *>(frame->layout());
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        const QWidget *previous = nullptr;
        for (int c = 0; c < grid->columnCount(); ++c) {
            QLayoutItem *item = grid->itemAtPosition(r, c);
            // Empty grid cells give nothing.
            QWidget *widget = item ? item->widget() : nullptr;
            // A widget spanning the columns is one cell.
            if (!widget || widget == previous)
                continue;
            // itemAtPosition returns a spanning widget in each column it covers, and this
            // remembers it so it is written only once.
            previous = widget;
            // A label named Hint goes in brackets so the hint panel can be told apart from row
            // captions.
            if (auto *label = qobject_cast<QLabel *>(widget))
                cells << (label->objectName() == QStringLiteral("Hint") ? u'[' + label->text() + u']' : label->text());
            else if (auto *field = qobject_cast<QLineEdit *>(widget))
                cells << field->objectName() + QStringLiteral("=\"") + field->text() + u'"';
            else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
                QStringList items;
                for (int i = 0; i < combo->count(); ++i)
                    items << combo->itemText(i);
                // For example Style="ActiveSetup" of ActiveSetup,MSICD: the current text, then
                // every item in list order.
                cells << combo->objectName() + QStringLiteral("=\"") + combo->currentText() + QStringLiteral("\" of ") +
                             items.join(u',');
            } else
                cells << widget->objectName();
        }
        // Rows with no widgets are left out, so gaps in the grid do not add blank lines.
        if (!cells.isEmpty())
            rows << cells.join(QStringLiteral(" | "));
    }
    return rows.join(u'\n');
}

// Gives every text field and combo box of the form another text.
void ChangeEveryControl(ChannelElementForm &form, const QString &text)
{
    // findChildren searches all descendants, so this also reaches the line edits inside editable
    // combo boxes.
    for (QLineEdit *field : form.findChildren<QLineEdit *>())
        field->setText(text);
    for (QComboBox *combo : form.findChildren<QComboBox *>())
        combo->setEditText(text);
}

class ChannelFormsTest : public orvtest::DocumentWindowTest
{
protected:
    // A channel document in the test's folder, holding `text`, active as the commands see it.
    TEditor *Channel(const QString &text)
    {
        // Opens a window on a file named kanal.cdf in the test's folder, holding text.
        return EditorWindowTest::WindowWith(text, File(QStringLiteral("kanal.cdf")));
    }

    // Returns what DriveModal reports about showing the form, which every test here expects to be
    // true.
    static bool Drive(void (*show)(), const FormDrive &drive)
    {
        return orvtest::DriveModal<ChannelElementForm>(show, drive);
    }

    // Each test closes the forms it shows itself; one left open fails it.
    orvtest::StepsCloseDialogs m_stepsClose;
};

// The document of the insertion tests: "abc" stands at 7 to 10.
const QString ElementFormDocument = QStringLiteral("x<ITEM>abc</ITEM>y");

TEST_F(ChannelFormsTest, OkInsertsTheElementOfTheDefaultsAsOneUndoStep)
{
    TEditor *window = Channel(ElementFormDocument);
    for (const ChannelFormRow &row : ChannelFormRows()) {
        // Each row is run twice: once with only a caret and once with "abc" selected.
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (selected ? ", \"abc\" selected" : ", caret before \"abc\""));
            // Restores the document each time, because the previous OK changed it.
            window->EditedText->SetText(ElementFormDocument);
            // A length of 3 selects "abc"; a length of 0 only places the caret at 7.
            Caret(window, 7, selected ? 3 : 0);
            // The undo count before the form opens, so exactly one added step can be checked.
            const int steps = window->UNDO().ChangeCount();
            EXPECT_TRUE(Drive(row.show, [&](ChannelElementForm &form) {
                EXPECT_EQ(form.objectName(), QString::fromLatin1(row.name));
                EXPECT_EQ(form.windowTitle(), row.caption);
                Ok(form);
                // Only the OS form stays open after OK; it is then closed with Cancel so that no
                // form is left open.
                EXPECT_EQ(form.isVisible(), row.staysOpen);
                if (form.isVisible())
                    Cancel(form);
            }));
            // A wrapping pair encloses the selection; an element without an end tag goes in front
            // of it and the selection stays in the document behind it. Without a selection both
            // texts go in at the caret.
            const QString inserted = selected ? row.first + QStringLiteral("abc") + row.second
                                              : row.first + row.second + QStringLiteral("abc");
            EXPECT_EQ(Text(), QStringLiteral("x<ITEM>") + inserted + QStringLiteral("</ITEM>y"));
            // One new undo step, and one undo restores the original text. This shows the whole
            // insertion, both texts included, is a single step.
            EXPECT_EQ(window->UNDO().ChangeCount(), steps + 1);
            window->UNDO().DoUndo(window->EditedText);
            EXPECT_EQ(Text(), ElementFormDocument);
        }
    }
}

TEST_F(ChannelFormsTest, EveryShowingStartsFromTheDesignDefaults)
{
    // The expected dump of each form at its defaults, one line per grid row.
    const std::map<std::string, QString> dumps = {
        {"Channel_CodeBase", QStringLiteral("URL | URL=\"\" | Toolbar1\n"
                                            "Instalacja | Style=\"ActiveSetup\" of ActiveSetup,MSICD\n"
                                            "Rozmiar | Size=\"\" | KB")},
        {"Channel_HttpEquiv", QStringLiteral("Nazwa | Name_=\"\"\n"
                                             "Wartość | Value_=\"\"")},
        {"Channel_Language", QStringLiteral("Value_=\"pl\"")},
        {"Channel_LogTarget", QStringLiteral("HREF | HREF=\"\"\n"
                                             "Metoda | Method=\"POST\" of POST,PUT\n"
                                             "Kiedy wysłać | Scope=\"ALL\" of ALL,ONLINE,OFFLINE")},
        {"Channel_Os", QStringLiteral("Os=\"Win95\" of Mac,Win32,Win95,Winnt")},
        {"Channel_OsVersion", QStringLiteral("[Należy podać w formacie \"a,b,c,d\"]\n"
                                             "OsVersion=\"0,0,0,0\"")},
        {"Channel_Processor", QStringLiteral("Processor=\"x86\" of Alpha,MIPS,PPC,x86")},
        {"Channel_Schedule", QStringLiteral("[Daty należy podać w formacie RRRR-MM-DD]\n"
                                            "Po dacie | StartDate=\"%1\"\n"
                                            "Przed datą | EndDate=\"%2\"")
                                 .arg(ScheduleStart(), ScheduleEnd())},
        {"Channel_SoftDist", QStringLiteral("Automatyczna instalacja | AutoInstall=\"YES\" of YES,NO\n"
                                            "HREF | HREF=\"\" | Toolbar1\n"
                                            "Nazwa | Name_=\"\"\n"
                                            "Użyj cache'u | PreCache=\"NO\" of YES,NO\n"
                                            "Instalacja | Style=\"ActiveSetup\" of ActiveSetup,MSICD\n"
                                            "Wersja | Version=\"1,0,0,0\"")},
        {"Channel_Usage", QStringLiteral("Usage=\"Channel\" of Channel,Email,NONE,DesktopComponent,ScreenSaver,"
                                         "SmartScreen")},
    };
    Channel(ElementFormDocument);
    for (const ChannelFormRow &row : ChannelFormRows()) {
        SCOPED_TRACE(row.name);
        // The second showing follows one that changed every control and was cancelled. It must
        // match the same dump, so the forms keep nothing between showings.
        for (const char *showing : {"first showing", "after a showing that changed every control"}) {
            SCOPED_TRACE(showing);
            EXPECT_TRUE(Drive(row.show, [&](ChannelElementForm &form) {
                EXPECT_EQ(ElementFormDump(form), dumps.at(row.name));
                // Changed only so the next showing can prove the change was discarded.
                ChangeEveryControl(form, QStringLiteral("zmienione"));
                Cancel(form);
            }));
        }
    }
}

TEST_F(ChannelFormsTest, EveryWayOutButOkInsertsNothing)
{
    TEditor *window = Channel(ElementFormDocument);
    // "abc" is selected, so a stray insertion would wrap or precede it and be visible in the text.
    Caret(window, 7, 3);
    const int steps = window->UNDO().ChangeCount();
    for (const ChannelFormRow &row : ChannelFormRows()) {
        // Each way of closing other than OK that CancelWays lists, by name.
        for (const auto &[way, close] : CancelWays) {
            SCOPED_TRACE(std::string(row.name) + ", " + way);
            // A marker value that must survive, showing that a cancelled form writes nothing to
            // DialogValue.
            DialogValue = QStringLiteral("z poprzedniego razu");
            EXPECT_TRUE(Drive(row.show, [&](ChannelElementForm &form) {
                ChangeEveryControl(form, QStringLiteral("zmienione"));
                close(form);
            }));
            EXPECT_EQ(Text(), ElementFormDocument);
            // The undo count must not grow either, so nothing was inserted and then removed.
            EXPECT_EQ(window->UNDO().ChangeCount(), steps);
            EXPECT_EQ(DialogValue, QStringLiteral("z poprzedniego razu"));
        }
    }
}

// Like ChannelFormRow, but with steps that fill in the form before OK.
struct FilledFormRow
{
    const char *name;
    void (*show)();
    FormDrive fill;
    QString first;
    QString second;
};

TEST_F(ChannelFormsTest, OkWritesTheControlsAsTheyHoldTheirTexts)
{
    const FilledFormRow rows[] = {
        {"code base: URL with a blank, a size, a typed style", ShowChannelCodeBase,
         OnElementForm<Channel_CodeBase>([](Channel_CodeBase &f) {
             f.URL->setText(QStringLiteral("moje pliki/gra.cab"));
             // Index 1 of the Style list ActiveSetup,MSICD picks MSICD.
             f.Style->setCurrentIndex(1);
             f.Size->setText(QStringLiteral("120"));
         }),
         QStringLiteral(R"(<CODEBASE SIZE="120" STYLE="MSICD" VALUE="moje pliki/gra.cab"/>)"), {}},
        {"code base: size 0 and the style emptied", ShowChannelCodeBase,
         OnElementForm<Channel_CodeBase>([](Channel_CodeBase &f) {
             // The URL left empty, the style emptied and a size of 0 leave no attribute, so the
             // element is "<CODEBASE/>".
             f.Style->setEditText(QString());
             f.Size->setText(QStringLiteral("0"));
         }),
         QStringLiteral("<CODEBASE/>"), {}},
        {"HTTP-EQUIV: blanks kept", ShowChannelHttpEquiv, OnElementForm<Channel_HttpEquiv>([](Channel_HttpEquiv &f) {
             f.Name_->setText(QStringLiteral(" Expires"));
             f.Value_->setText(QStringLiteral("Śr, 1 Sty "));
         }),
         QStringLiteral(R"(<HTTP-EQUIV NAME=" Expires" VALUE="Śr, 1 Sty ">)"), {}},
        {"language emptied", ShowChannelLanguage,
         OnElementForm<Channel_Language>([](Channel_Language &f) { f.Value_->clear(); }),
         QStringLiteral(R"(<LANGUAGES VALUE=""/>)"), {}},
        {"log target: picked from the lists", ShowChannelLogTarget,
         OnElementForm<Channel_LogTarget>([](Channel_LogTarget &f) {
             f.HREF->setText(QStringLiteral("http://serwer.pl/log.asp"));
             // Index 1 of POST,PUT picks PUT; index 2 of ALL,ONLINE,OFFLINE picks OFFLINE.
             f.Method->setCurrentIndex(1);
             f.Scope->setCurrentIndex(2);
         }),
         QStringLiteral(R"(<LOGTARGET HREF="http://serwer.pl/log.asp" METHOD="PUT" SCOPE="OFFLINE">)"),
         QStringLiteral("</LOGTARGET>")},
        {"version: a quote goes in as a reference", ShowChannelOsVersion,
         OnElementForm<Channel_OsVersion>([](Channel_OsVersion &f) { f.OsVersion->setText(QStringLiteral("4\"0")); }),
         QStringLiteral(R"(<OSVERSION VALUE="4&quot;0"/>)"), {}},
        {"processor typed", ShowChannelProcessor,
         OnElementForm<Channel_Processor>([](Channel_Processor &f) { f.Processor->setEditText(QStringLiteral("ARM")); }),
         QStringLiteral(R"(<PROCESSOR VALUE="ARM"/>)"), {}},
        {"schedule: dates as typed", ShowChannelSchedule, OnElementForm<Channel_Schedule>([](Channel_Schedule &f) {
             f.StartDate->setText(QStringLiteral("1999-1-1"));
             f.EndDate->clear();
         }),
         QStringLiteral(R"(<SCHEDULE STARTDATE="1999-1-1" ENDDATE="">)"), QStringLiteral("</SCHEDULE>")},
        {"software distribution: every field", ShowChannelSoftDist, OnElementForm<Channel_SoftDist>([](Channel_SoftDist &f) {
             // Index 1 of YES,NO is NO for AutoInstall; index 0 is YES for PreCache.
             f.AutoInstall->setCurrentIndex(1);
             f.HREF->setText(QStringLiteral("gra.cab"));
             f.Name_->setText(QStringLiteral("Gra"));
             f.PreCache->setCurrentIndex(0);
             f.Style->setCurrentIndex(1);
             f.Version->setText(QStringLiteral("2,0,0,1"));
         }),
         QStringLiteral(R"(<SOFTDIST HREF="gra.cab" AUTOINSTALL="NO" NAME="Gra" PRECACHE="YES" STYLE="MSICD" VERSION="2,0,0,1">)"),
         QStringLiteral("</SOFTDIST>")},
        {"software distribution: filled attributes emptied", ShowChannelSoftDist,
         OnElementForm<Channel_SoftDist>([](Channel_SoftDist &f) {
             // Emptying these combo boxes and Version leaves only HREF, which is always written.
             for (QComboBox *combo : {f.AutoInstall, f.PreCache, f.Style})
                 combo->setEditText(QString());
             f.Version->clear();
         }),
         QStringLiteral(R"(<SOFTDIST HREF="">)"), QStringLiteral("</SOFTDIST>")},
        {"usage picked", ShowChannelUsage,
         OnElementForm<Channel_Usage>([](Channel_Usage &f) { f.Usage->setCurrentIndex(5); }),
         QStringLiteral(R"(<USAGE VALUE="SmartScreen">)"), {}},
    };
    TEditor *window = Channel(ElementFormDocument);
    for (const FilledFormRow &row : rows) {
        SCOPED_TRACE(row.name);
        window->EditedText->SetText(ElementFormDocument);
        // Every row runs with "abc" selected, so each result reads first, "abc", second.
        Caret(window, 7, 3);
        EXPECT_TRUE(Drive(row.show, [&](ChannelElementForm &form) {
            row.fill(form);
            Ok(form);
        }));
        EXPECT_EQ(Text(), QStringLiteral("x<ITEM>") + row.first + QStringLiteral("abc") + row.second +
                              QStringLiteral("</ITEM>y"));
    }
}

TEST_F(ChannelFormsTest, OsFormInsertsOneElementPerOkUntilAnulujClosesIt)
{
    // Caret 12 falls after "<SOFTDIST>" and its CR LF, which are 10 and 2 characters, so the
    // elements go in before the end tag.
    TEditor *window = Channel(QStringLiteral("<SOFTDIST>\r\n</SOFTDIST>"));
    Caret(window, 12);
    const int steps = window->UNDO().ChangeCount();
    EXPECT_TRUE(Drive(ShowChannelOs, OnElementForm<Channel_Os>([&](Channel_Os &form) {
        // The first OK inserts the default Win95 element and leaves the form open.
        Ok(form);
        EXPECT_TRUE(form.isVisible());
        form.Os->setCurrentIndex(0);
        Ok(form);
        EXPECT_TRUE(form.isVisible());
        // After OK the list keeps the picked entry instead of going back to the default.
        EXPECT_EQ(form.Os->currentText(), QStringLiteral("Mac"));
        Cancel(form);
    })));
    // The second element follows the first, so the caret moves past each insertion.
    EXPECT_EQ(Text(), QStringLiteral("<SOFTDIST>\r\n<OS VALUE=\"Win95\"/><OS VALUE=\"Mac\"/></SOFTDIST>"));
    // Each OK is its own step: one undo takes back the second element only.
    EXPECT_EQ(window->UNDO().ChangeCount(), steps + 2);
    window->UNDO().DoUndo(window->EditedText);
    EXPECT_EQ(Text(), QStringLiteral("<SOFTDIST>\r\n<OS VALUE=\"Win95\"/></SOFTDIST>"));
}

TEST_F(ChannelFormsTest, BrowseButtonsPutTheChosenFileRelativeToTheDocument)
{
    // The file is created inside the document's folder so that the chosen path can be made
    // relative.
    ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("pliki"))));
    QFile cab(File(QStringLiteral("pliki/gra.cab")));
    ASSERT_TRUE(cab.open(QIODevice::WriteOnly));
    cab.close();
    TEditor *window = Channel(QString());
    Caret(window, 0);

    // Scripted answers are used in order: the first click gets the file and the second an empty
    // answer, which counts as a cancelled choice.
    orvtest::Prompts().AnswerFile(File(QStringLiteral("pliki/gra.cab")));
    orvtest::Prompts().AnswerFile(QString());
    EXPECT_TRUE(Drive(ShowChannelCodeBase, OnElementForm<Channel_CodeBase>([](Channel_CodeBase &f) {
        f.Toolbar1->click();
        EXPECT_EQ(f.URL->text(), QStringLiteral("pliki/gra.cab"));
        // A cancelled choice leaves the box as it was.
        f.Toolbar1->click();
        EXPECT_EQ(f.URL->text(), QStringLiteral("pliki/gra.cab"));
        // The form is still the active modal widget after the file prompt closes.
        EXPECT_EQ(QApplication::activeModalWidget(), &f);
        Ok(f);
    })));
    EXPECT_EQ(Text(), QStringLiteral(R"(<CODEBASE STYLE="ActiveSetup" VALUE="pliki/gra.cab"/>)"));

    window->EditedText->SetText(QString());
    const orvtest::TempFolder elsewhere;
    const QString outside = elsewhere.File(QStringLiteral("app.cab"));
    ASSERT_TRUE(elsewhere.Write(QStringLiteral("app.cab"), QByteArray()));
    // This time the cancelled choice comes first, to show it keeps a value typed by hand.
    orvtest::Prompts().AnswerFile(QString());
    orvtest::Prompts().AnswerFile(outside);
    EXPECT_TRUE(Drive(ShowChannelSoftDist, OnElementForm<Channel_SoftDist>([&](Channel_SoftDist &f) {
        f.HREF->setText(QStringLiteral("stary.cab"));
        f.Toolbar1->click();
        EXPECT_EQ(f.HREF->text(), QStringLiteral("stary.cab"));
        // A file outside the document's folder keeps its full path.
        f.Toolbar1->click();
        EXPECT_EQ(f.HREF->text(), outside);
        Ok(f);
    })));
    EXPECT_EQ(Text(), QStringLiteral(R"(<SOFTDIST HREF=")") + outside +
                          QStringLiteral(R"(" AUTOINSTALL="YES" PRECACHE="NO" STYLE="ActiveSetup" VERSION="1,0,0,0">)"
                                         R"(</SOFTDIST>)"));

    const QList<orvtest::ScriptedPrompts::Call> calls = orvtest::Prompts().Calls();
    ASSERT_EQ(calls.size(), 4);
    // calls[i / 2] maps calls 0 and 1 to the CODEBASE filter and calls 2 and 3 to the SOFTDIST
    // filter, which ends with an extra "|".
    const QString filters[] = {QStringLiteral("Wszystkie pliki (*.*)|*.*"), QStringLiteral("Wszystkie pliki (*.*)|*.*|")};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].kind, QStringLiteral("open"));
        EXPECT_EQ(calls[i].text, QStringLiteral("Jednostka dystrybucyjna"));
        EXPECT_EQ(calls[i].file.filter, filters[i / 2]);
    }
}

// No Channel call here, so no editor window is open.
TEST_F(ChannelFormsTest, WithoutAnEditorWindowOkInsertsNothingAndBrowsingGivesTheFullPath)
{
    // With no document folder to relate it to, the chosen path stays absolute.
    orvtest::Prompts().AnswerFile(QStringLiteral("/pliki/gra.cab"));
    EXPECT_TRUE(Drive(ShowChannelCodeBase, OnElementForm<Channel_CodeBase>([](Channel_CodeBase &f) {
        f.Toolbar1->click();
        EXPECT_EQ(f.URL->text(), QStringLiteral("/pliki/gra.cab"));
        Ok(f);
        // The code base form still closes on OK, though nothing can be inserted.
        EXPECT_FALSE(f.isVisible());
    })));
    // The OS form stays open after OK, even without a window.
    EXPECT_TRUE(Drive(ShowChannelOs, [](ChannelElementForm &form) {
        Ok(form);
        EXPECT_TRUE(form.isVisible());
        Cancel(form);
    }));
}

TEST_F(ChannelFormsTest, NamedTextFieldsSelectTheirWholeTextOnFocus)
{
    // Each field gets a text, then the focus by a click from "&Anuluj".
    const auto check = [](ChannelElementForm &form, const QList<QLineEdit *> &selecting, const QList<QLineEdit *> &plain) {
        // Each field gets text, no selection and a caret at 2, so any selection afterwards can
        // only come from taking the focus.
        for (QLineEdit *field : selecting + plain) {
            field->setText(QStringLiteral("tekst"));
            field->deselect();
            field->setCursorPosition(2);
        }
        for (QLineEdit *field : selecting + plain) {
            SCOPED_TRACE(field->objectName().toStdString());
            // The focus goes to Command1 first, so each field receives a new focus-in.
            form.Command1->setFocus(Qt::MouseFocusReason);
            // Lets the focus events be handled before the selection is checked.
            QCoreApplication::processEvents();
            field->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            // Fields in the selecting list must show their whole text selected; the others must
            // show no selection.
            EXPECT_EQ(field->selectedText(), selecting.contains(field) ? QStringLiteral("tekst") : QString());
        }
        Cancel(form);
    };
    Channel(QString());
    EXPECT_TRUE(Drive(ShowChannelHttpEquiv, OnElementForm<Channel_HttpEquiv>([&](Channel_HttpEquiv &f) {
        check(f, {f.Name_, f.Value_}, {});
    })));
    EXPECT_TRUE(Drive(ShowChannelOsVersion, OnElementForm<Channel_OsVersion>([&](Channel_OsVersion &f) {
        check(f, {f.OsVersion}, {});
    })));
    EXPECT_TRUE(Drive(ShowChannelSoftDist, OnElementForm<Channel_SoftDist>([&](Channel_SoftDist &f) {
        check(f, {f.HREF, f.Name_, f.Version}, {});
    })));
    EXPECT_TRUE(Drive(ShowChannelCodeBase, OnElementForm<Channel_CodeBase>([&](Channel_CodeBase &f) {
        // The code base, language, log target and schedule fields keep the caret as it was.
        check(f, {}, {f.URL, f.Size});
    })));
    EXPECT_TRUE(Drive(ShowChannelLanguage, OnElementForm<Channel_Language>([&](Channel_Language &f) {
        check(f, {}, {f.Value_});
    })));
    EXPECT_TRUE(Drive(ShowChannelLogTarget, OnElementForm<Channel_LogTarget>([&](Channel_LogTarget &f) {
        check(f, {}, {f.HREF});
    })));
    EXPECT_TRUE(Drive(ShowChannelSchedule, OnElementForm<Channel_Schedule>([&](Channel_Schedule &f) {
        check(f, {}, {f.StartDate, f.EndDate});
    })));
}

// A channel document is XML: whatever is typed into a form goes into its attributes with "&",
// "<" and '"' as references, and an XML reader finds every value as it was typed.
TEST_F(ChannelFormsTest, TypedValuesKeepTheDocumentXml)
{
    // Starts with a number, so that CODEBASE writes its SIZE too.
    const QString typed = QStringLiteral("5 Jan \"Kowal\" & syn <x>");
    // An empty document, so the inserted text is the whole text.
    TEditor *window = Channel(QString());
    for (const ChannelFormRow &row : ChannelFormRows()) {
        SCOPED_TRACE(row.name);
        window->EditedText->SetText(QString());
        Caret(window, 0);
        EXPECT_TRUE(Drive(row.show, [&](ChannelElementForm &form) {
            ChangeEveryControl(form, typed);
            Ok(form);
            // The OS form stays open after OK and must be closed.
            if (form.isVisible())
                Cancel(form);
        }));
        QString text = Text();
        // HTTP-EQUIV and USAGE are written as a start tag whose end the user writes later.
        const std::map<std::string, QString> openTags = {{"Channel_HttpEquiv", QStringLiteral("</HTTP-EQUIV>")},
                                                         {"Channel_Usage", QStringLiteral("</USAGE>")}};
        // Adds the missing end tag so the checker receives well-formed XML.
        if (const auto open = openTags.find(row.name); open != openTags.end())
            text += open->second;
        ASSERT_EQ(orvtest::ChannelXmlError(text, true), QString()) << text.toStdString();
        // The element is wrapped in a root so the reader sees a complete document.
        QXmlStreamReader reader(QStringLiteral("<ROOT>") + text + QStringLiteral("</ROOT>"));
        int values = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                // Every attribute must read back exactly as typed once the reader resolves the
                // references.
                EXPECT_EQ(attribute.value().toString(), typed) << attribute.name().toString().toStdString();
                ++values;
            }
        }
        // At least one attribute must have been found, or the loop above would pass without
        // checking anything.
        EXPECT_GT(values, 0);
    }
}

// The schedule runs from the date "Po dacie" to the date "Przed datą", and the dates offered are
// a start that is not after the end.
TEST_F(ChannelFormsTest, ScheduleStartsAfterOneDateAndEndsBeforeTheOther)
{
    Channel(QString());
    // Finds a field through the label that names it as its buddy, so the test follows the captions
    // rather than the object names.
    const auto field = [](const Channel_Schedule &form, const QString &label) -> QLineEdit * {
        for (const QLabel *caption : form.findChildren<QLabel *>()) {
            if (caption->text() == label)
                return qobject_cast<QLineEdit *>(caption->buddy());
        }
        return nullptr;
    };
    EXPECT_TRUE(Drive(ShowChannelSchedule, OnElementForm<Channel_Schedule>([&](Channel_Schedule &f) {
        QLineEdit *after = field(f, QStringLiteral("Po dacie"));
        QLineEdit *before = field(f, QStringLiteral("Przed datą"));
        ASSERT_TRUE(after && before);
        const QDate start = QDate::fromString(after->text(), Qt::ISODate);
        const QDate end = QDate::fromString(before->text(), Qt::ISODate);
        // The form offers today as the start and the same day a year later as the end.
        EXPECT_EQ(start, QDate::currentDate());
        EXPECT_EQ(end, start.addYears(1));
        after->setText(QStringLiteral("2026-01-01"));
        before->setText(QStringLiteral("2026-12-31"));
        Ok(f);
    })));
    EXPECT_EQ(Text(), QStringLiteral(R"(<SCHEDULE STARTDATE="2026-01-01" ENDDATE="2026-12-31"></SCHEDULE>)"));
}

TEST_F(ChannelFormsTest, NoButtonIsTheDefaultSoEnterInsertsNothing)
{
    TEditor *window = Channel(ElementFormDocument);
    Caret(window, 7, 3);
    for (const ChannelFormRow &row : ChannelFormRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Drive(row.show, [&](ChannelElementForm &form) {
            // Neither button is the default, so Return does not click OK.
            EXPECT_FALSE(form.Command2->isDefault());
            EXPECT_FALSE(form.Command1->isDefault());
            EXPECT_EQ(form.Command2->text(), QStringLiteral("&Ok"));
            EXPECT_EQ(form.Command1->text(), QStringLiteral("&Anuluj"));
            // The first text field, the line edit of a combo box on the forms that have only one.
            QWidget *first = form.findChildren<QLineEdit *>().value(0);
            ASSERT_NE(first, nullptr);
            // Return is sent to the first field, to the OK button and to the form itself.
            for (QWidget *target : {first, static_cast<QWidget *>(form.Command2), static_cast<QWidget *>(&form)}) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(target, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(target, &release);
            }
            // The form stays open after every Return, and the document must be unchanged once it
            // is cancelled.
            EXPECT_TRUE(form.isVisible());
            Cancel(form);
        }));
        EXPECT_EQ(Text(), ElementFormDocument);
    }
}

} // namespace
