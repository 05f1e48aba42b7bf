// Map scripts come with downloaded maps and run on every peer inside the
// world tick: scripts that try to stall or split a match, played in
// matches of the fixture package whose world runs a script of the map.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Session/MatchStartTime.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Scripting/ScriptComponent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"

#include "TestSupport/Files/FileText.h"

#include "BotMatchFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace HostileScriptMatchTests {

namespace fs = std::filesystem;

// The fixture package, its world running the map's script.lua.
struct ScriptedFixture {
    ScriptedFixture() {
        std::string rules(Testing::FixtureRules);
        const std::string world = "World:\n";
        rules.insert(world.size(), "    ScriptComponent:\n        Scripts: script.lua\n    MapEntitySpawner:\n");
        ::Veltor::Testing::WriteFileText(fixture.Package() / "rules" / "units.yaml", rules);
    }
    // A map of its own per script, so that each match reads its own.
    void AddMap(const std::string& title, const std::string& script) {
        const fs::path map = fixture.Package() / "maps" / title;
        fs::create_directories(map);
        fs::copy_file(fixture.Package() / "maps" / "fixture" / "map.bin", map / "map.bin");
        std::string text(Testing::FixtureMapTextStart);
        text.replace(text.find("Fixture Field"), std::string("Fixture Field").size(), title);
        ::Veltor::Testing::WriteFileText(map / "map.txt", text + std::string(Testing::FixturePlayers));
        ::Veltor::Testing::WriteFileText(map / "script.lua", script);
    }

    Testing::BotMatchFixture fixture;
};

// What the first client's scripts left after a match.
struct ScriptOutcome {
    std::string FatalText;
    int32_t FatalTick = -1;
    std::string Seen; // the scripts' global `seen`, as text
    bool Loaded = false;
};

HeadlessMatchResult Play(HeadlessMatchRunner& runner, ScriptOutcome& outcome) {
    runner.SetTickObserver([&outcome](SimulationWorld& world, int32_t tick) {
        const auto* scripts = world.WorldEntity()->GetOrDefault<ScriptComponent>();
        ScriptContext* context = scripts != nullptr ? scripts->Context() : nullptr;
        if (context == nullptr) return;
        outcome.Loaded = true;
        if (context->FatalErrorOccurred() && outcome.FatalTick < 0) {
            outcome.FatalTick = tick;
            outcome.FatalText = context->FatalErrorText();
        }
        if (!context->IsDisposed()) {
            const ScriptValue seen = context->Runtime()->GetGlobal("seen");
            if (!seen.IsNil()) outcome.Seen = LuaRuntime::TextOf(seen);
        }
    });
    return runner.Run();
}

// Each probe runs at frame 10 of a two-peer loopback match. A probe that
// once froze or split the peers now ends within the budget (or the memory
// limit) with the named error on both, and the peers stay in step; the
// others run through, and the match ticks on to its limit.
TEST(HostileScriptMatchTests, EachProbeEndsWithItsErrorAndThePeersStayInStep) {
    struct Probe {
        std::string Name;
        std::string Body;
        std::vector<std::string> Errors; // one of them in the fatal error; none: it runs through
    };
    const std::vector<Probe> probes = {
        {"pattern", "local s = 'a' for i = 1, 10 do s = s .. s end seen = s:find('.-.-.-b')", {"instructions"}},
        // Restarting a walk costs a step while the table stays as it is, and
        // no new sort when a key is added before each start.
        {"next",
         "local t = {} for i = 1, 100000 do t['k' .. i] = i end for i = 1, 100 do t['new' .. i] = i; next(t) end "
         "seen = next(t)",
         {}},
        {"drain",
         "local t = {} for i = 1, 10000 do t['k' .. i] = i end seen = 0 "
         "while next(t) do t[next(t)] = nil; seen = seen + 1 end",
         {}},
        {"concat", "local a = {} for i = 1, 16000 do a[i] = i end seen = #Utils.Concat(a, a)", {}},
        {"flood",
         "local t, keep = {}, {} for i = 1, 500000 do t[i] = i end "
         "for i = 1, 20 do keep[i] = Utils.FirstN(500000, t) end",
         {"instructions", "memory"}},
        {"randomseed", "seen = math.randomseed()", {"randomseed"}},
        {"clock", "seen = DateTime.LocalYear * 10000 + DateTime.LocalMonth * 100 + DateTime.LocalDay", {}},
    };
    ScriptedFixture scripted;
    for (const Probe& probe : probes)
        scripted.AddMap("probe-" + probe.Name,
                        "function Tick()\n    if DateTime.CurrentFrame ~= 10 then return end\n    " + probe.Body +
                            "\n    survived = true\nend\n");
    auto content = scripted.fixture.Load();
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.Name);
        HeadlessMatchSettings s;
        s.ContentFolder = scripted.fixture.Package();
        s.Map = "probe-" + probe.Name;
        s.Mode = HeadlessMatchMode::Loopback;
        s.TickLimit = 30;
        HeadlessMatchRunner runner(s, content);
        ScriptOutcome outcome;
        const HeadlessMatchResult result = Play(runner, outcome);
        ASSERT_TRUE(result.Succeeded()) << "desync at " << result.DesyncFrame.value_or(-1);
        EXPECT_EQ(result.ObserverHashes, result.TickHashes);
        if (probe.Errors.empty()) {
            EXPECT_EQ(outcome.FatalTick, -1) << outcome.FatalText;
            EXPECT_FALSE(outcome.Seen.empty());
            EXPECT_TRUE(result.LimitReached);
            EXPECT_EQ(result.Ticks, s.TickLimit);
            continue;
        }
        ASSERT_TRUE(outcome.Loaded);
        ASSERT_GE(outcome.FatalTick, 0) << "the probe ran through, " << result.Ticks << " ticks";
        bool named = false;
        for (const std::string& error : probe.Errors)
            named = named || outcome.FatalText.find(error) != std::string::npos;
        EXPECT_TRUE(named) << outcome.FatalText;
        // The error stops the scripts where it happened, and the game ends
        // at the end of that frame on both peers alike.
        EXPECT_LE(outcome.FatalTick, 11);
        EXPECT_TRUE(result.GameOver);
    }
}

// A script that draws without seeding draws from the match's game seed:
// both peers of a loopback match alike, another seed other numbers.
TEST(HostileScriptMatchTests, UnseededDrawsFollowTheGameSeed) {
    ScriptedFixture scripted;
    scripted.AddMap("dice", "function Tick()\n    if DateTime.CurrentFrame == 3 then seen = math.random(1, 1000000000) "
                            "end\nend\n");
    auto content = scripted.fixture.Load();
    std::vector<std::string> draws;
    for (const int32_t seed : {1, 1, 2}) {
        HeadlessMatchSettings s;
        s.ContentFolder = scripted.fixture.Package();
        s.Map = "dice";
        s.Mode = HeadlessMatchMode::Loopback;
        s.GameSeed = seed;
        s.TickLimit = 10;
        HeadlessMatchRunner runner(s, content);
        ScriptOutcome outcome;
        const HeadlessMatchResult result = Play(runner, outcome);
        ASSERT_TRUE(result.Succeeded()) << "desync at " << result.DesyncFrame.value_or(-1);
        ASSERT_FALSE(outcome.Seen.empty());
        draws.push_back(outcome.Seen);
    }
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_NE(draws[0], draws[2]);
}

// The scripts' date and their draws come from the game set-up alone: two
// runs of one set-up on hosts whose clocks are a day apart, in two time
// zones, read the same, and the recording plays back in step.
TEST(HostileScriptMatchTests, DateAndRandomDrawsAreTheSetUpsOnEveryMachine) {
    ScriptedFixture scripted;
    // The draws of the shared generator put what the script read into the
    // sync hash.
    scripted.AddMap("clock-and-dice", R"(
function Tick()
    if DateTime.CurrentFrame ~= 5 then return end
    math.randomseed(7)
    local dice = math.random(1, 1000)
    seen = DateTime.LocalYear .. '-' .. DateTime.LocalMonth .. '-' .. DateTime.LocalDay .. ' ' ..
           DateTime.LocalHour .. ':' .. DateTime.LocalMinute .. ':' .. DateTime.LocalSecond .. ' ' .. dice
    for i = 1, DateTime.LocalHour + DateTime.LocalMinute + dice % 7 do Utils.RandomInteger(0, 10) end
end
)");
    auto content = scripted.fixture.Load();
    const char* savedZone = std::getenv("TZ");
    const std::string zone = savedZone != nullptr ? savedZone : "";

    // The host: 2026-10-31 12:07:42 UTC, two hours east of UTC.
    setenv("TZ", "EET-2", 1);
    MatchStartTime::SetHostClockSource([] { return int64_t{1793448462}; });
    HeadlessMatchSettings planned;
    planned.ContentFolder = scripted.fixture.Package();
    planned.Map = "clock-and-dice";
    const fs::path setup = scripted.fixture.temp / "setup.txt";
    {
        std::ofstream out(setup, std::ios::binary);
        out << HeadlessMatchRunner::PlanLocalSession(content->Context(), planned, 0).Serialize();
    }

    std::vector<HeadlessMatchResult> runs;
    std::vector<ScriptOutcome> outcomes(2);
    const char* zones[] = {"UTC0", "JST-9"};
    for (int i = 0; i < 2; ++i) {
        setenv("TZ", zones[i], 1);
        MatchStartTime::SetHostClockSource([i] { return int64_t{1793448462} + i * 86400; });
        HeadlessMatchSettings s;
        s.ContentFolder = planned.ContentFolder;
        s.SetupFile = setup;
        s.TickLimit = 20;
        s.ReplayFile = scripted.fixture.temp / ("run" + std::to_string(i) + ".vreplay");
        HeadlessMatchRunner runner(s, content);
        runs.push_back(Play(runner, outcomes[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(runs.back().Succeeded());
    }
    MatchStartTime::SetHostClockSource({});
    if (savedZone != nullptr)
        setenv("TZ", zone.c_str(), 1);
    else
        unsetenv("TZ");

    // 12:07:42 UTC two hours east, five frames of 40 ms later.
    EXPECT_EQ(outcomes[0].Seen.substr(0, 19), "2026-10-31 14:7:42 ");
    EXPECT_EQ(outcomes[0].Seen, outcomes[1].Seen);
    EXPECT_EQ(runs[0].TickHashes, runs[1].TickHashes);

    HeadlessMatchSettings r;
    r.ContentFolder = scripted.fixture.Package();
    r.Mode = HeadlessMatchMode::Replay;
    r.TickLimit = 20;
    r.ReplayFile = scripted.fixture.temp / "run1.vreplay";
    ScriptOutcome replayed;
    HeadlessMatchRunner player(r, content);
    const HeadlessMatchResult replay = Play(player, replayed);
    ASSERT_TRUE(replay.Succeeded()) << "desync at " << replay.DesyncFrame.value_or(-1);
    EXPECT_EQ(replay.TickHashes, runs[0].TickHashes);
    EXPECT_EQ(replayed.Seen, outcomes[0].Seen);
}

} // namespace HostileScriptMatchTests
} // namespace Veltor::Common
