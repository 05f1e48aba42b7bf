// Bytes as the whole stream of one client of a game host, from its first
// byte: the handshake answer and then frames, read by its connection thread
// as in play, beside an honest client that joined first. The first byte
// chooses the host (local or network) and whether the harness admits the
// client and starts the match before the stream (its frames then meet a
// running game); the rest is the stream, after which the client closes its
// end. Whatever the bytes, the host passes on nothing it cannot read (every
// frame the honest client gets from the other reads as whole commands that
// a client may send, and a sync check has its one size), keeps the honest
// client and its lobby whole, and drops the other client in the end.

#include "Veltor.Game/Network/Commands/CommandPayloadCheck.h"
#include "Veltor.Game/Session/SessionClient.h"

#include "FuzzSupport.h"
#include "HostUnderTest.h"
#include "TestSupport/Files/TempDirectory.h"

#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;
using Fuzzing::HostUnderTest;

void Collect(int descriptor, std::vector<uint8_t>& into) {
    uint8_t buffer[4096];
    ssize_t count = 0;
    while ((count = ::recv(descriptor, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
        into.insert(into.end(), buffer, buffer + count);
}

void Drain(int descriptor) {
    uint8_t buffer[4096];
    while (::recv(descriptor, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
}

int32_t Int32At(const std::vector<uint8_t>& bytes, std::size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return static_cast<int32_t>(value);
}

// What the honest client heard of the other: only what a client may send.
void CheckRelayed(const std::vector<uint8_t>& heard, int32_t from) {
    std::size_t at = 8; // the greeting
    while (heard.size() >= at + 8) {
        const int32_t size = Int32At(heard, at);
        const int32_t client = Int32At(heard, at + 4);
        Check(size >= 4);
        if (heard.size() < at + 8 + static_cast<std::size_t>(size)) break;
        const std::span<const uint8_t> payload(heard.data() + at + 12, static_cast<std::size_t>(size) - 4);
        if (client == from) {
            if (!payload.empty() && payload[0] == 0x65)
                Check(payload.size() == 13);
            else
                Check(!CommandPayloadCheck::FindRelayFault(payload).has_value());
        }
        at += 8 + static_cast<std::size_t>(size);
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
    const bool started = (setup & 2) != 0;
    {
        HostUnderTest host(std::move(choice));
        int honestEnd = -1;
        int streamEnd = -1;
        std::shared_ptr<ServerConnection> honest;
        std::shared_ptr<ServerConnection> writer;
        host.OnHost([&](Server& server) {
            ServerConnection* first = host.Connect(server);
            Check(first != nullptr);
            honestEnd = host.LastClientEnd();
            honest = first->shared_from_this();
            SessionClient client;
            client.Name = "Honest";
            client.Index = first->Id;
            client.State = ClientState::Ready;
            server.AcceptIntoLobby(*first, std::move(client));

            ServerConnection* second = host.Connect(server);
            Check(second != nullptr);
            streamEnd = host.LastClientEnd();
            writer = second->shared_from_this();
            if (!started) return;
            SessionClient other;
            other.Name = "Other";
            other.Index = second->Id;
            other.State = ClientState::Ready;
            server.AcceptIntoLobby(*second, std::move(other));
            server.StartGame();
        });
        Check(writer != nullptr);

        std::vector<uint8_t> heard;
        const uint8_t* at = data + 1;
        const uint8_t* const end = data + size;
        while (at < end) {
            pollfd entry{streamEnd, POLLOUT, 0};
            ::poll(&entry, 1, 100);
            const ssize_t sent = ::send(streamEnd, at, static_cast<std::size_t>(end - at), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent > 0)
                at += sent;
            else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                break; // the host closed first
            Collect(honestEnd, heard);
            Drain(streamEnd);
        }
        ::shutdown(streamEnd, SHUT_WR);

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool dropped = false;
        while (!dropped && std::chrono::steady_clock::now() < deadline) {
            Collect(honestEnd, heard);
            Drain(streamEnd);
            const bool answered = host.OnHost([&](Server& server) {
                HostUnderTest::CheckLobby(server);
                Check(HostUnderTest::IsOpen(server, *honest));
                const auto& open = server.Connections();
                dropped = std::find(open.begin(), open.end(), writer) == open.end();
            });
            // The honest client is the administrator: the host never stops
            // because of the other.
            Check(answered);
            if (!dropped) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Check(dropped);
        Collect(honestEnd, heard);
        CheckRelayed(heard, writer->Id);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove_all(entry);
    return 0;
}
