#pragma once

// See AnimatedPlacementPreviewConfig.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreview.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class AnimatedPlacementPreviewConfig;

class AnimatedPlacementPreview : public FootprintPreview {
public:
    AnimatedPlacementPreview(const EntityPreviewValues& values, const AnimatedPlacementPreviewConfig& config);

    const SpriteAnimation& Animation() const noexcept { return *animation_; }
    // The palette name drawn with: the sprite body's own, else its player
    // palette followed by the owner's name.
    const std::string& PaletteName() const noexcept { return paletteName_; }

    Generator<SpriteDrawItem> Render(PackedCell topLeft, const CellFlags& flags) const override;
    void Tick() override { animation_->Tick(); }

private:
    const AnimatedPlacementPreviewConfig* config_;
    std::shared_ptr<SpriteAnimation> animation_;
    std::string paletteName_;
    std::shared_ptr<PaletteReference> palette_;
};

} // namespace Veltor::Common
