#pragma once

// Series of values as coloured lines over a time axis: tick marks and their
// labels on both axes, the axis titles (the vertical one turned upright), a
// label with the last value at the end of each line and a legend of the
// series names at the right edge. The vertical scale puts 200 pixels at the
// largest value rounded up to a thousand, at least 5000. A series longer
// than XTickCount shows its last XTickCount values; the tick labels then
// count on from the start of the longest series.
//
// Everything but the series has a default and can be set in the definition
// or replaced through the getters, which read the fields at each draw by
// default (a copy's default getters read the copy). The format texts take
// one placeholder in the fmt syntax ("{}", "{:.1f}") and are checked when
// the widget is initialised, as are the counts (ContentError); a replaced
// getter that answers a count below 1 draws nothing that frame. A plot
// narrower or lower than its tick count draws at most one tick on that axis.
//
//     LineGraph@graph:
//         ValueFont: Small
//         TitleFont: Bold
//         XTitle: Minutes
//         XTickCount: 12

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Displays/LineGraphSeries.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class LineGraphControl final : public WidgetNode {
public:
    static constexpr std::string_view DefaultFormat = "{}";
    // What the value labels are measured by for their height.
    static constexpr std::string_view SampleLabel = "0";
    static constexpr std::string_view TextDarkMetric = "LineGraphTextDark";
    static constexpr std::string_view TextLightMetric = "LineGraphTextLight";

    using TextGetter = std::function<std::string()>;
    using CountGetter = std::function<int32_t()>;
    using FontGetter = std::function<std::optional<std::string>()>;

    LineGraphControl();
    // Every field; replaced getters are shared, default ones read the copy.
    LineGraphControl(const LineGraphControl& source);
    ~LineGraphControl() override;

    // Nothing is drawn until it is set; the series keep their order.
    std::function<std::vector<LineGraphSeries>()> GetSeries;
    TextGetter GetValueFormat;
    TextGetter GetXLabelFormat;
    TextGetter GetYLabelFormat;
    CountGetter GetXTickCount;
    CountGetter GetYTickCount;
    TextGetter GetXTitle;
    TextGetter GetYTitle;
    std::function<bool()> GetLabelYZero;
    FontGetter GetValueFont;
    FontGetter GetTitleFont;

    std::string ValueFormat{DefaultFormat};
    std::string XLabelFormat{DefaultFormat};
    std::string YLabelFormat{DefaultFormat};
    std::string XTitle;
    std::string YTitle;
    std::optional<std::string> ValueFont;
    std::optional<std::string> TitleFont;
    int32_t XTickCount = 10;
    int32_t YTickCount = 10;
    // A tick label every that many ticks.
    int32_t XLabelEvery = 1;
    bool LabelYZero = false;
    ArgbColor TextDarkColour;
    ArgbColor TextLightColour;
    int32_t Spacing = 5;

    // ContentError naming the field unless the format text holds exactly
    // one placeholder that formats a number (an integer for the x labels).
    static void CheckFormat(std::string_view field, std::string_view format, bool integer);

    // Checks the formats and the counts (ContentError).
    void Initialize(WidgetArgs& args) override;
    // KeyNotFoundError for a font the font table lacks (the title font too,
    // once there is a value font).
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void BindDefaultGetters(const LineGraphControl* source);
};

} // namespace Veltor::Common
