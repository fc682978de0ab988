#include "tablewizards/FramesWizardState.h"

#include "tablewizards/TableWizard.h"

namespace orv {

namespace {

constexpr int kSizeWidth = 10;
constexpr int kNameWidth = 20;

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
    Instance() = FramesWizardState();
    ResetFrameSelPath();
}

void SetOpeningFrameSet(FramesWizardState &state)
{
    FrameSetRecord &set = state.CurFrameSet;
    for (int b = 1; b <= MaxStrips; ++b) {
        for (int a = 1; a <= MaxFramesInStrip; ++a) {
            FrameRecord &frame = set.Frame(a, b);
            frame.FrameSize = FixedFieldText(QStringLiteral("*"), kSizeWidth);
            frame.StripSize = FixedFieldText(QStringLiteral("*"), kSizeWidth);
            frame.FrameBorder = -1;
            frame.Name = FixedFieldText(QStringLiteral("Ramka%1%2").arg(b).arg(a), kNameWidth);
        }
    }
    set.StripFrames.fill(1);
    set.NoFrames = NoFramesFieldText(DefaultNoFramesText);
    state.LayoutKind = RowsLayout;
}

} // namespace orv
