/*
 * Measures a configured sprite image once, at construction, and later places a rectangle of that
 * size around the entity's position on the screen. ScreenBounds depends on the stored size and
 * does not look at the sprites again.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/CenteredImageDecoration.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

namespace Veltor::Common {

const TypeInfo& CenteredImageDecorationConfig::StaticType() {
    using C = CenteredImageDecorationConfig;
    // Not marked creatable, unlike the derived configurations: this one serves only as a base.
    static const TypeInfo& info = TypeInfo::Describe<C>("CenteredImageDecorationConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("SecondImage", &C::SecondImage)
                                      .Field("Sequence", &C::Sequence);
    return info;
}

CenteredImageDecoration::CenteredImageDecoration(const SimEntity& entity, const CenteredImageDecorationConfig& config)
    : config_(&config) {
    const SequenceCache* sequences = ShownSequences(entity.World());
    const std::string& image = config.MeasuredImage();
    // Leaving early keeps size_ at (0, 0), so ScreenBounds then gives an empty rectangle at the
    // entity's centre.
    if (sequences == nullptr || image.empty() || !sequences->HasSequence(image, config.Sequence)) return;
    const IntRect bounds = sequences->GetSequence(image, config.Sequence)->Bounds(0, TurnAngle::Zero);
    size_ = {bounds.Width, bounds.Height};
}

IntRect CenteredImageDecoration::ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const {
    const Int2Pair centre =
        renderer.WorldToScreenScaledF(renderer.ScreenPixelPositionWithDepth(entity.CenterPosition()));
    const Int2Pair offset = CentringOffset();
    // Only the centre is converted to the view; the size stays in image pixels. A 31 by 20 image
    // centred at (200, 100) has the offset (-15, -10) and starts at (185, 90).
    return IntRect(Int2Pair(centre.X + offset.X, centre.Y + offset.Y), size_);
}

const TypeInfo& CenteredImageDecoration::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CenteredImageDecoration>("CenteredImageDecoration");
    return info;
}

} // namespace Veltor::Common
