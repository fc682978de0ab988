/*
 * Exercises the print command and the printer set-up with a real main window, from the menu, the
 * toolbar and the click handler. Each test drives the printer dialog through PdfPrinterSetup,
 * which is installed as the PrinterSetupDialog port, so printing goes to PDF files in a temporary
 * folder or is cancelled. The scripted prompts answer the print question, and the PDF text is read
 * back to check the header lines and the page count. The chosen printer and PrintLines are shared
 * state, so SetUp and TearDown reset them around every test.
 */
#include "mainwindow/PrintCommands.h"

#include "core/DateFormat.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/StartUp.h"
#include "mainwindow/Toolbars.h"
#include "platform/Prompts.h"

#include "PdfText.h"
#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orv;

namespace {

// The printer dialog as a user who picks printing to a PDF file works it, or cancels it.
class PdfPrinterSetup final : public PrinterSetupDialog
{
public:
    // Records every title it is shown with, including on cancel, so tests can count how often the
    // dialog came up. On cancel it returns false without touching the printer, so the printer
    // keeps whatever it was set to before.
    bool Choose(QPrinter &printer, const QString &title) override
    {
        titles << title;
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }

    // Set before each ChoosePdf or print; the fixture starts it empty, so a dialog reached without
    // a file is a cancel.
    QString file;   // empty: the user cancels
    QStringList titles;
};

class PrintCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the printer a previous test chose, so every test starts from the same shared
        // printer state.
        ForgetChosenPrinter();
        // The port is installed before the window is built, so every set-up or print that reaches
        // the dialog uses this fixture's fake.
        Port<PrinterSetupDialog>::Install(&setup);
        m_orvan = std::make_unique<Orvan>();
        m_orvan->show();
        PrintLines[1] = PrintHeaderLine();
        // A stale date line, so the first test can see printing overwrite it with today's date.
        PrintLines[2] = QStringLiteral("Data wydruku :00.01.01");
    }

    void TearDown() override
    {
        // Marks the text unmodified before the window goes, so closing it has no changes pending.
        if (CurText)
            CurText->SetTextModified(false);
        IgnoreChange = true;
        m_orvan.reset();
        IgnoreChange = false;
        // Flushes widgets queued for deferred deletion now, so they do not outlive the window and
        // spill into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // `setup` is a fixture member destroyed right after TearDown, so the port must not keep
        // pointing at it.
        Port<PrinterSetupDialog>::Install(nullptr);
        ForgetChosenPrinter();
    }

    // A new untitled document holding `text`.
    void NewDocument(const QString &text)
    {
        CreateNewDocumentWindow();
        // Lets the new window finish opening before CurEditor is checked.
        QCoreApplication::processEvents();
        ASSERT_TRUE(CurEditor);
        CurText->SetText(text);
    }

    // Chooses printing to `file` in the printer set-up, through its menu item.
    void ChoosePdf(const QString &file)
    {
        // The file must be set before the trigger, because Choose reads it during the menu
        // command; an empty name acts as a cancel.
        setup.file = file;
        MenuItem("xmn_printersetup")->trigger();
    }

    QAction *MenuItem(const char *name) const { return m_orvan->MenuBar()->Action(QString::fromLatin1(name)); }

    // Same two-digit year, month and day form the header's date line is expected to have.
    static QString Today() { return QDate::currentDate().toString(QStringLiteral("yy-MM-dd")); }

    PdfPrinterSetup setup;
    orvtest::TempFolder folder;
    std::unique_ptr<Orvan> m_orvan;
};

TEST_F(PrintCommandsTest, AYesPrintsTheHeaderAndTheDocumentFromTheMenuAndTheToolbar)
{
    NewDocument(QStringLiteral("<HTML>\r\n<P>Zażółć gęślą jaźń</P>\r\n</HTML>"));
    const QString caption = CurEditor->Caption();
    ASSERT_FALSE(caption.isEmpty());
    // The printed PDF holds the three header lines, then the document split at its CRLF line ends,
    // one PDF line per source line.
    const QStringList expected = {PrintHeaderLine(), "Data wydruku :" + Today(), "FileName:" + caption,
                                  "<HTML>", "<P>Zażółć gęślą jaźń</P>", "</HTML>"};

    const std::function<void()> ways[] = {
        [this] { MenuItem("xmn_print")->trigger(); },
        [this] { m_orvan->Toolbars()->Button(QStringLiteral("print"))->trigger(); },
    };
    int n = 0;
    for (const std::function<void()> &print : ways) {
        SCOPED_TRACE(n);
        // `++n` names the files wydruk1.pdf and wydruk2.pdf, so each route writes its own file;
        // the trace shows 0 and 1, taken before the increment.
        const QString pdf = folder.File(QStringLiteral("wydruk%1.pdf").arg(++n));
        ChoosePdf(pdf);
        // Reset per route, so the single call counted below is this print's question only.
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        print();
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1) << orvtest::Prompts().Messages().join(u'|').toStdString();
        const orvtest::ScriptedPrompts::Call &question = orvtest::Prompts().Calls().first();
        EXPECT_EQ(question.text, QStringLiteral("Drukować plik ") + caption + QStringLiteral(" ?"));
        EXPECT_EQ(question.title, QStringLiteral("Drukuj"));
        EXPECT_EQ(question.style, MsgBox::YesNo | MsgBox::Question);

        const QString text = orvtest::PdfText(pdf);
        EXPECT_EQ(orvtest::PdfLines(text), expected) << text.toStdString();
        EXPECT_EQ(orvtest::PdfPages(text), 1);
        // The header lines keep the day of printing and the file printed.
        EXPECT_EQ(PrintLines[2], "Data wydruku :" + Today());
        EXPECT_EQ(PrintLines[3], "FileName:" + caption);
    }
    // One title per ChoosePdf call, one for each route; the print itself never reopened the dialog
    // because a file was already chosen.
    EXPECT_EQ(setup.titles, QStringList({"Ustawienia drukarki", "Ustawienia drukarki"}));
}

TEST_F(PrintCommandsTest, ALongDocumentGivesSeveralPagesAndAnEmptyOneTheHeaderAndOneEmptyLine)
{
    QString longText;
    for (int i = 1; i <= 250; ++i)
        longText += QStringLiteral("<LI>pozycja %1 — łódź</LI>\r\n").arg(i);
    struct Case
    {
        const char *what;
        QString text;
        int minPages;
        int textLines;   // printed non-empty lines after the three header lines
    };
    const Case cases[] = {
        {"long", longText, 3, 250},
        {"empty", QString(), 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NewDocument(c.text);
        const QString pdf = folder.File(QString::fromLatin1(c.what) + QStringLiteral(".pdf"));
        ChoosePdf(pdf);
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        mn_print_Click();
        // No Reset here, so this checks that the queued Yes was consumed by the print question.
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
        const QString text = orvtest::PdfText(pdf);
        EXPECT_GE(orvtest::PdfPages(text), c.minPages);
        const QStringList lines = orvtest::PdfLines(text);
        ASSERT_EQ(lines.size(), 3 + c.textLines) << text.toStdString();
        EXPECT_EQ(lines.first(), PrintHeaderLine());
        if (c.textLines > 0) {
            EXPECT_EQ(lines.last(), QStringLiteral("<LI>pozycja 250 — łódź</LI>"));
        }
    }
}

TEST_F(PrintCommandsTest, ANoPrintsNothingAndLeavesTheHeaderLines)
{
    NewDocument(QStringLiteral("tekst"));
    const QString pdf = folder.File(QStringLiteral("wydruk.pdf"));
    ChoosePdf(pdf);
    // Plants a previous file name, so the snapshot can prove a declined print rewrites no header
    // line.
    PrintLines[3] = QStringLiteral("FileName:poprzedni.html");
    const std::array<QString, 4> before = PrintLines;
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    MenuItem("xmn_print")->trigger();
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    EXPECT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_EQ(PrintLines, before);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(PrintCommandsTest, CancellingThePrinterSetupKeepsTheChosenPrinter)
{
    NewDocument(QStringLiteral("tekst"));
    const QString pdf = folder.File(QStringLiteral("wydruk.pdf"));
    ChoosePdf(pdf);
    // Choose returns false and leaves the printer pointing at the PDF chosen just before.
    ChoosePdf(QString());   // cancelled
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    mn_print_Click();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // The print still reaches the earlier file, and only one prompt comes up.
    EXPECT_EQ(orvtest::Prompts().Calls().size(), 1);   // the question, no error
}

// A job that cannot start is reported, never taken for printed.
TEST_F(PrintCommandsTest, AJobThatCannotStartIsReported)
{
    ASSERT_TRUE(folder.Write(QStringLiteral("plik"), "zwykły plik"));
    // "plik" is a regular file, so no folder can be made for a path below it.
    const QString underFile = folder.File(QStringLiteral("plik/wydruk.pdf"));
    const QString refused = folder.File(QStringLiteral("zabroniony.pdf"));
    orvtest::RefusedFiles faults;
    // Makes writing this one file fail, so the second case hits a refusal from the system rather
    // than a bad path.
    faults.RefuseWriting(refused);

    struct Case
    {
        const char *what;
        QString file;
        QString message;
    };
    const Case cases[] = {
        {"a path under a regular file", underFile, "Nie można rozpocząć wydruku do pliku " + underFile + " !"},
        {"a file the system refuses", refused, "Nie można rozpocząć wydruku do pliku " + refused + " !\r\n"},
    };
    NewDocument(QStringLiteral("tekst"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChoosePdf(c.file);
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        MenuItem("xmn_print")->trigger();
        // The print question, then the error.
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 2);
        const orvtest::ScriptedPrompts::Call &error = orvtest::Prompts().Calls().at(1);
        EXPECT_TRUE(error.text.startsWith(c.message)) << error.text.toStdString();
        EXPECT_EQ(error.title, QStringLiteral("Drukuj"));
        EXPECT_EQ(error.style, MsgBox::OkOnly | MsgBox::Critical);
        EXPECT_FALSE(QFileInfo::exists(c.file));
    }
    // The system's reason comes with the refusal.
    EXPECT_GT(orvtest::Prompts().Calls().at(1).text.size(), cases[1].message.size());
}

// A printer that refuses a new page once the job has started.
class PageRefusingPrinter final : public QPrinter
{
public:
    // Any page after the first fails, while the first page, which needs no newPage call, still
    // prints.
    bool newPage() override { return false; }
};

// A job that fails after it has started is reported, never taken for printed.
TEST_F(PrintCommandsTest, AJobThatFailsAfterItStartedIsReported)
{
    PageRefusingPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = folder.File(QStringLiteral("przerwany.pdf"));
    printer.setOutputFileName(file);
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("wiersz %1").arg(i);
    // 300 lines need more than one page, so newPage is reached and its refusal turns into the
    // failure message.
    EXPECT_EQ(PrintOnPrinter(printer, lines), QStringLiteral("Wydruk do pliku ") + file + QStringLiteral(" nie powiódł się !"));
    // One page is no failure.
    PageRefusingPrinter shortJob;
    shortJob.setOutputFormat(QPrinter::PdfFormat);
    shortJob.setOutputFileName(folder.File(QStringLiteral("krotki.pdf")));
    // A single line fits on the first page, newPage is never called, and the job counts as
    // printed.
    EXPECT_EQ(PrintOnPrinter(shortJob, {QStringLiteral("jeden wiersz")}), std::nullopt);
}

TEST_F(PrintCommandsTest, NoPrinterAndNoOutputFileAsksWhereToPrint)
{
    NewDocument(QStringLiteral("tekst"));
    // The shared printer the print command uses; clearing its file name leaves it with no target.
    QPrinter &printer = ChosenPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());

    // Cancelled: nothing printed, nothing reported.
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    mn_print_Click();
    // With no target the print opens the set-up dialog; `setup.file` is still empty, so it is
    // cancelled.
    EXPECT_EQ(setup.titles, QStringList({QStringLiteral("Ustawienia drukarki")}));
    EXPECT_EQ(orvtest::Prompts().Calls().size(), 1);

    // A file chosen there gets the job.
    const QString pdf = folder.File(QStringLiteral("wybrany.pdf"));
    setup.file = pdf;
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    mn_print_Click();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    // Prompts were not reset, so the two calls are the two print questions, and no error came in
    // between.
    EXPECT_EQ(orvtest::Prompts().Calls().size(), 2);

    // Once chosen, the next print goes there without asking.
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    mn_print_Click();
    // The printer now has a file, so the third print does not open the dialog; the title count
    // stays at two.
    EXPECT_EQ(setup.titles.size(), 2);
}

// A job with no target at all, as the printing itself sees it, is reported.
TEST_F(PrintCommandsTest, NoPrinterAndNoOutputFileIsReported)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    EXPECT_EQ(PrintOnPrinter(printer, {QStringLiteral("x")}),
              QStringLiteral("Nie można rozpocząć wydruku: nie wybrano drukarki ani pliku wydruku !"));
}

// The program's own printer dialog: titled for the set-up, and closing it with Cancel keeps the
// printer the next print uses.
TEST_F(PrintCommandsTest, ThePrinterDialogIsTitledAndCancelKeepsThePrinter)
{
    // Removes the fake so the program's own QPrintDialog comes up.
    Port<PrinterSetupDialog>::Install(nullptr);
    QPrinter &printer = ChosenPrinter();
    const QString pdf = folder.File(QStringLiteral("wydruk.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QString title;
    bool shown = false;
    // A zero timer fires inside the modal dialog's event loop, once the dialog is active.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Any other modal window is closed, so the test cannot hang waiting on it; `shown`
            // stays false and the check below fails.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        shown = true;
        title = dialog->windowTitle();
        // Reject is the Cancel path, which must leave the printer's format and file as set above.
        dialog->reject();
    });
    mn_printersetup_Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, QStringLiteral("Ustawienia drukarki"));
    EXPECT_EQ(&ChosenPrinter(), &printer);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), pdf);
}

TEST_F(PrintCommandsTest, WithoutAnEditorWindowNothingIsAsked)
{
    // No document was opened, so there is no editor window for any of the three routes to print.
    ChoosePdf(folder.File(QStringLiteral("wydruk.pdf")));
    MenuItem("xmn_print")->trigger();
    m_orvan->Toolbars()->Button(QStringLiteral("print"))->trigger();
    mn_print_Click();
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("wydruk.pdf"))));
}

} // namespace
