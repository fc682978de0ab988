#pragma once

// A command registry for tests that keeps the menu handlers a folder installs, by item name, so
// that a test can run a command as its menu item does. Toolbar buttons are ignored.

#include "core/Commands.h"

#include <QHash>
#include <QString>

#include <functional>
#include <utility>

class QToolBar;

namespace orvtest {

class MenuHandlers final : public orv::CommandRegistry
{
public:
    QHash<QString, MenuHandler> menu;

    void SetMenuHandler(const QString &name, MenuHandler handler, int) override { menu.insert(name, std::move(handler)); }
    void SetButtonCommand(const QString &, std::function<void()>) override {}
    void PressButton(const QString &) override {}
    MenuHandler ButtonPress(const QString &) override { return {}; }
    void JoinDocumentToolbar(int, QToolBar *) override {}
};

} // namespace orvtest
