#pragma once

// A game host of its own for one input of the host-facing fuzz targets:
// listening on loopback, on a clock that moves only when the input says,
// with a temporary support folder (saved games, the message of the day),
// and with connections made over loopback sockets whose client ends the
// harness holds, and with the console log extension, which hears every
// lobby command. What the host sends stays unread in those sockets. Every
// step that touches the host's state runs on the host's own thread through
// OnHost, one step at a time, so that what the host posts itself (a profile
// check, a connection's end) runs between the steps as it would in play.

#include "Veltor.Game/Hosting/ConsoleHostLog.h"
#include "Veltor.Game/Hosting/HostContent.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Network/Sockets/TcpListener.h"
#include "Veltor.Game/Network/Sockets/TcpStreamSocket.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include "FuzzSupport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Veltor::Fuzzing {

class HostUnderTest {
public:
    static constexpr std::string_view ContentId = "fuzz-content";
    static constexpr std::string_view ContentVersion = "1.0";

    struct Setup {
        int32_t Type = Server::NetworkType;
        ServerSettingsSection Settings;
        Server::ProfileLookup LookupProfile;
        std::filesystem::path SupportDirectory;
        // Further extensions (a lobby's request handlers) and the rules of
        // the maps the lobby's commands read.
        std::vector<std::shared_ptr<Object>> Extensions;
        std::function<std::shared_ptr<const LobbyMapRules>(std::string_view)> LobbyRulesOf;
        // The maps the content's cache knows, and its remote lookup.
        std::function<std::optional<int32_t>(std::string_view)> MapStatusOf;
        decltype(HostContent::LookUpMap) LookUpMap;
    };

    explicit HostUnderTest(Setup setup) {
        HostContent content;
        content.ContentId = std::string(ContentId);
        content.ContentVersion = std::string(ContentVersion);
        content.SupportDirectory = setup.SupportDirectory;
        content.LobbyRulesOf = std::move(setup.LobbyRulesOf);
        content.MapStatusOf = std::move(setup.MapStatusOf);
        content.LookUpMap = std::move(setup.LookUpMap);
        Server::Options options;
        options.Clock = &clock_;
        options.EventWaitMs = 50;
        options.LookupProfile = std::move(setup.LookupProfile);
        // No address database is read.
        options.DescribeAddress = [](const IpAddress&) { return std::optional<std::string>("fuzz"); };
        options.Console = &console_;
        // The extension a content may list, which hears every lobby command.
        options.Extensions.push_back(std::make_shared<ConsoleHostLog>(console_));
        for (auto& extension : setup.Extensions) options.Extensions.push_back(std::move(extension));
        options.PlayerName = "Host";
        const IpEndPoint endPoints[] = {*IpEndPoint::TryParse("127.0.0.1:0")};
        server_ = std::make_unique<Server>(endPoints, std::move(setup.Settings), std::move(content), setup.Type,
                                           std::move(options));
    }

    // The client ends go first: each connection's thread then reads the
    // end of its stream and stops without waiting for its poll.
    ~HostUnderTest() {
        for (int descriptor : clientEnds_) {
            ::shutdown(descriptor, SHUT_RDWR);
            ::close(descriptor);
        }
        server_.reset();
    }

    HostUnderTest(const HostUnderTest&) = delete;
    HostUnderTest& operator=(const HostUnderTest&) = delete;

    // Runs on the host thread and waits for it. Nothing runs once the host
    // has stopped (an administrator of a host that is not dedicated left):
    // false then.
    template <class F>
    bool OnHost(F f) {
        if (server_->State() == Server::StoppingState) return false;
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        auto started = std::make_shared<std::atomic<bool>>(false);
        server_->PostAction([done, started, f = std::move(f)](Server& server) mutable {
            started->store(true);
            try {
                f(server);
            } catch (...) {
                done->set_exception(std::current_exception());
                return;
            }
            done->set_value();
        });
        // The loop ends without running what is queued once it stops. Only
        // the host thread stops it while this waits, so an action that has
        // started (and may have stopped the host itself) is waited for: it
        // still reads what the caller holds.
        while (finished.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            if (server_->State() == Server::StoppingState && !started->load()) return false;
        finished.get();
        return true;
    }

    // Host thread: a new connection, as the accept thread hands it over
    // (greeted and asked for its handshake); null when the host takes no
    // more. The client end stays with the harness.
    ServerConnection* Connect(Server& server) {
        const int client = ::socket(AF_INET, SOCK_STREAM, 0);
        Check(client >= 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(Listener().LocalEndPoint().Port()));
        Check(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        clientEnds_.push_back(client);
        Check(Listener().WaitPending(5000));
        std::unique_ptr<TcpStreamSocket> socket = Listener().Accept();
        Check(socket != nullptr);
        const std::size_t before = server.Connections().size();
        server.HandleNewConnection(std::move(socket));
        if (server.Connections().size() == before) return nullptr;
        return server.Connections().back().get();
    }

    // Whether the host still keeps the connection.
    static bool IsOpen(const Server& server, const ServerConnection& connection) {
        const auto& all = server.Connections();
        return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c.get() == &connection; });
    }

    // The client end of the last connection made.
    int LastClientEnd() const { return clientEnds_.empty() ? -1 : clientEnds_.back(); }

    ManualMillisecondClock& Clock() { return clock_; }
    Server& Host() { return *server_; }

    // Host thread: what must hold between any two steps. Lobby indexes are
    // unique; every client that is no bot has its connection; at most one
    // administrator; every connection the host keeps is open.
    static void CheckLobby(Server& server) {
        std::lock_guard lock(server.LobbyLock());
        std::set<int32_t> indexes;
        std::set<int32_t> open;
        for (const auto& connection : server.Connections()) {
            Check(!connection->IsClosing());
            open.insert(connection->Id);
        }
        int32_t admins = 0;
        for (const SessionClient& client : server.LobbyInfo().Clients) {
            Check(indexes.insert(client.Index).second);
            if (client.IsBot()) continue;
            Check(open.contains(client.Index));
            if (client.IsAdmin) ++admins;
        }
        Check(admins <= 1);
    }

private:
    // One listener for the whole run, to make the host's sockets with.
    static TcpListener& Listener() {
        static TcpListener listener(*IpEndPoint::TryParse("127.0.0.1:0"));
        return listener;
    }

    ManualMillisecondClock clock_{1'000'000};
    std::ostringstream console_;
    std::vector<int> clientEnds_;
    std::unique_ptr<Server> server_;
};

} // namespace Veltor::Fuzzing
