// The combat geometry overlay of 200 entities, each with a mount of four
// barrels under an attack component and two hit shapes: every pass builds
// each entity's lazy item sequence, walks it and draws every item into a
// drawer that only sums what it is given. The reference is a plain loop
// handing the same drawer the same calls, recorded once beforehand: the
// floor of drawing these lines.

#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatDebugDisplay.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatDebugDisplayConfig.h"

#include "TestSupport/Graphics/PlainDrawView.h"
#include "Veltor.Mods.Common/Combat/AttackWorld.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatGeometryParts.h"

#include "DrawerRecorders.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace CombatDebugDisplayBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

// One scene serves both benchmarks: its constructor builds the world, places the units and records
// the draw calls of a single pass over them. The first benchmark produces the items anew on each
// pass and draws them; the second replays the recorded calls into the same type of drawer. The
// difference between the two is therefore the cost of producing and walking the items.
constexpr int32_t EntityCount = 200;

struct GeometryScene {
    GeometryScene() {
        w.mapSize = 64;
        w.bounds = "1,1,62,62";
        auto mount = MountOf(HittingWeapon(4, 0));
        mount->BarrelOffsets = {Int3Offset(120, 40, 0), Int3Offset(120, -40, 0), Int3Offset(100, 20, 30),
                                Int3Offset(100, -20, 30)};
        // One yaw for each of the four offsets above; a barrel added there needs a yaw here too.
        mount->BarrelYaws.assign(4, TurnAngle(0));
        AddArmedKind(w, "unit", Int3Position(0, 0, 0),
                     {mount, std::make_shared<FireAtConfig>(), Made([] { return std::make_unique<DebugShape>(1); }),
                      Made([] { return std::make_unique<DebugShape>(2); }),
                      std::make_shared<CombatDebugDisplayConfig>()},
                     0);
        // The part keeps a pointer to this scene's flag, so the scene must not be copied or moved
        // once the world is built.
        w.worldParts.push_back([this] { return std::make_unique<GeometrySwitch>(&on); });
        w.Start();
        for (int32_t i = 0; i < EntityCount; ++i) {
            SimEntity* unit = w.Described("unit", w.viewer);
            // Two cells apart, 20 to a row. The last unit, 199, stands at (40448, 19968), in cell
            // (39, 19), well inside the map bounds.
            unit->Get<Spot>().at = Int3Position(1536 + (i % 20) * 2048, 1536 + (i / 20) * 2048, 0);
            units.push_back(unit);
        }
        // Runs after the units are placed, so the recorded coordinates are the ones the timed pass
        // will draw. Units that moved later would make the replay stale.
        for (SimEntity* unit : units)
            for (const RenderablePtr& item : Overlay(*unit).RenderDebug(*unit, nullptr)->Items())
                static_cast<const OverlayDrawItem&>(*item).Draw(view, recorded, recorded);
    }
    static CombatDebugDisplay& Overlay(SimEntity& unit) { return unit.Get<CombatDebugDisplay>(); }

    // Declared before the world, so it is destroyed after the world whose part points at it.
    bool on = true;
    RulesWorld w;
    std::vector<SimEntity*> units;
    Veltor::Testing::PlainDrawView view{{}, 1.0f};
    Veltor::Bench::RecordingDrawer recorded;
};

// Built on the first call and then shared. Both benchmarks call it ahead of their timed loop, so
// neither measures the building or the recording.
GeometryScene& Scene() {
    static GeometryScene scene;
    return scene;
}

void BM_CombatGeometryItems(benchmark::State& state) {
    GeometryScene& scene = Scene();
    Veltor::Bench::SummingDrawer drawer;
    for (auto _ : state) {
        for (SimEntity* unit : scene.units) {
            std::shared_ptr<DrawItemProducer> items = GeometryScene::Overlay(*unit).RenderDebug(*unit, nullptr);
            // The sequence is walked by hand, and items stays in scope so that it outlives the
            // walk over it.
            std::shared_ptr<DrawItemProducer> walk = items->GetEnumerator();
            // MoveNext has to succeed before Current is read. The cast below is unchecked, so the
            // overlay may yield nothing but OverlayDrawItem objects.
            while (walk->MoveNext())
                static_cast<const OverlayDrawItem&>(*walk->Current()).Draw(scene.view, drawer, drawer);
            // Ends the walk explicitly, inside the timing, as part of the cost of each entity's
            // sequence.
            walk->Dispose();
        }
        benchmark::DoNotOptimize(drawer.sum);
    }
}
BENCHMARK(BM_CombatGeometryItems)->Name("CombatDebugDisplay.TwoHundredEntities/Ours")->Unit(benchmark::kMicrosecond);

void BM_CombatGeometryCallsReplayed(benchmark::State& state) {
    GeometryScene& scene = Scene();
    Veltor::Bench::SummingDrawer drawer;
    for (auto _ : state) {
        // Makes the calls of one full pass over the units, the same amount of drawing as one
        // iteration above, with no items built.
        Veltor::Bench::Replay(scene.recorded.calls, drawer);
        benchmark::DoNotOptimize(drawer.sum);
    }
}
BENCHMARK(BM_CombatGeometryCallsReplayed)
    ->Name("CombatDebugDisplay.TwoHundredEntities/Reference")
    ->Unit(benchmark::kMicrosecond);

} // namespace CombatDebugDisplayBench
