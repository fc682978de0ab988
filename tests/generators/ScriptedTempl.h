#pragma once

#include "generators/Templ.h"

#include <functional>
#include <utility>

namespace orvtest {

// Replaces the new-document dialog by a function of the test's own that sets DialogResult and
// DialogValue itself; an empty function puts the dialog back.
inline void ScriptTempl(std::function<void()> script)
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
