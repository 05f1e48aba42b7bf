// Bytes as the votes of a running game's players to remove one of them,
// through the host's kick poll: a first byte chooses the host (local or
// dedicated), how many clients play (two to five) and which of them are out
// of the game or watching; then each step is one byte and its operands: a
// vote (voter, target, for or against), the poll's tick, time passing, or a
// client leaving. A vote that passes removes its target, as the host does.
// The poll never raises; its percentage stays within 0 to 100; it is never
// open outside a running game, nor once its target has gone and it ticked.

#include "Veltor.Game/Hosting/KickPoll.h"
#include "Veltor.Game/Hosting/PlayerOutcome.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionSlot.h"

#include "FuzzSupport.h"
#include "HostUnderTest.h"
#include "TestSupport/Files/TempDirectory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;
using Fuzzing::HostUnderTest;

bool IsOpenConnection(Server& server, const ServerConnection& connection) {
    const auto& all = server.Connections();
    return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c.get() == &connection; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    static const Veltor::Testing::TempDirectory folder = [] {
        Fuzzing::PreferMemoryTempFolder();
        return Veltor::Testing::TempDirectory();
    }();
    if (size < 2) return 0;
    Fuzzing::ByteReader input{data, size};
    const uint8_t setup = input.Byte();
    const uint8_t roles = input.Byte();
    HostUnderTest::Setup choice;
    choice.Type = (setup & 1) != 0 ? Server::DedicatedType : 1;
    choice.Settings.EnableGeoIP = false;
    choice.Settings.KickPollDuration = 1000 * (1 + ((setup >> 4) & 3));
    choice.Settings.KickPollCooldown = 2000 * (1 + ((setup >> 6) & 3));
    choice.SupportDirectory = folder.Path();
    const int players = 2 + ((setup >> 1) & 3);
    {
        HostUnderTest host(std::move(choice));
        std::vector<std::shared_ptr<ServerConnection>> connections;
        host.OnHost([&](Server& server) {
            for (int i = 0; i < players; ++i) {
                const std::string key = "Multi" + std::to_string(i);
                SessionSlot slot;
                slot.Key = key;
                server.LobbyInfo().Slots.Add(key, slot);
            }
            for (int i = 0; i < players + 1; ++i) {
                ServerConnection* connection = host.Connect(server);
                Check(connection != nullptr);
                connections.push_back(connection->shared_from_this());
                SessionClient client;
                client.Name = "Player " + std::to_string(i);
                client.Index = connection->Id;
                server.AcceptIntoLobby(*connection, std::move(client));
            }
            server.SetState(Server::PlayingState);
            // One outcome per seated client; the bits of the second byte
            // say who has lost already.
            for (std::size_t i = 0; i < connections.size(); ++i) {
                PlayerOutcome outcome;
                outcome.ClientIndex = connections[i]->Id;
                outcome.Team = static_cast<int32_t>(i % 2);
                outcome.Outcome = ((roles >> i) & 1) != 0 ? 2 : 0;
                server.PlayerOutcomes().push_back(outcome);
            }
        });

        while (input.More()) {
            const uint8_t op = input.Byte();
            const bool answered = host.OnHost([&](Server& server) {
                KickPoll& poll = server.Poll();
                switch (op & 3) {
                case 0: {
                    const uint8_t pair = input.Byte();
                    ServerConnection& voterConnection = *connections[(pair & 15) % connections.size()];
                    ServerConnection& targetConnection = *connections[(pair >> 4) % connections.size()];
                    if (!IsOpenConnection(server, voterConnection)) return;
                    const SessionClient* voter = server.ClientOf(&voterConnection);
                    const SessionClient* target = server.ClientOf(&targetConnection);
                    if (voter == nullptr || target == nullptr) return;
                    // Copies, as the host's lobby may change under the vote.
                    const SessionClient voterCopy = *voter;
                    const SessionClient targetCopy = *target;
                    const bool remove = (op & 4) != 0;
                    if (poll.CastVote(voterConnection, voterCopy, targetConnection, targetCopy, targetCopy.Index,
                                      remove)) {
                        Check(remove);
                        Check(!poll.IsOpen());
                        if (IsOpenConnection(server, targetConnection)) server.DropClient(targetConnection);
                    }
                    break;
                }
                case 1: poll.Tick(); break;
                case 2: host.Clock().Advance(int64_t{op >> 2} * 100); break;
                default: {
                    ServerConnection& leaving = *connections[(op >> 2) % connections.size()];
                    if (IsOpenConnection(server, leaving)) server.DropClient(leaving);
                    break;
                }
                }
                Check(poll.LastPercentage() >= 0 && poll.LastPercentage() <= 100);
                HostUnderTest::CheckLobby(server);
            });
            if (!answered) break;
        }
        // Once every possible target is gone, a tick closes whatever is
        // open. (The administrator of a host that is not dedicated cannot
        // be voted out, and its leaving would stop the host.)
        host.OnHost([&](Server& server) {
            for (const auto& connection : connections) {
                const SessionClient* client = server.ClientOf(connection.get());
                const bool keep = client != nullptr && client->IsAdmin && server.Type() != Server::DedicatedType;
                if (!keep && IsOpenConnection(server, *connection)) server.DropClient(*connection);
            }
        });
        host.OnHost([](Server& server) {
            server.Poll().Tick();
            Check(!server.Poll().IsOpen());
        });
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove_all(entry);
    return 0;
}
