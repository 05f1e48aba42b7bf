#pragma once

// A host extension that a content manifest may list: it writes the host's
// life (start, shutdown, game start and end, a client joining) and every
// lobby command to the standard output, and handles no command itself.

#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <iosfwd>

namespace Veltor {

class ConsoleHostLog final : public Object,
                             public HostStartedHook,
                             public HostShutdownHook,
                             public GameStartedHook,
                             public GameEndedHook,
                             public ClientJoinedHook,
                             public LobbyCommandHook,
                             public HostTickHook {
public:
    ConsoleHostLog() = default;
    // Writes to the stream instead (tests); it must outlive the extension.
    explicit ConsoleHostLog(std::ostream& output) : output_(&output) {}

    void OnHostStarted(Server& server) override;
    void OnHostShutdown(Server& server) override;
    void OnGameStarted(Server& server) override;
    void OnGameEnded(Server& server) override;
    void OnClientJoined(Server& server, ServerConnection& connection) override;
    bool InterpretLobbyCommand(Server& server, ServerConnection& connection, SessionClient* client,
                               std::string_view text) override;
    void OnHostTick(Server&) override {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::ostream& Output() const;

    std::ostream* output_ = nullptr;
};

} // namespace Veltor
