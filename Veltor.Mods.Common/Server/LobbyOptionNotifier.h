#pragma once

// The host extension that tells a client that has just joined which lobby
// options differ from the selected map's defaults.

#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Common {

class LobbyOptionNotifier final : public Object, public ClientJoinedHook {
public:
    void ClientJoined(Server& server, ServerConnection& connection);
    void OnClientJoined(Server& server, ServerConnection& connection) override { ClientJoined(server, connection); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
