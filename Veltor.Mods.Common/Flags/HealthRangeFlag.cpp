/*
 * Obtains a flag, with a sound, when the entity's hit points lie in a configured range, and gives
 * it back, with another sound, when a damage notice finds them outside. The range is tested at
 * creation and then on damage notices, where token_ decides whether a notice may grant or revoke.
 * The config separately checks its lower limit against the descriptor's health when the rules are
 * loaded.
 */
#include "Veltor.Mods.Common/Flags/HealthRangeFlag.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSounds.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<Object> HealthRangeFlagConfig::Create(EntityInitContext& context) const {
    // The health is null here if it has not been installed yet; Created looks for it again.
    return std::make_unique<HealthRangeFlag>(*this, context.Entity().GetOrDefault<Health>());
}

void HealthRangeFlagConfig::CheckHitPoints(int32_t descriptorHitPoints) const {
    // Equal values pass: for an entity of 100 hit points a MinHitPoints of 100 is accepted and 101
    // throws.
    if (MinHitPoints > descriptorHitPoints)
        throw ContentError(fmt::format("A health range flag's lowest hit points {} lie above the entity's {}.",
                                       MinHitPoints, descriptorHitPoints));
}

// Without a descriptor or a health config there is nothing to compare with, so the check passes.
void HealthRangeFlagConfig::CheckRules(const EntityDescriptor* descriptor) const {
    if (descriptor == nullptr) return;
    if (const HealthConfig* health = descriptor->Configs().Get<HealthConfig>()) CheckHitPoints(health->HitPoints);
}

void HealthRangeFlagConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) {
    CheckRules(owner.Descriptor);
}

const TypeInfo& HealthRangeFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HealthRangeFlagConfig>("HealthRangeFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("FlagName", &HealthRangeFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("GrantSounds", &HealthRangeFlagConfig::GrantSounds)
                                      .Field("RevokeSounds", &HealthRangeFlagConfig::RevokeSounds)
                                      .Field("MinHitPoints", &HealthRangeFlagConfig::MinHitPoints)
                                      .Field("MaxHitPoints", &HealthRangeFlagConfig::MaxHitPoints)
                                      .Field("KeepOnceGranted", &HealthRangeFlagConfig::KeepOnceGranted)
                                      .Creatable();
    return info;
}

// The upper limit is MaxHitPoints when that is above 0, otherwise the health's maximum as read
// now: a MaxHitPoints of 0 with a health maximum of 400 gives 400. With neither it is 0 until
// Created finds the health.
HealthRangeFlag::HealthRangeFlag(const HealthRangeFlagConfig& config, Health* health)
    : config_(config), health_(health), upperLimit_(config.MaxHitPoints > 0 ? config.MaxHitPoints
                                                    : health != nullptr     ? health->MaxHitPoints()
                                                                            : 0) {}

void HealthRangeFlag::Created(SimEntity& entity) {
    if (health_ == nullptr) {
        // The health was installed after this component.
        health_ = entity.GetOrDefault<Health>();
        // Only the fallback limit is taken again, and before Update, whose range test depends on
        // it.
        if (health_ != nullptr && config_.MaxHitPoints <= 0) upperLimit_ = health_->MaxHitPoints();
    }
    if (health_ != nullptr) Update(entity, health_->HitPoints());
}

void HealthRangeFlag::Update(SimEntity& entity, int32_t hitPoints) {
    // A held token blocks a second grant and its sound. An empty FlagName also stops here, so it
    // plays no sound either.
    if (!InRange(hitPoints) || token_ != NoFlagToken || config_.FlagName.empty()) return;
    ConditionalComponent::ObtainFlag(entity, config_.FlagName, token_);
    PlayOneOf(entity, config_.GrantSounds);
}

void HealthRangeFlag::OnDamaged(SimEntity& entity, const DamageEvent&) {
    if (health_ == nullptr) return;
    // The test uses the health's current hit points, not the amount in the event.
    const int32_t hitPoints = health_->HitPoints();
    // One notice either grants or revokes: without a token only Update runs, and the code below is
    // reached only while the flag is held.
    if (token_ == NoFlagToken) {
        Update(entity, hitPoints);
        return;
    }
    if (config_.KeepOnceGranted || InRange(hitPoints)) return;
    ConditionalComponent::GiveBackFlag(entity, token_);
    PlayOneOf(entity, config_.RevokeSounds);
}

const TypeInfo& HealthRangeFlag::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HealthRangeFlag>("HealthRangeFlag").Interface<CreatedListener>().Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
