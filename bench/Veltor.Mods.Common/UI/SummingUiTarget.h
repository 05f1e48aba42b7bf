#pragma once

// A draw target for the control benchmarks that sums what it is handed, so
// that the calls cannot be optimised away.

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

namespace Veltor::Bench {

class SummingUiTarget final : public Common::UiDrawTarget {
public:
    void DrawSprite(const SpriteFrame& sprite, Float3Vector position, Float3Vector) override {
        sum += position.X + position.Y + static_cast<float>(sprite.Bounds().Width);
    }
    void DrawPaletteSprite(const SpriteFrame&, const PaletteReference*, Float3Vector, float) override {}
    void DrawRect(Float3Vector, Float3Vector, float, ArgbColor) override {}
    void FillRect(Float3Vector, Float3Vector, ArgbColor) override {}
    void FillQuad(Float3Vector, Float3Vector, Float3Vector, Float3Vector, ArgbColor, ArgbColor, ArgbColor,
                  ArgbColor) override {}
    float sum = 0;
};

} // namespace Veltor::Bench
