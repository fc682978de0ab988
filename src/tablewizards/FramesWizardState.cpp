/*
 * Keeps the frames wizard's one model for the whole run in a function-local static, reached
 * through FramesWizard. ResetFramesWizard empties it for a fresh run, and SetOpeningFrameSet
 * writes the values each opening of the wizard starts from.
 */
#include "tablewizards/FramesWizardState.h"

#include "tablewizards/TableWizard.h"

namespace orv {

namespace {

constexpr int kFrameSizeWidth = 10;
constexpr int kFrameNameWidth = 20;

FramesWizardState &Instance()
{
    static FramesWizardState state;
    return state;
}

} // namespace

FramesWizardState &FramesWizard()
{
    return Instance();
}

void ResetFramesWizard()
{
    // The model is replaced with a default-constructed one, then the picture highlight is cleared
    // too, so no cell stays marked from the previous use.
    Instance() = FramesWizardState();
    ResetFrameSelPath();
}

void SetOpeningFrameSet(FramesWizardState &state)
{
    FrameSetRecord &set = state.CurFrameSet;
    for (int b = 1; b <= MaxStrips; ++b) {
        for (int a = 1; a <= MaxFramesInStrip; ++a) {
            FrameRecord &frame = set.Frame(a, b);
            frame.FrameSize = FixedFieldText(QStringLiteral("*"), kFrameSizeWidth);
            frame.StripSize = FixedFieldText(QStringLiteral("*"), kFrameSizeWidth);
            frame.FrameBorder = -1;
            // Strip 2, frame 3 gives "Ramka23", which FixedFieldText then fits to the 20-character
            // name field.
            frame.Name = FixedFieldText(QStringLiteral("Ramka%1%2").arg(b).arg(a), kFrameNameWidth);
        }
    }
    set.StripFrames.fill(1);
    set.NoFrames = NoFramesFieldText(DefaultNoFramesText);
    state.LayoutKind = RowsLayout;
}

} // namespace orv
