#pragma once

// See TerrainDamageComponentConfig. The world entity is the attacker. The
// countdown runs only while the component is enabled and is reset by a hit
// alone, so the entity is hit on its first tick on listed terrain, then every
// IntervalTicks ticks while it stays there, and at once when it comes back
// after the interval has run out.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Damage/TerrainDamageComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class TerrainDamageComponent : public ConditionalComponentOf<TerrainDamageComponentConfig>, public TickingComponent {
public:
    explicit TerrainDamageComponent(const TerrainDamageComponentConfig* config) : ConditionalComponentOf(config) {}

    void Tick(SimEntity& entity) override;
    int32_t Countdown() const noexcept { return countdown_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Whether the entity stands on a listed terrain type; false without a
    // position or a map, or off the map.
    bool OnListedTerrain(const SimEntity& entity) const;

    int32_t countdown_ = 0;
};

} // namespace Veltor::Common
