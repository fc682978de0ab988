#pragma once

class QTimer;

namespace orv {

class Orvan;

// The main window's life after start-up: its activation, the line/column and autosave timers,
// and the quit with everything that ends the program in order.

// Hooks the handlers below to the window's events (activation, close) and starts its two
// timers, Timer1 (750 ms) and TimeCounter (65535 ms), children of the window with those
// object names. Attaching twice does nothing more.
void AttachLifecycle(Orvan &window);

// Each time the main window becomes active: the focus goes back to the active editor, the
// About box shows at the first activation of a run started without a document, and the window
// tabs are rebuilt. The clipboard is left as it is.
void MDIForm_Activate();

// One tick of the line-information timer: every second tick the active editor shows its line
// and column. Errors are ignored.
void Timer1_Timer();

// One tick of the autosave timer: when the interval is reached, a changed active document is
// saved ("Autozapis..."). The count restarts whether or not a save follows. A file that another
// program changed is not overwritten: the status bar says so instead of "Gotowy".
void TimeCounter_Timer();

// Every editor window is closed with its own save question. False as soon as one of them
// stays open; the windows not reached stay too.
bool CloseEditorWindows();

// The main window's unload: first "Chcesz zakończyć pracę ?"; on No, Cancel is set, every
// document stays open and nothing is written. On Yes the editor windows are closed, each with
// its save question; when one of them stays open, Cancel is set and nothing is written either.
// Otherwise the user symbols, the file manager's folder and the main window's place and size
// are saved and the temporary files deleted.
void MDIForm_Unload(bool &Cancel);

// The whole quit as the close box and the quit command run it. True when the program may end.
bool MDIForm_QueryUnload();

// The quit command: closes the main window, which runs the quit above and ends the program.
void mn_quit_Click();
void xmn_quit_Click();

} // namespace orv
