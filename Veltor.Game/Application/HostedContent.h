#pragma once

// What a server hosted by this process is given of a loaded content: its
// identity, its server extensions and advertising address, and the calls
// into its map cache, which run on the content's owner thread (the host
// thread waits for them). The engine's hosted servers and the dedicated
// host make theirs here. Close the checks on the owner thread before the
// content goes.

#include "Veltor.Game/Hosting/HostContent.h"

#include <functional>
#include <memory>

namespace Veltor {

class ContentContext;
class ContentMapStatusChecks;
class LobbyMapRules;
class MapEntry;
class MapRules;

// Makes a map's lobby rules from its record and full rules, on the owner
// thread.
using LobbyRulesMaker =
    std::function<std::shared_ptr<const LobbyMapRules>(const MapEntry& map, std::shared_ptr<const MapRules> rules)>;

struct HostedContent {
    HostContent Content;
    // Null without a loaded content with a map cache.
    std::shared_ptr<ContentMapStatusChecks> Checks;
};

// Without a content (null) only the support directory is filled in.
HostedContent MakeHostedContent(ContentContext* loaded, const LobbyRulesMaker& lobbyRules);

} // namespace Veltor
