/*
 * Turns two polled numbers into fractions of one shared scale, smooths them and draws a filled bar
 * with an image at the second number. Initialize must run before the image can appear; until then
 * the bar is drawn alone. Hovering is a separate path: MouseEntered passes the tooltip host a
 * callback that reads the same sources again, and MouseExited hides the tooltip through the host
 * that was found.
 */
#include "Veltor.Mods.Common/UI/Displays/GaugeBarControl.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

namespace {

// The default of both number sources. DrawPassA calls them without a test, and an empty
// std::function throws when called, so a replacement must be callable too.
const GaugeBarControl::FloatSource& GaugeZeroSource() {
    static const GaugeBarControl::FloatSource zero = [] { return 0.0f; };
    return zero;
}

const GaugeBarControl::ColourCallback& GaugeWhiteSource() {
    static const GaugeBarControl::ColourCallback white = [] { return ArgbColor(0xFFFFFFFFu); };
    return white;
}

// The truncated pixel count as the renderer's float coordinate.
float GaugeTruncated(float value) { return static_cast<float>(SaturatingCast<int32_t>(value)); }

} // namespace

GaugeBarControl::GaugeBarControl(std::any subject)
    : ValueSource(GaugeZeroSource()), MarkSource(GaugeZeroSource()), ColourSource(GaugeWhiteSource()),
      subject_(std::move(subject)) {}

// For value 250 and mark 100 the scale goes 100, 200, 400 and stops, as 250 is below 400. A value
// of exactly 100 already gives 200, so finite inputs yield fractions below 1.
float GaugeBarControl::ScaleFor(float value, float mark) noexcept {
    const float most = std::max(value, mark);
    float scale = FirstScale;
    // An infinite value would double the scale for ever.
    while (most >= scale && std::isfinite(scale)) scale *= 2.0f;
    return scale;
}

void GaugeBarControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    indicator_ = StaticGraphicsCache::GetImage(IndicatorCollection, IndicatorImage);
}

void GaugeBarControl::DrawPassA() {
    const float value = ValueSource();
    const float mark = MarkSource();
    const float scale = ScaleFor(value, mark);
    // The fractions are smoothed, not the raw values, so a change of scale glides as well: when
    // the value goes from 99 to 100, its target drops from 0.99 to 0.5.
    const float valueFraction = valueSmoother_.Update(value / scale);
    const float markFraction = markSmoother_.Update(mark / scale);

    const UiRect rect = RenderBounds();
    const float x = static_cast<float>(rect.X);
    const float y = static_cast<float>(rect.Y);
    const float width = static_cast<float>(rect.Width);
    const float height = static_cast<float>(rect.Height);
    const ArgbColor colour = ColourSource();
    UiDrawTarget& target = UiDrawTarget::Current();
    if (Horizontal) {
        target.FillRect(Float3Vector(x, y, 0.0f),
                        Float3Vector(x + GaugeTruncated(valueFraction * width), y + height, 0.0f), colour);
        if (indicator_ != nullptr) {
            const Float3Vector size = indicator_->Size();
            DrawSpriteAt(*indicator_, x + markFraction * width - size.X * 0.5f, y + (height - size.Y) * 0.5f);
        }
    } else {
        const float bottom = y + height;
        // Y grows downwards, so the fill is measured up from the bottom. The top and the height
        // are each cut to whole pixels: with bottom 60, height 50 and fraction 0.25 the bar runs
        // from 47 to 59.
        const float top = GaugeTruncated(bottom - valueFraction * height);
        target.FillRect(Float3Vector(x, top, 0.0f),
                        Float3Vector(x + width, top + GaugeTruncated(valueFraction * height), 0.0f), colour);
        if (indicator_ != nullptr) {
            const Float3Vector size = indicator_->Size();
            DrawSpriteAt(*indicator_, x + (width - size.X) * 0.5f, bottom - markFraction * height - size.Y * 0.5f);
        }
    }
}

// The mark goes first, as Formatter declares it; both are floats, so swapped arguments would still
// compile.
std::string GaugeBarControl::TooltipText() const {
    if (!TooltipFormatter) return std::string();
    return TooltipFormatter(MarkSource(), ValueSource());
}

void GaugeBarControl::MouseEntered() {
    if (!TooltipHostWidgetId) return;
    TooltipHostControl& host = host_.Get(*this, *TooltipHostWidgetId);
    WidgetArgs arguments;
    // The tooltip may outlive this control's window for a moment: it asks
    // the control only while the control lives.
    std::weak_ptr<WidgetNode> self = weak_from_this();
    arguments.Set(std::string(TooltipHostControl::TextArgument),
                  std::function<std::optional<std::string>()>([self]() -> std::optional<std::string> {
                      std::shared_ptr<WidgetNode> gauge = self.lock();
                      if (gauge == nullptr) return std::nullopt;
                      // The cast holds because the weak pointer was taken from this very gauge,
                      // and the locked pointer keeps it alive while the text is made.
                      return static_cast<const GaugeBarControl&>(*gauge).TooltipText();
                  }));
    arguments.Set(std::string(SubjectArgument), subject_);
    host.ShowTooltip(TooltipTemplateId.value_or(std::string()), std::move(arguments));
}

// Leaving must not start a lookup, so a host that was never asked for is left alone. The host is
// held by a shared pointer during the call and may be null.
void GaugeBarControl::MouseExited() {
    if (!TooltipHostWidgetId || !host_.LookedUp()) return;
    if (std::shared_ptr<TooltipHostControl> host = host_.Found()) host->HideCurrent();
}

const TypeInfo& GaugeBarControl::StaticType() {
    using T = GaugeBarControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("GaugeBarControl")
                                      .Base<WidgetNode>()
                                      .Field("TooltipTemplateId", &T::TooltipTemplateId)
                                      .Field("TooltipHostWidgetId", &T::TooltipHostWidgetId)
                                      .Field("IndicatorCollection", &T::IndicatorCollection)
                                      .Field("IndicatorImage", &T::IndicatorImage)
                                      .Field("Horizontal", &T::Horizontal);
    return info;
}

} // namespace Veltor::Common
