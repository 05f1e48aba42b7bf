/*
 * Plots the newest values of several series as polylines with axes, ticks, titles and a column of
 * names. DrawPassA reads its settings mostly through getters, which by default return the matching
 * field of the same graph and can be replaced by code. Initialize checks the fields once;
 * DrawPassA tests fonts and tick counts again because a replaced getter can answer anything. The
 * draw first measures texts to find the plot's size, then derives scale, steps and origin from it,
 * and draws last.
 */
#include "Veltor.Mods.Common/UI/Displays/LineGraphControl.h"

#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/TextFormatting.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

namespace {

// A default getter: the field of the graph it was made for. Its type tells
// a copy which getters are still the defaults.
template <auto Member>
struct LineGraphFieldGetter {
    // A raw pointer, valid only as long as that graph, so a getter of this type must never be
    // carried over into a copy.
    const LineGraphControl* Graph;
    auto operator()() const { return Graph->*Member; }
};

// The target test answers non-null only when the function holds exactly this field's default
// getter. A copy of a graph with the default tick getter therefore reads its own XTickCount, while
// a custom callback is copied as it is. An empty getter also fails the test and stays empty in the
// copy. A null source, as in the default constructor, binds the default.
template <auto Member, class Getter>
void BindLineGraphGetter(Getter& getter, const Getter* source, const LineGraphControl* graph) {
    if (source != nullptr && source->template target<LineGraphFieldGetter<Member>>() == nullptr)
        getter = *source;
    else
        getter = LineGraphFieldGetter<Member>{graph};
}

template <class T>
T LineGraphMetric(std::string_view key, T fallback) {
    T value{};
    return UiValueTable::TryGet(key, value) ? value : fallback;
}

// The replacement fields of a format text: -1 when a brace is unmatched.
int32_t CountFormatPlaceholders(std::string_view format) {
    // Doubled braces are literal text and do not count: "{{{}}}" has one field. Nested fields
    // count too, so "{:{}}" gives 2 and is refused by CheckFormat.
    int32_t count = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                ++i;
                continue;
            }
            return -1;
        }
        if (c != '{') continue;
        if (i + 1 < format.size() && format[i + 1] == '{') {
            ++i;
            continue;
        }
        // A field, with any nested fields of its specification.
        ++count;
        int32_t depth = 1;
        // The index moves on before each look, which skips the opening brace, and stops on the
        // closing one; the outer loop then steps past it. Running out of text leaves the depth
        // above 0.
        while (depth > 0 && ++i < format.size()) {
            if (format[i] == '{') {
                ++depth;
                ++count;
            } else if (format[i] == '}') {
                --depth;
            }
        }
        if (depth > 0) return -1;
    }
    return count;
}

Float3Vector GraphPoint(float x, float y) { return Float3Vector(x, y, 0.0f); }

} // namespace

LineGraphControl::LineGraphControl()
    : TextDarkColour(LineGraphMetric(TextDarkMetric, ArgbColor::Black)),
      TextLightColour(LineGraphMetric(TextLightMetric, ArgbColor::White)) {
    BindDefaultGetters(nullptr);
}

LineGraphControl::LineGraphControl(const LineGraphControl& source)
    : WidgetNode(source), GetSeries(source.GetSeries), ValueFormat(source.ValueFormat),
      XLabelFormat(source.XLabelFormat), YLabelFormat(source.YLabelFormat), XTitle(source.XTitle),
      YTitle(source.YTitle), ValueFont(source.ValueFont), TitleFont(source.TitleFont), XTickCount(source.XTickCount),
      YTickCount(source.YTickCount), XLabelEvery(source.XLabelEvery), LabelYZero(source.LabelYZero),
      TextDarkColour(source.TextDarkColour), TextLightColour(source.TextLightColour), Spacing(source.Spacing) {
    // Must follow any copy of the settings with new getters: defaults taken over unchanged would
    // go on reading the source graph, which may be destroyed first.
    BindDefaultGetters(&source);
}

LineGraphControl::~LineGraphControl() = default;

// A new field with a getter needs its line here. DrawPassA calls most getters without a test, and
// an empty one would throw.
void LineGraphControl::BindDefaultGetters(const LineGraphControl* source) {
    using T = LineGraphControl;
    BindLineGraphGetter<&T::ValueFormat>(GetValueFormat, source ? &source->GetValueFormat : nullptr, this);
    BindLineGraphGetter<&T::XLabelFormat>(GetXLabelFormat, source ? &source->GetXLabelFormat : nullptr, this);
    BindLineGraphGetter<&T::YLabelFormat>(GetYLabelFormat, source ? &source->GetYLabelFormat : nullptr, this);
    BindLineGraphGetter<&T::XTickCount>(GetXTickCount, source ? &source->GetXTickCount : nullptr, this);
    BindLineGraphGetter<&T::YTickCount>(GetYTickCount, source ? &source->GetYTickCount : nullptr, this);
    BindLineGraphGetter<&T::XTitle>(GetXTitle, source ? &source->GetXTitle : nullptr, this);
    BindLineGraphGetter<&T::YTitle>(GetYTitle, source ? &source->GetYTitle : nullptr, this);
    BindLineGraphGetter<&T::LabelYZero>(GetLabelYZero, source ? &source->GetLabelYZero : nullptr, this);
    BindLineGraphGetter<&T::ValueFont>(GetValueFont, source ? &source->GetValueFont : nullptr, this);
    BindLineGraphGetter<&T::TitleFont>(GetTitleFont, source ? &source->GetTitleFont : nullptr, this);
}

// After the count, a trial run with a sample number finds a specification that does not suit the
// type. The integer flag matches the use in DrawPassA: x labels format whole numbers, y labels and
// values format floats. Both kinds of formatting failure become a ContentError that names the
// field.
void LineGraphControl::CheckFormat(std::string_view field, std::string_view format, bool integer) {
    if (CountFormatPlaceholders(format) != 1)
        throw ContentError(
            fmt::format("The line graph's {} '{}' must hold exactly one placeholder ({{}}).", field, format));
    try {
        if (integer)
            (void)FormatInvariant(format, int32_t{7});
        else
            (void)FormatInvariant(format, 1.5f);
    } catch (const Error& error) {
        throw ContentError(fmt::format("The line graph's {} '{}' does not format {}: {}", field, format,
                                       integer ? "an integer" : "a number", error.what()));
    } catch (const fmt::format_error& error) {
        throw ContentError(fmt::format("The line graph's {} '{}' does not format {}: {}", field, format,
                                       integer ? "an integer" : "a number", error.what()));
    }
}

void LineGraphControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    CheckFormat("ValueFormat", ValueFormat, false);
    CheckFormat("XLabelFormat", XLabelFormat, true);
    CheckFormat("YLabelFormat", YLabelFormat, false);
    auto atLeastOne = [](std::string_view field, int32_t value) {
        if (value < 1) throw ContentError(fmt::format("The line graph's {} must be at least 1, not {}.", field, value));
    };
    atLeastOne("XTickCount", XTickCount);
    atLeastOne("YTickCount", YTickCount);
    atLeastOne("XLabelEvery", XLabelEvery);
    // A graph that draws its values draws its titles too: a value font
    // without a title font is a mistake of the rules, refused here rather
    // than in the first frame that draws it.
    if (ValueFont && !TitleFont)
        throw ContentError(
            fmt::format("The line graph {} has a ValueFont ('{}') but no TitleFont.", Label(), *ValueFont));
}

void LineGraphControl::DrawPassA() {
    // Without series or a value font the graph is simply blank. Past this point a missing title
    // font is an error, as the titles are always drawn.
    if (!GetSeries || !GetValueFont) return;
    const std::vector<LineGraphSeries> series = GetSeries();
    const std::optional<std::string> valueFontName = GetValueFont();
    if (series.empty() || !valueFontName) return;

    const UiRect r = RenderBounds();
    const LabelFace& valueFont = LabelFonts::Get(*valueFontName);
    const std::optional<std::string> titleFontName = GetTitleFont ? GetTitleFont() : std::nullopt;
    if (!titleFontName)
        throw KeyNotFoundError(fmt::format("The line graph {} has a value font but no title font.", Label()));
    const LabelFace& titleFont = LabelFonts::Get(*titleFontName);
    const int32_t xTicks = GetXTickCount();
    const int32_t yTicks = GetYTickCount();
    // A count below 1 would divide by zero: nothing to draw this frame.
    if (xTicks < 1 || yTicks < 1) return;
    const std::string xTitle = GetXTitle();
    const int32_t pad = Spacing;
    UiDrawTarget& target = UiDrawTarget::Current();
    const ArgbColor white = ArgbColor::White;
    auto text = [&](const LabelFace& font, const std::string& shown, ArgbColor colour, float x, float y) {
        font.DrawTextWithContrast(shown, colour, TextDarkColour, TextLightColour, 1, x, y);
    };

    const Int2Pair xTitleSize = titleFont.Measure(xTitle);
    const Int2Pair sampleSize = valueFont.Measure(SampleLabel);
    // What is left under three gaps, the x labels and the x title: height 300 with texts of 12 and
    // 14 and a spacing of 5 leaves 300 - 12 - 14 - 15 = 259.
    const int32_t plotHeight = r.Height - sampleSize.Y - xTitleSize.Y - 3 * pad;

    float maxValue = 0;
    std::size_t maxCount = 0;
    for (const LineGraphSeries& s : series) {
        for (float v : s.Values)
            if (v > maxValue) maxValue = v;
        maxCount = std::max(maxCount, s.Values.size());
    }
    // The largest value is rounded up to a full 1000, at least 5000, and that maximum is drawn 200
    // pixels high. For 7200 it is 8000, so the scale is 0.025 and the value sits 180 pixels up.
    // The lower bound also rules out a division by zero when all values are 0 or negative.
    const float yScale = 200.0f / std::max(std::ceil(maxValue / 1000.0f) * 1000.0f, 5000.0f);

    // The value at the very top of the plot, found by reversing the scale: 259 / 0.025 = 10360.
    // The width of its label reserves the column for all y labels.
    const std::string topLabel = FormatInvariant(GetYLabelFormat(), static_cast<float>(plotHeight) / yScale);
    const int32_t yLabelWidth = valueFont.Measure(topLabel).X;
    const std::string* longestName = nullptr;
    std::size_t longest = 0;
    for (const LineGraphSeries& s : series) {
        // Lengths are compared in UTF-16 units, not UTF-8 bytes, so accented letters do not make a
        // name seem longer. Only the winner is measured, and the first of equally long names wins.
        const std::size_t length = ToUtf16Units(s.Name).size();
        if (longestName == nullptr || length > longest) {
            longestName = &s.Name;
            longest = length;
        }
    }
    const int32_t nameWidth = valueFont.Measure(longestName != nullptr ? *longestName : std::string()).X;
    const std::string yTitle = GetYTitle();
    const Int2Pair yTitleSize = titleFont.Measure(yTitle);
    // The y title is drawn turned on its side, so its text height is what it takes from the width.
    const int32_t plotWidth = r.Width - yLabelWidth - nameWidth - yTitleSize.Y - 4 * pad;
    // Whole pixels per tick; the remainder stays free at the far end of the axis. A width of 400
    // with 30 ticks gives steps of 13 and uses 390.
    const int32_t xStep = plotWidth / xTicks;
    const int32_t yStep = plotHeight / yTicks;
    const int64_t count = static_cast<int64_t>(maxCount);
    // The window covers the newest values: 50 values with 20 ticks run from 30 to 50, while 8
    // values run from 0 to 20, leaving room on the right.
    const int64_t firstTick = std::max<int64_t>(0, count - xTicks);
    const int64_t lastTick = std::max<int64_t>(xTicks, count);
    const float originX = static_cast<float>(r.X + yLabelWidth + yTitleSize.Y + 2 * pad);
    // The plot's lower left corner. Y grows downwards, so heights are subtracted from it, and the
    // plot's top ends up one spacing below the control's top.
    const float originY = static_cast<float>(r.Y + r.Height - sampleSize.Y - xTitleSize.Y - 2 * pad);

    // The series, in their own order.
    int32_t legendY = 3;
    std::vector<Float3Vector> points;
    for (const LineGraphSeries& s : series) {
        if (!s.Values.empty()) {
            const std::size_t shown = std::min<std::size_t>(s.Values.size(), static_cast<std::size_t>(xTicks));
            points.clear();
            float last = 0;
            float lastX = originX;
            for (std::size_t k = 0; k < shown; ++k) {
                // Starts at the first of the newest values: with 50 values and 20 shown, k = 0
                // reads index 30 and k = 19 reads index 49. After the loop, last and lastX hold
                // the newest point, where the value label goes.
                last = s.Values[s.Values.size() - shown + k];
                lastX = originX + static_cast<float>(static_cast<int64_t>(k) * xStep);
                points.push_back(GraphPoint(lastX, originY - last * yScale));
            }
            target.DrawPolyline(points, 1.0f, s.Colour);
            // A newest value of 0 gets no number, though its line is still drawn.
            if (last != 0.0f)
                text(valueFont, FormatInvariant(GetValueFormat(), last), s.Colour, lastX,
                     originY - 2.0f - last * yScale);
        }
        // Outside the test for values, so a series with no values yet still has its name listed.
        text(valueFont, s.Name, s.Colour, static_cast<float>(r.X + r.Width - pad - nameWidth),
             static_cast<float>(r.Y + legendY));
        legendY += 10;
    }

    text(titleFont, xTitle, white, originX + static_cast<float>(plotWidth / 2 - xTitleSize.X / 2),
         static_cast<float>(r.Y + r.Height - pad - xTitleSize.Y));

    // A plot narrower than its tick count has steps of 0: one tick only, as
    // the others would all sit on it.
    const int64_t lastShownTick = xStep > 0 ? lastTick : firstTick;
    int64_t x = 0;
    // The end is included, so 20 ticks give 21 marks. The tick number and its pixel position
    // advance together, as the numbering may start above 0 while the pixels start at the origin.
    for (int64_t i = firstTick; i <= lastShownTick; ++i, x += xStep) {
        const float tickX = originX + static_cast<float>(x);
        target.DrawLine(GraphPoint(tickX, originY), GraphPoint(tickX, originY - 5.0f), 1.0f, white);
        // Each tick has its mark, but only multiples of XLabelEvery get a label. The field can
        // change after Initialize, so a value below 1 is caught before the remainder would divide
        // by zero.
        if (XLabelEvery < 1 || i % XLabelEvery != 0) continue;
        // Labels count groups, not ticks: with XLabelEvery 5, tick 30 is labelled 6.
        const std::string label = FormatInvariant(GetXLabelFormat(), i / XLabelEvery);
        text(valueFont, label, white, tickX - static_cast<float>(valueFont.Measure(label).X / 2), originY + 2.0f);
    }

    // Turned by a quarter circle, in radians. The text's width now runs along the y axis, so half
    // of it is used to centre the title on the plot's height.
    titleFont.DrawRotatedWithContrast(yTitle, white, TextDarkColour, TextLightColour, 1,
                                      static_cast<float>(r.X + 5 - titleFont.TopOffset()),
                                      originY - static_cast<float>(plotHeight / 2 - yTitleSize.X / 2), 1.5707964f);

    const int32_t topOffset = valueFont.TopOffset();
    // Starting at one step leaves out the label at the origin. With a plot height of 259 and 5
    // ticks the step is 51, and the last tick is at 255.
    for (int64_t y = GetLabelYZero() ? 0 : yStep; y <= plotHeight; y += yStep) {
        const float tickY = originY - static_cast<float>(y);
        target.DrawLine(GraphPoint(originX, tickY), GraphPoint(originX + 5.0f, tickY), 1.0f, white);
        // The pixel height is turned back into a value, so labels follow the scale and need not be
        // round: 51 / 0.025 = 2040.
        const std::string label = FormatInvariant(GetYLabelFormat(), static_cast<float>(y) / yScale);
        const Int2Pair size = valueFont.Measure(label);
        text(valueFont, label, white, originX - static_cast<float>(size.X) - 3.0f,
             originY - static_cast<float>(y + (size.Y + topOffset) / 2));
        // A plot lower than its tick count has steps of 0: one label only.
        if (yStep <= 0) break;
    }

    // The axes come last and so lie over the series and the tick marks.
    target.DrawLine(GraphPoint(originX, originY), GraphPoint(originX + static_cast<float>(plotWidth), originY), 1.0f,
                    white);
    target.DrawLine(GraphPoint(originX, originY), GraphPoint(originX, originY - static_cast<float>(plotHeight)), 1.0f,
                    white);
}

const TypeInfo& LineGraphControl::StaticType() {
    using T = LineGraphControl;
    // Only plain fields are registered; the getters and the series callback are not among them and
    // have to be set by code.
    static const TypeInfo& info = TypeInfo::Describe<T>("LineGraphControl")
                                      .Base<WidgetNode>()
                                      .Field("ValueFormat", &T::ValueFormat)
                                      .Field("XLabelFormat", &T::XLabelFormat)
                                      .Field("YLabelFormat", &T::YLabelFormat)
                                      .Field("XTitle", &T::XTitle)
                                      .Field("YTitle", &T::YTitle)
                                      .Field("ValueFont", &T::ValueFont)
                                      .Field("TitleFont", &T::TitleFont)
                                      .Field("XTickCount", &T::XTickCount)
                                      .Field("YTickCount", &T::YTickCount)
                                      .Field("XLabelEvery", &T::XLabelEvery)
                                      .Field("LabelYZero", &T::LabelYZero)
                                      .Field("Spacing", &T::Spacing)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
