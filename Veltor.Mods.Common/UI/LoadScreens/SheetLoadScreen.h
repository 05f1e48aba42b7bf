#pragma once

// A load screen drawn from one picture sheet of the content. The settings
// table names the picture for each pixel density (Image, Image2x,
// Image3x); the sheet for the renderer's window scale is loaded on the
// first draw and again whenever the scale changes: the 3x picture above
// scale 2, the 2x picture above scale 1, else the 1x one. Without the 1x
// key no sheet is loaded and the subclass draws without one. A redraw
// comes at most every RedrawInterval milliseconds.
//
// A picture is cut from the sheet with CreateSprite, which scales the cut
// by the density, so a 2x or 3x picture draws at its 1x size.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Mods.Common/UI/LoadScreens/BlankLoadScreen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Veltor {
class MillisecondClock;
class QuadBatchRenderer;
class Sheet;
class SpriteFrame;
} // namespace Veltor

namespace Veltor::Common {

class SheetLoadScreen : public BlankLoadScreen {
public:
    static constexpr std::string_view ImageKey = "Image";
    static constexpr std::string_view Image2xKey = "Image2x";
    static constexpr std::string_view Image3xKey = "Image3x";
    static constexpr int64_t RedrawInterval = 200;

    SheetLoadScreen();
    ~SheetLoadScreen() override;

    // Nothing without a renderer or within RedrawInterval of the last
    // redraw. A picture the file system lacks, or whose image the sheet
    // cannot take, is a ContentError naming it.
    void Display() override;

    // The frame of rect on the sheet at that density.
    static SpriteFrame CreateSprite(const std::shared_ptr<Sheet>& sheet, int32_t density, const IntRect& rect);

    float LastWindowScale = 1.0f;
    // 1, 2 or 3 once a sheet was chosen; 0 before.
    int32_t Density = 0;

    const std::shared_ptr<Sheet>& LoadedSheet() const noexcept { return sheet_; }
    const Settings& Description() const noexcept { return description_; }
    // The redraw timer reads this clock (the steady clock by default); it
    // must outlive the screen.
    void SetClock(const MillisecondClock& clock) noexcept { clock_ = &clock; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void InitCore(const Settings& settings) override;
    void DisposeCore(bool disposing) override;
    // Draws the frame's content between the renderer's begin and end.
    virtual void DisplayInner(QuadBatchRenderer& renderer, const std::shared_ptr<Sheet>& sheet, int32_t density) = 0;

private:
    void LoadSheet(float scale);
    void ReleaseSheet();

    const MillisecondClock* clock_;
    std::optional<int64_t> redrawStart_;
    Settings description_;
    std::shared_ptr<Sheet> sheet_;
};

} // namespace Veltor::Common
