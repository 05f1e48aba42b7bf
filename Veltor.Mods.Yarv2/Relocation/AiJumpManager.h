#pragma once

// The jumping of a computer participant, an AI module on the participant's
// own entity: every CheckInterval ticks each idle jumper it owns is sent to
// jump to a random cell of the map in the ring around it (the jump command
// of its PendingCellMove, which waits until the cell can be entered). None
// of this is hashed: only the commands it queues reach the peers.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"

namespace Veltor::Yarv2 {

class AiJumpManagerConfig;

class AiJumpManager final : public Common::AiModuleComponent, public EntityDisposingListener {
public:
    AiJumpManager(SimEntity& entity, const AiJumpManagerConfig& config);

    const AiJumpManagerConfig& Config() const noexcept { return *config_; }
    const Common::OwnedEntityIndex& JumperIndex() const noexcept { return jumperIndex_; }

    void BotAttached(Common::BotController&) override {}
    void Tick(Common::BotController& bot) override;
    void OnAttacked(Common::BotController&, SimEntity&, const Common::DamageEvent&) override {}
    // Every idle jumper, in index order.
    void SendJumpers(Common::BotController& bot);

    void Disposing(SimEntity&) override { jumperIndex_.Dispose(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    int32_t FirstCountdownInterval() const override;

private:
    const AiJumpManagerConfig* config_;
    Common::OwnedEntityIndex jumperIndex_;
};

} // namespace Veltor::Yarv2
