#pragma once

// The smallest window the content's interface is laid out for, an optional
// section of its manifest:
//
//     MinimumWindowSize:
//         Width: 1024
//         Height: 720
//         SizeLevelHeights: 800, 1000, 1400
//         OffersSmallestLevel: false
//
// Without it the interface's own smallest size holds. The interface size
// levels the display settings offer follow the screen's height: level 1
// always, level 2 above the first height, level 3 above the second, and
// level 0 above the third when OffersSmallestLevel is set.

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class ContentManifest;
}

namespace Veltor::Common {

class MinimumWindowSize final : public ContentSection {
public:
    int32_t Width = 1024;
    int32_t Height = 720;
    std::vector<int32_t> SizeLevelHeights{800, 1000, 1400};
    bool OffersSmallestLevel = false;

    // The size levels offered on a screen of that height, in list order.
    std::vector<int32_t> SizeLevelsFor(int32_t screenHeight) const;

    // The manifest's section, or the defaults.
    static const MinimumWindowSize& Of(const ContentManifest& manifest);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
