/*
 * Computes a dialog's rectangles once, from the usable screen area inward: scaled sizes first,
 * then the panel height its content needs, then the title at the top and the button row at the
 * bottom, with the middle taking what remains. ButtonRect and LineRect divide the stored button
 * row and body on request and change nothing.
 */
#include "Veltor.Mods.Common/UI/DialogLayout.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// A count of 0 rejects every index, which also keeps the callers from dividing by zero.
void CheckDialogIndex(int32_t index, int32_t count, const char* name) {
    if (index < 0 || index >= count)
        throw ArgumentOutOfRangeError(name, fmt::format("{} is outside 0..{}.", index, count - 1));
}

} // namespace

DialogLayout::DialogLayout(const DisplayMetrics& geometry, int32_t lineCount, int32_t buttonCount, bool withInput,
                           bool compact)
    : lineCount_(lineCount), buttonCount_(buttonCount), compact_(compact) {
    const double s = geometry.Scale();
    const auto points = [s](int32_t value) { return LayoutMath::ScaledSize(s, value); };

    controlSize_ = points(48);
    spacing_ = points(compact ? 8 : 12);
    const IntRect usable = LayoutMath::Inset(geometry.SafePixelRect(), points(compact ? 8 : 18));
    const int32_t panelWidth = compact ? usable.Width : std::min(usable.Width, points(900));
    const int32_t pad = points(compact ? 12 : 20);
    const int32_t rowHeight = points(compact ? 42 : 52);

    // The sums are 64-bit: at huge scales the units saturate, and the panel
    // height is held to the usable height in any case.
    const int64_t content = withInput
                                ? int64_t{controlSize_} + spacing_ + points(42)
                                : std::max<int64_t>({1, LayoutMath::Ceiling(s * 64), int64_t{points(32)} * lineCount});
    // Pad and spacing count twice, above and below. With the sizes unscaled, three lines without
    // input need 96 + 52 + 48 + 2 * (12 + 20) = 260.
    const int64_t wanted = content + rowHeight + controlSize_ + 2 * (int64_t{spacing_} + pad);
    // Short messages still get a sizeable panel: at a usable height of 800 those 260 become 400,
    // while at 200 the cap wins and gives 200.
    const int32_t least = LayoutMath::Ceiling(usable.Height * (compact ? 0.7 : 0.5));
    const int32_t panelHeight =
        SaturatingCast<int32_t>(std::min<int64_t>(usable.Height, std::max<int64_t>(wanted, least)));

    panelRect_ = LayoutMath::CenterIn(usable, panelWidth, panelHeight);
    localRect_ = IntRect(0, 0, panelRect_.Width, panelRect_.Height);
    const IntRect inner = LayoutMath::Inset(localRect_, pad);

    titleRect_ = IntRect(inner.X, inner.Y, inner.Width, std::min(rowHeight, inner.Height));
    buttonRowRect_ = IntRect(inner.X, std::max(titleRect_.Bottom(), inner.Bottom() - controlSize_), inner.Width,
                             std::min(controlSize_, inner.Height));
    const int32_t belowTitle = titleRect_.Bottom() + spacing_;
    // Both edges are clamped against belowTitle, so the top cannot pass the bottom when space runs
    // out. A title ending at 72, spacing 12 and a button row at 432 give 84..420.
    middleRect_ = IntRect::FromEdges(inner.X, std::min(buttonRowRect_.Y, belowTitle), inner.Right(),
                                     std::max(belowTitle, buttonRowRect_.Y - spacing_));
    if (withInput) {
        // The input row takes the bottom of the middle first; the body gets the rest and shrinks
        // to zero height before it would turn negative.
        const int32_t h = std::min(controlSize_, middleRect_.Height);
        inputRect_ = IntRect(middleRect_.X, std::max(middleRect_.Y, middleRect_.Bottom() - h), middleRect_.Width, h);
        bodyRect_ = IntRect::FromEdges(middleRect_.X, middleRect_.Y, middleRect_.Right(),
                                       std::max(middleRect_.Y, inputRect_.Y - spacing_));
    } else {
        bodyRect_ = middleRect_;
        inputRect_ = IntRect(0, 0, 0, 0);
    }
}

IntRect DialogLayout::ButtonRect(int32_t index) const {
    CheckDialogIndex(index, buttonCount_, "index");
    // In 64 bits: a saturated spacing times two would wrap.
    const int64_t avail =
        std::max<int64_t>(buttonCount_, int64_t{buttonRowRect_.Width} - int64_t{spacing_} * (buttonCount_ - 1));
    // A row 102 wide with spacing 8 and three buttons leaves 86: 28 each and 2 over. Widths are
    // 29, 29, 28 at offsets 0, 37, 74, ending at 102. The lower bound on avail keeps each button
    // at least one pixel wide.
    const int64_t each = avail / buttonCount_;
    const int64_t rem = avail - each * buttonCount_;
    const int64_t x = buttonRowRect_.X + (each + spacing_) * index + std::min<int64_t>(rem, index);
    return IntRect(SaturatingCast<int32_t>(x), buttonRowRect_.Y, SaturatingCast<int32_t>(index < rem ? each + 1 : each),
                   buttonRowRect_.Height);
}

IntRect DialogLayout::LineRect(int32_t index) const {
    CheckDialogIndex(index, lineCount_, "index");
    const int32_t each = bodyRect_.Height / lineCount_;
    const int32_t rem = bodyRect_.Height - each * lineCount_;
    // min(rem, index) counts the extra pixels given to earlier lines: a body 100 high with three
    // lines gives heights 34, 33, 33 at offsets 0, 34, 67. A body with fewer pixels than lines
    // leaves the last ones with zero height.
    const int64_t y = bodyRect_.Y + int64_t{each} * index + std::min(rem, index);
    return IntRect(bodyRect_.X, SaturatingCast<int32_t>(y), bodyRect_.Width, index < rem ? each + 1 : each);
}

} // namespace Veltor::Common
