#pragma once

// The gathering loop of a resource gatherer: it finds a cell with a
// resource it takes (the start cell, else the nearest around the last
// place within LocalSearchRadius that it may enter and claim), moves
// there, harvests a few units every few ticks into the storages, and once
// full (or with nothing left to find and something loaded) takes the load
// to a host through the handler switch, then goes on. It ends when there
// is nothing to gather and nothing to unload, or when a cell cannot be
// reached.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/EntityAction.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class ResourceGatherer;

class GatherLoopAction final : public EntityAction {
public:
    // NullReferenceError when the entity has no resource gatherer.
    GatherLoopAction(SimEntity& entity, std::optional<PackedCell> startCell);

    const std::optional<PackedCell>& StartCell() const noexcept { return startCell_; }
    const std::optional<PackedCell>& LastCell() const noexcept { return lastCell_; }
    int32_t Unloads() const noexcept { return unloads_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    std::optional<PackedCell> FindCell(const SimEntity& entity);
    void GoUnload(SimEntity& entity);
    int32_t Setting(std::size_t index, int32_t fallback) const;

    ResourceGatherer* gatherer_;
    std::optional<PackedCell> startCell_;
    std::optional<PackedCell> lastCell_;
    std::optional<PackedCell> movingTo_;
    int32_t failedMoves_ = 0;
    int32_t unloads_ = 0;
};

} // namespace Veltor::Common
