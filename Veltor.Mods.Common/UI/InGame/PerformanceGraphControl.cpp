/*
 * Draws a line graph of the registry's series in two passes over the same items: curves with their
 * colour marks first, then the names beside the marks. The control keeps no samples of its own, so
 * each draw reads the registry afresh. Both passes count rows from zero in the same order, which
 * is what keeps a name next to its own mark.
 */
#include "Veltor.Mods.Common/UI/InGame/PerformanceGraphControl.h"

#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Application/Performance/SampleHistory.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include <vector>

namespace Veltor::Common {

void PerformanceGraphControl::DrawPassA() {
    const PerfSeriesRegistry& registry = registry_ != nullptr ? *registry_ : PerfSeriesRegistry::Shared();
    const UiRect r = RenderBounds();
    const float x = static_cast<float>(r.X), y = static_cast<float>(r.Y);
    const float right = static_cast<float>(r.X + r.Width), bottom = static_cast<float>(r.Y + r.Height);
    // The divisions by 100 drop the remainder: a width of 250 gives 2 pixels per sample, so a
    // hundred samples span 200. A side shorter than 100 gives a step of 0 and flattens the graph
    // along it. The steps are negative because samples run left from the right edge and larger
    // values go up the screen.
    const float stepX = -static_cast<float>(r.Width / 100), stepY = -static_cast<float>(r.Height / 100);
    const ArgbColor white = ArgbColor::White;
    UiDrawTarget& target = UiDrawTarget::Current();

    const Float3Vector axes[] = {{x, y, 0}, {x, bottom, 0}, {right, bottom, 0}};
    target.DrawPolyline(axes, 1.0f, white);
    // Marks where the hundred-sample window ends, which is the left axis only when the width is a
    // multiple of 100. For a width of 250 it stands 200 pixels left of the right edge.
    const float windowEdge = right + 100.0f * stepX;
    target.DrawLine({windowEdge, bottom, 0}, {windowEdge, bottom + 100.0f * stepY, 0}, 1.0f, white);

    std::vector<Float3Vector> points;
    int32_t i = 0;
    for (const auto& [name, series] : registry.Items()) {
        points.clear();
        int32_t k = 0;
        for (double value : series->Samples())
            points.emplace_back(right + static_cast<float>(k++) * stepX, bottom + static_cast<float>(value) * stepY,
                                0.0f);
        target.DrawPolyline(points, 1.0f, series->Colour);
        // Legend rows are 10 pixels apart; two adjacent one-pixel lines make a mark two pixels
        // thick.
        const float markY = y + static_cast<float>(10 * i);
        target.DrawLine({x + 10, markY + 5, 0}, {x + 12, markY + 5, 0}, 1.0f, series->Colour);
        target.DrawLine({x + 10, markY + 4, 0}, {x + 12, markY + 4, 0}, 1.0f, series->Colour);
        ++i;
    }
    // Leaving here keeps an empty registry from needing the font at all.
    if (registry.Items().Empty()) return;
    const LabelFace& font = LabelFonts::Get(FontName);
    i = 0;
    for (const auto& [name, series] : registry.Items())
        font.DrawPlain(series->Name, white, x + 18, y + static_cast<float>(10 * i++ - 3));
}

const TypeInfo& PerformanceGraphControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PerformanceGraphControl>("PerformanceGraphControl").Base<WidgetNode>().Creatable();
    return info;
}

} // namespace Veltor::Common
