#pragma once

// When its structure is sold (or evacuated), places new entities of the
// structure's owner on the structure's footprint cells at the end of the
// tick: first the guaranteed types, then random optional types within the
// value budget (see FootprintSpawnComponentConfig). All draws come from the
// world's shared random, candidate before cell.

#include "Veltor.Mods.Common/Interfaces/SaleListener.h"
#include "Veltor.Mods.Common/Spawners/FootprintSpawnComponentConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/EvacuationListener.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct SpawnCandidate {
    std::string TypeName;
    int32_t Cost = 0;
};

class FootprintSpawnComponent final : public ConditionalComponentOf<FootprintSpawnComponentConfig>,
                                      public SaleListener,
                                      public EvacuationListener {
public:
    FootprintSpawnComponent(const FootprintSpawnComponentConfig* config, const SimEntity& entity);

    // The owner's faction is among the configured ones (or none are).
    bool Applies() const noexcept { return applies_; }

    // value × ValuePercent / 100 (a wrapping 32-bit product), then 0 below
    // the health threshold, else scaled by hp / max (64-bit).
    static int32_t Budget(int32_t value, int32_t valuePercent, int32_t minimumHealthPercent, const int32_t* hitPoints,
                          const int32_t* maxHitPoints);

    void Sold(SimEntity& entity) override { SpawnAll(entity); }
    void Evacuated(SimEntity& entity) override { SpawnAll(entity); }
    void SpawnAll(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool applies_;
};

} // namespace Veltor::Common
