/*
 * Switches the mounted animation of one mount between its own sequence and an aim sequence,
 * following the entity's attacks. Aiming notifications and changes of the enabled state all lead
 * to UpdateSequence, which makes the choice.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAimSequence.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimation.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

MountedAnimation& RequireAimedAnimation(const SimEntity& entity, const std::string& mount) {
    // The first animation on the mount wins when several share it.
    for (MountedAnimation& animation : entity.All<MountedAnimation>())
        if (animation.Config().MountName == mount) return animation;
    throw ArgumentError(fmt::format("{} has a mounted aim sequence for mount '{}' but no mounted animation on it "
                                    "before it.",
                                    entity.DescriptorNameForMessages(), mount),
                        "init");
}

} // namespace

MountedAimSequence::MountedAimSequence(EntityInitContext& init, const MountedAimSequenceConfig& config)
    : ConditionalComponentOf(&config), target_(&RequireAimedAnimation(init.Entity(), config.MountName)) {}

void MountedAimSequence::OnCreated(SimEntity& entity) {
    attacks_.clear();
    // Collected before the base call, so that an OnEnabled raised from it would already find the
    // attacks.
    for (AttackComponent& attack : entity.All<AttackComponent>()) attacks_.push_back(&attack);
    ConditionalComponent::OnCreated(entity);
}

// False when the entity has no attacks.
bool MountedAimSequence::AnyAiming() const {
    return std::any_of(attacks_.begin(), attacks_.end(), [](const AttackComponent* a) { return a->IsAttacking(); });
}

void MountedAimSequence::UpdateSequence(bool aiming) {
    // The aim sequence needs both conditions; otherwise the animation's own configured sequence is
    // restored.
    const std::string& name = aiming && !IsDisabled() ? Config().AimSequence : target_->Config().Sequence;
    target_->ReplaceSequence(name);
}

void MountedAimSequence::OnAimingStarted(SimEntity&, AttackComponent&) {
    if (!IsDisabled()) UpdateSequence(true);
}

void MountedAimSequence::OnAimingStopped(SimEntity&, AttackComponent&) {
    // Asks all the attacks again: with two aiming and one stopping, the other keeps the aim
    // sequence.
    if (!IsDisabled()) UpdateSequence(AnyAiming());
}

void MountedAimSequence::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    // Notifications are ignored while disabled, so the present state is read from the attacks.
    UpdateSequence(AnyAiming());
}

void MountedAimSequence::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    // Passing false restores the animation's own sequence even if an attack is still aiming.
    UpdateSequence(false);
}

const TypeInfo& MountedAimSequence::StaticType() {
    // AttackListener is the interface that declares this component as a receiver of the aiming
    // notifications.
    static const TypeInfo& info = TypeInfo::Describe<MountedAimSequence>("MountedAimSequence")
                                      .Base<ConditionalComponent>()
                                      .Interface<AttackListener>();
    return info;
}

} // namespace Veltor::Common
