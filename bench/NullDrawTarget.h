#pragma once

// A draw target for the controls' benchmarks that draws nothing: what is
// timed is the control's own work.

#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

namespace Veltor::Bench {

class NullDrawTarget final : public Common::UiDrawTarget {
public:
    void DrawSprite(const SpriteFrame&, Float3Vector, Float3Vector) override {}
    void DrawPaletteSprite(const SpriteFrame&, const PaletteReference*, Float3Vector, float) override {}
    void DrawRect(Float3Vector, Float3Vector, float, ArgbColor) override {}
    void FillRect(Float3Vector, Float3Vector, ArgbColor) override {}
    void FillQuad(Float3Vector, Float3Vector, Float3Vector, Float3Vector, ArgbColor, ArgbColor, ArgbColor,
                  ArgbColor) override {}
};

} // namespace Veltor::Bench
