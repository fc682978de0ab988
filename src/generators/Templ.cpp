#include "generators/Templ.h"

#include "core/SharedState.h"
#include "generators/TemplDialog.h"
#include "platform/Prompts.h"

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
    DialogResult = 0;
    if (Runner()) {
        Runner()();
        return;
    }
    TemplDialog dialog(parent ? parent : PromptParent());
    dialog.exec();
}

} // namespace orv
