// A frame of 10 000 mixed overlay items (segments and bands, markers,
// range circles, polygon outlines) prepared and drawn into a drawer that
// only sums what it is given, against a plain loop that hands the same
// drawer the same calls, recorded once beforehand: the floor of any
// overlay drawing.

#include "Veltor.Mods.Common/Rendering/ColourDrawer.h"
#include "Veltor.Mods.Common/Rendering/MarkerItem.h"
#include "Veltor.Mods.Common/Rendering/PolygonOutlineItem.h"
#include "Veltor.Mods.Common/Rendering/RangeCircleItem.h"
#include "Veltor.Mods.Common/Rendering/SegmentItem.h"

#include "TestSupport/PlainDrawView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// The kind of an item follows from its index modulo four, so the set holds 2500 of each.
constexpr int32_t Items = 10000;

// Turns each call into one small addition, so the timing shows the cost of issuing calls and not
// of output. It reads only some arguments: the first and third corners of a quad, the first colour
// of a gradient line, the length of a point list.
class SummingDrawer final : public ColourDrawer {
public:
    void DrawLine(Float3Vector a, Float3Vector b, float w, ArgbColor c) override { Add(a.X + b.Y + w, c); }
    void DrawGradientLine(Float3Vector a, Float3Vector b, float w, ArgbColor c, ArgbColor) override {
        Add(a.X + b.Y + w, c);
    }
    void FillQuad(Float3Vector a, Float3Vector, Float3Vector c, Float3Vector, ArgbColor colour) override {
        Add(a.X + c.Y, colour);
    }
    void FillRect(Float3Vector a, Float3Vector b, ArgbColor c) override { Add(a.X + b.Y, c); }
    void DrawRect(Float3Vector a, Float3Vector b, float w, ArgbColor c) override { Add(a.X + b.Y + w, c); }
    void DrawPolyline(std::span<const Float3Vector> p, float w, ArgbColor c, bool) override {
        Add(static_cast<float>(p.size()) + w, c);
    }
    void DrawPolygon(std::span<const Float3Vector> p, float w, ArgbColor c) override {
        Add(static_cast<float>(p.size()) + w, c);
    }
    double sum = 0;

private:
    // Only the low byte of the colour counts: a line from X 10 to Y 20 of width 1 in 0xFF000010
    // adds 31 + 16 = 47.
    void Add(float v, ArgbColor c) { sum += static_cast<double>(v) + static_cast<double>(c.Argb & 0xFF); }
};

// What the items issued, to be handed to the drawer again as they were.
struct Call {
    // 0 is a line, 1 a quad, 2 a rectangle, 3 a polyline and 4 a polygon. The recorder writes
    // these numbers and the replay's switch reads them, so the two must change together.
    int Kind;
    Float3Vector A, B, C, D;
    float Width;
    ArgbColor Colour;
    // An owned copy, because the span passed to the drawer only borrows its points and the replay
    // runs long after that call has returned.
    std::vector<Float3Vector> Points;
};

class RecordingDrawer final : public ColourDrawer {
public:
    void DrawLine(Float3Vector a, Float3Vector b, float w, ArgbColor c) override {
        calls.push_back({0, a, b, {}, {}, w, c, {}});
    }
    // Stored as a plain line without its second colour: the summing drawer adds the same amount
    // for both line calls, so the sum does not change.
    void DrawGradientLine(Float3Vector a, Float3Vector b, float w, ArgbColor c, ArgbColor) override {
        calls.push_back({0, a, b, {}, {}, w, c, {}});
    }
    void FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colour) override {
        calls.push_back({1, a, b, c, d, 0, colour, {}});
    }
    void FillRect(Float3Vector a, Float3Vector b, ArgbColor c) override {
        calls.push_back({2, a, b, {}, {}, 0, c, {}});
    }
    void DrawRect(Float3Vector a, Float3Vector b, float w, ArgbColor c) override {
        calls.push_back({2, a, b, {}, {}, w, c, {}});
    }
    void DrawPolyline(std::span<const Float3Vector> p, float w, ArgbColor c, bool) override {
        calls.push_back({3, {}, {}, {}, {}, w, c, {p.begin(), p.end()}});
    }
    void DrawPolygon(std::span<const Float3Vector> p, float w, ArgbColor c) override {
        calls.push_back({4, {}, {}, {}, {}, w, c, {p.begin(), p.end()}});
    }
    std::vector<Call> calls;
};

struct ItemSet {
    ItemSet() {
        for (int32_t i = 0; i < Items; ++i) {
            // The factors scatter the items and the remainders bound them: item 1100 gives 40700 %
            // 40000 = 700 and 58300 % 30000 = 28300, at height 0.
            Int3Position p(i * 37 % 40000, i * 53 % 30000, i % 50);
            // The OR keeps the top byte at 0xFF for every index, while the product varies the
            // rest: item 1 gets 0xFF001EEF.
            ArgbColor colour(0xFF000000u | static_cast<uint32_t>(i * 7919));
            switch (i % 4) {
            case 0:
                items.push_back(
                    std::make_shared<SegmentItem>(p, Int3Offset(300 + i % 90, 120, 0), i % 2, 64, colour, 0));
                break;
            // Markers have odd indices 1, 5, 9 and so on, so the last argument is true for every
            // second one.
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
        // Both drawer arguments are the same recorder, so all calls land in one list in the order
        // they were issued.
        for (const auto &item : items)
            item->Draw(view, recorded, recorded);
    }
    std::vector<std::shared_ptr<const OverlayDrawItem>> items;
    Veltor::Testing::PlainDrawView view{{}, 1.0f};
    RecordingDrawer recorded;
};

// Built on the first call and shared by both benchmarks, which fetch it before their timed loops,
// so neither building nor recording is measured.
ItemSet &Set() {
    static ItemSet set;
    return set;
}

void BM_OverlayItems(benchmark::State &state) {
    ItemSet &set = Set();
    SummingDrawer drawer;
    for (auto _ : state) {
        for (const auto &item : set.items) {
            // The item itself is drawn, not the prepared result. That result is only kept alive
            // and shown to the optimiser, so that the preparation stays part of the measured
            // frame.
            PreparedRenderablePtr prepared = item->PrepareRender(set.view);
            static_cast<const OverlayDrawItem &>(*item).Draw(set.view, drawer, drawer);
            benchmark::DoNotOptimize(prepared);
        }
        benchmark::DoNotOptimize(drawer.sum);
    }
}
BENCHMARK(BM_OverlayItems)->Name("OverlayItems.TenThousandMixed/Ours")->Unit(benchmark::kMicrosecond);

void BM_OverlayCallsReplayed(benchmark::State &state) {
    ItemSet &set = Set();
    SummingDrawer drawer;
    // Calls are written against the base interface, as for a caller that knows only ColourDrawer.
    ColourDrawer &target = drawer;
    for (auto _ : state) {
        for (const Call &c : set.recorded.calls) {
            switch (c.Kind) {
            case 0: target.DrawLine(c.A, c.B, c.Width, c.Colour); break;
            case 1: target.FillQuad(c.A, c.B, c.C, c.D, c.Colour); break;
            case 2: target.FillRect(c.A, c.B, c.Colour); break;
            case 3: target.DrawPolyline(c.Points, c.Width, c.Colour, false); break;
            default: target.DrawPolygon(c.Points, c.Width, c.Colour); break;
            }
        }
        benchmark::DoNotOptimize(drawer.sum);
    }
}
BENCHMARK(BM_OverlayCallsReplayed)->Name("OverlayItems.TenThousandMixed/Reference")->Unit(benchmark::kMicrosecond);

} // namespace
