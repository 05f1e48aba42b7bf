/*
 * Builds the placement preview that shows a kind's preview sprites between two layers of cell
 * markers, and moves their animations on. The sprites are collected once, at construction, so
 * drawing and ticking work on the same animations from frame to frame. Masks, alpha and depth
 * offset are read from the configuration while rendering.
 */
#include "Veltor.Mods.Common/Drawing/Previews/CompositePreview.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Previews/CompositePreviewConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

namespace Veltor::Common {

std::unique_ptr<FootprintPreview> CompositePreviewConfig::CreatePreview(const EntityPreviewValues& values) const {
    return std::make_unique<CompositePreview>(values, *this);
}

const TypeInfo& CompositePreviewConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CompositePreviewConfig>("CompositePreviewConfig")
                                      .Base<FootprintPreviewConfig>()
                                      .Field("TickParts", &CompositePreviewConfig::TickParts)
                                      .Field("PartAlpha", &CompositePreviewConfig::PartAlpha)
                                      .Field("UnderCellMask", &CompositePreviewConfig::UnderCellMask)
                                      .Field("OverCellMask", &CompositePreviewConfig::OverCellMask)
                                      .Field("PartZOffset", &CompositePreviewConfig::PartZOffset)
                                      .Creatable();
    return info;
}

// The configuration is kept by pointer, so it must outlive the preview.
CompositePreview::CompositePreview(const EntityPreviewValues& values, const CompositePreviewConfig& config)
    : FootprintPreview(values, config), config_(&config) {
    for (const PreviewSprite& sprite : KindPreviewSprites(values)) parts_.push_back(sprite);
}

// With alpha 0.6 an item of alpha 0.5 comes out at 0.3; with 1 or more the item keeps its own
// alpha.
SpriteDrawItem CompositePreview::AdjustPartItem(const SpriteDrawItem& item, float alpha, int32_t zOffset) {
    SpriteDrawItem adjusted = alpha < 1.0f ? item.WithAlpha(item.Alpha() * alpha) : item;
    return zOffset != 0 ? adjusted.WithZOffset(zOffset) : adjusted;
}

// The order of the three loops is the order of the layers. The coroutine holds flags by reference,
// so the map must live until the iteration ends. A cell flagged 6 meets both default masks (6 & 5
// = 4, 6 & 2 = 2) and is yielded in both layers.
Generator<SpriteDrawItem> CompositePreview::Render(PackedCell topLeft, const CellFlags& flags) const {
    if (config_->UnderCellMask != 0)
        for (const SpriteDrawItem& item : RenderFootprintCells(topLeft, flags, config_->UnderCellMask)) co_yield item;
    const Int3Position position = CentreAt(topLeft);
    for (const PreviewSprite& part : parts_)
        for (const SpriteDrawItem& item : RenderPreviewSprite(part, position))
            co_yield AdjustPartItem(item, config_->PartAlpha, config_->PartZOffset);
    if (config_->OverCellMask != 0)
        for (const SpriteDrawItem& item : RenderFootprintCells(topLeft, flags, config_->OverCellMask)) co_yield item;
}

void CompositePreview::Tick() {
    if (!config_->TickParts) return;
    for (const PreviewSprite& part : parts_) part.Animation->Tick();
}

} // namespace Veltor::Common
