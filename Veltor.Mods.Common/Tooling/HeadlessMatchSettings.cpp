/*
 * Derives the default AI seed from the game seed by pure integer mixing, and rejects contradictory
 * settings by throwing at the first rule broken, without touching the disk or changing the
 * settings.
 */
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

// Changing a constant or shift here gives different bot decisions to each match run without an
// explicit AI seed.
int32_t HeadlessMatchSettings::AiSeedOf(int32_t gameSeed) noexcept {
    // A 32-bit finaliser (the one of MurmurHash3); unsigned so that every
    // step is defined.
    uint32_t x = static_cast<uint32_t>(gameSeed) ^ 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    // Clearing the top bit keeps the seed within 0 to 2147483647; the steps before it are
    // reversible, so exactly two game seeds share each result.
    return static_cast<int32_t>(x & 0x7FFFFFFFu);
}

void HeadlessMatchSettings::Validate() const {
    if (ContentFolder.empty()) throw ArgumentError("A headless match needs a content folder.", "Content");
    if (TickLimit < 1)
        throw ArgumentOutOfRangeError("Ticks", fmt::format("The tick limit must be at least 1, not {}.", TickLimit));
    // Fewer entries pass, since missing ones are filled in later.
    if (Bots.size() > static_cast<std::size_t>(BotCount))
        throw ArgumentError(fmt::format("A headless match has {} bots, not {}.", BotCount, Bots.size()), "Bots");
    if (Mode == HeadlessMatchMode::Replay && ReplayFile.empty())
        throw ArgumentError("A replay playback needs the replay file.", "Replay");
    if (!SetupFile.empty()) {
        if (Mode != HeadlessMatchMode::Local)
            throw ArgumentError("A game set-up file is played only in a local match.", "Setup");
        // Entries with all three fields empty count as not given, so two blank bots may accompany
        // a set-up file.
        const bool botGiven = std::any_of(Bots.begin(), Bots.end(), [](const HeadlessBotSlot& bot) {
            return !bot.Slot.empty() || !bot.Faction.empty() || !bot.BotType.empty();
        });
        if (!Map.empty() || botGiven)
            throw ArgumentError("A game set-up file names the map and the seats itself; give no map or bot as well.",
                                "Setup");
    }
}

} // namespace Veltor::Common
