/*
 * Creates the storage gauge and supplies its preview, which has no owner's account to read and so
 * shows a fixed frame. The described fields cover the sequence and palette choice, while the scale
 * of the frame formula stays a constant in code.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/StorageFillOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/StorageFillOverlay.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

namespace Veltor::Common {

std::unique_ptr<Object> StorageFillOverlayConfig::Create(EntityInitContext& context) const {
    // The component keeps a pointer to this config and reads Sequence from it at damage changes,
    // so the config must outlive it.
    return std::make_unique<StorageFillOverlay>(context, *this);
}

Generator<PreviewSprite>
StorageFillOverlayConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                  std::shared_ptr<const FacingFunction>,
                                                  std::shared_ptr<PaletteReference> palette) const {
    // Whether the overlay is enabled with no flags set is worked out here and passed on as a
    // value. The palette is the one handed in by the preview; the Palette settings of this config
    // play no part.
    return FixedFrameBodyPreview(EnabledWithNoFlags(), context, std::move(image), Sequence, std::move(palette));
}

const TypeInfo& StorageFillOverlayConfig::StaticType() {
    using C = StorageFillOverlayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("StorageFillOverlayConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<PreviewSpriteSource>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
