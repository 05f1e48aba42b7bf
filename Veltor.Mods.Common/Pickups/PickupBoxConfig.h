#pragma once

// The rules of a pickup box: the terrain types it may stand on (none
// listed: no cell), the crush class a mover must crush to collect it, and
// its lifetime in ticks (0: no limit). The placing questions are answered
// before a box exists.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class PickupBoxConfig final : public ComponentConfig {
public:
    static constexpr const char* DefaultCrushClass = "PickupBox";
    static constexpr CellSlot NoSlot = 255;

    std::set<std::string> AllowedTerrain;
    std::string CrushClass = DefaultCrushClass;
    int32_t LifetimeTicks = 0;

    std::vector<std::pair<PackedCell, CellSlot>> OccupiedCells(PackedCell cell) const { return {{cell, CellSlot{0}}}; }
    bool SharesCell() const noexcept { return false; }
    // Inside the map, on an allowed terrain type.
    bool CanStandOn(const SimulationWorld& world, PackedCell cell) const;
    // Slot 0, or NoSlot when the box may not stand there; check level 0
    // ignores other entities, any other level is blocked by one that is not
    // `ignore`.
    CellSlot AvailableSlot(const SimulationWorld& world, PackedCell cell, const SimEntity* ignore,
                           int32_t checkLevel) const;
    bool CanEnterCell(const SimulationWorld& world, PackedCell cell, const SimEntity* ignore,
                      int32_t checkLevel) const {
        return AvailableSlot(world, cell, ignore, checkLevel) != NoSlot;
    }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
