// The cost of a frame of a watched match: the sample map Duel at the tick
// of its match (default seeds) with the most entities and effects, shown
// whole in a 1024 x 768 window drawn by Mesa's software renderer (SDL's
// offscreen driver), against the same frame with nothing but the terrain.
// The match is played to that tick without drawing; then both frames are
// drawn Frames times each, the sides interleaved, and the time until the
// renderer has finished them is taken on the wall clock. It reports the
// milliseconds per frame of both, their ratio, and the goal: the whole
// frame within the 40 ms of a logic step at game speed (printed, not
// asserted: the machine may be busy).

#include "WatchedFrameRig.h"

#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.iOS/RegisterTypes.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>

namespace DuelFrameBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t Frames = 20;
constexpr double GoalMilliseconds = 40.0;

HeadlessMatchSettings DuelSettings(int32_t ticks) {
    HeadlessMatchSettings settings;
    settings.ContentFolder = std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample";
    settings.Map = "Duel";
    settings.TickLimit = ticks;
    return settings;
}

// What the frame shows: entities placed in the world and effects.
int64_t Busyness(const SimulationWorld& world) {
    int64_t count = static_cast<int64_t>(world.Effects().size());
    for (const auto& [id, entity] : world.EntitiesById())
        if (entity->InWorld() && entity->Position() != nullptr) ++count;
    return count;
}

void BM_DuelFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Settled here for this run alone, whatever ran before: the content's
    // files are found under the source tree.
    PlatformPaths::ResetForTesting();
    PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
    std::shared_ptr<HeadlessMatchContent> content;
    int32_t busiest = 1;
    try {
        content = std::make_shared<HeadlessMatchContent>(DuelSettings(1).ContentFolder, &iOS::RegisterAllTypes);
        HeadlessMatchRunner survey(DuelSettings(HeadlessMatchSettings::DefaultTickLimit), content);
        int64_t most = -1;
        survey.SetTickObserver([&](SimulationWorld& world, int32_t tick) {
            if (int64_t now = Busyness(world); now > most) {
                most = now;
                busiest = tick;
            }
        });
        (void)survey.Run();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }

    double wholeMs = 0;
    double terrainMs = 0;
    int64_t items = 0;
    // The rig and its renderer go before the engine's folders are reset.
    auto rig = std::make_unique<VeltorBench::WatchedFrameRig>();
    for (auto _ : state) {
        HeadlessMatchRunner runner(DuelSettings(busiest), content);
        runner.SetPresentation(
            [&](std::unique_ptr<SimulationWorld> world) { return rig->MakePresenter(std::move(world)); });
        runner.SetTickObserver([&](SimulationWorld& world, int32_t tick) {
            if (tick != busiest) return;
            rig->Presenter().Viewport().ShowWholeMap();
            const auto whole = [&] { items = rig->DrawWhole(); };
            const auto terrainOnly = [&] { rig->DrawTerrainOnly(world); };
            // The first frames upload the sheets.
            whole();
            terrainOnly();
            rig->WaitForTheRenderer();
            // Interleaved, so that a change in the machine's load falls on both.
            for (int32_t round = 0; round < 2; ++round) {
                wholeMs += rig->TimeFrames(Frames, whole);
                terrainMs += rig->TimeFrames(Frames, terrainOnly);
            }
        });
        try {
            (void)runner.Run();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
    rig.reset();
    PlatformPaths::ResetForTesting();
    const double frames = 2.0 * Frames * static_cast<double>(state.iterations());
    const double perFrame = frames > 0 ? wholeMs / frames : 0;
    const double perTerrain = frames > 0 ? terrainMs / frames : 0;
    const double ratio = perTerrain > 0 ? perFrame / perTerrain : 0;
    state.counters["busiest_tick"] = busiest;
    state.counters["renderables"] = static_cast<double>(items);
    state.counters["ms_per_frame"] = perFrame;
    state.counters["terrain_ms_per_frame"] = perTerrain;
    state.counters["ratio_to_terrain"] = ratio;
    fmt::print("Duel frame at tick {} ({} renderables, 1024x768, software renderer): {:.2f} ms per frame, terrain "
               "alone {:.2f} ms, ratio {:.2f} (goal: the frame within {:.0f} ms){}\n",
               busiest, items, perFrame, perTerrain, ratio, GoalMilliseconds,
               perFrame <= GoalMilliseconds ? "" : "  MISSED");
}
BENCHMARK(BM_DuelFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace DuelFrameBench
