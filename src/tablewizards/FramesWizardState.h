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
// Back to the state of a fresh run (tests): the model zeroed, no cell highlighted in any picture.
void ResetFramesWizard();

// What the wizard's opening sets of the model, and nothing else: every frame's sizes "*", its
// border on and its name "Ramka" with the numbers of its strip and its frame; one frame in every
// strip; the default NOFRAMES text; the rows layout. Sources, margins, scrolling, resizing,
// spacing, the strip count, the reserved bytes, the shown frame and the preview counts keep what
// the previous use left.
void SetOpeningFrameSet(FramesWizardState &state);

// The NOFRAMES text a new design holds.
inline const QString DefaultNoFramesText = QStringLiteral("Ta przeglądarka nie potrafi wyświetlać ramek. Przepraszamy!");

} // namespace orv
