/*
 * Plays a one-shot sequence when a chosen weapon mount prepares to fire or fires. OnCreated fixes
 * the mount, and the two attack notices compare against it and TriggerOn before calling Trigger.
 * That either plays at once or sets a countdown, which Tick runs down to Play.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAttackSequence.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"

namespace Veltor::Common {

BodyAttackSequence::BodyAttackSequence(EntityInitContext& init, const BodyAttackSequenceConfig& config)
    : ConditionalComponentOf(&config), body_(&RequireNamedBody(init.Entity(), config.BodyName)) {}

void BodyAttackSequence::OnCreated(SimEntity& entity) {
    // Without a matching mount weapon_ stays null, which no notice's mount can equal, so nothing
    // triggers.
    for (WeaponMount& mount : entity.All<WeaponMount>())
        if (mount.MountConfig().GroupName == Config().WeaponName) {
            weapon_ = &mount;
            break;
        }
    ConditionalComponent::OnCreated(entity);
}

void BodyAttackSequence::Play(SimEntity& entity) {
    // Tested when playing rather than when triggered: if either is disabled as the delay runs out,
    // that play is dropped.
    if (IsDisabled() || body_->IsDisabled() || Config().Sequence.empty()) return;
    body_->PlayOnceThen(entity, Config().Sequence, {});
}

void BodyAttackSequence::Trigger(SimEntity& entity) {
    // With a Delay of 5, a second trigger after 3 ticks lifts the countdown from 2 back to 5, so
    // the two triggers give one play.
    if (Config().Delay > 0)
        countdown_ = Config().Delay;
    else
        Play(entity);
}

void BodyAttackSequence::PreparingAttack(SimEntity& source, const CommandTarget&, WeaponMount& mount,
                                         const BarrelPose&) {
    if (&mount == weapon_ && Config().TriggerOn == 0) Trigger(source);
}

void BodyAttackSequence::Attacking(SimEntity& source, const CommandTarget&, WeaponMount& mount, const BarrelPose&) {
    if (&mount == weapon_ && Config().TriggerOn == 1) Trigger(source);
}

void BodyAttackSequence::Tick(SimEntity& entity) {
    if (Config().Delay < 1) return;
    // Keeps counting below zero; only the next trigger sets it again.
    --countdown_;
    // Equality gives one play per trigger: a Delay of 2 counts 1, 0 and plays on the second tick,
    // then goes on to -1. An untriggered countdown starts at 0 and is -1 at its first test.
    if (countdown_ == 0) Play(entity);
}

const TypeInfo& BodyAttackSequence::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BodyAttackSequence>("BodyAttackSequence")
                                      .Base<ConditionalComponent>()
                                      .Interface<AttackNotice>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
