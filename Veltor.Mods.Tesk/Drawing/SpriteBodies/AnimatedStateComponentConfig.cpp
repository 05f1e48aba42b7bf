/*
 * Describes the settings to the type system and builds the component from them. The sequence names
 * are plain strings here; the component and its callbacks pass them to the body as each transition
 * is reached.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AnimatedStateComponentConfig.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AnimatedStateComponent.h"

namespace Veltor::Tesk {

// The default is taken from the body animation settings, so the two agree on the name when an
// entry leaves Body out.
AnimatedStateComponentConfig::AnimatedStateComponentConfig() : Body(Common::BodyAnimationConfig::DefaultBodyName) {}

std::unique_ptr<Object> AnimatedStateComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AnimatedStateComponent>(context, *this);
}

const TypeInfo& AnimatedStateComponentConfig::StaticType() {
    using C = AnimatedStateComponentConfig;
    // The marker states the dependency on a body animation, which the component's constructor
    // relies on when it looks up the named body.
    static const TypeInfo& info = TypeInfo::Describe<C>("AnimatedStateComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<Common::BodyAnimationConfig>())
                                      .Field("OpenSequence", &C::OpenSequence)
                                      .Field("LoopSequence", &C::LoopSequence)
                                      .Field("CloseSequence", &C::CloseSequence)
                                      .Field("Body", &C::Body)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
