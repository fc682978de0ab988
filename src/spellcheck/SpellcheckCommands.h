#pragma once

#include <QString>

class QObject;

namespace orv {

class CommandRegistry;
class OrvDicControl;
class SpellingHost;

// Readies the spelling control for a main window: registers the control's library when the
// registry lacks it or names one that is gone, and creates the control, a child of `frame`, so
// it lives as long as the window, with its host. The spelling command and the standard toolbar's
// spelling button then start a check. When that fails the program goes on without spelling:
// nothing is shown, SpellingControl() stays null, SpellingControlError() says why, and the
// command and the button stay disabled.
void InstallSpellcheckCommands(CommandRegistry &commands, QObject &frame);

// Gives "xmn_checkspeeling" and the standard toolbar's "spelling" button the check of `host`;
// without a host both are disabled.
void SetSpellcheckCommands(CommandRegistry &commands, SpellingHost *host);

// "Spr&awdź pisownię" of the main window: the check of the active document by the main window's
// control; nothing without one.
void mn_checkspeeling_Click();

// The control of the main window that installed it last; null when it could not be made or
// its window is gone.
OrvDicControl *SpellingControl();
SpellingHost *SpellingControlHost();
QString SpellingControlError();

} // namespace orv
