/*
 * Changes the entities that crush this one into another descriptor. The config checks that
 * descriptor at rule load and creates the component with the entity's faction init value, if
 * present. A crush reaches OnOtherEntity through OnCrush, which filters by crush class and queues
 * a timed action on the crusher, so the crushed entity itself is left as it is.
 */
#include "Veltor.Mods.Common/Capture/OtherEntityMorphComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Commands/Transforms/MorphTargetCheck.h"
#include "Veltor.Mods.Common/Commands/Transforms/TimedEntityAction.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

namespace Veltor::Common {

void OtherEntityMorphComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    RequireMorphTarget(rules, TargetDescriptor);
}

std::unique_ptr<Object> OtherEntityMorphComponentConfig::Create(EntityInitContext& context) const {
    // The init value is optional; a null pointer leaves CreationFactionOf with just the entity to
    // work from.
    const FactionInit* faction = context.GetOrDefault<FactionInit>();
    return std::make_unique<OtherEntityMorphComponent>(context.Entity(), faction ? &faction->Value() : nullptr, *this);
}

const TypeInfo& OtherEntityMorphComponentConfig::StaticType() {
    using C = OtherEntityMorphComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("OtherEntityMorphComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("TargetDescriptor", &C::TargetDescriptor)
                                      .Field("OtherClasses", &C::OtherClasses)
                                      .Field("SkipLeadIn", &C::SkipLeadIn)
                                      .Creatable();
    return info;
}

// The config is held by pointer and must outlive the component, while the faction is stored as a
// string of its own and stays fixed from here on.
OtherEntityMorphComponent::OtherEntityMorphComponent(SimEntity& entity, const std::string* factionValue,
                                                     const OtherEntityMorphComponentConfig& config)
    : config_(&config), faction_(CreationFactionOf(entity, factionValue)) {
    RequireMorphTarget(entity, config.TargetDescriptor);
}

void OtherEntityMorphComponent::OnOtherEntity(SimEntity&, SimEntity& other, CrushClassSet classes) {
    // One common class suffices. An empty OtherClasses has nothing in common with any set, so no
    // crusher changes.
    if (!config_->OtherClasses.Overlaps(classes)) return;
    auto action = std::make_shared<TimedEntityAction>(config_->TargetDescriptor);
    // This is the faction of the crushed entity, not the crusher's, so the new entity follows the
    // one that was run over.
    action->Faction = faction_;
    action->SkipSequence = config_->SkipLeadIn;
    // Read from the crusher, since it is the one being replaced; without a FacingMover the action
    // keeps its default facing.
    if (const FacingMover* facing = other.GetOrDefault<FacingMover>()) action->Facing = facing->Facing();
    // Queued on the crusher: queueing it on the crushed entity would transform the wrong one.
    other.QueueAction(false, std::move(action));
}

const TypeInfo& OtherEntityMorphComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<OtherEntityMorphComponent>("OtherEntityMorphComponent").Interface<CrushNotified>();
    return info;
}

} // namespace Veltor::Common
