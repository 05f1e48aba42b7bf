/*
 * Publishes the overlay's palette and suffix on top of the facing body's settings and creates the
 * OverlayAnimation.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/OverlayAnimationConfig.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/OverlayAnimation.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> OverlayAnimationConfig::Create(EntityInitContext& context) const {
    // The component keeps a pointer to this object and reads the suffix at each one-shot, so this
    // object must outlive it.
    return std::make_unique<OverlayAnimation>(context, *this);
}

const TypeInfo& OverlayAnimationConfig::StaticType() {
    using C = OverlayAnimationConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("OverlayAnimationConfig")
                                      .Base<Common::FacingBodyAnimationConfig>()
                                      .Field("OverlayPalette", &C::OverlayPalette)
                                      .Field("SequenceSuffix", &C::SequenceSuffix)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
