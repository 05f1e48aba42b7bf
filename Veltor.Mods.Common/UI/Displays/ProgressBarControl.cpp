#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"

#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

// What the default sources read: the bar while it lives, then the values it
// had when it went (a copy may still hold the sources).
struct ProgressBarControl::Anchor {
    const ProgressBarControl* Bar = nullptr;
    int32_t Percentage = 0;
    bool Indeterminate = false;
};

ProgressBarControl::ProgressBarControl() { BindDefaultSources(); }

ProgressBarControl::ProgressBarControl(const ProgressBarControl& source)
    : WidgetNode(source), BackgroundPanelName(source.BackgroundPanelName), BarPanelName(source.BarPanelName),
      PercentageSource(source.PercentageSource), IndeterminateSource(source.IndeterminateSource),
      PaddingX(source.PaddingX), PaddingY(source.PaddingY), Percentage(source.Percentage) {
    anchor_ = std::make_shared<Anchor>();
    anchor_->Bar = this;
}

ProgressBarControl::~ProgressBarControl() {
    anchor_->Percentage = Percentage;
    anchor_->Indeterminate = Indeterminate;
    anchor_->Bar = nullptr;
}

void ProgressBarControl::BindDefaultSources() {
    anchor_ = std::make_shared<Anchor>();
    anchor_->Bar = this;
    std::shared_ptr<Anchor> anchor = anchor_;
    PercentageSource = [anchor] { return anchor->Bar != nullptr ? anchor->Bar->Percentage : anchor->Percentage; };
    IndeterminateSource = [anchor] {
        return anchor->Bar != nullptr ? anchor->Bar->Indeterminate : anchor->Indeterminate;
    };
}

void ProgressBarControl::Tick() {
    if (!IndeterminateSource)
        throw NullReferenceError(fmt::format("The progress bar {} has no indeterminate source.", Label()));
    const bool on = IndeterminateSource();
    if (on != lastIndeterminate_) slidePosition_ = 0;
    if (on) {
        slidePosition_ = std::clamp(slidePosition_ + slideStep_, 0.0f, 1.0f);
        if (slidePosition_ == 0.0f || slidePosition_ == 1.0f) slideStep_ = -slideStep_;
    }
    lastIndeterminate_ = on;
}

void ProgressBarControl::DrawPassA() {
    if (!PercentageSource)
        throw NullReferenceError(fmt::format("The progress bar {} has no percentage source.", Label()));
    const UiRect r = RenderBounds();
    const int32_t percentage = PercentageSource();
    DrawPanel(BackgroundPanelName, r);
    const int32_t track = r.Width - 2 * PaddingX;
    const int32_t minimum = StaticGraphicsCache::MinimumPanelSize(BarPanelName).X;
    int32_t x = 0, width = 0;
    if (lastIndeterminate_) {
        x = SaturatingCast<int32_t>(static_cast<double>(slidePosition_) * 0.75 * static_cast<double>(track));
        width = track / 4;
    } else {
        // In 64 bits: a huge percentage overflows the track, not the sum.
        width = SaturatingCast<int32_t>(static_cast<int64_t>(track) * percentage / 100);
    }
    DrawPanel(BarPanelName,
              UiRect(r.X + PaddingX + x, r.Y + PaddingY, std::max(width, minimum), r.Height - 2 * PaddingY));
}

const TypeInfo& ProgressBarControl::StaticType() {
    using T = ProgressBarControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("ProgressBarControl")
                                      .Base<WidgetNode>()
                                      .Field("BackgroundPanelName", &T::BackgroundPanelName)
                                      .Field("BarPanelName", &T::BarPanelName)
                                      .Field("PaddingX", &T::PaddingX)
                                      .Field("PaddingY", &T::PaddingY)
                                      .Field("Percentage", &T::Percentage)
                                      .Field("Indeterminate", &T::Indeterminate)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
