#pragma once

// The attack action of a tracking attack component. It does not shoot: each
// tick it hands the component the target as the owner sees it (the
// component fires from its own tick) and brings the entity within range,
// closing in a little further on a target that can move. A target the
// owner no longer sees is approached where it was last seen. When the
// weapons run dry it hands over to a trip to a resupply host. The action
// ends when the component's commanded target is released or stopped.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetInterfaces.h"
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class AttackResupplySource;
class EntityMover;
class RevealRangeSource;
class TrackingAttackComponent;

class TrackingAttackAction : public EntityAction, public StanceChangeListener {
public:
    // How near a remembered image is approached without a sight range.
    static constexpr int32_t DefaultSightRange = 2048;
    // How near the entity comes to the host that resupplies it.
    static constexpr int32_t ResupplyDistance = 512;
    // The source whose attacks give up rather than go for more ammunition.
    static constexpr int32_t GiveUpForResupplySource = 2;

    TrackingAttackAction(TrackingAttackComponent& attack, SimEntity& entity, int32_t source, CommandTarget target,
                         bool allowMove, bool forced, std::optional<ArgbColor> lineColour);

    TrackingAttackComponent& Attack() const noexcept { return *attack_; }
    const CommandTarget& Target() const noexcept { return target_; }
    const CommandTarget& LastSeenTarget() const noexcept { return lastSeenTarget_; }
    EntityMover* Mover() const noexcept { return mover_; }
    int32_t Source() const noexcept { return source_; }
    bool Forced() const noexcept { return forced_; }
    WorldLength EffectiveRange() const noexcept { return effectiveRange_; }
    WorldLength MinimumRange() const noexcept { return minimumRange_; }
    bool AimAtLastSeen() const noexcept { return aimAtLastSeen_; }
    bool TargetPreset() const noexcept { return targetPreset_; }
    bool HandedOver() const noexcept { return handedOver_; }
    bool OffersDocking() const noexcept { return offersDocking_; }
    const std::optional<ArgbColor>& LineColour() const noexcept { return lineColour_; }

    void StanceChanged(SimEntity& entity, AutoTargetComponent& targeting, int32_t oldStance,
                       int32_t newStance) override;

    std::vector<CommandTarget> Targets() const override { return {aimAtLastSeen_ ? lastSeenTarget_ : target_}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;

private:
    // The place, reach, owner and kinds of a target the owner sees now.
    void RememberTarget(bool withMinimum);
    // The range used this tick, before the approach.
    WorldLength RangeForApproach() const;
    // Hands over to a trip for ammunition; empty when nothing needs it.
    std::optional<bool> HandOverForResupply(SimEntity& entity);

    TrackingAttackComponent* attack_;
    std::vector<RevealRangeSource*> sightRanges_;
    EntityMover* mover_;
    AttackResupplySource* resupply_;
    RepeatCountdown repath_;
    CommandTarget target_;
    CommandTarget lastSeenTarget_;
    const ParticipantObject* targetOwner_ = nullptr;
    TargetTypeSet targetKinds_;
    bool forced_;
    std::optional<ArgbColor> lineColour_;
    int32_t source_;
    bool offersDocking_;
    WorldLength effectiveRange_{};
    WorldLength minimumRange_{};
    bool aimAtLastSeen_ = false;
    bool targetPreset_ = false;
    bool handedOver_ = false;
};

} // namespace Veltor::Common
