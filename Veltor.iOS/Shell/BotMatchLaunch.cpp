#include "Veltor.iOS/Shell/BotMatchLaunch.h"

#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.iOS/RegisterTypes.h"
#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/WatchedMatchLaunch.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <cstdio>
#include <exception>
#include <utility>

namespace Veltor::iOS {

bool BotMatchLaunch::IsRequested(const std::vector<std::string>& words) noexcept {
    return Common::HeadlessMatchArguments::IsRequested(words);
}

int32_t BotMatchLaunch::Run(const std::vector<std::string>& words) {
    using namespace Common;
    HeadlessMatchArguments arguments;
    try {
        WatchedMatchLaunch::Words parsed = WatchedMatchLaunch::Parse(words);
        // Without a Content= word, the sample content next to the program,
        // wherever it is started from.
        const bool contentGiven = std::any_of(words.begin(), words.end(),
                                              [](const std::string& word) { return word.starts_with("Content="); });
        if (!contentGiven)
            if (std::optional<std::string> bundle = AppShell::DefaultBundle())
                parsed.Arguments.Settings.ContentFolder = std::filesystem::path(*bundle) / "sample";
        if (parsed.Watched) return WatchedMatchLaunch::Run(parsed.Arguments, parsed.Speed);
        arguments = std::move(parsed.Arguments);
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: {}\n", error.what());
        return 2;
    }
    fmt::print("Headless match\n{}", arguments.Describe());
    std::fflush(stdout);
    HeadlessMatchResult result;
    const auto started = std::chrono::steady_clock::now();
    try {
        auto content = std::make_shared<HeadlessMatchContent>(arguments.Settings.ContentFolder, &RegisterAllTypes);
        HeadlessMatchRunner runner(arguments.Settings, content);
        result = runner.Run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: {}\n", error.what());
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    fmt::print("ticks: {} in {:.2f} s\n", result.Ticks, seconds);
    fmt::print("outcome tick: {}\n", result.OutcomeTick ? fmt::format("{}", *result.OutcomeTick) : "none");
    // A match stops once every bot has its outcome; a replay stops at the
    // end of its recording.
    fmt::print("ended: {}\n", result.GameOver       ? "game over"
                              : result.OutcomeTick  ? "every bot decided"
                              : result.LimitReached ? "tick limit"
                                                    : "recording ended");
    fmt::print("final hash: {:08x}\n", static_cast<uint32_t>(result.FinalHash));
    fmt::print("command stream: {:016x}\n", result.CommandStreamHash);
    for (const BotMatchCounters& bot : result.Bots)
        fmt::print("bot {} ({}, {}, {}): outcome {}, commands {}, structures {}, units {}, resources {}, damage {}\n",
                   bot.ClientIndex, bot.Slot, bot.Faction, bot.BotType, bot.Outcome, bot.Commands, bot.StructuresPlaced,
                   bot.UnitsMade, bot.ResourcesDelivered, bot.DamageDealt);
    if (result.ReplayFile) fmt::print("replay: {}\n", result.ReplayFile->string());
    if (!result.Succeeded()) {
        fmt::print(stderr, "veltor: the match lost its synchronisation in frame {}; report: {}\n", *result.DesyncFrame,
                   result.DesyncReport ? result.DesyncReport->string() : std::string("not written"));
        return 1;
    }
    return 0;
}

} // namespace Veltor::iOS
