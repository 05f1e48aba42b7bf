#pragma once

// The hooks through which host extensions (objects the content lists by
// type name) take part in the game host's life. An extension implements the
// interfaces of the events it cares about; the host calls each hook of every
// extension filed under that interface, in the extensions' order, on the
// host thread.

#include <string_view>

namespace Veltor {

class Server;
class ServerConnection;
class SessionClient;
class TypeInfo;

#define VELTOR_HOST_HOOK_BASICS(Name)                                                                                  \
public:                                                                                                                \
    virtual ~Name() = default;                                                                                         \
    static const TypeInfo& StaticType();                                                                               \
                                                                                                                       \
protected:                                                                                                             \
    Name() = default;                                                                                                  \
    Name(const Name&) = default;                                                                                       \
    Name& operator=(const Name&) = default;                                                                            \
                                                                                                                       \
public:

class HostStartedHook {
    VELTOR_HOST_HOOK_BASICS(HostStartedHook)
    virtual void OnHostStarted(Server& server) = 0;
};

class HostTickHook {
    VELTOR_HOST_HOOK_BASICS(HostTickHook)
    virtual void OnHostTick(Server& server) = 0;
};

class HostShutdownHook {
    VELTOR_HOST_HOOK_BASICS(HostShutdownHook)
    virtual void OnHostShutdown(Server& server) = 0;
};

class GameEndedHook {
    VELTOR_HOST_HOOK_BASICS(GameEndedHook)
    virtual void OnGameEnded(Server& server) = 0;
};

class LobbyCommandHook {
    VELTOR_HOST_HOOK_BASICS(LobbyCommandHook)
    // True when the extension handled the text; the host asks no further.
    virtual bool InterpretLobbyCommand(Server& server, ServerConnection& connection, SessionClient* client,
                                       std::string_view text) = 0;
};

class LobbySyncedHook {
    VELTOR_HOST_HOOK_BASICS(LobbySyncedHook)
    virtual void OnLobbySynced(Server& server) = 0;
};

class ClientJoinedHook {
    VELTOR_HOST_HOOK_BASICS(ClientJoinedHook)
    virtual void OnClientJoined(Server& server, ServerConnection& connection) = 0;
};

class GameStartedHook {
    VELTOR_HOST_HOOK_BASICS(GameStartedHook)
    virtual void OnGameStarted(Server& server) = 0;
};

class HostEmptiedHook {
    VELTOR_HOST_HOOK_BASICS(HostEmptiedHook)
    virtual void OnHostEmptied(Server& server) = 0;
};

#undef VELTOR_HOST_HOOK_BASICS

} // namespace Veltor
