/*
 * Computes the pixel geometry of one item bar slot and the bar's own place at the bottom of the
 * content area. A slot is worked out from the outside in: its size, then the label strip along the
 * bottom, then the icon centred in the space left above. Fixed items scale in every measure and
 * keep their label in both modes, while the others scale only in height and label sizes and show
 * the label in large mode alone.
 */
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemSlotLayout.h"

#include "Veltor.Mods.Common/UI/UiMetrics.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarCatalogue.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarRules.h"

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

// Design sizes, in points.
constexpr int32_t LargeHeight = 52;
constexpr int32_t SmallHeight = 44;
constexpr int32_t FixedWidth = 56;
constexpr int32_t SmallWidth = 44;
constexpr int32_t LabelHeight = 14;
constexpr int32_t LabelGap = 2;
constexpr int32_t IconSize = 26;
constexpr int32_t BottomMargin = 12;

} // namespace

ItemSlotLayout ItemSlotLayout::Create(const Common::UiMetrics& metrics, std::string_view name, bool large) {
    const bool fixed = ItemBarRules::IsFixed(name, true);
    ItemSlotLayout slot;
    const int32_t height = metrics.ScaleUnit(large ? LargeHeight : SmallHeight);
    // Items that are not fixed keep this width unscaled in small mode. In large mode the width
    // comes from the catalogue, and an unknown name gets that of a default-made entry.
    int32_t width = SmallWidth;
    if (fixed)
        width = metrics.ScaleUnit(FixedWidth);
    else if (large)
        width = ItemBarCatalogue::Find(name).value_or(ItemBarEntry{}).Width;
    slot.Size = {width, height};
    const int32_t labelHeight = metrics.ScaleUnit(LabelHeight);
    const int32_t gap = metrics.ScaleUnit(LabelGap);
    const int32_t icon = fixed ? metrics.ScaleUnit(IconSize) : IconSize;
    slot.ShowsLabel = fixed || large;
    // If scaling changes nothing, a large slot is 52 high and its label starts at 52 - (14 + 2) =
    // 36. The icon then has 36 - 26 = 10 to spare and sits at Y 5.
    if (slot.ShowsLabel) slot.LabelRect = {0, height - (labelHeight + gap), width, labelHeight};
    const int32_t freeHeight = slot.ShowsLabel ? slot.LabelRect.Y : height;
    const int32_t spare = freeHeight - icon;
    // When the icon is taller than the free space, it starts at the top edge instead of at a
    // negative Y.
    slot.IconRect = {(width - icon) / 2, spare >= 2 ? spare / 2 : 0, icon, icon};
    slot.LabelStyle = fixed ? FixedLabelStyle : NormalLabelStyle;
    return slot;
}

// With content of 800 by 600 at the origin, an unscaled margin and a bar of 300 by 52, the result
// is X 250, Y 536. A bar larger than the content is cut to its size and starts at its left or top
// edge.
IntRect ItemSlotLayout::BottomCentredRect(const Common::UiMetrics& metrics, int32_t width, int32_t height) {
    const IntRect& content = metrics.ContentBounds();
    const int32_t margin = metrics.ScaleUnit(BottomMargin);
    const int32_t spare = content.Width - width;
    return {spare >= 2 ? content.X + spare / 2 : content.X,
            std::max(content.Y, content.Y + content.Height - margin - height), std::min(content.Width, width),
            std::min(content.Height, height)};
}

} // namespace Veltor::Yarv2
