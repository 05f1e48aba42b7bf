#pragma once

// A label font table whose every font sets text seven pixels a byte on one
// line of 10 and draws nothing: the benchmarks of panels measure their
// layout and text work, not the glyphs.

#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Bench {

class SevenPixelFace final : public Common::LabelFace {
public:
    Int2Pair Measure(std::string_view text) const override { return {static_cast<int32_t>(text.size()) * 7, 10}; }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
    int32_t TopOffset() const override { return 1; }
    void DrawPlain(std::string_view, ArgbColor, float, float) const override {}
    void DrawShadowed(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {}
};

class SevenPixelFonts final : public Common::LabelFonts {
public:
    const Common::LabelFace* Find(std::string_view) const override { return &face; }
    SevenPixelFace face;
};

} // namespace Veltor::Bench
