#include "automation/Shortcuts.h"

#include <utility>

namespace orv {

namespace {

ShortcutRunner &Runner()
{
    static ShortcutRunner runner;
    return runner;
}

} // namespace

void SetShortcutRunner(ShortcutRunner runner)
{
    Runner() = std::move(runner);
}

bool ExecuteShortcut(int shift, int keyCode)
{
    const ShortcutRunner &runner = Runner();
    return runner ? runner(shift, keyCode) : false;
}

} // namespace orv
