/*
 * Shows a building-placement preview as a repeating sprite animation, with optional footprint
 * markers before and after it. The configuration's methods live here too, and CreatePreview makes
 * the preview from them. The constructor settles palette, image and animation once; Render then
 * only reads them. The preview keeps a pointer to its configuration, which must outlive it.
 */
#include "Veltor.Mods.Common/Drawing/Previews/AnimatedPlacementPreview.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/AnimatedPlacementPreviewConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/CompositePreview.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The constructor needs the sprite body for both palette and image, so an entity without one is
// reported as a content error by name.
const SpriteBodyConfig& RequireSpriteBody(const EntityPreviewValues& values) {
    const SpriteBodyConfig* body = values.Descriptor().GetConfigOrDefault<SpriteBodyConfig>();
    if (body == nullptr)
        throw ContentError(
            fmt::format("{} has an animated placement preview but no sprite body.", values.Descriptor().Name()));
    return *body;
}

} // namespace

std::unique_ptr<FootprintPreview>
AnimatedPlacementPreviewConfig::CreatePreview(const EntityPreviewValues& values) const {
    return std::make_unique<AnimatedPlacementPreview>(values, *this);
}

const TypeInfo& AnimatedPlacementPreviewConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AnimatedPlacementPreviewConfig>("AnimatedPlacementPreviewConfig")
                                      .Base<FootprintPreviewConfig>()
                                      .Field("Sequence", &AnimatedPlacementPreviewConfig::Sequence)
                                      .Field("AlphaFactor", &AnimatedPlacementPreviewConfig::AlphaFactor)
                                      .Field("FirstMarkerMask", &AnimatedPlacementPreviewConfig::FirstMarkerMask)
                                      .Field("SecondMarkerMask", &AnimatedPlacementPreviewConfig::SecondMarkerMask)
                                      .Creatable();
    return info;
}

AnimatedPlacementPreview::AnimatedPlacementPreview(const EntityPreviewValues& values,
                                                   const AnimatedPlacementPreviewConfig& config)
    : FootprintPreview(values, config), config_(&config) {
    const SpriteBodyConfig& body = RequireSpriteBody(values);
    // A fixed Palette takes precedence. Otherwise the name is PlayerPalette plus the owner's name,
    // so "player" and "P1" give "playerP1".
    paletteName_ = body.Palette.empty() ? body.PlayerPalette + PreviewOwnerName(values) : body.Palette;
    palette_ = values.PaletteByName(paletteName_);
    // The image can differ by faction, so it is resolved before the animation is made from it.
    const std::string image =
        SpriteBodyConfig::ResolveKeyedOverride(body, &values.Descriptor(), PreviewFaction(values));
    animation_ = MakePreviewAnimation(values, image, values.MakeFacingFunction());
    animation_->PlayRepeating(config.Sequence);
}

// As a coroutine this keeps flags by reference and uses members after it has been suspended, so
// both the flags and the preview must stay alive until the caller has finished iterating.
Generator<SpriteDrawItem> AnimatedPlacementPreview::Render(PackedCell topLeft, const CellFlags& flags) const {
    // A mask of 0 turns this set of markers off. These items come before the animation's, and
    // those of SecondMarkerMask come after.
    if (config_->FirstMarkerMask != 0)
        for (const SpriteDrawItem& item : RenderFootprintCells(topLeft, flags, config_->FirstMarkerMask)) co_yield item;
    std::optional<PaletteReference> palette;
    // If no palette was found, the optional stays empty and the animation is rendered without one
    // given.
    if (palette_ != nullptr) palette = *palette_;
    // AlphaFactor is applied to the animation's items here; the marker items are passed on as they
    // are.
    for (const SpriteDrawItem& item : animation_->Render(CentreAt(topLeft), palette))
        co_yield CompositePreview::AdjustPartItem(item, config_->AlphaFactor, 0);
    if (config_->SecondMarkerMask != 0)
        for (const SpriteDrawItem& item : RenderFootprintCells(topLeft, flags, config_->SecondMarkerMask))
            co_yield item;
}

} // namespace Veltor::Common
