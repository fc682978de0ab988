#pragma once

#include "platform/Port.h"

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;

namespace orv {

class CommandRegistry;

// Printing the active document: its source text behind three header lines, on the printer the
// user chose last in the printer set-up (the system's default printer until then).

// The printer the next print uses. It lives as long as the program.
QPrinter &ChosenPrinter();
// Forgets the user's choice: the next print goes to the system's default printer again.
void ForgetChosenPrinter();

// The printer dialog of the printer set-up. The dialog shown by default is Qt's; tests install
// their own choice (a PDF file) through Port<PrinterSetupDialog>.
class PrinterSetupDialog
{
public:
    virtual ~PrinterSetupDialog() = default;
    // Shows the dialog titled `title` for `printer`; true when the user accepted it, and then
    // `printer` holds the choice. Cancelling leaves `printer` as it was.
    virtual bool Choose(QPrinter &printer, const QString &title);
};

// Prints `lines` (see PrintedLines) on `printer` as one job. Nothing when the job went through,
// else the message that tells the user why it did not: a job that cannot start (no printer,
// an output file that cannot be written) or that fails on the way is never taken for printed.
std::optional<QString> PrintOnPrinter(QPrinter &printer, const QStringList &lines);

// "&Drukuj...": asks "Drukować plik <caption> ?", then fills the file and date header lines and
// prints the active document on the chosen printer; a failed job is reported.
void mn_print_Click();

// "&Ustawienia drukarki...": the printer dialog; what the user accepts there is what the next
// print uses.
void mn_printersetup_Click();

// Gives the print items and the standard toolbar's "print" button their handlers.
void InstallPrintCommands(CommandRegistry &commands);

} // namespace orv
