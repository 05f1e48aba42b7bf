#pragma once

// Defaults of the view sizes, with the selector of their ranges.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <string_view>

namespace Veltor {

struct ViewSizeDefaults {
    Int2Pair FirstRange{480, 600};
    Int2Pair SecondRange{600, 900};
    Int2Pair ThirdRange{900, 1300};
    float FirstScale = 1.0f;
    float SecondScale = 2.0f;
    int32_t Value = 240;
    bool Flag = true;
    Int2Pair FourthRange{1024, 720};

    // Kind 1 the first range, kind 2 the second, any other the third.
    Int2Pair RangeFor(int32_t kind) const noexcept {
        return kind == 1 ? FirstRange : kind == 2 ? SecondRange : ThirdRange;
    }

    // What the view's zoom limits read: the ranges are (smallest, largest)
    // visible heights in world pixels, selected by the viewport distance.
    float BaseScale() const noexcept { return FirstScale; }
    float MaxZoomFactor() const noexcept { return SecondScale; }
    int32_t ReferenceWindowHeight() const noexcept { return Value; }
    bool AllowsNativeScale() const noexcept { return Flag; }

    // ContentError naming the range unless each range has 0 < smallest <
    // largest: the zoom search for a range needs it to end. `section` names
    // where the values came from.
    void CheckRanges(std::string_view section) const;
};

} // namespace Veltor
