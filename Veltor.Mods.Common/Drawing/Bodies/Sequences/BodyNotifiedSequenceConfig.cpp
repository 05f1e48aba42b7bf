/*
 * Holds the sequence and body name for the delivery animation, creates its component and describes
 * both fields to the type system.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyNotifiedSequenceConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyNotifiedSequence.h"

namespace Veltor::Common {

// The same default name as the other body sequences use, so an entity with one ordinary body need
// not name it.
BodyNotifiedSequenceConfig::BodyNotifiedSequenceConfig() : BodyName(BodyAnimationConfig::DefaultBodyName) {}

std::unique_ptr<Object> BodyNotifiedSequenceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<BodyNotifiedSequence>(context, *this);
}

const TypeInfo& BodyNotifiedSequenceConfig::StaticType() {
    using C = BodyNotifiedSequenceConfig;
    // The marker declares the dependency on body animations, as the component's constructor
    // requires the named body.
    static const TypeInfo& info = TypeInfo::Describe<C>("BodyNotifiedSequenceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<BodyAnimationConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("BodyName", &C::BodyName)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
