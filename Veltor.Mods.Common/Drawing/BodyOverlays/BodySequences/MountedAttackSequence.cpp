/*
 * Turns the attack notices of one weapon into a single play of a sequence on a mounted animation.
 * The animation is looked up at construction and the weapon in OnCreated, so notices have an
 * effect only after both. Both kinds of notice meet in Trigger, which filters them and then either
 * plays at once or sets the countdown that Tick runs down.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAttackSequence.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimation.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The first animation on the mount wins. Throwing instead of returning null means target_ is set
// for the whole life of a constructed component.
MountedAnimation& RequireTriggeredAnimation(const SimEntity& entity, const std::string& mount) {
    for (MountedAnimation& animation : entity.All<MountedAnimation>())
        if (animation.Config().MountName == mount) return animation;
    throw ArgumentError(fmt::format("{} has a mounted attack sequence for mount '{}' but no mounted animation on "
                                    "it before it.",
                                    entity.DescriptorNameForMessages(), mount),
                        "init");
}

} // namespace

MountedAttackSequence::MountedAttackSequence(EntityInitContext& init, const MountedAttackSequenceConfig& config)
    : ConditionalComponentOf(&config), target_(&RequireTriggeredAnimation(init.Entity(), config.MountName)) {}

void MountedAttackSequence::OnCreated(SimEntity& entity) {
    weapon_ = nullptr;
    for (const WeaponMount& weapon : entity.All<WeaponMount>()) {
        // With several weapons of one group name only the first is kept. Trigger compares
        // addresses, so the others start nothing.
        if (weapon.MountConfig().GroupName != Config().WeaponName) continue;
        weapon_ = &weapon;
        break;
    }
    ConditionalComponent::OnCreated(entity);
}

void MountedAttackSequence::OnAttack(SimEntity& entity, const CommandTarget&, WeaponMount& weapon, const BarrelPose&) {
    Trigger(entity, weapon, MountedAttackSequenceConfig::OnAttack);
}

void MountedAttackSequence::OnPrepareAttack(SimEntity& entity, const CommandTarget&, WeaponMount& weapon,
                                            const BarrelPose&) {
    Trigger(entity, weapon, MountedAttackSequenceConfig::OnPrepareAttack);
}

void MountedAttackSequence::Trigger(SimEntity& entity, const WeaponMount& weapon, int32_t notice) {
    // A null weapon_ needs no test of its own: the address of a real weapon never equals it, so
    // the notice is dropped.
    if (IsDisabled() || &weapon != weapon_ || Config().TriggerOn != notice) return;
    // With Delay 2 the countdown is set to 2, the next enabled tick makes it 1 and the one after
    // makes it 0 and plays.
    if (Config().Delay > 0)
        countdown_ = Config().Delay;
    else
        PlaySequence(entity);
}

void MountedAttackSequence::Tick(SimEntity& entity) {
    // Returning before the decrement holds a pending play while disabled rather than dropping it:
    // a countdown of 1 plays on the first tick after enabling.
    if (IsDisabled() || Config().Delay < 1) return;
    // Testing for exactly 0 gives one play per trigger, since the values below 0 that follow do
    // not match.
    if (--countdown_ == 0) PlaySequence(entity);
}

void MountedAttackSequence::PlaySequence(SimEntity& entity) {
    // An empty name is caught here rather than in Trigger, so the countdown runs the same with or
    // without a sequence.
    if (!Config().Sequence.empty()) target_->PlayOnceThen(entity, Config().Sequence, nullptr);
}

const TypeInfo& MountedAttackSequence::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MountedAttackSequence>("MountedAttackSequence")
                                      .Base<ConditionalComponent>()
                                      .Interface<AttackNotice>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
