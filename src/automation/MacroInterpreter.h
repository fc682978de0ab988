#pragma once

#include <QString>

namespace orv {

// What a macro run collected: the texts for before, after and in place of the selection, and
// whether a statement stopped the run (then nothing is applied).
struct MacroTexts
{
    QString Before;
    QString After;
    QString Instead;
    bool Stopped = false;
};

// What keeps a run from taking the program with it: a run that has collected more than
// `maxCollected` characters stops with a message; one that has run for `patienceMs` is asked
// about (stop it, or go on and be asked again after as long).
struct MacroRunLimits
{
    int patienceMs = 10000;
    qsizetype maxCollected = 50'000'000;
};
MacroRunLimits &MacroLimits();

// Runs the macro MAKRO/<name>.mac of the program folder against the active editor window: clears
// the interpreter's state, interprets the file and applies what it collected as one undo step.
// A missing or unreadable file collects nothing.
void RunMacro(const QString &name);

// The path of the macro file of that name: MAKRO/<name>.mac, or the file in MAKRO whose name
// differs from it only in letter case; "" when there is none.
QString MacroFilePath(const QString &name);

// The macro file's text, its bytes read as Windows-1250; "" when it is missing or unreadable.
QString ReadMacroFile(const QString &name);

// Interprets a macro text from top to bottom with the interpreter's state as it stands (RunMacro
// clears it first), asking and reporting as the statements do. A statement that stops the run
// shows the fatal message; the texts collected so far are returned with Stopped set.
MacroTexts InterpretMacro(const QString &text);

// Puts the texts into the active editor window as one undo step: Before in front of the
// selection and After behind it, then Instead at the caret that leaves. Nothing without an
// editor window.
void ApplyMacroTexts(const MacroTexts &texts);

} // namespace orv
