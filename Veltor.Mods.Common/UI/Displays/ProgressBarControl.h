#pragma once

// Progress as a nine-part bar inside a nine-part background: a known
// percentage grows the bar from the left (values above 100 overflow the
// track), and while the work has no known end a bar a quarter of the track
// wide slides back and forth, from one end to the other in 25 ticks. The
// bar is never narrower than its panel's minimum width. Loading screens
// bind the two sources to their state.
//
//     ProgressBar@progress:
//         BackgroundPanelName: progressbar-bg
//         PaddingX: 2

#include "Veltor.Game/Services/WidgetNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Veltor::Common {

class ProgressBarControl final : public WidgetNode {
public:
    static constexpr float SlideStep = 0.04f;

    ProgressBarControl();
    // The settings, Percentage and both sources; a copy starts determinate
    // with its slide at the left.
    ProgressBarControl(const ProgressBarControl& source);
    ~ProgressBarControl() override;

    std::string BackgroundPanelName = "progressbar-bg";
    std::string BarPanelName = "progressbar-thumb";
    // Default: Percentage (while this control lives; then its last value).
    std::function<int32_t()> PercentageSource;
    // Default: Indeterminate, as above.
    std::function<bool()> IndeterminateSource;
    int32_t PaddingX = 2;
    int32_t PaddingY = 2;
    int32_t Percentage = 0;
    bool Indeterminate = false;

    // 0 (left) to 1 (right) of the sliding bar.
    float SlidePosition() const noexcept { return slidePosition_; }

    void Tick() override;
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Anchor;
    void BindDefaultSources();

    std::shared_ptr<Anchor> anchor_;
    float slidePosition_ = 0;
    float slideStep_ = SlideStep;
    bool lastIndeterminate_ = false;
};

} // namespace Veltor::Common
