/*
 * Replaces an entity with another descriptor once presence capture has changed its owner. The
 * config checks the descriptor when the rules load and creates the component with the faction from
 * the entity's init values, if there is one. On a capture the component compares the claim tags
 * and, when they fit, queues a timed action that carries the descriptor, health share, faction and
 * facing.
 */
#include "Veltor.Mods.Common/Capture/CaptureMorphComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Commands/Transforms/MorphTargetCheck.h"
#include "Veltor.Mods.Common/Commands/Transforms/TimedEntityAction.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

#include <algorithm>

namespace Veltor::Common {

// Reports a bad descriptor at load time, before any capture could need it.
void CaptureMorphComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    RequireMorphTarget(rules, TargetDescriptor);
}

std::unique_ptr<Object> CaptureMorphComponentConfig::Create(EntityInitContext& context) const {
    const FactionInit* faction = context.GetOrDefault<FactionInit>();
    return std::make_unique<CaptureMorphComponent>(context.Entity(), faction ? &faction->Value() : nullptr, *this);
}

const TypeInfo& CaptureMorphComponentConfig::StaticType() {
    using C = CaptureMorphComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CaptureMorphComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("TargetDescriptor", &C::TargetDescriptor)
                                      .Field("ClaimTags", &C::ClaimTags)
                                      .Field("HealthPercent", &C::HealthPercent)
                                      .Field("SkipLeadIn", &C::SkipLeadIn)
                                      .Creatable();
    return info;
}

// Keeps a pointer to the config, which must outlive the component. The faction is settled here
// once, so a capture by another faction doesn't alter what the new entity is made with.
CaptureMorphComponent::CaptureMorphComponent(SimEntity& entity, const std::string* factionValue,
                                             const CaptureMorphComponentConfig& config)
    : config_(&config), faction_(CreationFactionOf(entity, factionValue)) {
    RequireMorphTarget(entity, config.TargetDescriptor);
}

void CaptureMorphComponent::OnCaptured(SimEntity& entity, SimEntity&, ParticipantObject*, ParticipantObject*,
                                       const std::set<std::string>& claimTags) {
    const std::set<std::string>& wanted = config_->ClaimTags;
    // One shared tag is enough: wanted a and b against claimed b passes. An empty claim set passes
    // only when ClaimTags is empty as well.
    if (!wanted.empty() &&
        std::none_of(wanted.begin(), wanted.end(), [&](const std::string& tag) { return claimTags.contains(tag); }))
        return;
    auto action = std::make_shared<TimedEntityAction>(config_->TargetDescriptor);
    action->HealthPercent = config_->HealthPercent;
    action->Faction = faction_;
    action->SkipSequence = config_->SkipLeadIn;
    // The facing is taken at the moment of capture; an entity without a FacingMover leaves the
    // action's own default.
    if (const FacingMover* facing = entity.GetOrDefault<FacingMover>()) action->Facing = facing->Facing();
    // Handed over as an action and not carried out here, because PresenceCaptureBase calls this
    // from within its loop over the entity's listeners.
    entity.QueueAction(false, std::move(action));
}

const TypeInfo& CaptureMorphComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CaptureMorphComponent>("CaptureMorphComponent").Interface<CaptureListener>();
    return info;
}

} // namespace Veltor::Common
