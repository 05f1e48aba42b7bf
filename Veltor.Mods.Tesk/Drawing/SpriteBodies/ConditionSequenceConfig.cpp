/*
 * Ties the settings of a terrain-triggered body animation to the component that plays it. The type
 * description publishes the settings by name, and Create builds a ConditionSequence from the
 * filled-in object.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ConditionSequenceConfig.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ConditionSequence.h"

namespace Veltor::Tesk {

// Body starts as the default body name, so a configuration that leaves it out addresses the main
// body.
ConditionSequenceConfig::ConditionSequenceConfig() : Body(Common::BodyAnimationConfig::DefaultBodyName) {}

std::unique_ptr<Object> ConditionSequenceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ConditionSequence>(context, *this);
}

const TypeInfo& ConditionSequenceConfig::StaticType() {
    using C = ConditionSequenceConfig;
    // A function-local static: the description is built on the first call and later calls return
    // the same one. The marker records that this component relies on a body configuration.
    static const TypeInfo& info = TypeInfo::Describe<C>("ConditionSequenceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<Common::BodyAnimationConfig>())
                                      .Field("TerrainTypes", &C::TerrainTypes)
                                      .Field("ActiveSequence", &C::ActiveSequence)
                                      .Field("InactiveSequence", &C::InactiveSequence)
                                      .Field("ExtraSequence", &C::ExtraSequence)
                                      .Field("Body", &C::Body)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
