#pragma once

// A cell test for components that may only send their mover to cells a
// keyed registry lists (docks, pads): the mover must be able to enter the
// cell, and only then is the registry asked.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class GroundMover;

// Entities filed by key and cell; the world component that keeps them
// implements it.
class KeyedEntityRegistry {
public:
    virtual ~KeyedEntityRegistry() = default;
    // Whether the registry holds an entry for the key at the cell.
    virtual bool ForKey(std::string_view key, PackedCell cell) const = 0;
};

class RegisteredCellTest {
public:
    RegisteredCellTest(const GroundMover& mover, const KeyedEntityRegistry& registry, std::string key)
        : mover_(&mover), registry_(&registry), key_(std::move(key)) {}

    // The mover's full check (level 3, no entity ignored), then the registry.
    bool CanEnterCellAndRegistered(PackedCell cell) const;
    bool operator()(PackedCell cell) const { return CanEnterCellAndRegistered(cell); }

private:
    const GroundMover* mover_;
    const KeyedEntityRegistry* registry_;
    std::string key_;
};

} // namespace Veltor::Common
