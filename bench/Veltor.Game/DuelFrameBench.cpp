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

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Input/WidgetRootInput.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Presentation/RendererPaletteBank.h"
#include "Veltor.Game/Presentation/RendererWorldTarget.h"
#include "Veltor.Game/Presentation/TerrainLayer.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"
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

class NoWidgets final : public WidgetRootInput {
public:
    bool HandleMouseInput(const PointerInput&) override { return false; }
    bool HandleKeyInput(const KeyboardInput&) override { return false; }
    bool HandleTextInput(std::string_view) override { return false; }
};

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

// Every draw queued so far has been carried out once the screen's pixels
// can be read back.
void WaitForTheRenderer(QuadBatchRenderer& renderer) {
    benchmark::DoNotOptimize(renderer.ScreenSprite()->GetSheet()->CommitData()->GetData());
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

    Platforms::PlatformService platform;
    GraphicsSettings graphics;
    graphics.Mode = 0;
    graphics.WindowWidth = 1024;
    graphics.WindowHeight = 768;
    graphics.VSync = false;
    graphics.GlProfile = Platforms::DeviceWindow::ProfileEs3;
    QuadBatchRenderer& renderer = QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, graphics));
    RendererWorldTarget target(renderer);
    ViewSizeDefaults viewSettings;
    GraphicsSettings presenterSettings;
    NoWidgets widgets;
    SuspendedInputHandler input{widgets};

    double wholeMs = 0;
    double terrainMs = 0;
    int64_t items = 0;
    for (auto _ : state) {
        HeadlessMatchRunner runner(DuelSettings(busiest), content);
        WorldRenderer* presenter = nullptr;
        runner.SetPresentation([&](std::unique_ptr<SimulationWorld> world) {
            auto made = std::make_unique<WorldRenderer>(std::move(world), target, viewSettings, presenterSettings,
                                                        std::make_unique<RendererPaletteBank>());
            presenter = made.get();
            return made;
        });
        runner.SetTickObserver([&](SimulationWorld& world, int32_t tick) {
            if (tick != busiest) return;
            Viewport& view = presenter->Viewport();
            view.ShowWholeMap();
            TerrainLayer* terrain = world.WorldEntity()->GetOrDefault<TerrainLayer>();
            auto whole = [&] {
                presenter->BeginFrameHooks();
                presenter->TickRender();
                presenter->PrepareRenderables();
                items =
                    static_cast<int64_t>(presenter->WorldRenderables().size() + presenter->OverlayRenderables().size() +
                                         presenter->ScreenRenderables().size());
                renderer.ResizeWorldBuffer(view.ViewSize());
                presenter->Draw();
                renderer.BeginUI();
                presenter->DrawScreenSpace();
                renderer.EndFrame(input);
                presenter->EndFrameHooks();
            };
            auto terrainOnly = [&] {
                renderer.ResizeWorldBuffer(view.ViewSize());
                renderer.BeginWorld(view.TopLeft(), view.ViewSize());
                if (terrain != nullptr) terrain->Draw(*presenter, view);
                renderer.Flush();
                renderer.BeginUI();
                renderer.EndFrame(input);
            };
            auto time = [&](const auto& frame) {
                const auto start = std::chrono::steady_clock::now();
                for (int32_t i = 0; i < Frames; ++i) frame();
                WaitForTheRenderer(renderer);
                return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            };
            // The first frames upload the sheets.
            whole();
            terrainOnly();
            WaitForTheRenderer(renderer);
            // Interleaved, so that a change in the machine's load falls on both.
            for (int32_t round = 0; round < 2; ++round) {
                wholeMs += time(whole);
                terrainMs += time(terrainOnly);
            }
        });
        try {
            (void)runner.Run();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
    QuadBatchRenderer::Uninstall();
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
