/*
 * Runs Lua map scripts in a small test world and checks how the script component starts, ticks and
 * ends them. ScriptedWorld builds the world from script names and in-memory texts, gives the
 * component its context options and then reports the load as complete. The tests read Lua globals
 * back as numbers to count calls, and tell a failed script from a world without scripts by the
 * context pointer and the fatal error flag.
 */
#include "Veltor.Mods.Common/Scripting/ScriptComponent.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Mods.Common/Scripting/ScriptComponentConfig.h"

#include "../Helpers/RulesWorld.h"

#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptComponentTests {

// A world whose world entity runs the scripts listed, read from `files`.
struct ScriptedWorld {
    explicit ScriptedWorld(std::vector<std::string> scripts, std::map<std::string, std::string> texts) : files(texts) {
        auto config = std::make_shared<ScriptComponentConfig>();
        config->Scripts = std::move(scripts);
        rules.commands = &commands; // the game ends through it
        // The config has to be in the list before Start, or the world entity would have no script
        // component to find below.
        rules.worldRuleConfigs.push_back(config);
        rules.Start();
        component = rules.World().WorldEntity()->GetOrDefault<ScriptComponent>();
        ScriptContextOptions options;
        // at() throws for a name that is not in the map instead of yielding an empty script.
        options.ReadFile = [this](std::string_view name) { return files.at(std::string(name)); };
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [this](std::string_view line) { output.emplace_back(line); };
        component->UseContextOptions(options);
        // Comes after the options are set, because the scripts are read and their output is caught
        // through them.
        rules.World().LoadComplete();
    }
    // Needs a live context, so it cannot be used after a script failed to load or when no scripts
    // were listed.
    double Global(const char* name) { return component->Context()->Runtime()->GetGlobal(name).AsNumber(); }

    ::Veltor::Testing::RecordingManager commands;
    Testing::RulesWorld rules;
    std::map<std::string, std::string> files;
    std::vector<std::string> output;
    ScriptComponent* component = nullptr;
};

TEST(ScriptComponent, RunsTheMapScriptsWhenTheWorldHasLoadedAndOnEveryFrame) {
    ScriptedWorld world({"a.lua", "b.lua"}, {{"a.lua", "ticks = 0; loaded = 0"},
                                             {"b.lua", "function WorldLoaded() loaded = loaded + 1 end\n"
                                                       "function Tick() ticks = ticks + 1 end"}});
    ASSERT_NE(world.component->Context(), nullptr);
    EXPECT_EQ(world.Global("loaded"), 1);
    for (int i = 0; i < 3; ++i) world.rules.World().Tick();
    EXPECT_EQ(world.Global("ticks"), 3);
    EXPECT_FALSE(world.component->FatalErrorOccurred());
}

TEST(ScriptComponent, AFailingScriptEndsTheScriptsAndTheGame) {
    // The error is raised in the second tick, after that tick was counted. Four world ticks
    // therefore leave the counter at 2, because the third and fourth no longer reach the script.
    ScriptedWorld world({"main.lua"}, {{"main.lua", "ticks = 0\n"
                                                    "function Tick() ticks = ticks + 1; if ticks == 2 then "
                                                    "error('out of luck') end end"}});
    for (int i = 0; i < 4; ++i) world.rules.World().Tick();
    EXPECT_EQ(world.Global("ticks"), 2);
    EXPECT_TRUE(world.component->FatalErrorOccurred());
    EXPECT_TRUE(world.rules.World().GameOver());
    ASSERT_FALSE(world.output.empty());
    EXPECT_NE(world.output.front().find("out of luck"), std::string::npos) << world.output.front();
}

TEST(ScriptComponent, ScriptsThatDoNotLoadAreAFatalErrorAndNoScriptsRunNothing) {
    // The text is a syntax error, so there is no context to tick, yet the game still has to end.
    ScriptedWorld broken({"main.lua"}, {{"main.lua", "function ("}});
    EXPECT_EQ(broken.component->Context(), nullptr);
    EXPECT_TRUE(broken.component->FatalErrorOccurred());
    broken.rules.World().Tick();
    EXPECT_TRUE(broken.rules.World().GameOver());

    ScriptedWorld none({}, {});
    EXPECT_EQ(none.component->Context(), nullptr);
    EXPECT_FALSE(none.component->FatalErrorOccurred());
}

} // namespace ScriptComponentTests
} // namespace Veltor::Common
