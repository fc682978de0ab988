#pragma once

#include <QString>

class QObject;

namespace orv {

class CommandRegistry;
class OrvDicControl;

// Readies the spelling control for a main window: registers the control's library when the
// registry lacks it or names one that is gone, and creates the control, a child of `frame`, so
// it lives as long as the window. When that fails the program goes on without spelling: nothing
// is shown, SpellingControl() stays null and SpellingControlError() says why. The spelling
// command and the toolbar's spelling button get no handlers yet, so they stay disabled.
void InstallSpellcheckCommands(CommandRegistry &commands, QObject &frame);

// The control of the main window that installed it last; null when it could not be made or
// its window is gone.
OrvDicControl *SpellingControl();
QString SpellingControlError();

} // namespace orv
