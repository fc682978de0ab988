#pragma once

#include "tablewizards/FrameSet.h"
#include "tablewizards/FramesIO.h"

namespace orv {

// What the frames wizard keeps between its uses in one run: the design and the counts the
// previews draw. Its controls start afresh at each opening; this does not.
struct FramesWizardState
{
    quint8 LayoutKind = 0;
    FrameSetRecord CurFrameSet;
    qint16 CurCol = 0;          // 0: no frame shown in the attribute fields yet
    qint16 CurRow = 0;
    FrameCounts PreviewCounts{};
    quint8 SelectionGuard = 0;  // 2 while code writes the position fields
};

FramesWizardState &FramesWizard();
// Back to the state of a fresh run (tests).
void ResetFramesWizard();

} // namespace orv
