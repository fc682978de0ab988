// Built into every test executable that links the core library: its shared state is reset
// before each test.

#include "TestSupport.h"
#include "core/SharedState.h"

namespace {

const bool g_coreStateReset = (orvtest::FreshStateSteps().push_back(&orv::ResetSharedState), true);

} // namespace
