/*
 * Turns the settings into a live component for an entity and, separately, into one preview sprite.
 * The preview draws on StartSequence alone, so Images, TerrainTypes and the two terrain sequences
 * matter only to the live component.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/TerrainTypeOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/TerrainTypeOverlay.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

namespace Veltor::Common {

TerrainTypeOverlayConfig::TerrainTypeOverlayConfig() : StartSequence(BodyAnimationConfig::DefaultSequence) {}

// The component keeps a pointer to this config, so the config must outlive each component created
// from it.
std::unique_ptr<Object> TerrainTypeOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TerrainTypeOverlay>(context, *this);
}

// A coroutine: context and this are not copied into its frame, so both must live until the
// generator has reached its yield. The facing function goes unused and has no effect on the
// preview.
Generator<PreviewSprite>
TerrainTypeOverlayConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                  std::shared_ptr<const FacingFunction>,
                                                  std::shared_ptr<PaletteReference> palette) const {
    std::shared_ptr<SpriteAnimation> animation = MakePreviewAnimation(context, image, nullptr);
    PlayPreviewVariant(*animation, context, StartSequence);
    co_yield PreviewSpriteAtBody(std::move(animation), std::move(palette));
}

const TypeInfo& TerrainTypeOverlayConfig::StaticType() {
    using C = TerrainTypeOverlayConfig;
    // Built once, on the first call. The marker declares the need for a sprite body that the
    // component's constructor also checks.
    static const TypeInfo& info = TypeInfo::Describe<C>("TerrainTypeOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<PreviewSpriteSource>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("Images", &C::Images)
                                      .Field("TerrainTypes", &C::TerrainTypes)
                                      .Field("StartSequence", &C::StartSequence)
                                      .Field("OnTerrainSequence", &C::OnTerrainSequence)
                                      .Field("OffTerrainSequence", &C::OffTerrainSequence)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
