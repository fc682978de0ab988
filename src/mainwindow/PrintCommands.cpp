#include "mainwindow/PrintCommands.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/FileFaults.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/PrintLayout.h"
#include "editor/TEditor.h"
#include "mainwindow/StartUp.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QDateTime>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace orv {

namespace {

std::unique_ptr<QPrinter> &PrinterSlot()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

const QString PrintTitle = QStringLiteral("Drukuj");

// Where the job goes, as the messages name it.
QString TargetName(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("do pliku ") + printer.outputFileName();
    return QStringLiteral("na drukarce ") + printer.printerName();
}

bool HasPrintTarget(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid() && !printer.printerName().isEmpty();
}

} // namespace

QPrinter &ChosenPrinter()
{
    std::unique_ptr<QPrinter> &printer = PrinterSlot();
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

void ForgetChosenPrinter()
{
    PrinterSlot().reset();
}

bool PrinterSetupDialog::Choose(QPrinter &printer, const QString &title)
{
    QPrintDialog dialog(&printer, PromptParent());
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> PrintOnPrinter(QPrinter &printer, const QStringList &lines)
{
    const QString cannotStart = QStringLiteral("Nie można rozpocząć wydruku ") + TargetName(printer) + QStringLiteral(" !");
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // A PDF job is a file: without a name there is no job, and a file the system refuses
        // fails as a printer that does not answer.
        if (printer.outputFileName().isEmpty())
            return QStringLiteral("Nie można rozpocząć wydruku: nie wybrano drukarki ani pliku wydruku !");
        if (const std::optional<QString> refusal = FileRefusal(FileUse::Write, printer.outputFileName()))
            return cannotStart + NL + *refusal;
    } else if (!printer.isValid()) {
        return QStringLiteral("Nie można rozpocząć wydruku: brak drukarki ") + printer.printerName() + QStringLiteral(" !");
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return cannotStart;
    const PaintedPages painted = PaintPrintedLines(painter, printer, lines);
    const bool ended = painter.end();
    if (!painted.complete || !ended || printer.printerState() == QPrinter::Error)
        return QStringLiteral("Wydruk ") + TargetName(printer) + QStringLiteral(" nie powiódł się !");
    return std::nullopt;
}

void mn_print_Click()
{
    if (!CurEditor || !CurText)
        return;
    const QString caption = CurEditor->Caption();
    if (Prompts().MessageBox(QStringLiteral("Drukować plik ") + caption + QStringLiteral(" ?"),
                             MsgBox::YesNo | MsgBox::Question, PrintTitle) != MsgBox::Yes)
        return;
    PrintLines[3] = QStringLiteral("FileName:") + caption;
    // The day of printing, not the day the program started.
    PrintLines[2] = PrintDateLine(QDate::currentDate());
    QPrinter &printer = ChosenPrinter();
    // With no printer set up and no file to print to (a machine without a print queue), the
    // printer dialog is the only way to say where the job goes: it is shown first, and a cancel
    // prints nothing.
    if (!HasPrintTarget(printer)
        && !Port<PrinterSetupDialog>::InForce().Choose(printer, QStringLiteral("Ustawienia drukarki")))
        return;
    const QStringList lines = PrintedLines(PrintLines, CurText->Text());
    if (const std::optional<QString> failure = PrintOnPrinter(printer, lines))
        Prompts().MessageBox(*failure, MsgBox::OkOnly | MsgBox::Critical, PrintTitle);
}

void mn_printersetup_Click()
{
    Port<PrinterSetupDialog>::InForce().Choose(ChosenPrinter(), QStringLiteral("Ustawienia drukarki"));
}

void InstallPrintCommands(CommandRegistry &commands)
{
    commands.SetButtonCommand(QStringLiteral("print"), mn_print_Click);
    commands.SetMenuHandler(QStringLiteral("xmn_print"), [](QAction *) { mn_print_Click(); });
    commands.SetMenuHandler(QStringLiteral("xmn_printersetup"), [](QAction *) { mn_printersetup_Click(); });
}

} // namespace orv
