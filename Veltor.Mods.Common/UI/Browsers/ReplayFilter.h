#pragma once

// What the replay browser narrows its list by. The browser's filter lives as
// long as the process (UiProcessState), so a browser opened again shows and
// applies the last choices. Texts are compared in
// one case-folded form (also when the options are sorted and merged).
//
//     game kind   0 any, 1 single-human matches only, 2 the others
//     date range  0 any, 1 last day, 2 last 7 days, 3 last 14 days, any
//                 other value the last 30 days
//     duration    0 any, 1 under 5 minutes, 2 5 to under 20, 3 20 to under
//                 60, 4 60 or more
//     outcome     0 any, else a player's outcome code
//
// The outcome and the faction are tested only for the player that the
// player name picks; a player name that picks nobody hides the replay.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class StorageKey;
}

namespace Veltor::Common {

struct ReplayBrowserEntry;

struct ReplayFilter {
    std::optional<std::string> PlayerName;
    std::optional<std::string> MapTitle;
    std::optional<std::string> Faction;
    int32_t GameKind = 0;
    int32_t DateRange = 0;
    int32_t Duration = 0;
    int32_t Outcome = 0;

    bool IsDefault() const;
    // The span of a non-zero date range.
    static std::chrono::seconds DateSpan(int32_t dateRange);

    // The replay's record names the source key, and passes every set field;
    // now is on the clock of the records' start times.
    bool Matches(const ReplayBrowserEntry& entry, const StorageKey& source, std::chrono::sys_seconds now) const;

    // The comparer of the text fields and of their option lists.
    static bool TextEquals(std::string_view a, std::string_view b);
    static bool TextLess(std::string_view a, std::string_view b);
    static bool IsSet(const std::optional<std::string>& text) { return text && !text->empty(); }
};

} // namespace Veltor::Common
