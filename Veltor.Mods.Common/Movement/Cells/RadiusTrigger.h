#pragma once

// Watches the entities whose centre lies within a circle around a point
// (the rim outside), optionally only those within a height of the terrain,
// and reports the ones that came and went since its last evaluation. It is
// evaluated only when marked for update: an entity entered or left one of
// the bins under its box, or it moved.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Mods.Common/Movement/Cells/AreaTrigger.h"

#include <cstdint>

namespace Veltor::Common {

class WorldCellMap;

class RadiusTrigger final : public AreaTrigger {
public:
    RadiusTrigger(TriggerCallback onEnter, TriggerCallback onExit)
        : AreaTrigger(std::move(onEnter), std::move(onExit)) {}

    // Stores the centre and ranges, sets the box and marks the trigger.
    void Relocate(Int3Position position, int32_t range, int32_t verticalRange);
    void Tick(const WorldCellMap& map);
    // Reports everything it holds as leaving.
    void Release();
    // Inside the open circle, and, with a vertical range, no further from
    // the terrain than it (squares in 64 bits).
    bool IsWithinRange(const WorldCellMap& map, const SimEntity& entity) const;

    Int3Position BoxMin() const noexcept { return boxMin_; }
    Int3Position BoxMax() const noexcept { return boxMax_; }
    Int3Position Position() const noexcept { return position_; }
    int32_t Range() const noexcept { return range_; }
    int32_t VerticalRange() const noexcept { return verticalRange_; }

private:
    Int3Position boxMin_, boxMax_, position_;
    int32_t range_ = 0, verticalRange_ = 0;
};

} // namespace Veltor::Common
