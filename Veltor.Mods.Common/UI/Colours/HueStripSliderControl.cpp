/*
 * Paints the hues once into a one-pixel-high sheet and stretches that over the control when
 * drawing. Initialize builds the strip and fetches the marker, Removed releases the strip, and
 * drawing does nothing unless both are present. Each control disposes of its own sheet, so sheets
 * are never shared between copies.
 */
#include "Veltor.Mods.Common/UI/Colours/HueStripSliderControl.h"

#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

#include <algorithm>

namespace Veltor::Common {

HueStripSliderControl::HueStripSliderControl() = default;

HueStripSliderControl::HueStripSliderControl(const HueStripSliderControl& source) : SliderControl(source) {
    if (source.sheet_ != nullptr) {
        BuildStrip();
        // The marker can be shared, as this control never disposes of it.
        marker_ = source.marker_;
    }
}

HueStripSliderControl::~HueStripSliderControl() = default;

void HueStripSliderControl::BuildStrip() {
    if (sheet_ != nullptr) sheet_->Dispose();
    sheet_ = std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(StripWidth, 1));
    sheet_->GetData();
    const std::span<uint8_t> pixels = sheet_->Data();
    for (int32_t i = 0; i < StripWidth; ++i) {
        // Dividing by 255 makes the ends exact: pixel 0 is hue 0, pixel 85 one third (green),
        // pixel 255 hue 1.
        const uint32_t argb = ArgbColor::FromHsv(static_cast<float>(i) / 255.0f, 1.0f, 1.0f).Argb;
        GraphicsUtil::StoreArgb(pixels, i, argb);
    }
    sheet_->MarkDirty();
    strip_ = std::make_shared<const SpriteFrame>(
        SpriteFrame::CreateDefaultOffset(sheet_, {0, 0}, {StripWidth, 1}, SpriteFrame::FullColourChannel, 1.0f));
}

void HueStripSliderControl::Initialize(WidgetArgs& args) {
    SliderControl::Initialize(args);
    BuildStrip();
    marker_ = StaticGraphicsCache::GetImage(MarkerCollection, MarkerImage);
}

void HueStripSliderControl::Removed() {
    if (sheet_ != nullptr) sheet_->Dispose();
    sheet_.reset();
    // The sprite refers to the disposed sheet, so it goes too; DrawPassA then returns early.
    strip_.reset();
    SliderControl::Removed();
}

void HueStripSliderControl::DrawPassA() {
    if (strip_ == nullptr || marker_ == nullptr) return;
    const UiRect r = RenderBounds();
    DrawSpriteScaled(*strip_, static_cast<float>(r.X), static_cast<float>(r.Y), Int2Pair(r.Width, r.Height));
    // At width 200 the position stays within 0 to 199; the inner max keeps the upper bound at 0
    // for an empty control.
    const int32_t p = std::min(std::max(PositionOf(Value), 0), std::max(r.Width - 1, 0));
    const int32_t w = SaturatingCast<int32_t>(marker_->Size().X);
    const int32_t h = SaturatingCast<int32_t>(marker_->Size().Y);
    // Only the marker's centre is held inside: at p = 0 half its width extends past the left edge.
    DrawSpriteAt(*marker_, static_cast<float>(r.X + p - w / 2), static_cast<float>(r.Y + (r.Height - h) / 2));
}

const TypeInfo& HueStripSliderControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HueStripSliderControl>("HueStripSliderControl").Base<SliderControl>().Creatable();
    return info;
}

} // namespace Veltor::Common
