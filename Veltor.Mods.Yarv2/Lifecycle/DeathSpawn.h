#pragma once

// See DeathSpawnConfig. The cells are those of the footprint at the entity's
// cell when its type has one, else the cell of its centre; the actors are
// built at the end of the frame, and only while the entity still counts as
// dead then (a kill that did not stand spawns nothing).

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathSpawnConfig.h"

#include <vector>

namespace Veltor::Yarv2 {

class DeathSpawn final : public ConditionalComponentOf<DeathSpawnConfig>, public Common::DeathListener {
public:
    explicit DeathSpawn(const DeathSpawnConfig* config) : ConditionalComponentOf(config) {}

    std::vector<PackedCell> SpawnCells(const SimEntity& entity) const;
    void OnKilled(SimEntity& entity, const Common::DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
