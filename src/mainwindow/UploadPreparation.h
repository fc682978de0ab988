#pragma once

namespace orv {

class CommandRegistry;

// The upload-preparation dialog of the site tools ("Przygotuj do przesłania &na serwer"). The
// main window opens it, and the site tools provide it: the call is a port (platform/Port.h).
// While nothing is installed the dialog does not exist, nothing is shown and the menu item stays
// disabled.
class UploadPreparationDialog
{
public:
    virtual ~UploadPreparationDialog() = default;
    // Shows the dialog modally (DialogValue is "").
    virtual void ShowPrepareToUpload() {}
};

// "Przygotuj do przesłania &na serwer": a document with unsaved changes must be saved first.
// The question "Aby wykonać tę operację, dokument musi być zapisany" (title "Przygotowanie do
// przesłania plików", OK and Cancel, the question icon) is asked; anything but OK stops here, OK
// saves the document (SaveDocument), and a save that did not happen (cancelled or failed) stops
// here too. Then DialogValue := "" and the dialog is shown. An unchanged document, or no editor
// window, goes to the dialog at once.
void mn_preparetoupload_Click();

// The site tools' dialog in the shape of the port: the main window installs it at start.
UploadPreparationDialog &SiteUploadPreparationDialog();

// Gives the menu item its handler when the dialog is installed; otherwise leaves it disabled.
void InstallUploadPreparationCommands(CommandRegistry &commands);

} // namespace orv
