#pragma once

// A bar of one value of the local participant (a stock, say) with a small
// indicator image at a second one (its capacity), on a common scale that
// doubles from 100 until it exceeds both. Both positions follow their values
// smoothly. Horizontal bars fill from the left, vertical ones from the
// bottom. While the pointer is over it, the tooltip host named by
// TooltipHostWidgetId shows TooltipTemplateId with the text of
// TooltipFormatter (mark, value) and the subject.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/SmoothedFloat.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class SpriteFrame;
}

namespace Veltor::Common {

class GaugeBarControl final : public WidgetNode {
public:
    // The tooltip template's arguments: the text callback (under
    // TooltipHostControl::TextArgument) and the subject (std::any).
    static constexpr std::string_view SubjectArgument = "subject";
    static constexpr float SmoothingFactor = 0.3f;
    static constexpr float FirstScale = 100.0f;

    using FloatSource = std::function<float()>;
    using ColourCallback = std::function<ArgbColor()>;
    using Formatter = std::function<std::string(float mark, float value)>;

    // The subject is what the tooltip describes (the local participant, for
    // example); it is handed on as it is.
    explicit GaugeBarControl(std::any subject = {});

    std::optional<std::string> TooltipTemplateId;
    // No tooltip without one.
    std::optional<std::string> TooltipHostWidgetId;
    // Empty: the tooltip's text is empty.
    Formatter TooltipFormatter;
    std::string IndicatorCollection = "gauge";
    std::string IndicatorImage = "indicator";
    FloatSource ValueSource;
    FloatSource MarkSource;
    ColourCallback ColourSource;
    bool Horizontal = false;

    // The first power-of-two multiple of 100 above both values.
    static float ScaleFor(float value, float mark) noexcept;
    // The smoothed fractions of the last draw; absent before it.
    std::optional<float> ValueFraction() const noexcept { return valueSmoother_.Value(); }
    std::optional<float> MarkFraction() const noexcept { return markSmoother_.Value(); }
    const std::any& Subject() const noexcept { return subject_; }

    // Looks the indicator up (InvalidOperationError naming it when the
    // collection lacks it).
    void Initialize(WidgetArgs& args) override;
    void DrawPassA() override;
    // NullReferenceError when the host id names no tooltip host.
    void MouseEntered() override;
    void MouseExited() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string TooltipText() const;

    SmoothedFloat valueSmoother_{SmoothingFactor};
    SmoothedFloat markSmoother_{SmoothingFactor};
    std::any subject_;
    std::shared_ptr<const SpriteFrame> indicator_;
    TooltipHostLookup host_;
};

} // namespace Veltor::Common
