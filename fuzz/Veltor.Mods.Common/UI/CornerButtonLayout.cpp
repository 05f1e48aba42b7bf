// Random screen metrics, size choices and rectangles to keep free into the
// corner button cluster: it either fails with InvalidOperationError or
// gives a layout whose buttons all lie inside the safe area less the
// margin, clear of the kept-free rectangle grown by the gap, with the
// main button in the bottom-left corner or lifted straight up from it.

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Touch/CornerButtonCluster.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

struct Reader : Veltor::Fuzzing::ByteReader {
    // Up to 16383: screen sizes from tiny to large.
    int32_t Size() { return ((Byte() << 8) | Byte()) & 0x3fff; }
    // Around the screen, now and then off it.
    int32_t Coordinate() { return static_cast<int16_t>((Byte() << 8) | Byte()); }
    double Inset() { return Byte() * 0.5; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Common::CornerButtonCluster;
    using Fuzzing::Check;
    Reader in{{data, size}};
    const Int2Pair pixels(in.Size(), in.Size());
    const Int2Pair points(in.Size(), in.Size());
    const SafeAreaInsets insets(in.Inset(), in.Inset(), in.Inset(), in.Inset());
    const DisplayMetrics metrics(pixels, points, insets);
    const int32_t choice = in.Byte() % 4 == 0 ? in.Coordinate() : 112 + 16 * (in.Byte() % 3);
    IntRect avoid;
    if (in.Byte() % 4 != 0) avoid = IntRect(in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate());

    std::optional<Common::OverlayLayout> layout;
    try {
        layout.emplace(CornerButtonCluster::BuildOverlayLayout(metrics, choice, avoid));
    } catch (const InvalidOperationError&) {
        return 0;
    }
    const IntRect usable = metrics.SafePixelRect();
    const int32_t margin = layout->Margin();
    const IntRect content = CornerButtonCluster::DeflateRect(usable, margin);
    const IntRect keepOut = CornerButtonCluster::InflateRect(avoid, metrics.ToPixels(8));
    auto placed = [&](const IntRect& rect) {
        Check(rect.X >= content.X && rect.Y >= content.Y && rect.Right() <= content.Right() &&
              rect.Bottom() <= content.Bottom());
        Check(avoid.IsEmpty() || !keepOut.IntersectsWith(rect));
    };
    Check(layout->SizeChoice() == CornerButtonCluster::NormalizeSizeChoice(choice));
    const IntRect& main = layout->MainRect();
    Check(main.Width == metrics.ToPixels(layout->SizeChoice()) && main.Height == main.Width);
    Check(main.X == usable.X + margin && main.Bottom() <= usable.Bottom() - margin);
    if (avoid.IsEmpty()) Check(main.Bottom() == usable.Bottom() - margin);
    placed(main);
    Check(layout->SatelliteRects().size() == CornerButtonCluster::OverlayAngles.size());
    IntRect bounds = layout->SatelliteRects().front();
    for (const IntRect& satellite : layout->SatelliteRects()) {
        Check(satellite.Width == layout->SatelliteSize() && satellite.Height == satellite.Width);
        placed(satellite);
        bounds = IntRect::Union(bounds, satellite);
    }
    Check(bounds == layout->SatelliteBounds());
    return 0;
}
