/*
 * The handlers for the host's life and for lobby commands write one line each through Output() and
 * end it with std::endl, so each line is flushed at once instead of waiting in a buffer. Nothing
 * is kept between calls apart from the stream pointer.
 */
#include "Veltor.Game/Hosting/ConsoleHostLog.h"

#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <iostream>

namespace Veltor {

// The stream is chosen at each call: a default-constructed log holds a null pointer and falls back
// to std::cout.
std::ostream& ConsoleHostLog::Output() const { return output_ != nullptr ? *output_ : std::cout; }

void ConsoleHostLog::OnHostStarted(Server&) { Output() << "Host started" << std::endl; }

void ConsoleHostLog::OnHostShutdown(Server&) { Output() << "Host shutting down" << std::endl; }

void ConsoleHostLog::OnGameStarted(Server&) { Output() << "Game started" << std::endl; }

void ConsoleHostLog::OnGameEnded(Server&) { Output() << "Game ended" << std::endl; }

void ConsoleHostLog::OnClientJoined(Server&, ServerConnection&) { Output() << "Client joined" << std::endl; }

bool ConsoleHostLog::InterpretLobbyCommand(Server&, ServerConnection& connection, SessionClient*,
                                           std::string_view text) {
    Output() << fmt::format("Lobby command '{}' from client {}", text, connection.Id) << std::endl;
    return false;
}

// The description is built once, at the first call. Its Interface entries repeat the hook bases in
// the class declaration, so a hook added there needs its entry here too; HostTickHook is listed
// although its handler is empty.
const TypeInfo& ConsoleHostLog::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConsoleHostLog>("ConsoleHostLog")
                                      .Interface<HostStartedHook>()
                                      .Interface<HostShutdownHook>()
                                      .Interface<GameStartedHook>()
                                      .Interface<GameEndedHook>()
                                      .Interface<ClientJoinedHook>()
                                      .Interface<LobbyCommandHook>()
                                      .Interface<HostTickHook>()
                                      .Creatable();
    return info;
}

} // namespace Veltor
