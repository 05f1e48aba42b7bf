/*
 * Supplies the default body name, builds the looping component and describes its settings for the
 * type system.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedLoopConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedLoop.h"

namespace Veltor::Common {

// Set here rather than in the class, so the header does not need the body animation settings.
NotifiedLoopConfig::NotifiedLoopConfig() : BodyName(BodyAnimationConfig::DefaultBodyName) {}

// The component holds on to these settings by address and must not outlive them.
std::unique_ptr<Object> NotifiedLoopConfig::Create(EntityInitContext& context) const {
    return std::make_unique<NotifiedLoop>(context, *this);
}

const TypeInfo& NotifiedLoopConfig::StaticType() {
    using C = NotifiedLoopConfig;
    // The body animation is a dependency because the component's constructor looks up BodyName on
    // the entity.
    static const TypeInfo& info = TypeInfo::Describe<C>("NotifiedLoopConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<BodyAnimationConfig>())
                                      .Field("SequenceName", &C::SequenceName)
                                      .Field("BodyName", &C::BodyName)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
