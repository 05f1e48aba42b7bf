#pragma once

// An occupancy map with nothing in it, for the path benchmarks: every cell
// free, no participants, no temporary blockers.

#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace VeltorBench {

class EmptyOccupancy final : public Veltor::Common::CellOccupancyMap {
public:
    std::vector<Veltor::Common::CellOccupant> OccupantsAt(Veltor::PackedCell, uint8_t) const override { return {}; }
    bool HasFreeSlot(Veltor::PackedCell) const override { return true; }
    uint8_t FreeSlot(Veltor::PackedCell, uint8_t preferred,
                     const std::function<bool(const Veltor::Common::CellOccupant&)>&) const override {
        return preferred;
    }
    uint64_t AllParticipantsMask() const override { return 1; }
    uint64_t EmptyParticipantsMask() const override { return 0; }
    bool TemporaryBlockersEnabled() const override { return false; }
    void Enter(Veltor::Common::GroundMover&) override {}
    void Leave(Veltor::Common::GroundMover&) override {}
    void Refresh(Veltor::Common::GroundMover&) override {}
};

} // namespace VeltorBench
