#pragma once

#include <functional>

class QWidget;

namespace orv {

// The new-document dialog "Nowy dokument" with its template catalogue.
//
// Shown modally. It answers in DialogResult and DialogValue:
//   0  nothing to open (cancelled, or one of its page generators made its own document);
//   1  a plain template was chosen, DialogValue = the template file's path;
//   2  the user wants to edit the chosen template, DialogValue = its path;
//   3  the user made a new, empty template, DialogValue = its path.
void ShowTempl(QWidget *parent = nullptr);

// Replaces the dialog by a function that sets DialogResult and DialogValue itself (for the
// callers' tests); an empty function restores the dialog.
void SetTemplRunner(std::function<void()> runner);

} // namespace orv
