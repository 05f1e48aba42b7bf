// The relayout after an interface scale change: RecomputeLayoutFromExpressions
// over a window of 2000 widgets (40 rows of 49 cells under a scroll area,
// and a few plain panels) against evaluating the same four formulas of
// every widget in a plain loop over compiled expressions.

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Text/IntegerSymbolicExpression.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/UiScaleChange.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A parent is always added to All before its children, and every widget in it has all four
// formulas set; BM_PlainFormulas dereferences them without a test.
struct LayoutRecomputeTree {
    std::shared_ptr<Veltor::ContainerWidget> Window = std::make_shared<Veltor::ContainerWidget>();
    std::vector<std::shared_ptr<Veltor::WidgetNode>> All;

    LayoutRecomputeTree() {
        using namespace Veltor;
        const auto formulas = [](WidgetNode& w, const char* x, const char* y, const char* width, const char* height) {
            w.X = x;
            w.Y = y;
            w.Width = width;
            w.Height = height;
        };
        // The position uses the window's own size, so the size has to be known first. At 1920 by
        // 1080 the window is 1440 by 1040 and lies at (240, 20).
        formulas(*Window, "(WINDOW_WIDTH - WIDTH) / 2", "(WINDOW_HEIGHT - HEIGHT) / 2", "WINDOW_WIDTH * 3 / 4",
                 "WINDOW_HEIGHT - 40");
        All.push_back(Window);
        auto scroll = std::make_shared<Common::ScrollAreaControl>();
        formulas(*scroll, "10", "40", "PARENT_WIDTH - 20", "PARENT_HEIGHT - 80");
        Window->AddChild(scroll);
        All.push_back(scroll);
        // Each row adds itself and 48 cells: 40 * 49 = 1960 widgets, 1962 with the window and the
        // scroll area.
        for (int row = 0; row < 40; ++row) {
            auto line = std::make_shared<ContainerWidget>();
            formulas(*line, "0", "0", "PARENT_WIDTH - 25", "30");
            scroll->AddChild(line);
            All.push_back(line);
            for (int cell = 0; cell < 48; ++cell) {
                auto item = std::make_shared<ContainerWidget>();
                formulas(*item, "5", "5", "PARENT_WIDTH / 48 - 2", "PARENT_HEIGHT - 10");
                line->AddChild(item);
                All.push_back(item);
            }
        }
        // Fills up with 38 panels directly under the window. Each is placed from the right edge,
        // which again needs its own width first.
        while (All.size() < 2000) {
            auto plain = std::make_shared<ContainerWidget>();
            formulas(*plain, "PARENT_WIDTH - WIDTH - 10", "10", "PARENT_WIDTH / 3", "24");
            Window->AddChild(plain);
            All.push_back(plain);
        }
    }
};

void BM_RecomputeLayout(benchmark::State& state) {
    // The same window size as in the symbols of BM_PlainFormulas; change both together.
    Veltor::WidgetRoot::Instance().SetLayoutWindowSize({1920, 1080});
    LayoutRecomputeTree tree;
    for (auto _ : state) {
        Veltor::Common::RecomputeLayoutFromExpressions(*tree.Window, false);
        benchmark::DoNotOptimize(tree.Window->Bounds);
    }
    state.counters["widgets"] = static_cast<double>(tree.All.size());
}

void BM_PlainFormulas(benchmark::State& state) {
    LayoutRecomputeTree tree;
    // The formulas are parsed once, before the loop, so that only their evaluation is timed.
    struct Compiled {
        Veltor::IntegerSymbolicExpression X, Y, Width, Height;
    };
    std::vector<Compiled> compiled;
    compiled.reserve(tree.All.size());
    for (const auto& w : tree.All)
        compiled.push_back({Veltor::IntegerSymbolicExpression(*w->X), Veltor::IntegerSymbolicExpression(*w->Y),
                            Veltor::IntegerSymbolicExpression(*w->Width),
                            Veltor::IntegerSymbolicExpression(*w->Height)});
    // The parent size is fixed at the window's 1440 by 1040 for every widget. The sum is therefore
    // not a real layout, just the arithmetic of one without the walk through the tree.
    Veltor::SymbolTable symbols{{"WINDOW_WIDTH", 1920}, {"WINDOW_HEIGHT", 1080},
                                {"PARENT_WIDTH", 1440}, {"PARENT_HEIGHT", 1040},
                                {"WIDTH", 0},           {"HEIGHT", 0}};
    for (auto _ : state) {
        int64_t sum = 0;
        for (const Compiled& c : compiled) {
            // Size before position, as X and Y may refer to WIDTH and HEIGHT. For a plain panel
            // the width is 1440 / 3 = 480, and X then gives 1440 - 480 - 10 = 950.
            const int32_t width = c.Width.Evaluate(symbols);
            const int32_t height = c.Height.Evaluate(symbols);
            symbols["WIDTH"] = width;
            symbols["HEIGHT"] = height;
            sum += c.X.Evaluate(symbols) + c.Y.Evaluate(symbols) + width + height;
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(BM_RecomputeLayout)->Name("LayoutRecompute.Widgets2000/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFormulas)->Name("LayoutRecompute.Widgets2000/Reference")->Unit(benchmark::kMicrosecond);
