/*
 * Builds the facing body and produces its preview, which unlike a fixed-frame preview keeps an
 * animation that turns with the facing it is given.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimationConfig.h"

#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

namespace Veltor::Common {

std::unique_ptr<Object> FacingBodyAnimationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FacingBodyAnimation>(context, *this);
}

// This is a coroutine: the context is held by reference and this by pointer, so both must stay
// alive until the generator is finished with. The by-value parameters live in the coroutine's own
// frame.
Generator<PreviewSprite>
FacingBodyAnimationConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                   std::shared_ptr<const FacingFunction> facing,
                                                   std::shared_ptr<PaletteReference> palette) const {
    if (!EnabledWithNoFlags()) co_return;
    std::shared_ptr<SpriteAnimation> animation = MakePreviewAnimation(context, image, std::move(facing));
    // Played before the yield, so the consumer receives an animation that already has its
    // sequence.
    PlayPreviewVariant(*animation, context, Sequence);
    co_yield PreviewSpriteAtBody(std::move(animation), std::move(palette));
}

const TypeInfo& FacingBodyAnimationConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FacingBodyAnimationConfig>("FacingBodyAnimationConfig")
                                      .Base<BodyAnimationConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
