#pragma once

#include "platform/Port.h"

namespace orv {

// The lists of saved styles that live above the style sheets (the style combo of the main
// window's style page) learn through this port that a style file was made or deleted, so that
// they can read the names again. Until one is installed nobody is told.
class SavedStyleNamesListener
{
public:
    virtual ~SavedStyleNamesListener() = default;
    virtual void SavedStyleNamesChanged() {}
};

using SavedStyleNamesPort = Port<SavedStyleNamesListener>;

} // namespace orv
