#pragma once

// The launch words of a headless match (`veltor BotMatch=local Map=...`),
// each one Key=Value:
//   BotMatch=local|loopback|replay   runs a match instead of the application
//   Content=<folder>                 the content package (content/sample;
//                                    the program puts its own sample
//                                    content in when none is given)
//   Map=<title or uid>               the map (the content's first)
//   GameSeed=<int>  AiSeed=<int>     the seeds (AI seed derived by default)
//   Ticks=<int>                      the tick limit, at least 1 (30000)
//   Replay=<file>                    the replay written, or played back
//   Overwrite=on|off                 whether an existing replay is replaced
//   Reports=<folder>                 where a desync report goes
//   Report=<file>                    the result written as JSON
//   Slot1= Faction1= BotType1=       the first bot's seat (likewise ...2)
//   Setup=<file>                     a lobby's serialised game set-up, its
//                                    human players idle (no Map= or bot)
// Anything else, a word without '=', a key given twice or a value that
// does not parse is an ArgumentError naming the word; nothing is run then.
// LaunchWords lists the same words for help texts: a new word goes into
// both.

#include "Veltor.Game/Settings/LaunchWord.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

struct HeadlessMatchArguments {
    static constexpr std::string_view ModeKey = "BotMatch";
    static constexpr std::string_view DefaultContentFolder = "content/sample";
    // The environment variable that shortens every match the tests run
    // (the sanitizer build sets it).
    static constexpr std::string_view TickLimitVariable = "VELTOR_MATCH_TICKS";

    HeadlessMatchSettings Settings;
    // Where the result is written as JSON (HeadlessMatchReport); empty:
    // nowhere.
    std::filesystem::path ResultFile;

    // The words above, one line each, for help texts.
    static std::span<const LaunchWord> LaunchWords();

    // Whether the words ask for a headless match at all (a BotMatch= word).
    static bool IsRequested(std::span<const std::string> words) noexcept;
    static HeadlessMatchArguments Parse(std::span<const std::string> words);
    // One line per setting, in a fixed order: what will be run.
    std::string Describe() const;

    // The tick limit the environment variable gives, else the fallback;
    // ArgumentError for a value that is no whole number of at least 1.
    static int32_t TickLimitFromEnvironment(int32_t fallback);
    // The same for the text (none: the fallback).
    static int32_t TickLimitFrom(std::optional<std::string_view> text, int32_t fallback);
};

} // namespace Veltor::Common
