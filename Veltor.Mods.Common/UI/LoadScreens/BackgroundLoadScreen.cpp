/*
 * Tiles one cached background sprite over the window and opens the start widget once loading is
 * done. The base class loads the sheet and calls the drawing here inside its frame; the sprite and
 * the window rectangle are rebuilt only when their inputs change.
 */
#include "Veltor.Mods.Common/UI/LoadScreens/BackgroundLoadScreen.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

namespace Veltor::Common {

BackgroundLoadScreen::BackgroundLoadScreen() = default;

BackgroundLoadScreen::~BackgroundLoadScreen() = default;

void BackgroundLoadScreen::StartGame(const LaunchArguments&) {
    WidgetRoot::Instance().OpenWindowWithoutArgs(StartWidgetId);
}

void BackgroundLoadScreen::DisplayInner(QuadBatchRenderer& renderer, const std::shared_ptr<Sheet>& sheet,
                                        int32_t density) {
    // Holding the last sheet keeps its address from being reused, so comparing pointers reliably
    // tells a reloaded sheet from the old one.
    if (sheet != lastSheet_ || density != lastDensity_) {
        lastSheet_ = sheet;
        lastDensity_ = density;
        background_.reset();
        if (sheet != nullptr) background_ = std::make_unique<SpriteFrame>(CreateSprite(sheet, density, BackgroundRect));
    }
    const Int2Pair window = renderer.WindowSize();
    // The remembered size starts empty, so the first draw sets the bounds.
    if (window != lastWindowSize_) {
        lastWindowSize_ = window;
        windowBounds_ = IntRect(0, 0, window.X, window.Y);
    }
    if (background_ != nullptr) TileSpriteOverRect(windowBounds_, *background_);
}

const TypeInfo& BackgroundLoadScreen::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<BackgroundLoadScreen>("BackgroundLoadScreen").Base<SheetLoadScreen>().Creatable();
    return info;
}

} // namespace Veltor::Common
