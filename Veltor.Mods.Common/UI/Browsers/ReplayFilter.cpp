/*
 * Decides whether one replay passes the browser's filter, and supplies the text comparison shared
 * with the option lists. Matches rejects at the first test that fails, starting with the source
 * key; the outcome and faction tests sit inside the player test because they need the index of the
 * player it finds. A number at 0, or a text that is absent or empty, skips its test.
 */
#include "Veltor.Mods.Common/UI/Browsers/ReplayFilter.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserEntry.h"

#include <optional>

namespace Veltor::Common {

namespace ReplayFilterDetail {

// The view points into the given text, so it is good only while that text lives; an absent text
// stays absent instead of becoming an empty one.
std::optional<std::string_view> ReplayFilterView(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

} // namespace ReplayFilterDetail

bool ReplayFilter::IsDefault() const {
    return GameKind == 0 && DateRange == 0 && Duration == 0 && Outcome == 0 && !IsSet(PlayerName) && !IsSet(MapTitle) &&
           !IsSet(Faction);
}

std::chrono::seconds ReplayFilter::DateSpan(int32_t dateRange) {
    using Days = std::chrono::days;
    switch (dateRange) {
    case 1: return Days(1);
    case 2: return Days(7);
    case 3: return Days(14);
    default: return Days(30);
    }
}

bool ReplayFilter::TextEquals(std::string_view a, std::string_view b) {
    return FoldCaseInvariant(a) == FoldCaseInvariant(b);
}

bool ReplayFilter::TextLess(std::string_view a, std::string_view b) {
    return FoldCaseInvariant(a) < FoldCaseInvariant(b);
}

bool ReplayFilter::Matches(const ReplayBrowserEntry& entry, const StorageKey& source,
                           std::chrono::sys_seconds now) const {
    const GameRecord& game = *entry.Game;
    if (SourceReference::CompareWith(source, ReplayFilterDetail::ReplayFilterView(game.SourcePartA),
                                     ReplayFilterDetail::ReplayFilterView(game.SourcePartB)) != 0)
        return false;
    if (GameKind == 2 && game.IsSingleHuman()) return false;
    if (GameKind == 1 && !game.IsSingleHuman()) return false;
    // A replay that started exactly at the cutoff still passes.
    if (DateRange != 0 && game.StartTime < now - DateSpan(DateRange)) return false;
    if (Duration != 0) {
        // Dividing as a double keeps the part minute: a count of 299 gives 4.98 and fits choice 1,
        // while 300 gives 5.0 and fits choice 2.
        const double minutes = static_cast<double>(game.Duration().count()) / 60.0;
        switch (Duration) {
        case 1:
            if (minutes >= 5) return false;
            break;
        case 2:
            if (minutes < 5 || minutes >= 20) return false;
            break;
        case 3:
            if (minutes < 20 || minutes >= 60) return false;
            break;
        case 4:
            if (minutes < 60) return false;
            break;
        default: break;
        }
    }
    if (IsSet(MapTitle) && !TextEquals(*MapTitle, game.MapName)) return false;
    if (IsSet(PlayerName)) {
        const auto& players = game.Players();
        // The list's size stands for "nobody found". The first player of that name decides; a
        // later one with the same name is not tried.
        std::size_t found = players.size();
        for (std::size_t i = 0; i < players.size(); ++i)
            if (TextEquals(*PlayerName, game.DisplayName(*players[i]))) {
                found = i;
                break;
            }
        if (found == players.size()) return false;
        if (Outcome != 0 && Outcome != entry.OutcomeOf(found)) return false;
        if (IsSet(Faction) && !TextEquals(*Faction, players[found]->FactionId)) return false;
    }
    return true;
}

} // namespace Veltor::Common
