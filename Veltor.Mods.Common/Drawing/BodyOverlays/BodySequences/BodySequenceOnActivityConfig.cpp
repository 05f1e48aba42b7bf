/*
 * Supplies the default body name, makes the component from the settings and describes their fields
 * for the type system.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodySequenceOnActivityConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodySequenceOnActivity.h"

namespace Veltor::Common {

BodySequenceOnActivityConfig::BodySequenceOnActivityConfig() : BodyName(BodyAnimationConfig::DefaultBodyName) {}

std::unique_ptr<Object> BodySequenceOnActivityConfig::Create(EntityInitContext& context) const {
    // The component takes the address of these settings and reads Sequence from them at each step,
    // so they must outlive it.
    return std::make_unique<BodySequenceOnActivity>(context, *this);
}

const TypeInfo& BodySequenceOnActivityConfig::StaticType() {
    using C = BodySequenceOnActivityConfig;
    // The dependency on BodyAnimationConfig reflects the component's constructor, which throws
    // when the entity has no body animation of the given name.
    static const TypeInfo& info = TypeInfo::Describe<C>("BodySequenceOnActivityConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<BodyAnimationConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("BodyName", &C::BodyName)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
