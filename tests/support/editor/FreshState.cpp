// Built into every test executable that links the editor library: the colouring's state and the
// tag under the caret are reset before each test.

#include "TestSupport.h"
#include "editor/Colorize.h"
#include "editor/EditPopup.h"
#include "editor/TagEditorIndex.h"
#include "editor/TagProperties.h"

namespace {

void ResetEditorState()
{
    orv::ResetColorizeState();
    orv::ResetCurrentTag();
    orv::ClearTagEditors();
    orv::ResetEditPopup();
}

const bool g_editorStateReset = (orvtest::FreshStateSteps().push_back(&ResetEditorState), true);

} // namespace
