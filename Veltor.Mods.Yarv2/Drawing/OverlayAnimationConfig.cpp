/*
 * Creates the OverlayAnimation for an entity and describes the settings it reads, on top of the
 * conditional component's own.
 */
#include "Veltor.Mods.Yarv2/Drawing/OverlayAnimationConfig.h"

#include "Veltor.Mods.Yarv2/Drawing/OverlayAnimation.h"

namespace Veltor::Yarv2 {

// The component is given a pointer to this config and looks up the sequence names through it at
// each start and end, so the config has to outlive the component.
std::unique_ptr<Object> OverlayAnimationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<OverlayAnimation>(context, *this);
}

const TypeInfo& OverlayAnimationConfig::StaticType() {
    using C = OverlayAnimationConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("OverlayAnimationConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("StartSequence", &C::StartSequence)
                                      .Field("LoopSequence", &C::LoopSequence)
                                      .Field("EndSequence", &C::EndSequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("Offset", &C::Offset)
                                      .Field("IsPlayerPalette", &C::IsPlayerPalette)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
