/*
 * Checks the rules of contamination damage when they are loaded and builds the component from
 * them. RuleSetLoaded runs the checks, so that a bad step or layer name stops loading with a
 * ContentError instead of failing in a running world; Create then needs no checks of its own.
 */
#include "Veltor.Mods.Yarv2/Contamination/ContaminationDamageConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationDamage.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationLayers.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

void ContaminationDamageConfig::Validate(std::string_view entityType) const {
    // A step of 1 is the lowest allowed, and makes each level count as a full DamagePerStep.
    if (LevelStep < 1)
        throw ContentError(fmt::format("The contamination damage of '{}' has a LevelStep of {}; it needs at least 1.",
                                       entityType, LevelStep));
}

void ContaminationDamageConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The base class has its own load hook, which this override would otherwise replace.
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    Validate(owner.Name);
    // Exactly one match is demanded here because the component later takes the first layer with
    // this name.
    CheckContaminationLayerName(rules, LayerName, owner.Name);
}

std::unique_ptr<Object> ContaminationDamageConfig::Create(EntityInitContext& context) const {
    // The world is passed only so that the constructor can find the layer in it.
    return std::make_unique<ContaminationDamage>(context.World(), *this);
}

const TypeInfo& ContaminationDamageConfig::StaticType() {
    using C = ContaminationDamageConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ContaminationDamageConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("LayerName", &C::LayerName)
                                      .Field("DamageKinds", &C::DamageKinds)
                                      .Field("DamagePerStep", &C::DamagePerStep)
                                      .Field("LevelStep", &C::LevelStep)
                                      .Field("IntervalTicks", &C::IntervalTicks)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
