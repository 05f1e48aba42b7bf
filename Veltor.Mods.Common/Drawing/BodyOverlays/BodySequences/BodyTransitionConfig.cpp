/*
 * Makes the transition player from its settings and describes the two sequence names for the type
 * system.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodyTransitionConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodyTransition.h"

namespace Veltor::Common {

std::unique_ptr<Object> BodyTransitionConfig::Create(EntityInitContext& context) const {
    // The player keeps a pointer to these settings and reads the sequence names at each run, so
    // they must outlive it.
    return std::make_unique<BodyTransition>(context, *this);
}

const TypeInfo& BodyTransitionConfig::StaticType() {
    using C = BodyTransitionConfig;
    // There is no body name field, because the player takes the body animation it finds by type.
    static const TypeInfo& info = TypeInfo::Describe<C>("BodyTransitionConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(DependsOnConfig::Of<BodyAnimationConfig>())
                                      .Field("TransitionSequence", &C::TransitionSequence)
                                      .Field("HoldSequence", &C::HoldSequence)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
