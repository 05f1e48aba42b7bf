#pragma once

// One collection of user-interface images, read from the content's
// interface image definitions: the image file (with optional double and
// triple density files), the named regions cut from it and, for a panel,
// the eight numbers of its nine-piece grid and the pieces it draws.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {

class TypeInfo;

class ImageCollection final : public Object {
public:
    // Side bits of the panel pieces.
    static constexpr int32_t LeftSide = 1;
    static constexpr int32_t TopSide = 2;
    static constexpr int32_t RightSide = 4;
    static constexpr int32_t BottomSide = 8;
    static constexpr int32_t CentreSide = 16;
    static constexpr int32_t AllSides = 31;

    std::string Image;
    // May be empty.
    std::string Image2x;
    std::string Image3x;
    // Empty, or x, y, left width, top height, centre width, centre height,
    // right width, bottom height of a panel.
    std::vector<int32_t> PanelRegion;
    OrderedMap<std::string, IntRect> Regions;
    int32_t PanelSides = AllSides;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
