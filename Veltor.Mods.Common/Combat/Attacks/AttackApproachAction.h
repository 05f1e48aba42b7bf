#pragma once

// The attack action of an entity that fights through one or more attack
// components. Each tick it looks at the target again as the owner sees it,
// and then each component either turns the entity towards the target, asks
// the mover for a move into its weapons' range band, or fires. A target the
// owner can no longer see is approached at the place it was last seen, and
// a remembered (frozen) image is approached until it shows itself, unless
// the attack is forced. The action ends when no component turned, moved or
// fired in a tick. Moves run as children, with a pause after one that did
// not arrive.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetInterfaces.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class AttackComponent;
class EntityMover;
class FacingMover;
class GroundMover;
class RevealRangeSource;
class WeaponMount;

class AttackApproachAction : public EntityAction, public TargetLineSource, public StanceChangeListener {
public:
    // What one component did in a tick; the values are bits of StatusBits.
    enum Status : int32_t {
        None = 0,
        Turning = 1,
        Moving = 2,
        Attacking = 3,
    };
    // How near a hidden image is approached without a reveal source.
    static constexpr int32_t DefaultRevealRange = 2048;
    static constexpr ArgbColor ApproachLineColour{0xFFFF0000};

    // Without allowMove the entity never moves for the target.
    AttackApproachAction(SimEntity& entity, CommandTarget target, bool allowMove, bool forced,
                         std::optional<ArgbColor> lineColour);

    const CommandTarget& Target() const noexcept { return target_; }
    const CommandTarget& RememberedTarget() const noexcept { return rememberedTarget_; }
    const CommandTarget& EffectiveTarget() const noexcept { return useRememberedTarget_ ? rememberedTarget_ : target_; }
    std::span<AttackComponent* const> Attacks() const noexcept { return attacks_; }
    EntityMover* Mover() const noexcept { return mover_; }
    bool Forced() const noexcept { return forced_; }
    WorldLength AttackRange() const noexcept { return attackRange_; }
    WorldLength MinimumAttackRange() const noexcept { return minimumAttackRange_; }
    WorldLength MaximumAttackRange() const noexcept { return maximumAttackRange_; }
    bool UseRememberedTarget() const noexcept { return useRememberedTarget_; }
    int32_t StatusBits() const noexcept { return statusBits_; }
    const ParticipantObject* TargetOwner() const noexcept { return targetOwner_; }
    TargetTypeSet TargetKindKey() const noexcept { return targetKindKey_; }
    const RepeatCountdown& Countdown() const noexcept { return countdown_; }

    // The target as the owner sees it now; changed comes back true when the
    // owner can neither see nor remember it.
    virtual CommandTarget ResolveTarget(SimEntity& entity, bool& changed);
    // One component's step; the status is ORed into StatusBits.
    virtual Status TickAttack(SimEntity& entity, AttackComponent& attack);
    // Every weapon decides for itself whether it fires this tick; nothing
    // while the component is paused.
    virtual void FireWeapons(SimEntity& entity, AttackComponent& attack, std::span<WeaponMount* const> weapons);
    WorldLength RangeVersusTarget(const AttackComponent& attack) const;

    // When the targeting level falls, an unforced attack drops a target the
    // priorities no longer accept, and the action ends.
    void OnTargetingLevelChanged(SimEntity& entity, AutoTargetComponent& targeting, int32_t firstLevel,
                                 int32_t secondLevel);
    void StanceChanged(SimEntity& entity, AutoTargetComponent& targeting, int32_t oldStance,
                       int32_t newStance) override {
        OnTargetingLevelChanged(entity, targeting, oldStance, newStance);
    }

    std::vector<CommandTarget> Targets() const override { return {EffectiveTarget()}; }
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;

private:
    // The remembered place, the reach and the owner and types of the target.
    void Remember(SimEntity& entity);
    // Queues the mover's move into the band; false when nothing was queued.
    bool QueueApproach(SimEntity& entity, WorldLength minimum, WorldLength maximum, Int3Position initialPosition);

    std::vector<AttackComponent*> attacks_;
    std::vector<RevealRangeSource*> revealRangeSources_;
    EntityMover* mover_ = nullptr;
    GroundMover* groundMover_ = nullptr;
    FacingMover* facing_ = nullptr;
    RepeatCountdown countdown_;
    CommandTarget target_;
    CommandTarget rememberedTarget_;
    TargetTypeSet targetKindKey_;
    const ParticipantObject* targetOwner_ = nullptr;
    bool forced_;
    std::optional<ArgbColor> targetLineColour_;
    WorldLength attackRange_{};
    bool useRememberedTarget_ = false;
    WorldLength minimumAttackRange_{};
    WorldLength maximumAttackRange_{};
    int32_t statusBits_ = 0;
};

} // namespace Veltor::Common
