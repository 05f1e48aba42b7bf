#pragma once

// An entity that works on map cells: on the cell it stands on, or on a band
// of cells the player marks from a start cell to an end cell. Cells qualify
// inside the map and, when TerrainTypes is not empty, on those terrain
// types only. BandWidth is the band's half-width in world units. The work
// on each cell spends UsesPerPlacement from the ammunition pool PoolName
// and places a PlacedType entity there after PrePlacementWait ticks, then
// waits PostPlacementWait ticks; LineColor and the overlays are the work's
// and the area input's.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class CellTargetCommandConfig final : public ComponentConfig {
public:
    CellTargetCommandConfig();

    std::string PlacedType;
    std::string PoolName;
    std::string CommandFeedback;
    std::string OverlayImage;
    std::string OverlayImageB;
    std::string OverlayImageC;
    std::set<std::string> TerrainTypes;
    std::string ReadyCursor;
    std::string BlockedPointer;
    std::string TargetCursor;
    int32_t BandWidth = 1536;
    int32_t LineColor = static_cast<int32_t>(0xFFDC143C);
    int32_t UsesPerPlacement = 1;
    int32_t PrePlacementWait = 0;
    int32_t PostPlacementWait = 20;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
