// The match speed: a headless match of two bots on the sample map Duel,
// 30 000 ticks at most, on one core (one thread, stepped clock, no
// rendering). The match mostly ends in an outcome well before the limit, so
// the time for 30 000 ticks is worked out from the ticks per second. It
// reports the time, the ticks per second and the goal of at most 10 s for
// the 30 000 ticks; the goal is printed, not asserted. The content is loaded
// once, outside the timing.
//
// The large match: eight computer players on the sample map Wheel (128 x 128
// cells), played to its end or the tick limit (the default one, and a
// minute of game time for the smoke run), headless on one thread
// (`EightBotMatch/Ours`), and the frame of the same match watched at its
// fullest tick (`EightBotFrame/Ours`). The headless case's time is the wall
// time a game second of the whole match took, so that its goal of 10 ms is
// the goal of at least 100 times game speed; its counters are the
// RealTimeFactor (game time over wall time), the same over the thread's
// processor time, and the busiest tick (the one whose step took the most
// processor time) with its time and the entities in the world then. The
// watched case's time is a frame of the whole map at the tick with the most
// to show, drawn by Mesa's software renderer in a 1024 x 768 window, against
// the 40 ms of a logic step (the same frame of the terrain alone is reported
// beside it).

#include "BenchTempFolder.h"
#include "WatchedFrameRig.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.iOS/RegisterTypes.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <memory>

namespace BotMatchBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t MatchTicks = 30000;
constexpr double GoalSeconds = 10.0;

void BM_BotMatchSpeed(benchmark::State& state) {
    HeadlessMatchSettings settings;
    settings.ContentFolder = std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample";
    settings.Map = "Duel";
    settings.GameSeed = 7;
    settings.TickLimit = MatchTicks;
    std::shared_ptr<HeadlessMatchContent> content;
    try {
        content = std::make_shared<HeadlessMatchContent>(settings.ContentFolder, &Veltor::iOS::RegisterAllTypes);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    int64_t ticks = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        HeadlessMatchResult result;
        try {
            result = HeadlessMatchRunner(settings, content).Run();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ticks += result.Ticks;
        benchmark::DoNotOptimize(result.FinalHash);
    }
    const double perSecond = seconds > 0 ? static_cast<double>(ticks) / seconds : 0;
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
    state.counters["ticks_per_s"] = perSecond;
    state.counters["s_per_30k_ticks"] = perSecond > 0 ? MatchTicks / perSecond : 0;
    state.counters["goal_s"] = GoalSeconds;
    fmt::print("Bot match: {} ticks in {:.2f} s, {:.0f} ticks/s; 30 000 ticks in {:.2f} s (goal: at most {:.0f} s)\n",
               ticks, seconds, perSecond, perSecond > 0 ? MatchTicks / perSecond : 0.0, GoalSeconds);
}
BENCHMARK(BM_BotMatchSpeed)->Unit(benchmark::kSecond)->Iterations(1);

constexpr std::string_view LargeMap = "Wheel";
constexpr int32_t LargeMatchSeed = 3;
constexpr double GoalRealTimeFactor = 100.0;
constexpr int32_t WatchedFrames = 10;
constexpr double GoalFrameMilliseconds = 40.0;

std::filesystem::path SampleFolder() { return std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample"; }

// The game set-up of eight bots, one in each seat of the map: the two a
// planned headless match seats, and six more like them in the other seats,
// each in the next of the content's preset colours. Written once into the
// benchmark's folder; the settings play it.
HeadlessMatchSettings EightBotSettings(HeadlessMatchContent& content, int32_t tickLimit) {
    static std::filesystem::path written;
    if (written.empty()) {
        HeadlessMatchSettings planned;
        planned.ContentFolder = SampleFolder();
        planned.Map = std::string(LargeMap);
        planned.GameSeed = LargeMatchSeed;
        SessionInfo session =
            HeadlessMatchRunner::PlanLocalSession(content.Context(), planned, LocalEchoConnection::LocalClient);
        std::vector<ArgbColor> presets;
        const std::unique_ptr<GridMap> map = content.Context().OpenMap(content.FindMap(LargeMap));
        if (const ReadOnlyLookup* descriptors = map->Rules()->EntityDescriptors())
            if (const EntityDescriptor* world = descriptors->TryGetValue("world"))
                for (const ColourPickerConfig* picker : world->ConfigsOfType<ColourPickerConfig>())
                    if (presets.empty()) presets = picker->Presets();
        std::vector<std::string> free;
        for (const auto& [key, slot] : session.Slots) free.push_back(key);
        const SessionClient* model = nullptr;
        for (const SessionClient& client : session.Clients) {
            if (!client.IsBot()) continue;
            model = &client;
            std::erase(free, *client.Slot);
        }
        if (model == nullptr) throw std::runtime_error("The planned match seats no bot.");
        const SessionClient last = *model;
        for (std::size_t i = 0; i < free.size(); ++i) {
            SessionClient bot = last;
            bot.Index = last.Index + 1 + static_cast<int32_t>(i);
            const std::size_t seat = session.Clients.size() - 1;
            bot.Name = fmt::format("Bot {}", seat + 1);
            bot.Slot = free[i];
            if (seat < presets.size())
                bot.AssignedValue = bot.PreferredValue = static_cast<int32_t>(presets[seat].ToArgb());
            session.Clients.push_back(std::move(bot));
        }
        const std::filesystem::path file = VeltorBench::TempFolderFor("EightBotMatch") / "setup.yaml";
        std::ofstream(file, std::ios::binary) << session.Serialize();
        written = file;
    }
    HeadlessMatchSettings settings;
    settings.ContentFolder = SampleFolder();
    settings.SetupFile = written;
    settings.TickLimit = tickLimit;
    return settings;
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int64_t EntitiesInWorld(const SimulationWorld& world) {
    int64_t count = 0;
    for (const auto& [id, entity] : world.EntitiesById())
        if (entity->InWorld()) ++count;
    return count;
}

// What a frame of the world shows: entities placed in it and effects.
int64_t Shown(const SimulationWorld& world) {
    int64_t count = static_cast<int64_t>(world.Effects().size());
    for (const auto& [id, entity] : world.EntitiesById())
        if (entity->InWorld() && entity->Position() != nullptr) ++count;
    return count;
}

std::shared_ptr<HeadlessMatchContent> LoadSample(benchmark::State& state) {
    try {
        return std::make_shared<HeadlessMatchContent>(SampleFolder(), &Veltor::iOS::RegisterAllTypes);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return nullptr;
    }
}

// The headless eight-bot match, and the tick whose step took longest.
struct LargeMatchRun {
    HeadlessMatchResult Result;
    double WallSeconds = 0;
    double ThreadSeconds = 0;
    // The slowest step after the first, which places every start unit and
    // is timed on its own.
    int32_t BusiestTick = 0;
    double BusiestTickMs = 0;
    int64_t BusiestEntities = 0;
    double FirstTickMs = 0;
    // The tick with the most to show: entities placed in the world and
    // effects.
    int32_t FullestTick = 1;
    int64_t MostShown = -1;
};

LargeMatchRun PlayLargeMatch(const std::shared_ptr<HeadlessMatchContent>& content, int32_t tickLimit) {
    LargeMatchRun run;
    HeadlessMatchRunner runner(EightBotSettings(*content, tickLimit), content);
    // A step is timed by the thread's processor time, which a busy machine
    // does not inflate.
    double last = ThreadSeconds();
    double slowest = -1;
    double observing = 0;
    runner.SetTickObserver([&](SimulationWorld& world, int32_t tick) {
        const double now = ThreadSeconds();
        const double took = now - last;
        if (tick == 1) {
            run.FirstTickMs = took * 1e3;
        } else if (took > slowest) {
            slowest = took;
            run.BusiestTick = tick;
            run.BusiestEntities = EntitiesInWorld(world);
        }
        if (const int64_t shown = Shown(world); shown > run.MostShown) {
            run.MostShown = shown;
            run.FullestTick = tick;
        }
        // The counting above is not the match's work: it is left out of the
        // match's time, and the next step is timed from here.
        last = ThreadSeconds();
        observing += last - now;
    });
    const double threadStart = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    last = threadStart;
    run.Result = runner.Run();
    run.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - observing;
    run.ThreadSeconds = ThreadSeconds() - threadStart - observing;
    run.BusiestTickMs = slowest * 1e3;
    return run;
}

void BM_EightBotMatch(benchmark::State& state) {
    std::shared_ptr<HeadlessMatchContent> content = LoadSample(state);
    if (content == nullptr) return;
    LargeMatchRun run;
    for (auto _ : state) {
        try {
            run = PlayLargeMatch(content, static_cast<int32_t>(state.range(0)));
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        const double gameSeconds = static_cast<double>(run.Result.Ticks) * run.Result.TickMs * 1e-3;
        state.SetIterationTime(gameSeconds > 0 ? run.WallSeconds / gameSeconds : run.WallSeconds);
        benchmark::DoNotOptimize(run.Result.FinalHash);
    }
    const double gameSeconds = static_cast<double>(run.Result.Ticks) * run.Result.TickMs * 1e-3;
    const double factor = run.WallSeconds > 0 ? gameSeconds / run.WallSeconds : 0;
    const double cpuFactor = run.ThreadSeconds > 0 ? gameSeconds / run.ThreadSeconds : 0;
    int32_t decided = 0;
    for (const BotMatchCounters& bot : run.Result.Bots)
        if (bot.Outcome != 0) ++decided;
    state.counters["RealTimeFactor"] = factor;
    state.counters["CpuRealTimeFactor"] = cpuFactor;
    state.counters["Ticks"] = run.Result.Ticks;
    state.counters["BusiestTick"] = run.BusiestTick;
    state.counters["BusiestTickMs"] = run.BusiestTickMs;
    state.counters["BusiestTickEntities"] = static_cast<double>(run.BusiestEntities);
    state.counters["FirstTickMs"] = run.FirstTickMs;
    fmt::print("Eight-bot match on {}: {} ticks ({:.0f} s of game time, {} of {} bots decided{}) in {:.2f} s, "
               "RealTimeFactor {:.0f} ({:.0f} on the thread's processor time; goal: at least {:.0f}){}; the "
               "busiest tick {} took {:.2f} ms with {} entities in the world (the first, which places the start "
               "units, {:.2f} ms)\n",
               LargeMap, run.Result.Ticks, gameSeconds, decided, run.Result.Bots.size(),
               run.Result.LimitReached ? ", tick limit" : "", run.WallSeconds, factor, cpuFactor, GoalRealTimeFactor,
               factor >= GoalRealTimeFactor ? "" : "  MISSED", run.BusiestTick, run.BusiestTickMs, run.BusiestEntities,
               run.FirstTickMs);
}
// The argument is the tick limit: the whole match at the default one, and its
// first minute for the smoke run.
BENCHMARK(BM_EightBotMatch)
    ->Name("EightBotMatch/Ours")
    ->Arg(HeadlessMatchSettings::DefaultTickLimit)
    ->Arg(1500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The frame of the eight-bot match as `veltor BotMatch=local Watch=on`
// shows it: the whole map, at the tick with the most entities and effects
// to show, 1024 x 768 on Mesa's software renderer. Each frame
// is ticked, prepared and drawn as the frame loop does, and the time runs
// until the renderer has carried out the last one.
void BM_EightBotFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PlatformPaths::ResetForTesting();
    PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
    std::shared_ptr<HeadlessMatchContent> content = LoadSample(state);
    if (content == nullptr) return;
    int32_t busiest = 1;
    try {
        busiest = PlayLargeMatch(content, static_cast<int32_t>(state.range(0))).FullestTick;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }

    double frameMs = 0;
    double terrainMs = 0;
    int64_t items = 0;
    int64_t entities = 0;
    Int2Pair viewSize;
    Int2Pair bufferSize;
    // The rig and its renderer go before the engine's folders are reset.
    auto rig = std::make_unique<VeltorBench::WatchedFrameRig>();
    for (auto _ : state) {
        frameMs = terrainMs = 0;
        HeadlessMatchRunner runner(EightBotSettings(*content, busiest), content);
        runner.SetPresentation(
            [&](std::unique_ptr<SimulationWorld> world) { return rig->MakePresenter(std::move(world)); });
        runner.SetTickObserver([&](SimulationWorld& world, int32_t tick) {
            if (tick != busiest) return;
            entities = EntitiesInWorld(world);
            rig->Presenter().Viewport().ShowWholeMap();
            viewSize = rig->Presenter().Viewport().ViewSize();
            const auto frame = [&] { items = rig->DrawWhole(); };
            const auto terrainOnly = [&] { rig->DrawTerrainOnly(world); };
            // The first frames upload the sheets.
            frame();
            terrainOnly();
            rig->WaitForTheRenderer();
            bufferSize = rig->Renderer().WorldSheetSize();
            // Interleaved, so that a change in the machine's load falls on both.
            for (int32_t round = 0; round < 2; ++round) {
                frameMs += rig->TimeFrames(WatchedFrames, frame) / WatchedFrames / 2;
                terrainMs += rig->TimeFrames(WatchedFrames, terrainOnly) / WatchedFrames / 2;
            }
        });
        try {
            (void)runner.Run();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        state.SetIterationTime(frameMs * 1e-3);
    }
    rig.reset();
    PlatformPaths::ResetForTesting();
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["FullestTick"] = busiest;
    state.counters["Renderables"] = static_cast<double>(items);
    state.counters["Entities"] = static_cast<double>(entities);
    state.counters["FrameMs"] = frameMs;
    state.counters["TerrainFrameMs"] = terrainMs;
    state.counters["WorldViewWidth"] = viewSize.X;
    state.counters["WorldViewHeight"] = viewSize.Y;
    state.counters["WorldBufferWidth"] = bufferSize.X;
    fmt::print("Eight-bot match on {} watched at tick {} ({} entities, {} renderables, 1024x768, the whole map, "
               "software renderer on {} threads): {:.2f} ms a frame, the terrain alone {:.2f} ms (goal: within {:.0f} "
               "ms){}\n",
               LargeMap, busiest, entities, items, threads != nullptr ? threads : "its default", frameMs, terrainMs,
               GoalFrameMilliseconds, frameMs <= GoalFrameMilliseconds ? "" : "  MISSED");
}
// The argument is the tick limit of the match whose fullest tick is shown.
BENCHMARK(BM_EightBotFrame)
    ->Name("EightBotFrame/Ours")
    ->Arg(HeadlessMatchSettings::DefaultTickLimit)
    ->Arg(1500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace BotMatchBench
