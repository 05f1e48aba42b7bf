#pragma once

// A label face for headless widget trees: six pixels a character and ten
// high, drawing nothing; as the fonts, every name finds this face.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Testing {

class FixedWidthLabelFace final : public Common::LabelFace, public Common::LabelFonts {
public:
    Int2Pair Measure(std::string_view text) const override { return {static_cast<int32_t>(text.size()) * 6, 10}; }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
    int32_t TopOffset() const override { return 0; }
    void DrawPlain(std::string_view, ArgbColor, float, float) const override {}
    void DrawShadowed(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {}
    void DrawRotatedWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float,
                                 float) const override {}
    const Common::LabelFace* Find(std::string_view) const override { return this; }
};

} // namespace Veltor::Testing
