/*
 * Publishes the sequence and body names for an activity-triggered animation and creates the
 * NotifySequence that plays it.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/NotifySequenceConfig.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/NotifySequence.h"

namespace Veltor::Tesk {

// Without a Body setting the sequence plays on the body with the default name.
NotifySequenceConfig::NotifySequenceConfig() : Body(Common::BodyAnimationConfig::DefaultBodyName) {}

std::unique_ptr<Object> NotifySequenceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<NotifySequence>(context, *this);
}

const TypeInfo& NotifySequenceConfig::StaticType() {
    using C = NotifySequenceConfig;
    // The marker records the reliance on a body configuration: the component looks its body up
    // while it is being constructed, so the body has to come first.
    static const TypeInfo& info = TypeInfo::Describe<C>("NotifySequenceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<Common::BodyAnimationConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Body", &C::Body)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
