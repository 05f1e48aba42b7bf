// The lazy pre-order walk of a widget tree that the settings window's
// layout routines use, over 2000 widgets (a root with 39 containers of 50
// leaves each and 10 leaves of its own), counting the widgets that have an
// identifier. The reference walks the same tree recursively into a vector
// first, so the ratio shows what the lazy enumerator costs over that.

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/UI/Layout/WidgetEntries.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace WidgetEntriesBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t WidgetCount = 2000;

std::shared_ptr<ContainerWidget> BuildTree() {
    auto root = std::make_shared<ContainerWidget>();
    for (int32_t g = 0; g < 39; ++g) {
        auto group = std::make_shared<ContainerWidget>();
        group->Id = "group" + std::to_string(g);
        for (int32_t i = 0; i < 50; ++i) {
            auto leaf = std::make_shared<ContainerWidget>();
            if (i % 2 == 0) leaf->Id = "leaf";
            group->AddChild(leaf);
        }
        root->AddChild(group);
    }
    for (int32_t i = 0; i < 10; ++i) root->AddChild(std::make_shared<ContainerWidget>());
    return root;
}

int32_t CountLazily(WidgetNode& root, int32_t& visited) {
    int32_t named = 0;
    visited = 0;
    for (WidgetNode* widget : EnumerateEntries(root)) {
        ++visited;
        if (widget->Id) ++named;
    }
    return named;
}

void Collect(WidgetNode& widget, std::vector<WidgetNode*>& into) {
    into.push_back(&widget);
    for (const std::shared_ptr<WidgetNode>& child : widget.Children()) Collect(*child, into);
}

int32_t CountCollected(WidgetNode& root, int32_t& visited) {
    std::vector<WidgetNode*> all;
    Collect(root, all);
    visited = static_cast<int32_t>(all.size());
    int32_t named = 0;
    for (WidgetNode* widget : all)
        if (widget->Id) ++named;
    return named;
}

void WalkOurs(benchmark::State& state) {
    const auto root = BuildTree();
    int32_t visited = 0, referenceVisited = 0;
    if (CountLazily(*root, visited) != CountCollected(*root, referenceVisited) || visited != WidgetCount ||
        referenceVisited != WidgetCount) {
        state.SkipWithError("the lazy walk and the recursive one disagree");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(CountLazily(*root, visited));
    state.SetItemsProcessed(state.iterations() * WidgetCount);
}
BENCHMARK(WalkOurs)->Name("WidgetEntries/Ours")->Unit(benchmark::kMicrosecond);

void WalkReference(benchmark::State& state) {
    const auto root = BuildTree();
    int32_t visited = 0;
    for (auto _ : state) benchmark::DoNotOptimize(CountCollected(*root, visited));
    state.SetItemsProcessed(state.iterations() * WidgetCount);
}
BENCHMARK(WalkReference)->Name("WidgetEntries/Reference")->Unit(benchmark::kMicrosecond);

} // namespace WidgetEntriesBench
