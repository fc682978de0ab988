#include "generators/Templ.h"

#include "core/SharedState.h"

namespace orv {

namespace {
std::function<void()> &Runner()
{
    static std::function<void()> runner;
    return runner;
}
} // namespace

void SetTemplRunner(std::function<void()> runner)
{
    Runner() = std::move(runner);
}

void ShowTempl(QWidget *parent)
{
    Q_UNUSED(parent);
    DialogResult = 0;
    if (Runner())
        Runner()();
}

} // namespace orv
