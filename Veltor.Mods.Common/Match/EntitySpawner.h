#pragma once

// Keeps a population of neutral entities on the map, from the world's own
// entity: while enabled (its condition and the match option on the same
// entity) it spawns an entity of a random configured type at a random
// enabled spawn point of a matching kind every SpawnInterval ticks until
// Maximum are present, and tops the population up to Minimum at once.
// Present counts spawns, not living entities: it falls only through
// DecreasePresent.
//
// Spawn points and intervals are drawn from the world's shared generator
// during the tick; the entity types when the queued spawns run at the end of
// the frame, in the order they were queued.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Match/EntitySpawnerConfig.h"

#include <cstdint>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class EntitySpawner final : public ConditionalComponentOf<EntitySpawnerConfig>,
                            public TickingComponent,
                            public WorldLoadedListener {
public:
    explicit EntitySpawner(const EntitySpawnerConfig* config);

    bool MatchOptionEnabled() const noexcept { return matchOptionEnabled_; }
    int32_t SpawnCountdown() const noexcept { return spawnCountdown_; }
    int32_t DelayCountdown() const noexcept { return delayCountdown_; }
    int32_t Present() const noexcept { return present_; }

    void Tick(SimEntity& entity) override;
    // ContentError when Owner names no participant of the world.
    void WorldLoaded(SimulationWorld& world) override;
    void DecreasePresent() noexcept { --present_; }

    // The first participant whose name is the configured owner, or null.
    ParticipantObject* FindOwner(const SimulationWorld& world) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // InvalidOperationError when the entity carries no match option.
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;

private:
    SimEntity* ChooseSpawnPoint(SimulationWorld& world) const;
    void SpawnAt(SimEntity& point);

    bool matchOptionEnabled_ = false;
    int32_t spawnCountdown_ = 0;
    int32_t delayCountdown_ = 0;
    int32_t present_ = 0;
};

} // namespace Veltor::Common
