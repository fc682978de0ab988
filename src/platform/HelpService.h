#pragma once

#include <QString>

#include "platform/Port.h"

namespace orv {

// The help viewer as lower code reaches it: help buttons of dialogs (by the dialog's context
// number) and commands (by keyword). The main window installs the help window; nothing is
// shown while none is installed.
class HelpService
{
public:
    virtual ~HelpService() = default;
    virtual void ShowHelpKeyword(const QString &keyword) { (void)keyword; }
    virtual void ShowHelpContext(int context) { (void)context; }
};

inline HelpService &Help() { return Port<HelpService>::InForce(); }

} // namespace orv
