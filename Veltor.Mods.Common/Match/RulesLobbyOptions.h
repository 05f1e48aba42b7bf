#pragma once

// The options a map's rules offer the lobby, as the lobby's records: those
// of every component configuration of the world's and the participants'
// entities that offers some (the match set-up, starting units, deadline,
// crates, the rules' own switches and choices, the starting cash, fog and
// explored map), in definition order, each configuration's records in its
// own order. The lobby's client shows them and the host checks the option
// commands against them, so both ask here.

#include <memory>
#include <vector>

namespace Veltor {
class LobbyOption;
class Localization;
class MapEntry;
class MapRules;
class MatchOptionDescriptor;
} // namespace Veltor

namespace Veltor::Common {

class RulesLobbyOptions {
public:
    RulesLobbyOptions() = delete;

    // The rules are the map's full rules; the translations name the texts
    // (NullReferenceError for none, as the records need them).
    static std::vector<std::shared_ptr<const LobbyOption>>
    Collect(const MapEntry& preview, const std::shared_ptr<const MapRules>& rules, const Localization* translations);
    // A switch becomes an on/off option, a choice an option with values;
    // null for a record of another kind.
    static std::shared_ptr<const LobbyOption> FromDescriptor(const MatchOptionDescriptor& record,
                                                             const Localization* translations);
};

} // namespace Veltor::Common
