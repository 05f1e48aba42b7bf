// Bytes as the stream a joined client writes to a game host, read by the
// client's own connection thread as in play: cut into packets (its size
// limit on a network host), pings answered into connection quality, frames
// posted to the host thread and handled there (commands, relay to a second
// joined client, records), and the end of the stream. The first byte
// chooses the host (local or network) and whether a second client listens;
// the rest is the stream, after which the client closes its end. The host
// must then drop the client, go on answering, and keep its lobby whole;
// nothing crashes on the way.

#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Session/SessionClient.h"

#include "FuzzSupport.h"
#include "HostUnderTest.h"
#include "TestSupport/Files/TempDirectory.h"

#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;
using Fuzzing::HostUnderTest;

// Reads and drops what the host sent to a client end, so that the host's
// writes never wait for room.
void Drain(int descriptor) {
    uint8_t buffer[4096];
    while (::recv(descriptor, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    static const Veltor::Testing::TempDirectory folder = [] {
        Fuzzing::PreferMemoryTempFolder();
        return Veltor::Testing::TempDirectory();
    }();
    if (size == 0) return 0;
    const uint8_t setup = data[0];
    HostUnderTest::Setup choice;
    choice.Type = (setup & 1) != 0 ? Server::NetworkType : 1;
    choice.Settings.EnableGeoIP = false;
    choice.Settings.JoinChatDelay = 0;
    choice.SupportDirectory = folder.Path();
    {
        HostUnderTest host(std::move(choice));
        std::vector<int> ends;
        std::shared_ptr<ServerConnection> writer;
        const int clients = (setup & 2) != 0 ? 2 : 1;
        host.OnHost([&](Server& server) {
            for (int i = 0; i < clients; ++i) {
                ServerConnection* connection = host.Connect(server);
                Check(connection != nullptr);
                ends.push_back(host.LastClientEnd());
                if (writer == nullptr) writer = connection->shared_from_this();
                SessionClient client;
                client.Name = "Player";
                client.Index = connection->Id;
                server.AcceptIntoLobby(*connection, std::move(client));
            }
            // Frames are recorded as in a running game.
            server.SetGameSave(std::make_unique<CommandStreamRecorder>());
        });

        // The whole stream, then the end of it.
        const uint8_t* at = data + 1;
        const uint8_t* const end = data + size;
        while (at < end) {
            pollfd entry{ends[0], POLLOUT, 0};
            ::poll(&entry, 1, 100);
            const ssize_t sent = ::send(ends[0], at, static_cast<std::size_t>(end - at), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent > 0)
                at += sent;
            else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                break; // the host closed first
            for (int descriptor : ends) Drain(descriptor);
        }
        ::shutdown(ends[0], SHUT_WR);

        // The host drops the client once its thread has read the end; a
        // slow machine gets a long while for that.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool dropped = false;
        while (!dropped && std::chrono::steady_clock::now() < deadline) {
            for (int descriptor : ends) Drain(descriptor);
            const bool answered = host.OnHost([&](Server& server) {
                HostUnderTest::CheckLobby(server);
                const auto& open = server.Connections();
                dropped = std::find(open.begin(), open.end(), writer) == open.end();
            });
            // A host that is not dedicated stops when its administrator
            // leaves: that is the drop too.
            if (!answered) dropped = true;
            if (!dropped) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Check(dropped);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove_all(entry);
    return 0;
}
