#include "automation/MacroStartApplication.h"

#include "automation/MacroLanguage.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "platform/KeySender.h"
#include "platform/ProgramStarter.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QProcess>

namespace orv {

namespace {

void Fail(const QString &text)
{
    Prompts().MessageBox(text, MsgBox::OkOnly, QStringLiteral("Błąd makro!! {RunApplication}"));
}

QString LettersLostMessage(const QString &program, LettersLost why, const QString &letters)
{
    switch (why) {
    case LettersLost::NoFreeKey:
        return QStringLiteral("Klawisze SendKeys nie zostały wpisane do programu „%1”: nie ma wolnego klawisza dla "
                              "liter „%2” (zajmują je programy, które nie odebrały jeszcze swoich liter).")
            .arg(program, letters);
    case LettersLost::ProgramGone:
        return QStringLiteral("Litery „%1” z SendKeys nie dotarły do programu „%2”: program zamknął okno, zanim je "
                              "odebrał.")
            .arg(letters, program);
    case LettersLost::EditorBusy:
    case LettersLost::FocusLost:
        return QStringLiteral("Klawisze „%1” z SendKeys nie zostały wpisane do programu „%2”: %3")
            .arg(letters, program,
                 why == LettersLost::EditorBusy
                     ? QStringLiteral("przez cały czas oczekiwania było otwarte okno dialogowe edytora.")
                     : QStringLiteral("okno programu nie było aktywne (aktywne stało się inne okno, np. okno "
                                      "edytora)."));
    }
    return QString();
}

} // namespace

void DoMacroStartApplication(const QString &statement)
{
    const QString name = GetMacroParam(statement, QStringLiteral("Name"));
    const QString parameter = GetMacroParam(statement, QStringLiteral("Parameter"));
    const QString style = GetMacroParam(statement, QStringLiteral("Style"));
    const QString keys = GetMacroParam(statement, QStringLiteral("SendKeys"));
    // A reference to a missing variable has stopped the run already (with its message): the
    // program would start without the value it was meant to get.
    if (Macro().MacroError)
        return;
    if (name.isEmpty()) {
        Fail(QStringLiteral("Instrukcja {RunApplication} wymaga podania nazwy programu!"));
        Macro().MacroError = true;
        return;
    }
    // The window styles 0 to 6 (hidden, normal, minimised, ...); a number that is no byte
    // abandons the statement, any other above 6 is reported and the window shown normally.
    WindowStyle windowStyle = WindowStyle::NormalWithFocus;
    if (!style.isEmpty()) {
        const qint64 number = RoundHalfEven(Val(style));
        if (number < 0 || number > 255)
            return;
        if (number > 6)
            Fail(QStringLiteral("Błędna wartość parametru STYLE !"));
        else
            windowStyle = static_cast<WindowStyle>(number);
    }

    // Name is the program whatever blanks it holds; Parameter is split into arguments at blanks
    // outside double quotes, so a quoted path with blanks stays one argument. No shell reads
    // either.
    const QString folder = CurrentFolder();
    const std::optional<qint64> processId = Programs().StartDetached(
        name, QProcess::splitCommand(parameter), QDir(folder).exists() ? folder : QString());
    if (!processId) {
        Fail(QStringLiteral("Błąd wywołania programu !"));
        Macro().MacroError = true;
        return;
    }
    // Neither waits: the window is looked for from the event loop, and the editor goes on
    // meanwhile. With keys the window takes them first and then the state (hidden or minimised,
    // it could not take them): the state waits for the keys.
    KeyTyping().ShowWindowOf(*processId, windowStyle);
    // Keys that did not reach the program are said from the event loop, when no key was free for
    // their letters, the program went before it took them, a dialog of the editor stayed open or
    // the program's window was not active (the macro may have ended by then). The run goes on:
    // what follows does not depend on the other program.
    if (!keys.isEmpty())
        KeyTyping().SendKeys(*processId, keys, [name](LettersLost why, const QString &letters) {
            Fail(LettersLostMessage(name, why, letters));
        });
}

} // namespace orv
