#pragma once

#include <functional>

namespace orvtest {

// Replaces the new-document dialog by a function of the test's own that sets DialogResult and
// DialogValue itself; an empty function puts the dialog back.
void ScriptTempl(std::function<void()> script);

} // namespace orvtest
