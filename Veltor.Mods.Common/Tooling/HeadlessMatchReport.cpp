/*
 * Renders a finished match's result twice, as lines for the console and as a JSON document. Both
 * forms take their wording for outcomes and endings from the same two functions, so a person and a
 * script read the same words. Nothing is changed or written to disk here: the functions are static
 * and return strings, and the elapsed seconds come from the caller because the result does not
 * hold them.
 */
#include "Veltor.Mods.Common/Tooling/HeadlessMatchReport.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Veltor::Common {

// Outcome 1 is a win and 2 a loss; other values count as undecided, and the result's flags then
// tell why.
std::string_view HeadlessMatchReport::OutcomeWord(int32_t outcome, const HeadlessMatchResult& result) {
    switch (outcome) {
    case 1: return "won";
    case 2: return "lost";
    default: break;
    }
    if (result.LimitReached) return "undecided at the tick limit";
    if (result.Stopped) return "undecided when stopped";
    return "undecided";
}

std::string_view HeadlessMatchReport::EndingWord(const HeadlessMatchResult& result) {
    // A match stops once every bot has its outcome; a replay stops at the
    // end of its recording.
    if (result.Stopped) return "stopped";
    // Tested before OutcomeTick, because a game that is over may have an outcome tick too and
    // would otherwise read "every bot decided".
    if (result.GameOver) return "game over";
    if (result.OutcomeTick) return "every bot decided";
    if (result.LimitReached) return "tick limit";
    return "recording ended";
}

std::string HeadlessMatchReport::MatchTime(const HeadlessMatchResult& result) {
    // Widened before multiplying, as ticks times milliseconds can exceed 32 bits. 30000 ticks of
    // 40 ms are 1200000 ms, or 1200 seconds, shown as "20:00"; part seconds are dropped.
    const int64_t seconds = static_cast<int64_t>(result.Ticks) * result.TickMs / 1000;
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "1:02:05".
    if (seconds >= 3600) return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

std::string HeadlessMatchReport::Text(const HeadlessMatchResult& result, double seconds) {
    std::string text;
    if (!result.MapTitle.empty())
        text += result.MapTitle == result.MapUid ? fmt::format("map: {}\n", result.MapTitle)
                                                 : fmt::format("map: {} ({})\n", result.MapTitle, result.MapUid);
    for (const BotMatchCounters& bot : result.Bots) {
        // Without a played faction the chosen one is shown. The "(chosen: ...)" note appears when
        // a choice was made and the match played a different faction.
        const std::string& faction = bot.FactionPlayed.empty() ? bot.Faction : bot.FactionPlayed;
        const std::string chosen =
            bot.Faction.empty() || bot.Faction == faction ? std::string() : fmt::format(" (chosen: {})", bot.Faction);
        text += fmt::format("{}: {}; slot {}, faction {}{}, bot type {}\n", bot.Name, OutcomeWord(bot.Outcome, result),
                            bot.Slot, faction, chosen, bot.BotType);
        text += fmt::format("  commands {}, structures {}, units {}, resources {}, damage {}\n", bot.Commands,
                            bot.StructuresPlaced, bot.UnitsMade, bot.ResourcesDelivered, bot.DamageDealt);
        if (!bot.Activity.empty()) {
            std::vector<std::string> kinds;
            for (const auto& [kind, count] : bot.Activity) kinds.push_back(fmt::format("{} {}", kind, count));
            text += fmt::format("  activity: {}\n", fmt::join(kinds, ", "));
        }
    }
    text += fmt::format("ticks: {} in {:.2f} s (match time {})\n", result.Ticks, seconds, MatchTime(result));
    text += fmt::format("outcome tick: {}\n", result.OutcomeTick ? fmt::format("{}", *result.OutcomeTick) : "none");
    text += fmt::format("ended: {}\n", EndingWord(result));
    // The hash is signed; the cast prints its bits, so -1 reads "ffffffff" instead of a minus sign
    // and digits.
    text += fmt::format("final hash: {:08x}\n", static_cast<uint32_t>(result.FinalHash));
    text += fmt::format("command stream: {:016x} (the bots' orders as dispatched to the world)\n",
                        result.CommandStreamHash);
    if (result.ReplayFile) text += fmt::format("replay: {}\n", result.ReplayFile->string());
    return text;
}

std::string HeadlessMatchReport::Json(const HeadlessMatchResult& result, double seconds) {
    // Made an array explicitly, so a match without bots gives [] and not null. The ordered type
    // keeps the keys in the order written here.
    nlohmann::ordered_json bots = nlohmann::ordered_json::array();
    for (const BotMatchCounters& bot : result.Bots)
        bots.push_back({{"name", bot.Name},
                        {"slot", bot.Slot},
                        {"faction", bot.FactionPlayed.empty() ? bot.Faction : bot.FactionPlayed},
                        {"factionChosen", bot.Faction},
                        {"botType", bot.BotType},
                        {"result", OutcomeWord(bot.Outcome, result)},
                        {"outcome", bot.Outcome},
                        {"commands", bot.Commands},
                        {"structures", bot.StructuresPlaced},
                        {"units", bot.UnitsMade},
                        {"resources", bot.ResourcesDelivered},
                        {"damage", bot.DamageDealt},
                        {"activity", bot.Activity}});
    // Missing optional values become null, so the keys are present in every report. Both hashes
    // are hexadecimal strings: many JSON readers hold numbers as doubles, which cannot keep 64
    // bits exactly.
    nlohmann::ordered_json report = {
        {"map", {{"title", result.MapTitle}, {"uid", result.MapUid}}},
        {"bots", bots},
        {"ticks", result.Ticks},
        {"matchMilliseconds", static_cast<int64_t>(result.Ticks) * result.TickMs},
        {"seconds", seconds},
        {"outcomeTick", result.OutcomeTick ? nlohmann::ordered_json(*result.OutcomeTick) : nlohmann::ordered_json()},
        {"ended", EndingWord(result)},
        {"finalHash", fmt::format("{:08x}", static_cast<uint32_t>(result.FinalHash))},
        {"commandStream", fmt::format("{:016x}", result.CommandStreamHash)},
        {"replay", result.ReplayFile ? nlohmann::ordered_json(result.ReplayFile->string()) : nlohmann::ordered_json()},
        {"desyncFrame", result.DesyncFrame ? nlohmann::ordered_json(*result.DesyncFrame) : nlohmann::ordered_json()},
    };
    // Indented by two spaces. The library throws here if a string is not valid UTF-8.
    return report.dump(2) + "\n";
}

} // namespace Veltor::Common
