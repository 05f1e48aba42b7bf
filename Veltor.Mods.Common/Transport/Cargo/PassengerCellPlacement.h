#pragma once

// How a hold puts a passenger somewhere: the placement side of whatever
// positioning component the passenger has (a ground mover, a flying mover
// or a free position). Sub-cell 254 means any free place in the cell; 255
// is what FreeSubCell answers when there is none.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Transport/Links/CarrierInterfaces.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class AirMover;
class FreePosition;
class GroundMover;

class PassengerCellPlacement final : public EntityPlacement {
public:
    static constexpr uint8_t AnySubCell = 254;
    static constexpr uint8_t NoSubCell = 255;

    // None when the entity has no positioning component of those kinds.
    static std::optional<PassengerCellPlacement> Of(SimEntity& entity);

    // Check level 0 tests the terrain alone; 3 also every entity in the way.
    bool CanEnterCell(PackedCell cell, uint8_t subCell, const SimEntity* ignored, int32_t checkLevel) const;
    uint8_t FreeSubCell(PackedCell cell, uint8_t preferred, const SimEntity* ignored, int32_t checkLevel) const;

    void PlaceInCell(PackedCell cell, uint8_t subCell) override;
    void SetFacing(int32_t facing) override;
    Int3Position PositionFor(Int3Position placement) const override { return placement; }
    void SetCenterPosition(Int3Position position) override;

private:
    explicit PassengerCellPlacement(SimEntity& entity) : entity_(&entity) {}

    SimEntity* entity_;
    GroundMover* ground_ = nullptr;
    AirMover* air_ = nullptr;
    FreePosition* free_ = nullptr;
};

} // namespace Veltor::Common
