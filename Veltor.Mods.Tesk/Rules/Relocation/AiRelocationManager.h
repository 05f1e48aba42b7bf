#pragma once

// The relocations of a computer participant, an AI module on the
// participant's own entity. Every CheckInterval ticks each relocator it
// owns whose cell relocation is ready jumps: at the nearest visible enemy
// within EngageDistance cells (the jump lands as near it as the range
// allows), or, when idle with no such enemy, to a random cell of the ring
// between JumpMinDistance and its range. Then each ready group relocation
// of its beacons sends the largest own group standing around one of its
// relocators (at least GroupMinimum units) to a few cells short of the
// visible enemy nearest that relocator, on a cell the owner has explored. None of this is hashed: only the commands it queues reach
// the peers.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"

namespace Veltor::Tesk {

class AiRelocationManagerConfig;

class AiRelocationManager final : public Common::AiModuleComponent, public EntityDisposingListener {
public:
    AiRelocationManager(SimEntity& entity, const AiRelocationManagerConfig& config);

    const AiRelocationManagerConfig& Config() const noexcept { return *config_; }

    void BotAttached(Common::BotController&) override {}
    void Tick(Common::BotController& bot) override;
    void OnAttacked(Common::BotController&, SimEntity&, const Common::DamageEvent&) override {}
    // Every ready relocator, in index order.
    void SendRelocators(Common::BotController& bot);
    // Every beacon's ready group relocation, in index order.
    void SendGroups(Common::BotController& bot);

    void Disposing(SimEntity&) override {
        relocators_.Dispose();
        beacons_.Dispose();
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    int32_t FirstCountdownInterval() const override;

private:
    const AiRelocationManagerConfig* config_;
    Common::OwnedEntityIndex relocators_;
    Common::OwnedEntityIndex beacons_;
};

} // namespace Veltor::Tesk
