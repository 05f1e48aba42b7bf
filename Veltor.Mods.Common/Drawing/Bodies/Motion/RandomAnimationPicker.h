#pragma once

// The animated body of a small unit without a body animation: one animation
// of the unit's image, turned with its facing, that stands (a random
// standing sequence), moves (the moving loop while the mover moves), attacks
// (the firing weapon's and barrel's sequence once) and idles (a random idle
// sequence once, after a random number of idle ticks). A change of the
// unit's sequence prefix (a posture) makes the next tick choose the moving
// or standing sequence again, so the prefixed one takes over at once.
//
// States: standing -> waiting to idle (first idle tick) -> playing the idle
// sequence -> standing when it ends; moving while the mover moves, standing
// once it stops; attacking for one attack sequence, then standing. An
// unfinished action on the unit while it waits or idles brings it back to
// standing. Hidden while disabled, and while the image has none of the
// standing sequences and nothing else played yet. Derived bodies may change the decisions through the virtuals.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/RandomAnimationPickerConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class MovingStateSource;
class SequenceVariantSource;

class RandomAnimationPicker : public ConditionalComponent,
                              public TickingComponent,
                              public IdleTickListener,
                              public AttackNotice {
public:
    enum class PickerState : int32_t {
        WaitingToIdle = 0,
        Attacking = 1,
        Moving = 2,
        Standing = 3,
        PlayingIdle = 4,
    };

    // ArgumentError when the entity has no sprite body; InvalidOperationError
    // when the world shows no sprite sequences.
    RandomAnimationPicker(EntityInitContext& init, const RandomAnimationPickerConfig& config);
    ~RandomAnimationPicker() override;

    virtual const RandomAnimationPickerConfig& PickerConfig() const noexcept { return *config_; }
    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Placed() const noexcept { return *placed_; }
    PickerState State() const noexcept { return state_; }
    int32_t IdleCountdown() const noexcept { return idleCountdown_; }
    const std::string& IdleSequence() const noexcept { return idleSequence_; }

    // False without a prefix source.
    bool IsPrefixActive() const;
    // The active prefix before the name where the image has that sequence,
    // else the name.
    virtual std::string NormalizeSequence(const SimEntity& entity, std::string_view name) const;
    // Idle sequences are configured and no prefix is active.
    virtual bool CanIdle(const SimEntity& entity) const;
    // A random standing sequence (of those the image has), looping; the
    // state becomes standing even when there is none.
    void PlayRandom(SimEntity& entity);
    // The weapon's sequence (the barrel's, where the weapon lists one per
    // barrel), else the default one, once; then a standing sequence. Nothing
    // when there is none or the image lacks it. The barrel may be null.
    virtual void PlayAttack(SimEntity& entity, const WeaponMount& weapon, const BarrelPose* barrel);
    virtual void TickIdle(SimEntity& entity);

    void Tick(SimEntity& entity) override;
    void IdleTick(SimEntity& entity) override { TickIdle(entity); }
    void PreparingAttack(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) override {}
    // Plays the attack at the end of the frame.
    void Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                   const BarrelPose& barrel) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    bool IsMoving() const;

    const RandomAnimationPickerConfig* config_;
    SimEntity* entity_;
    const MovingStateSource* mover_ = nullptr;
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> placed_;
    std::string idleSequence_;
    const SequenceVariantSource* prefixSource_ = nullptr;
    bool dirty_ = false;
    int32_t idleCountdown_ = 0;
    PickerState state_ = PickerState::Standing;
    bool prefixWasActive_ = false;
};

} // namespace Veltor::Common
