#pragma once

// See IdleNearbyTargetingConfig. Each time the entity's chain runs empty the
// first armament that is neither disabled nor paused attacks one entity
// drawn with the world's shared generator from those within reach: the
// allied ones when there are any, else the others. With no armament to use
// or nothing in reach the entity waits IdleWaitTicks and is asked again.
//
// ResetEntity, on a change of owner, hands the entity's command handlers the
// stop command at the end of the frame, then takes it out of the world and
// back with its generation bumped, so that every target taken on it before
// reads as none; an entity out of the world by then is left alone.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Yarv2/Idle/IdleNearbyTargetingConfig.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Common {
class AttackComponent;
class AutoTargetComponent;
} // namespace Veltor::Common

namespace Veltor::Yarv2 {

class IdleNearbyTargeting final : public ConditionalComponentOf<IdleNearbyTargetingConfig>,
                                  public BecameIdleListener,
                                  public OwnerChangedListener {
public:
    static constexpr int32_t IdleWaitTicks = 15;

    explicit IdleNearbyTargeting(const IdleNearbyTargetingConfig* config) : ConditionalComponentOf(config) {}

    std::span<Common::AttackComponent* const> Armaments() const noexcept { return armaments_; }
    std::span<Common::AutoTargetComponent* const> Scanners() const noexcept { return scanners_; }

    // The longest reach of the enabled scanners and of the armaments.
    WorldLength ReachOf(std::span<Common::AttackComponent* const> armaments) const;
    // The entities in reach that may be picked, in the world's order.
    std::vector<SimEntity*> Candidates(SimEntity& entity, WorldLength reach) const;
    void OnIdle(SimEntity& entity);
    void ResetEntity(SimEntity& entity);

    void BecameIdle(SimEntity& entity) override { OnIdle(entity); }
    void OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject*) override { ResetEntity(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    std::vector<Common::AttackComponent*> armaments_;
    std::vector<Common::AutoTargetComponent*> scanners_;
};

} // namespace Veltor::Yarv2
