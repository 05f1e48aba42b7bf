#pragma once

// The two ranges of an ability aimed at cells near its providers: how far
// from a provider a cell may lie (Reach) and a further range shown with it
// (Second), in world units.

#include "Veltor.Game/Primitives/WorldLength.h"

namespace Veltor::Tesk {

class CellReachRanges {
public:
    virtual ~CellReachRanges() = default;
    virtual WorldLength ReachRange() const = 0;
    virtual WorldLength SecondRange() const = 0;
};

} // namespace Veltor::Tesk
