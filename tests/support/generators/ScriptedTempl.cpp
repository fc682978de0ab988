/*
 * Keeps one function-local Scripted service whose ShowTempl runs the test's function. Each call
 * replaces the stored function, and an empty one uninstalls the service.
 */
#include "ScriptedTempl.h"

#include "generators/Templ.h"

#include <utility>

namespace orvtest {

void ScriptTempl(std::function<void()> script)
{
    class Scripted final : public orv::TemplService
    {
    public:
        std::function<void()> script;
        void ShowTempl(QWidget *) override { script(); }
    };
    static Scripted scripted;
    scripted.script = std::move(script);
    orv::SetTemplService(scripted.script ? &scripted : nullptr);
}

} // namespace orvtest
