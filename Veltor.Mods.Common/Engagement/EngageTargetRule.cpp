/*
 * Decides whether the engager may engage a target and which pointer to show for it. Both tests ask
 * the engager's reactor first and show the blocked pointer on a refusal; for a live entity with
 * health, PointerFor then weighs its hit points against the rule's threshold.
 */
#include "Veltor.Mods.Common/Engagement/EngageTargetRule.h"

#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Engagement/EngageRule.h"
#include "Veltor.Mods.Common/Engagement/RelationEventReactor.h"
#include "Veltor.Mods.Common/Health/Health.h"

namespace Veltor::Common {

EngageTargetRule::EngageTargetRule(const EngageRule& rule)
    : CommandTargetRule(std::string(EngageRule::EngageCommand), EngageRule::EngagePriority,
                        rule.Settings().TargetCursor, true, true),
      rule_(&rule) {}

// The comparison is strict and needs no division. With a threshold of 50, 300 of 500 hit points
// give 30000 > 25000 and the above-threshold pointer, while 250 of 500 give 25000 on both sides
// and the normal one. The result refers to a string inside the settings, so it is valid only as
// long as they are.
const std::string& EngageTargetRule::PointerFor(const ParticipantObject* owner, int32_t hitPoints,
                                                int32_t maximum) const {
    const EngageRuleConfig& c = rule_->Settings();
    // A target without an owner counts as a combatant, so the threshold applies to it as well.
    const bool combatant = owner == nullptr || !owner->IsNonCombatant();
    // 64 bits: the products overflow int32 for large hit points.
    if (c.HealthThreshold >= 1 && combatant && int64_t{hitPoints} * 100 > int64_t{c.HealthThreshold} * int64_t{maximum})
        return c.AboveThresholdCursor;
    return c.TargetCursor;
}

bool EngageTargetRule::CanTargetEntity(const SimEntity&, const SimEntity& target, int32_t, std::string& pointer) {
    const RelationEventReactor* own = rule_->Reactor();
    const RelationEventReactor* other = target.GetOrDefault<RelationEventReactor>();
    // The null tests must come first, since the last test dereferences both reactors.
    if (own == nullptr || other == nullptr || !own->OnEvent(*other)) {
        pointer = rule_->Settings().BlockedTargetCursor;
        return false;
    }
    const Health* health = target.GetOrDefault<Health>();
    pointer = health == nullptr ? rule_->Settings().TargetCursor
                                : PointerFor(target.Owner(), health->HitPoints(), health->MaxHitPoints());
    return true;
}

// An image keeps no hit points of its own: only the relation is judged.
bool EngageTargetRule::CanTargetFrozenImage(const SimEntity&, const FrozenImage& image, int32_t, std::string& pointer) {
    const RelationEventReactor* own = rule_->Reactor();
    if (own == nullptr || !own->TestFrozenTarget(image)) {
        pointer = rule_->Settings().BlockedTargetCursor;
        return false;
    }
    // The normal pointer is shown even when a health threshold is set.
    pointer = rule_->Settings().TargetCursor;
    return true;
}

} // namespace Veltor::Common
