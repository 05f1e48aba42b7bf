/*
 * Checks, when the rules load, that the trigger's body name is unambiguous, and creates the
 * trigger for an entity. The check counts the kind's body animation configurations, so a wrong
 * name stops the load before the component's constructor has to look the body up.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationOnEventConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationOnEvent.h"

#include <fmt/format.h>

namespace Veltor::Common {

// An entry that gives no BodyName therefore looks for the default body name.
AnimationOnEventConfig::AnimationOnEventConfig() : BodyName(BodyAnimationConfig::DefaultBodyName) {}

void AnimationOnEventConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Without a descriptor there are no configurations to count, so only the base class's hook
    // runs.
    if (owner.Descriptor != nullptr) {
        int32_t named = 0;
        for (const BodyAnimationConfig* body : owner.Descriptor->Configs().All<BodyAnimationConfig>())
            if (body->BodyName == BodyName) ++named;
        // Both none and several are refused: two bodies sharing the name give a count of 2 and an
        // error that reports it.
        if (named != 1)
            throw ContentError(fmt::format("{}: AnimationOnEvent needs exactly one BodyAnimation named '{}', found {}.",
                                           owner.Name, BodyName, named));
    }
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> AnimationOnEventConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AnimationOnEvent>(context, *this);
}

const TypeInfo& AnimationOnEventConfig::StaticType() {
    using C = AnimationOnEventConfig;
    // The marker declares the dependency on the body animation, which the trigger's constructor
    // requires at once.
    static const TypeInfo& info = TypeInfo::Describe<C>("AnimationOnEventConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<BodyAnimationConfig>())
                                      .Field("SequenceName", &C::SequenceName)
                                      .Field("BodyName", &C::BodyName)
                                      .Field("MovementMask", &C::MovementMask)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
