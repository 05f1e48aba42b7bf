#pragma once

// Runs a OneShotSpawnerConfig: spawns when its entity enters the world
// (while enabled). Variants replace the spawn step (Spawn) and keep the
// pending flag the same way.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Spawners/OneShotSpawnerConfig.h"

namespace Veltor::Common {

class OneShotSpawner : public ConditionalComponentOf<OneShotSpawnerConfig>, public AddedToWorldListener {
public:
    OneShotSpawner(const OneShotSpawnerConfig* config, bool pending);

    bool IsPending() const noexcept { return pending_; }

    // The spawn step: nothing while not pending; otherwise the flag takes
    // RepeatSpawn and the entity is made at the end of the frame.
    virtual void Spawn(SimEntity& entity);

    void AddedToWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Clears (or keeps, with RepeatSpawn) the pending flag; false when the
    // spawner was not pending and must not spawn.
    bool TakePending() noexcept;

private:
    bool pending_;
};

} // namespace Veltor::Common
