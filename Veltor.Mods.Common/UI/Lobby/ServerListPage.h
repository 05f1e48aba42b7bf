#pragma once

// What a window that embeds the game server list as one of its pages asks
// of it: a new search when the page is shown. The list itself lives with
// the server windows, above the general widgets, so the windows below it
// reach it through this.

#include "Veltor.Game/Hosting/GameListing.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Veltor::Common {

class ServerListPage {
public:
    using Entry = std::shared_ptr<const GameListing>;
    // What a join of a listed game runs.
    using JoinAction = std::function<void(const Entry&)>;
    // The list window's argument of that action.
    static constexpr std::string_view JoinArgument = "onJoin";

    virtual ~ServerListPage() = default;
    virtual void RequestRefresh() = 0;

protected:
    ServerListPage() = default;
    ServerListPage(const ServerListPage&) = default;
    ServerListPage& operator=(const ServerListPage&) = default;
};

} // namespace Veltor::Common
