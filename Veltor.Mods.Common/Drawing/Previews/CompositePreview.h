#pragma once

// The footprint preview with its parts: the sprites of every preview-capable
// configuration of the kind, made once, ticked with the preview and drawn
// between the two marker layers (see CompositePreviewConfig).

#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreview.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprite.h"

#include <vector>

namespace Veltor::Common {

class CompositePreviewConfig;

class CompositePreview : public FootprintPreview {
public:
    CompositePreview(const EntityPreviewValues& values, const CompositePreviewConfig& config);

    const std::vector<PreviewSprite>& Parts() const noexcept { return parts_; }

    Generator<SpriteDrawItem> Render(PackedCell topLeft, const CellFlags& flags) const override;
    void Tick() override;

    // The part item as drawn: alpha scaled below 1, then the depth offset
    // replaced when it is not 0.
    static SpriteDrawItem AdjustPartItem(const SpriteDrawItem& item, float alpha, int32_t zOffset);

private:
    const CompositePreviewConfig* config_;
    std::vector<PreviewSprite> parts_;
};

} // namespace Veltor::Common
