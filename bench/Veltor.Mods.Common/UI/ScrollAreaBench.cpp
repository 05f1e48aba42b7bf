// The cost of a scroll area's culling: a 1000-row area with 20 rows in
// sight, drawn per frame, against drawing those 20 rows directly (the
// comparison prints the ratio). One iteration is one frame.

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include "NullDrawTarget.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace ScrollAreaBench {

using namespace Veltor;

class BenchRow final : public WidgetNode {
public:
    BenchRow() { Bounds = IntRect(0, 0, 200, 20); }
    void DrawPassA() override { benchmark::DoNotOptimize(++draws); }
    int64_t draws = 0;
};

// 1000 rows, rows 500..519 in sight.
struct CullingScene {
    CullingScene() {
        Common::UiDrawTarget::Install(&target);
        area->Bounds = IntRect(0, 0, 200, 400);
        area->ScrollbarPlacement = Common::ScrollAreaControl::ScrollbarNone;
        area->TopBottomSpacing = 0;
        area->ContentInset = 0;
        area->RunTimeMilliseconds = [] { return int64_t{1}; };
        for (int i = 0; i < 1000; ++i) {
            rows.push_back(std::make_shared<BenchRow>());
            area->AddChild(rows.back());
        }
        area->SetOffset(-10000, false);
    }
    ~CullingScene() { Common::UiDrawTarget::Install(nullptr); }
    CullingScene(const CullingScene&) = delete;
    CullingScene& operator=(const CullingScene&) = delete;

    Bench::NullDrawTarget target;
    std::shared_ptr<Common::ScrollAreaControl> area = std::make_shared<Common::ScrollAreaControl>();
    std::vector<std::shared_ptr<BenchRow>> rows;
};

void CullingOurs(benchmark::State& state) {
    CullingScene scene;
    for (auto _ : state) scene.area->DrawPassAOuter();
    if (scene.rows[499]->draws != 0 || scene.rows[520]->draws != 0 || scene.rows[500]->draws == 0)
        state.SkipWithError("The area drew other rows than the visible ones.");
}
BENCHMARK(CullingOurs)->Name("ScrollAreaCulling/Ours");

// The 20 visible rows drawn directly: what the area adds is the cull.
void CullingReference(benchmark::State& state) {
    CullingScene scene;
    std::vector<WidgetNode*> visible;
    for (std::size_t i = 500; i < 520; ++i) visible.push_back(scene.rows[i].get());
    for (auto _ : state)
        for (WidgetNode* row : visible) row->DrawPassAOuter();
}
BENCHMARK(CullingReference)->Name("ScrollAreaCulling/Reference");

} // namespace ScrollAreaBench
