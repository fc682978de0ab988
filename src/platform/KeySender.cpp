#include "platform/KeySender.h"

#include "platform/XKeyboard.h"

#include <QGuiApplication>

namespace orv {

std::vector<KeyStep> KeyStepsOf(QStringView keys)
{
    std::vector<KeyStep> steps;
    int held = 0;
    for (qsizetype at = 0; at < keys.size(); ++at) {
        const QChar ch = keys[at];
        if (ch == u'+' || ch == u'^' || ch == u'%') {
            held |= ch == u'+' ? KeyStep::Shift : ch == u'^' ? KeyStep::Control : KeyStep::Alt;
            continue;
        }
        // A letter outside the 16-bit range is one character of two code units.
        const qsizetype length = ch.isHighSurrogate() && at + 1 < keys.size() && keys[at + 1].isLowSurrogate() ? 2 : 1;
        const QString character = keys.mid(at, length).toString();
        at += length - 1;
        if (ch == u'~')
            steps.push_back(KeyStep {QString(), held, true});
        else if (held != 0)
            steps.push_back(KeyStep {character, held, false});
        else if (!steps.empty() && steps.back().modifiers == 0 && !steps.back().enter)
            steps.back().text += character;
        else
            steps.push_back(KeyStep {character, 0, false});
        held = 0;
    }
    return steps;
}

bool X11KeyboardReachable(QStringView platformName, QStringView display)
{
    return !display.isEmpty() && !platformName.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

bool WindowManagerActivates()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") && x11::DisplayWindowManagerActivates();
}

bool KeySender::SendKeys(qint64 processId, const QString &keys)
{
    const std::vector<KeyStep> steps = KeyStepsOf(keys);
    if (steps.empty() || !X11KeyboardReachable(QGuiApplication::platformName(), qEnvironmentVariable("DISPLAY")))
        return false;
    return x11::TypeIntoWindowOf(processId, steps);
}

} // namespace orv
