/*
 * Describes the one-shot settings to the type system and builds the component from them. The
 * component is handed this object's address, so the settings must outlive it.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyOneShotSequenceConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyOneShotSequence.h"

namespace Veltor::Common {

// Set here because the header does not include BodyAnimationConfig.
BodyOneShotSequenceConfig::BodyOneShotSequenceConfig() : BodyName(BodyAnimationConfig::DefaultBodyName) {}

std::unique_ptr<Object> BodyOneShotSequenceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<BodyOneShotSequence>(context, *this);
}

const TypeInfo& BodyOneShotSequenceConfig::StaticType() {
    using C = BodyOneShotSequenceConfig;
    // The marker declares the dependency on BodyAnimationConfig, because the component's
    // constructor needs the named body to exist already.
    static const TypeInfo& info = TypeInfo::Describe<C>("BodyOneShotSequenceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<BodyAnimationConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("BodyName", &C::BodyName)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
