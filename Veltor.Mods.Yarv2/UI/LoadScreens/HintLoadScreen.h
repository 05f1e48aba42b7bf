#pragma once

// The second game's load screen: the picture of the sheet cropped, centred,
// to the window's shape and stretched over the whole window, a title
// centred near the top and one loading hint in the bottom-right corner.
// The hints are the localised HintsKey text split at its commas; every
// redraw picks one afresh from the process's own generator (never a
// match's, which peers share). Until the renderer has fonts only the
// picture is drawn; a font the table lacks leaves its text out. A content
// manifest names it as its context object:
//
//     ContextObject: HintLoadScreen
//         Image: loading.png
//         Image2x: loading@2x.png

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Mods.Common/UI/LoadScreens/SheetLoadScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class MtRandom;
}

namespace Veltor::Yarv2 {

class HintLoadScreen final : public Common::SheetLoadScreen {
public:
    static constexpr std::string_view HintsKey = "loading-hints";
    static constexpr std::string_view TitleText = "Loading";
    static constexpr std::string_view TitleFont = "Large";
    static constexpr std::string_view HintFont = "Regular";
    static constexpr ArgbColor TitleColour = ArgbColor::FromArgb(0xFFF6D679u);
    static constexpr ArgbColor TitleShadowColour = ArgbColor::FromArgb(0xC0000000u);
    static constexpr int32_t HintMargin = 20;

    HintLoadScreen();
    ~HintLoadScreen() override;

    std::vector<std::string> Hints;

    // One load-screen frame's content.
    void DrawSheet(QuadBatchRenderer& renderer, const std::shared_ptr<Sheet>& sheet, int32_t density);

    // The whole picture, and its crop to the window; null before there is
    // a sheet.
    const SpriteFrame* Background() const noexcept { return background_.get(); }
    const SpriteFrame* Fitted() const noexcept { return fitted_.get(); }
    const IntRect& ScreenBounds() const noexcept { return screenBounds_; }
    // The title's top edge for a window of that height.
    static int32_t TitleY(int32_t screenHeight) noexcept { return screenHeight >= 300 ? screenHeight / 12 : 24; }
    // The generator the hints are drawn with (the process's by default); it
    // must outlive the screen.
    void SetRandom(MtRandom& random) noexcept { random_ = &random; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void InitCore(const Settings& settings) override;
    void DisplayInner(QuadBatchRenderer& renderer, const std::shared_ptr<Sheet>& sheet, int32_t density) override {
        DrawSheet(renderer, sheet, density);
    }

private:
    std::unique_ptr<SpriteFrame> background_;
    std::unique_ptr<SpriteFrame> fitted_;
    std::shared_ptr<Sheet> lastSheet_;
    int32_t lastDensity_ = 0;
    std::optional<Int2Pair> lastScreenSize_;
    IntRect screenBounds_;
    MtRandom* random_;
};

} // namespace Veltor::Yarv2
