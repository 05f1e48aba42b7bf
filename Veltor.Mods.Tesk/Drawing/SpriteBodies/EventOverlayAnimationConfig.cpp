/*
 * Publishes the overlay's prefix and palette settings by name and creates the
 * EventOverlayAnimation that uses them.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/EventOverlayAnimationConfig.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/EventOverlayAnimation.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> EventOverlayAnimationConfig::Create(EntityInitContext& context) const {
    // The component takes its settings from this object by reference; they are not passed one by
    // one.
    return std::make_unique<EventOverlayAnimation>(context, *this);
}

const TypeInfo& EventOverlayAnimationConfig::StaticType() {
    using C = EventOverlayAnimationConfig;
    // Built once, on the first call. The conditional base is named here so that its settings
    // belong to the description too.
    static const TypeInfo& info = TypeInfo::Describe<C>("EventOverlayAnimationConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("SequencePrefix", &C::SequencePrefix)
                                      .Field("Palette", &C::Palette)
                                      .Field("IsPlayerPalette", &C::IsPlayerPalette)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
