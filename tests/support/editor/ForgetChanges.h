#pragma once

namespace orvtest {

// Marks every editor window's text unchanged, so that closing the windows at the end of a test
// asks nothing.
void ForgetChanges();

} // namespace orvtest
