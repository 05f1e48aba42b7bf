#pragma once

// A real game host on 127.0.0.1 with the lobby's request handlers and
// option notifier, a hand-moved clock, rules of our own for the maps it
// knows ("map-a" and "map-b", four spawn points each) and raw loopback
// clients. Commands run on the host thread as the host would run them;
// what a client received is read up to a marker the host sends last.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Hosting/HostContent.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Server/LobbyOptionNotifier.h"
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "TestSupport/Network/HostTestClient.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Network/OnHostThread.h"
#include "TestSupport/Worlds/TestLobbyRules.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common::LobbyTesting {

using TestMapRules = ::Veltor::Testing::TestLobbyRules;

// One command the host sent: its name and text.
struct Sent {
    std::string Name;
    std::string Text;
};

class LobbyFixture {
public:
    static constexpr std::string_view MapA = "map-a";
    static constexpr std::string_view MapB = "map-b";
    static constexpr std::string_view MarkerName = "TestMarker";

    // Changes a test makes before the host starts; with one, the host's
    // start hook sets the lobby up instead of the fixture.
    using Prepare = std::function<void(LobbyFixture&, ServerSettingsSection&, HostContent&)>;

    explicit LobbyFixture(int32_t type = Server::NetworkType, const Prepare& prepare = nullptr) {
        const std::vector<std::string> manifest = {"lobby.ftl"};
        Translations.Initialize("en", manifest, Files);
        for (std::string_view id : {MapA, MapB}) {
            auto rules = std::make_shared<TestMapRules>();
            for (int32_t i = 0; i < 4; ++i) {
                PlayerReference definition;
                definition.Name = fmt::format("Multi{}", i);
                definition.Playable = true;
                definition.Spawn = i + 1;
                rules->Definitions.push_back(definition);
            }
            rules->FactionList = {{"Random", true}, {"north", true}, {"south", true}, {"hidden", false}};
            Maps[std::string(id)] = rules;
        }
        HostContent content;
        content.ContentId = "test-content";
        content.ContentVersion = "1.0";
        content.LobbyRulesOf = [this](std::string_view id) -> std::shared_ptr<const LobbyMapRules> {
            const auto found = Maps.find(std::string(id));
            return found != Maps.end() ? found->second : nullptr;
        };
        Server::Options options;
        options.Clock = &Clock;
        options.EventWaitMs = 20;
        options.AcceptWaitMs = 20;
        options.Extensions.push_back(Handlers);
        options.Extensions.push_back(Notifier);
        options.DescribeAddress = [](const IpAddress&) { return std::optional<std::string>(); };
        ServerSettingsSection settings;
        // The clock jumps for the lobby's own timers: the connection
        // deadlines would close the test's clients, which answer no ping.
        settings.ConnectTimeout = 0;
        settings.IdleTimeout = 0;
        if (prepare) prepare(*this, settings, content);
        const IpEndPoint endPoints[] = {*IpEndPoint::TryParse("127.0.0.1:0")};
        Host = std::make_unique<Server>(endPoints, std::move(settings), std::move(content), type, std::move(options));
        if (prepare) return;
        OnHost([](Server& server) {
            SessionInfo& lobby = server.LobbyInfo();
            lobby.GlobalSettings.MapId = std::string(MapA);
            lobby.GlobalSettings.StateFlags = 2;
            for (int32_t i = 0; i < 4; ++i) {
                SessionSlot slot;
                slot.Key = fmt::format("Multi{}", i);
                lobby.Slots.Add(slot.Key, slot);
            }
        });
    }

    ~LobbyFixture() {
        Clients.clear();
        Host.reset();
    }

    // Runs on the host thread, under the lobby lock, and waits for it.
    template <class F>
    auto OnHost(F f) -> decltype(f(std::declval<Server&>())) {
        return ::Veltor::Testing::OnHostThread(*Host, [f](Server& server) mutable {
            std::lock_guard lock(server.LobbyLock());
            return f(server);
        });
    }

    // A joined client (the first one is the admin), in the slot of its
    // join order. What it received up to the lobby setup of its admission
    // is kept in JoinedWith; what came after, and what the others heard of
    // the join, is read.
    int32_t Join(std::string name) {
        auto client = std::make_unique<::Veltor::Testing::HostTestClient>(Host->ListenEndPoints().front());
        const int32_t index = client->Join(std::move(name));
        std::vector<Sent>& sent = JoinedWith[index];
        bool admitted = false;
        while (!admitted) {
            std::optional<::Veltor::Testing::HostPacket> packet = client->ReadPacket();
            if (!packet) {
                ADD_FAILURE() << "the client was not admitted";
                return index;
            }
            for (const std::string& command : packet->CommandNames()) {
                sent.push_back({command, packet->CommandText(command).value_or(std::string())});
                admitted = admitted || command == EngineCommandNames::GameSetup;
            }
        }
        Clients[index] = std::move(client);
        const int32_t seat = static_cast<int32_t>(Clients.size()) - 1;
        OnHost([&](Server& server) { server.LobbyInfo().ClientWithIndex(index)->Slot = fmt::format("Multi{}", seat); });
        for (const auto& [joined, ignored] : Clients) Received(joined);
        return index;
    }

    // A map lookup the host started, answered by the test as the map cache
    // would, from its own thread.
    struct LookUp {
        std::string MapId;
        std::function<void(std::string)> Found;
        std::function<void()> Failed;
    };

    // Content that knows the maps of Statuses and their titles, looks maps
    // up through LookUps and gives a slot's taker the definition's fixed
    // colour; the host's start hook sets the lobby up with map-a.
    static Prepare KnownMaps(std::function<void(ServerSettingsSection&)> settings = nullptr) {
        return [settings](LobbyFixture& fixture, ServerSettingsSection& into, HostContent& content) {
            into.Map = std::string(MapA);
            if (settings) settings(into);
            content.MapStatusOf = [&fixture](std::string_view id) -> std::optional<int32_t> {
                const auto found = fixture.Statuses.find(std::string(id));
                if (found == fixture.Statuses.end()) return std::nullopt;
                return found->second;
            };
            content.MapTitleOf = [](std::string_view id) {
                return std::optional<std::string>("Title of " + std::string(id));
            };
            content.LookUpMap = [&fixture](std::string id, std::function<void(std::string)> found,
                                           std::function<void()> failed) {
                std::lock_guard lock(fixture.LookUpsLock);
                fixture.LookUps.push_back({std::move(id), std::move(found), std::move(failed)});
            };
            content.ApplySlotDefaults = [&fixture](std::string_view slot, SessionClient& client) {
                const std::string& map = *fixture.Host->LobbyInfo().GlobalSettings.MapId;
                const PlayerReference* definition = fixture.Rules(map).PlayerDefinitionNamed(slot);
                if (definition != nullptr && definition->Colour)
                    client.AssignedValue = static_cast<int32_t>(definition->Colour->ToArgb());
            };
        };
    }

    // The lookups started so far, taken.
    std::vector<LookUp> TakeLookUps() {
        std::lock_guard lock(LookUpsLock);
        return std::exchange(LookUps, {});
    }

    // Whether the host still has a connection of that client.
    bool IsConnected(int32_t index) {
        return OnHost([&](Server& server) { return ConnectionOf(server, index) != nullptr; });
    }

    // What a client the host dropped received until its connection closed
    // (the client is forgotten then).
    std::vector<Sent> ReceivedUntilClosed(int32_t index) {
        std::vector<Sent> sent;
        while (std::optional<::Veltor::Testing::HostPacket> packet = Clients.at(index)->ReadPacket())
            for (const std::string& name : packet->CommandNames())
                sent.push_back({name, packet->CommandText(name).value_or(std::string())});
        Clients.erase(index);
        return sent;
    }

    // Whether the host dropped the client after sending it the removal
    // order with that text.
    bool WasRemoved(int32_t index, std::string_view text) {
        if (IsConnected(index)) return false;
        bool told = false;
        for (const Sent& sent : ReceivedUntilClosed(index))
            told = told || (sent.Name == LobbyRequestHandlers::RemovalOrder && sent.Text == text);
        return told;
    }

    ServerConnection* ConnectionOf(Server& server, int32_t index) {
        for (const auto& connection : server.Connections())
            if (connection->Id == index) return connection.get();
        return nullptr;
    }

    // The command text as the sender's client would send it.
    bool Run(int32_t sender, std::string text) {
        return OnHost([&](Server& server) {
            ServerConnection* connection = ConnectionOf(server, sender);
            return Handlers->InterpretCommand(server, connection, server.ClientOf(connection), text);
        });
    }

    SessionClient Client(int32_t index) {
        return OnHost([&](Server& server) { return *server.LobbyInfo().ClientWithIndex(index); });
    }

    // Everything the host sent that client since the last call.
    std::vector<Sent> Received(int32_t index) {
        OnHost([&](Server& server) { server.SendCommandTo(*ConnectionOf(server, index), MarkerName, "end"); });
        std::vector<Sent> sent;
        while (true) {
            std::optional<::Veltor::Testing::HostPacket> packet = Clients.at(index)->ReadPacket();
            if (!packet) {
                ADD_FAILURE() << "the marker did not come";
                return sent;
            }
            for (const std::string& name : packet->CommandNames()) {
                if (name == MarkerName) return sent;
                sent.push_back({name, packet->CommandText(name).value_or(std::string())});
            }
        }
    }

    // The names of what the client received, in order.
    std::vector<std::string> ReceivedNames(int32_t index) {
        std::vector<std::string> names;
        for (const Sent& sent : Received(index)) names.push_back(sent.Name);
        return names;
    }

    // The localised messages among what the client received.
    std::vector<std::string> Messages(int32_t index) {
        std::vector<std::string> texts;
        for (const Sent& sent : Received(index))
            if (sent.Name == EngineCommandNames::LocalizedMessages) texts.push_back(sent.Text);
        return texts;
    }

    // The map's rules, which tests may change while the host reads them
    // only on its thread.
    TestMapRules& Rules(std::string_view id = MapA) { return *Maps.at(std::string(id)); }

    std::shared_ptr<const LobbyOption> MakeOption(std::string id, std::vector<std::string> values,
                                                  std::string defaultValue, bool locked = false) {
        LobbyOption::ValueTable table;
        for (const std::string& value : values) table.Add(value, "caption-" + value);
        return std::make_shared<LobbyOption>(&Translations, id, "name-" + id, std::nullopt, true, 0, table,
                                             std::move(defaultValue), locked);
    }

    ::Veltor::Testing::MemoryFileSystem Files{{"lobby.ftl", "unused-message = x\n"}};
    Localization Translations;
    ManualMillisecondClock Clock{0};
    std::map<std::string, std::shared_ptr<TestMapRules>> Maps;
    std::shared_ptr<LobbyRequestHandlers> Handlers = std::make_shared<LobbyRequestHandlers>();
    std::shared_ptr<LobbyOptionNotifier> Notifier = std::make_shared<LobbyOptionNotifier>();
    std::unique_ptr<Server> Host;
    std::map<int32_t, std::unique_ptr<::Veltor::Testing::HostTestClient>> Clients;
    std::map<int32_t, std::vector<Sent>> JoinedWith;
    // The maps the content of KnownMaps knows, by status (host thread).
    std::map<std::string, int32_t> Statuses{{std::string(MapA), 0}, {std::string(MapB), 0}};
    std::mutex LookUpsLock;
    std::vector<LookUp> LookUps;
};

// Whether any text holds the part.
inline bool AnyHolds(const std::vector<std::string>& texts, std::string_view part) {
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

} // namespace Veltor::Common::LobbyTesting
