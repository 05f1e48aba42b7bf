#pragma once

// A spawner whose entity is flown in: a carrier of CarrierKind starts at
// EntryCell (or the map edge cell nearest the spawner's entity), sets the
// spawned entity down at the entity's cell + DeliveryOffset, flies off to a
// random edge cell and leaves the world.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Spawners/OneShotSpawnerConfig.h"

#include <optional>
#include <string>

namespace Veltor::Common {

class CarrierDeliveredSpawnConfig : public OneShotSpawnerConfig {
public:
    std::string CarrierKind;
    // None: the map edge cell nearest the spawner's entity.
    std::optional<PackedCell> EntryCell;
    CellOffset DeliveryOffset{0, 0};
    // The landing range of the carrier's drop-off.
    int32_t DeliveryValue = 0;

    // ContentError without a CarrierKind, or one the rules lack.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
