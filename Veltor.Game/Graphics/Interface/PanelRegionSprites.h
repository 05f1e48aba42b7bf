#pragma once

// Cuts the regions of an interface image into sprites of its sheet. Regions
// are given in unscaled image pixels; the sheet holds the image at its
// density (1, 2 or 3), so bounds are multiplied by it and the sprite is
// drawn at 1 / density. A region names the panel sides it belongs to by
// flags; one whose flags reach outside the mask gives no sprite.

#include <cstdint>
#include <memory>

namespace Veltor {

class Sheet;
class SpriteFrame;

struct PanelRegion {
    int32_t Flags = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

class PanelRegionSprites {
public:
    PanelRegionSprites(std::shared_ptr<Sheet> sheet, int32_t scale, int32_t regionMask)
        : sheet_(std::move(sheet)), scale_(scale), regionMask_(regionMask) {}

    // Null when region.Flags has a bit the mask lacks.
    std::shared_ptr<const SpriteFrame> ToSprite(const PanelRegion& region) const;

private:
    std::shared_ptr<Sheet> sheet_;
    int32_t scale_;
    int32_t regionMask_;
};

} // namespace Veltor
