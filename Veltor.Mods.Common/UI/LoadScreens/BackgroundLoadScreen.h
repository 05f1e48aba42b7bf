#pragma once

// One background picture, (0, 0, 1024, 480) of the sheet in 1x units, tiled
// over the whole window. Loading always goes on, and at the start it opens
// StartWidgetId under the interface root in place of the start decisions.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/UI/LoadScreens/SheetLoadScreen.h"

#include <memory>
#include <optional>

namespace Veltor::Common {

class BackgroundLoadScreen final : public SheetLoadScreen {
public:
    static constexpr std::string_view StartWidgetId = "MAINMENU";
    static constexpr IntRect BackgroundRect{0, 0, 1024, 480};

    BackgroundLoadScreen();
    ~BackgroundLoadScreen() override;

    bool BeforeLoad() override { return true; }
    // The launch arguments are not read.
    void StartGame(const LaunchArguments& arguments) override;

    const IntRect& WindowBounds() const noexcept { return windowBounds_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void DisplayInner(QuadBatchRenderer& renderer, const std::shared_ptr<Sheet>& sheet, int32_t density) override;

private:
    std::unique_ptr<SpriteFrame> background_;
    std::shared_ptr<Sheet> lastSheet_;
    IntRect windowBounds_;
    int32_t lastDensity_ = 0;
    std::optional<Int2Pair> lastWindowSize_;
};

} // namespace Veltor::Common
