// A frame of 10 000 mixed overlay items (segments and bands, markers,
// range circles, polygon outlines) prepared and drawn into a drawer that
// only sums what it is given, against a plain loop that hands the same
// drawer the same calls, recorded once beforehand: the floor of any
// overlay drawing.

#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"
#include "Veltor.Mods.Common/DrawItems/MarkerItem.h"
#include "Veltor.Mods.Common/DrawItems/PolygonOutlineItem.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/DrawItems/SegmentItem.h"

#include "TestSupport/Graphics/PlainDrawView.h"

#include "DrawerRecorders.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace OverlayItemsBench {

using namespace Veltor;
using namespace Veltor::Common;
using Veltor::Bench::RecordingDrawer;
using Veltor::Bench::SummingDrawer;

// The kinds take turns, so there are 2500 of each.
constexpr int32_t Items = 10000;

struct ItemSet {
    ItemSet() {
        for (int32_t i = 0; i < Items; ++i) {
            Int3Position p(i * 37 % 40000, i * 53 % 30000, i % 50);
            // The product grows past 24 bits, up to 79182081, but its high bits land in the top
            // byte, which is already FF. The alpha therefore stays full.
            ArgbColor colour(0xFF000000u | static_cast<uint32_t>(i * 7919));
            switch (i % 4) {
            case 0:
                items.push_back(
                    std::make_shared<SegmentItem>(p, Int3Offset(300 + i % 90, 120, 0), i % 2, 64, colour, 0));
                break;
            // In this case i is 1, 5, 9, 13 and so on, so the last argument alternates between
            // true and false.
            case 1: items.push_back(std::make_shared<MarkerItem>(p, 200 + i % 30, 1, colour, i % 8 == 1)); break;
            case 2:
                items.push_back(std::make_shared<RangeCircleItem>(p, 1024 + i, 0, colour, 1.0f, colour, 3.0f));
                break;
            default:
                items.push_back(std::make_shared<PolygonOutlineItem>(
                    std::vector<Int3Position>{p, p + Int3Offset(100, 0, 0), p + Int3Offset(100, 80, 0),
                                              p + Int3Offset(0, 80, 0)},
                    p, 1, colour));
            }
        }
        // The recorder takes both drawer roles, so the calls land in one list in the order they
        // were made. It uses the same view as the timed drawing, which keeps the replay
        // equivalent.
        for (const auto& item : items) item->Draw(view, recorded, recorded);
    }
    std::vector<std::shared_ptr<const OverlayDrawItem>> items;
    Veltor::Testing::PlainDrawView view{{}, 1.0f};
    RecordingDrawer recorded;
};

// Shared by both benchmarks and fetched before their loops, so building the items and recording
// the calls is not timed.
ItemSet& Set() {
    static ItemSet set;
    return set;
}

void BM_OverlayItems(benchmark::State& state) {
    ItemSet& set = Set();
    // The sum runs on over the iterations. It is there to give the drawing a result that the
    // compiler cannot discard.
    SummingDrawer drawer;
    for (auto _ : state) {
        for (const auto& item : set.items) {
            // The prepared object is made and released for each item, so its allocation counts
            // towards the time. Drawing goes through the item itself.
            PreparedRenderablePtr prepared = item->PrepareRender(set.view);
            static_cast<const OverlayDrawItem&>(*item).Draw(set.view, drawer, drawer);
            benchmark::DoNotOptimize(prepared);
        }
        benchmark::DoNotOptimize(drawer.sum);
    }
}
BENCHMARK(BM_OverlayItems)->Name("OverlayItems.TenThousandMixed/Ours")->Unit(benchmark::kMicrosecond);

// No item code runs here. The gap to BM_OverlayItems is what the items spend on preparing and on
// working out their calls.
void BM_OverlayCallsReplayed(benchmark::State& state) {
    ItemSet& set = Set();
    SummingDrawer drawer;
    for (auto _ : state) {
        Veltor::Bench::Replay(set.recorded.calls, drawer);
        benchmark::DoNotOptimize(drawer.sum);
    }
}
BENCHMARK(BM_OverlayCallsReplayed)->Name("OverlayItems.TenThousandMixed/Reference")->Unit(benchmark::kMicrosecond);

} // namespace OverlayItemsBench
