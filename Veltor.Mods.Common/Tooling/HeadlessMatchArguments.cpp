/*
 * Turns the launch words of a headless match into settings, and the settings back into readable
 * lines. A caller can ask IsRequested first, which looks for the mode word alone; Parse then goes
 * through the words one by one, fills the settings and validates them at the end. Bad input leaves
 * as an ArgumentError that carries the key at fault, so a caller gets either complete arguments or
 * none. The tick limit from the environment goes through the same number parser as the launch
 * words and so follows the same rules.
 */
#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/BooleanText.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace Veltor::Common {

namespace {

// Takes plain decimal digits with an optional leading minus: "-5" gives -5, while "+5", " 5" and
// "0x10" are refused. The word is there for the message and the key for the error's parameter
// name.
int32_t ParseInt(std::string_view word, std::string_view key, std::string_view value) {
    int32_t result = 0;
    const char* end = value.data() + value.size();
    auto [at, error] = std::from_chars(value.data(), end, result);
    // Three ways to fail: nothing to read, a number that does not fit 32 bits (error is set), and
    // text left over, as in "12x", where from_chars succeeds but stops at the x.
    if (value.empty() || error != std::errc() || at != end)
        throw ArgumentError(fmt::format("The launch word '{}' needs a whole number (32 bits) after '{}='.", word, key),
                            std::string(key));
    return result;
}

bool ParseSwitch(std::string_view word, std::string_view key, std::string_view value) {
    if (const std::optional<bool> parsed = ParseSwitchWord(value)) return *parsed;
    throw ArgumentError(
        fmt::format("The launch word '{}' needs on or off (true or false, 1 or 0) after '{}='.", word, key),
        std::string(key));
}

// "Faction2" -> (Faction, 1).
std::optional<std::pair<std::string_view, std::size_t>> BotKey(std::string_view key) {
    for (std::string_view stem : {std::string_view("Slot"), std::string_view("Faction"), std::string_view("BotType")}) {
        // The key must be the stem plus exactly one character, so "Slot12" and "Slot" match no
        // stem and Parse reports them as unknown settings.
        if (key.size() != stem.size() + 1 || !key.starts_with(stem)) continue;
        const char digit = key.back();
        // Digits count from 1 up to BotCount; "Slot0" is no bot key. This keeps the returned index
        // below BotCount, which Parse relies on when it indexes the bots.
        if (digit < '1' || digit > '0' + HeadlessMatchSettings::BotCount) return std::nullopt;
        // The stem returned views a string literal, not the key, so it stays valid after the key
        // is gone.
        return std::make_pair(stem, static_cast<std::size_t>(digit - '1'));
    }
    return std::nullopt;
}

} // namespace

std::span<const LaunchWord> HeadlessMatchArguments::LaunchWords() {
    // Static, because the returned span points into this array. The defaults in parentheses are
    // plain text: a default changed in the settings has to be changed here by hand.
    static constexpr std::array<LaunchWord, 14> words = {{
        {ModeKey, "local|loopback|replay", "runs a match of two bots instead of the application"},
        {"Content", "<folder>", "the content package (the sample content next to the program)"},
        {"Map", "<title or uid>", "the map (the content's first)"},
        {"GameSeed", "<n>", "the game's random seed"},
        {"AiSeed", "<n>", "the bots' random seed (derived from the game seed)"},
        {"Ticks", "<n>", "the tick limit, at least 1 (30000)"},
        {"Replay", "<file>", "the replay written, or played back with BotMatch=replay"},
        {"Overwrite", "on|off", "whether an existing replay is replaced (off)"},
        {"Reports", "<folder>", "where a desync report goes"},
        {"Report", "<file>", "the match's result as JSON, for scripts"},
        {"Slot1", "<slot>", "the first bot's seat on the map (Slot2: the second's)"},
        {"Faction1", "<faction>", "the first bot's faction (Faction2: the second's)"},
        {"BotType1", "<type>", "the first bot's type (BotType2: the second's)"},
        {"Setup", "<file>", "a lobby's game set-up to play, its human players idle (in place of Map and the bots)"},
    }};
    return words;
}

bool HeadlessMatchArguments::IsRequested(std::span<const std::string> words) noexcept {
    for (const std::string& word : words)
        if (word.starts_with(ModeKey) && word.size() > ModeKey.size() && word[ModeKey.size()] == '=') return true;
    return false;
}

HeadlessMatchArguments HeadlessMatchArguments::Parse(std::span<const std::string> words) {
    HeadlessMatchArguments arguments;
    HeadlessMatchSettings& s = arguments.Settings;
    s.ContentFolder = std::string(DefaultContentFolder);
    // The bot slots must exist before the loop, which writes to them by index.
    s.Bots.resize(static_cast<std::size_t>(HeadlessMatchSettings::BotCount));
    std::vector<std::string> seen;
    bool modeGiven = false;
    for (const std::string& word : words) {
        // The first '=' splits the word, so a value may hold more of them: "Map=a=b" gives the key
        // "Map" and the value "a=b". A word that starts with '=' has no key and is refused.
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0)
            throw ArgumentError(fmt::format("The launch word '{}' is no Key=Value pair.", word), "word");
        const std::string_view key = std::string_view(word).substr(0, equals);
        const std::string_view value = std::string_view(word).substr(equals + 1);
        // Keys are compared exactly, including case. Slot1 and Slot2 are different keys and may
        // both be given.
        for (const std::string& earlier : seen)
            if (earlier == key)
                throw ArgumentError(fmt::format("The launch word '{}' gives '{}' a second time.", word, key),
                                    std::string(key));
        seen.emplace_back(key);
        if (key == ModeKey) {
            std::optional<HeadlessMatchMode> mode = ParseHeadlessMatchMode(value);
            if (!mode)
                throw ArgumentError(
                    fmt::format("The launch word '{}' names no match mode (local, loopback or replay).", word),
                    std::string(key));
            s.Mode = *mode;
            modeGiven = true;
        } else if (key == "Content") {
            if (value.empty())
                throw ArgumentError(fmt::format("The launch word '{}' names no folder.", word), "Content");
            s.ContentFolder = std::string(value);
        } else if (key == "Map") {
            // Unlike the file and folder words, an empty value is accepted here: it means the
            // first map, the same as leaving the word out.
            s.Map = std::string(value);
        } else if (key == "GameSeed") {
            s.GameSeed = ParseInt(word, key, value);
        } else if (key == "AiSeed") {
            s.AiSeed = ParseInt(word, key, value);
        } else if (key == "Ticks") {
            s.TickLimit = ParseInt(word, key, value);
            if (s.TickLimit < 1)
                throw ArgumentError(fmt::format("The launch word '{}' asks for fewer than 1 tick.", word), "Ticks");
        } else if (key == "Replay") {
            if (value.empty()) throw ArgumentError(fmt::format("The launch word '{}' names no file.", word), "Replay");
            s.ReplayFile = std::string(value);
        } else if (key == "Overwrite") {
            s.OverwriteReplay = ParseSwitch(word, key, value);
        } else if (key == "Reports") {
            if (value.empty())
                throw ArgumentError(fmt::format("The launch word '{}' names no folder.", word), "Reports");
            s.ReportFolder = std::string(value);
        } else if (key == "Report") {
            if (value.empty()) throw ArgumentError(fmt::format("The launch word '{}' names no file.", word), "Report");
            arguments.ResultFile = std::string(value);
        } else if (key == "Setup") {
            if (value.empty()) throw ArgumentError(fmt::format("The launch word '{}' names no file.", word), "Setup");
            s.SetupFile = std::string(value);
        } else if (auto bot = BotKey(key)) {
            // "BotType2=x" arrives as (BotType, 1) and sets the BotType of s.Bots[1].
            HeadlessBotSlot& slot = s.Bots[bot->second];
            std::string& field = bot->first == "Slot"      ? slot.Slot
                                 : bot->first == "Faction" ? slot.Faction
                                                           : slot.BotType;
            // An empty field stands for the default in Describe, so a bot word without a value is
            // refused; the default is had by leaving the word out.
            if (value.empty())
                throw ArgumentError(fmt::format("The launch word '{}' gives '{}' no value.", word, key),
                                    std::string(key));
            field = std::string(value);
        } else {
            throw ArgumentError(fmt::format("The launch word '{}' is not a setting of a headless match.", word),
                                std::string(key));
        }
    }
    // Checked after the loop, since the words may come in any order.
    if (!modeGiven)
        throw ArgumentError(fmt::format("A headless match needs a {}= word.", ModeKey), std::string(ModeKey));
    // Runs on the finished settings, so its outcome does not depend on the order of the words.
    s.Validate();
    return arguments;
}

std::string HeadlessMatchArguments::Describe() const {
    const HeadlessMatchSettings& s = Settings;
    std::string text;
    text += fmt::format("mode: {}\n", HeadlessMatchModeName(s.Mode));
    text += fmt::format("content: {}\n", s.ContentFolder.string());
    if (!s.SetupFile.empty()) text += fmt::format("setup: {}\n", s.SetupFile.string());
    text += fmt::format("map: {}\n", s.Map.empty() ? std::string("(first)") : s.Map);
    text += fmt::format("game seed: {}\n", s.GameSeed);
    text += fmt::format("AI seed: {}{}\n", s.EffectiveAiSeed(), s.AiSeed ? "" : " (derived)");
    text += fmt::format("tick limit: {}\n", s.TickLimit);
    text += fmt::format("replay: {}{}\n", s.ReplayFile.empty() ? std::string("(none)") : s.ReplayFile.string(),
                        s.OverwriteReplay ? " (may be replaced)" : "");
    // Bots are numbered from 1 here to match the launch words: s.Bots[0] is the bot of Slot1.
    for (std::size_t i = 0; i < s.Bots.size(); ++i) {
        auto shown = [](const std::string& v) { return v.empty() ? std::string("(default)") : v; };
        text += fmt::format("bot {}: slot {}, faction {}, bot type {}\n", i + 1, shown(s.Bots[i].Slot),
                            shown(s.Bots[i].Faction), shown(s.Bots[i].BotType));
    }
    return text;
}

int32_t HeadlessMatchArguments::TickLimitFromEnvironment(int32_t fallback) {
    // getenv needs a null-terminated string, which a string_view does not promise, hence the copy.
    const char* text = std::getenv(std::string(TickLimitVariable).c_str());
    // Null must be told apart before a string_view is made of it. A variable that is set but empty
    // is not null: it reaches ParseInt and is an error, not the fallback.
    return TickLimitFrom(text == nullptr ? std::nullopt : std::optional<std::string_view>(text), fallback);
}

int32_t HeadlessMatchArguments::TickLimitFrom(std::optional<std::string_view> text, int32_t fallback) {
    if (!text) return fallback;
    // Rebuilt in Key=Value form so that the messages read like those for a launch word, for
    // example "VELTOR_MATCH_TICKS=0 asks for fewer than 1 tick." The fallback is returned above
    // without this check.
    const std::string word = fmt::format("{}={}", TickLimitVariable, *text);
    const int32_t ticks = ParseInt(word, TickLimitVariable, *text);
    if (ticks < 1)
        throw ArgumentError(fmt::format("{} asks for fewer than 1 tick.", word), std::string(TickLimitVariable));
    return ticks;
}

} // namespace Veltor::Common
