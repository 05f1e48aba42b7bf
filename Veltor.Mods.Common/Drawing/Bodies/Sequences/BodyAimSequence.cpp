/*
 * Switches a body between its default and its aim sequence as attacks start and stop. The attack
 * notices and the enable and disable hooks all go through ShowAim. No count of running attacks is
 * kept: the components gathered in OnCreated are asked afresh each time.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAimSequence.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"

#include <algorithm>

namespace Veltor::Common {

BodyAimSequence::BodyAimSequence(EntityInitContext& init, const BodyAimSequenceConfig& config)
    : ConditionalComponentOf(&config), body_(&RequireNamedBody(init.Entity(), config.BodyName)) {}

void BodyAimSequence::OnCreated(SimEntity& entity) {
    // Gathered before the base class call, so that whatever that call sets off finds the list
    // complete.
    for (AttackComponent& attack : entity.All<AttackComponent>()) attacks_.push_back(&attack);
    ConditionalComponent::OnCreated(entity);
}

bool BodyAimSequence::AnyAiming() const {
    // False for an entity without attack components.
    return std::any_of(attacks_.begin(), attacks_.end(), [](const AttackComponent* a) { return a->IsAttacking(); });
}

// While the component is disabled this shows the default sequence, even when called with true.
void BodyAimSequence::ShowAim(bool aiming) {
    // The names as they stand: the aim sequence has no damage variants.
    if (aiming && !IsDisabled())
        body_->ReplaceShownSequence(Config().AimSequence);
    else
        body_->ReplaceShownSequence(body_->AnimationConfig().Sequence);
}

void BodyAimSequence::AttackStarted(SimEntity&, AttackComponent&) {
    if (!IsDisabled()) ShowAim(true);
}

// Going back to the default only replaces the aim sequence: an intro or a
// one-shot another component started plays on.
bool BodyAimSequence::ShowingAim() const { return body_->CurrentSequenceName() == Config().AimSequence; }

void BodyAimSequence::AttackStopped(SimEntity&, AttackComponent&) {
    if (IsDisabled()) return;
    // With two attacks running, the end of one leaves AnyAiming true and the aim sequence is set
    // again; the end of the last brings the default back, but only if the aim sequence is still
    // showing.
    if (AnyAiming() || ShowingAim()) ShowAim(AnyAiming());
}

void BodyAimSequence::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    // AttackStarted ignores attacks that begin while disabled, so one still running is picked up
    // here.
    if (AnyAiming()) ShowAim(true);
}

void BodyAimSequence::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    if (ShowingAim()) ShowAim(false);
}

const TypeInfo& BodyAimSequence::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<BodyAimSequence>("BodyAimSequence").Base<ConditionalComponent>().Interface<AttackListener>();
    return info;
}

} // namespace Veltor::Common
