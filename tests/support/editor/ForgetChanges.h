#pragma once

namespace orvtest {

// Marks every editor window's document unchanged (its text not modified, NeedToBeSaved
// "False"), so that closing the windows at the end of a test asks nothing.
void ForgetChanges();

} // namespace orvtest
