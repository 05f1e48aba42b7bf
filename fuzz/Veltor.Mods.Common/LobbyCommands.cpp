// Bytes as lobby commands that the clients of a game host send, run by the
// lobby's request handlers: a first byte chooses the host's type, then each
// step is one byte and its operands:
//   0 a client joins (at most six), 1 a client sends a command (a byte
//     chooses the command word or, with its high bit, leaves the text to the
//     bytes; a length byte and the argument bytes follow), 2 time passes,
//     the lobby ticks and the map lookups started so far are answered (found
//     or failed, by the byte's bits), 3 a client leaves, 4 a status report
//     text goes through the report evaluation of a copy of a client.
// The content knows map-a and map-b (other slots, bots and factions) and
// looks map-c up. No command escapes with an error, a command the handlers
// refuse leaves the lobby as it was, and between steps the lobby holds
// together (unless an admin replaced it with a text of its own) and its
// text reads back.

#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Mods.Common/Server/LobbyCommand.h"
#include "Veltor.Mods.Common/Server/LobbyOptionNotifier.h"
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "FuzzSupport.h"
#include "HostUnderTest.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Worlds/TestLobbyRules.h"

#include "Veltor.Game/DataTree/Localization.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using Common::LobbyCommand;
using Common::LobbyRequestHandlers;
using Fuzzing::Check;
using Fuzzing::HostUnderTest;

constexpr std::array<std::string_view, 25> Words = {LobbyCommand::SetReadyStateWord,
                                                    LobbyCommand::StatusReportWord,
                                                    LobbyCommand::StartGameWord,
                                                    LobbyCommand::StartGameForMapWord,
                                                    LobbyCommand::TakeSlotWord,
                                                    LobbyCommand::CloseSlotWord,
                                                    LobbyCommand::OpenSlotWord,
                                                    LobbyCommand::PutBotInSlotWord,
                                                    LobbyCommand::ChangeMapWord,
                                                    LobbyCommand::SetOptionWord,
                                                    LobbyCommand::ResetOptionsWord,
                                                    LobbyCommand::AssignTeamsWord,
                                                    LobbyCommand::KickWord,
                                                    LobbyCommand::VoteKickWord,
                                                    LobbyCommand::TransferAdminWord,
                                                    LobbyCommand::RenameWord,
                                                    LobbyCommand::SetFactionWord,
                                                    LobbyCommand::SetTeamWord,
                                                    LobbyCommand::SetHandicapWord,
                                                    LobbyCommand::ClearSpawnPointWord,
                                                    LobbyCommand::SetSpawnPointWord,
                                                    LobbyCommand::SetColourWord,
                                                    LobbyCommand::ReplaceSessionWord,
                                                    LobbyCommand::AllowSpectatorsWord,
                                                    LobbyCommand::MoveToSpectatorsWord};

// Map-b: two playable slots of other keys (one without bots), one of the
// map's own parties, another bot.
std::shared_ptr<Veltor::Testing::TestLobbyRules> MakeSecondRules() {
    auto rules = std::make_shared<Veltor::Testing::TestLobbyRules>();
    rules->Spawns = 2;
    for (std::string_view name : {"North", "Neutral", "Multi1"}) {
        PlayerReference definition;
        definition.Name = std::string(name);
        definition.Playable = name != "Neutral";
        definition.AllowBots = name != "North";
        definition.LockColour = name == "Multi1";
        definition.Colour = ArgbColor(0xFF30A030);
        rules->Definitions.push_back(definition);
    }
    rules->FactionList = {{"Random", true}, {"south", true}};
    rules->BotList = {{"hard", "Hard AI"}};
    return rules;
}

// A lookup the host started, answered by a later tick step.
struct PendingLookup {
    std::function<void(std::string)> Found;
    std::function<void()> Failed;
};

std::shared_ptr<Veltor::Testing::TestLobbyRules> MakeRules(const Localization& translations) {
    auto rules = std::make_shared<Veltor::Testing::TestLobbyRules>();
    rules->BotList = {{"easy", "Easy AI"}, {"hard", "Hard AI"}};
    for (int32_t i = 0; i < 4; ++i) {
        PlayerReference definition;
        definition.Name = "Multi" + std::to_string(i);
        definition.Playable = true;
        definition.Spawn = i + 1;
        if (i == 3) definition.Colour = ArgbColor(0xFF30A030);
        rules->Definitions.push_back(definition);
    }
    rules->FactionList = {{"Random", true}, {"north", true}, {"south", false}};
    LobbyOption::ValueTable speeds;
    speeds.Add("slow", "Slow");
    speeds.Add("fast", "Fast");
    LobbyOption::ValueTable fog;
    fog.Add("on", "On");
    fog.Add("off", "Off");
    rules->OptionList = {
        std::make_shared<LobbyOption>(&translations, "speed", "Speed", std::nullopt, true, 0, speeds, "slow", false),
        std::make_shared<LobbyOption>(&translations, "fog", "Fog", std::nullopt, true, 1, fog, "on", true)};
    return rules;
}

// The translations the options are made with (none of their texts is a key).
const Localization& Translations() {
    static Veltor::Testing::MemoryFileSystem files{{"lobby.ftl", "unused = x\n"}};
    static Localization translations;
    static const bool initialised = [] {
        const std::vector<std::string> manifest = {"lobby.ftl"};
        translations.Initialize("en", manifest, files);
        return true;
    }();
    (void)initialised;
    return translations;
}

struct Run {
    HostUnderTest& host;
    Fuzzing::ByteReader& input;
    LobbyRequestHandlers& handlers;
    std::mutex& lookupsLock;
    std::vector<PendingLookup>& lookups;
    std::vector<std::shared_ptr<ServerConnection>> connections;
    // An admin of a local host replaced the lobby with a text of its own.
    bool replaced = false;
    // A step ended since the lobby was last checked.
    bool checkDue = false;
    // The text that read back last: a step that left the lobby as it was
    // (most refused commands) gives the same text, and reading it again
    // would check nothing new.
    std::string readBack;
    // The lobby's text before the first step, which has nothing to check.
    std::string unchecked;

    // Host thread: the lobby as the last step and what the host posted
    // after it left it holds together and reads back. It runs as the next
    // step's first work on the host (or after the last step): a round trip
    // to the host thread a step fewer, and still between two steps. The
    // lobby's text as it is now (the step that follows on the host thread
    // compares with it).
    const std::string& Settle(Server& server) {
        if (!checkDue) {
            unchecked = server.LobbyInfo().Serialize();
            return unchecked;
        }
        checkDue = false;
        if (!replaced) HostUnderTest::CheckLobby(server);
        std::lock_guard lock(server.LobbyLock());
        std::string text = server.LobbyInfo().Serialize();
        if (text == readBack) return readBack;
        (void)SessionInfo::Deserialize(text, "lobby");
        readBack = std::move(text);
        return readBack;
    }

    std::shared_ptr<ServerConnection> Pick(uint8_t code) {
        if (connections.empty()) return nullptr;
        return connections[code % connections.size()];
    }

    std::string Text() {
        const uint8_t choice = input.Byte();
        std::string text;
        if ((choice & 0x80) == 0) text = std::string(Words[choice % Words.size()]) + " ";
        const std::size_t length = std::min<std::size_t>(input.Byte(), input.Size - input.At);
        text.append(reinterpret_cast<const char*>(input.Data + input.At), length);
        input.At += length;
        return text;
    }

    void Step() {
        const uint8_t op = input.Byte();
        const uint8_t which = static_cast<uint8_t>(op >> 3);
        switch (op % 5) {
        case 0:
            if (connections.size() >= 6) return;
            host.OnHost([&](Server& server) {
                Settle(server);
                ServerConnection* connection = host.Connect(server);
                if (connection == nullptr) return;
                connections.push_back(connection->shared_from_this());
                SessionClient client;
                client.Name = "Player " + std::to_string(connections.size());
                client.Index = connection->Id;
                server.AcceptIntoLobby(*connection, std::move(client));
            });
            return;
        case 1: {
            const std::shared_ptr<ServerConnection> connection = Pick(which);
            const std::string text = Text();
            if (connection == nullptr) return;
            host.OnHost([&](Server& server) {
                // Settle runs only at a step's start: the text stays as it is.
                const std::string& before = Settle(server);
                if (!HostUnderTest::IsOpen(server, *connection)) return;
                if (server.Type() < Server::NetworkType && text.starts_with(LobbyCommand::ReplaceSessionWord))
                    replaced = true;
                if (!handlers.InterpretCommand(server, connection.get(), server.ClientOf(connection.get()), text))
                    Check(server.LobbyInfo().Serialize() == before);
            });
            return;
        }
        case 2: {
            const uint8_t answers = input.Byte();
            host.Clock().Advance(int64_t{answers} * 25);
            host.OnHost([&](Server& server) {
                Settle(server);
                handlers.Tick(server);
            });
            std::vector<PendingLookup> answered;
            {
                std::lock_guard lock(lookupsLock);
                answered.swap(lookups);
            }
            for (std::size_t i = 0; i < answered.size(); ++i) {
                if ((answers >> (i % 8)) & 1)
                    answered[i].Found("map-c");
                else
                    answered[i].Failed();
            }
            return;
        }
        case 3: {
            const std::shared_ptr<ServerConnection> connection = Pick(which);
            if (connection == nullptr) return;
            host.OnHost([&](Server& server) {
                Settle(server);
                if (HostUnderTest::IsOpen(server, *connection)) server.DropClient(*connection);
            });
            return;
        }
        default: {
            const std::string text = Text();
            host.OnHost([&](Server& server) {
                Settle(server);
                if (server.LobbyInfo().Clients.empty()) return;
                SessionClient copy = server.LobbyInfo().Clients[which % server.LobbyInfo().Clients.size()];
                const auto [result, record] =
                    LobbyRequestHandlers::EvaluateStatusReport(&copy, server.LobbyInfo().GlobalSettings.MapId, text);
                Check(result >= 0 && result <= 4);
                Check(record.has_value() == (result >= 2));
                const SessionClient& original = server.LobbyInfo().Clients[which % server.LobbyInfo().Clients.size()];
                if (result == 0) Check(copy.StatusA == original.StatusA && copy.StatusB == original.StatusB);
            });
            return;
        }
        }
    }
};

} // namespace

// A host with its lobby handlers reaches tens of thousands of features.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::KeepRareFeaturesFew(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    if (size == 0) return 0;
    Fuzzing::ByteReader input{data, size};
    const uint8_t setup = input.Byte();

    const std::shared_ptr<Veltor::Testing::TestLobbyRules> rules = MakeRules(Translations());
    auto handlers = std::make_shared<LobbyRequestHandlers>();
    HostUnderTest::Setup choice;
    const int32_t types[] = {0, 1, Server::NetworkType, Server::DedicatedType};
    choice.Type = types[setup & 3];
    choice.Settings.EnableGeoIP = false;
    choice.Settings.JoinChatDelay = 0;
    choice.Extensions = {handlers, std::make_shared<Common::LobbyOptionNotifier>()};
    const std::shared_ptr<Veltor::Testing::TestLobbyRules> second = MakeSecondRules();
    choice.LobbyRulesOf = [rules, second](std::string_view id) -> std::shared_ptr<const LobbyMapRules> {
        if (id == "map-a") return rules;
        return id == "map-b" || id == "map-c" ? second : nullptr;
    };
    // Map-c turns up once a lookup found it.
    auto found = std::make_shared<std::atomic<bool>>(false);
    choice.MapStatusOf = [found](std::string_view id) -> std::optional<int32_t> {
        if (id == "map-a" || id == "map-b") return 0;
        if (id == "map-c") return found->load() ? 0 : 2;
        return std::nullopt;
    };
    std::mutex lookupsLock;
    std::vector<PendingLookup> lookups;
    choice.LookUpMap = [&, found](std::string, std::function<void(std::string)> onFound,
                                  std::function<void()> onFailed) {
        std::lock_guard lock(lookupsLock);
        lookups.push_back({[found, onFound](std::string uid) {
                               found->store(true);
                               onFound(std::move(uid));
                           },
                           std::move(onFailed)});
    };
    {
        HostUnderTest host(std::move(choice));
        Run run{host, input, *handlers, lookupsLock, lookups, {}, false, false, {}, {}};
        host.OnHost([&](Server& server) {
            SessionInfo& lobby = server.LobbyInfo();
            lobby.GlobalSettings.MapId = "map-a";
            lobby.GlobalSettings.StateFlags = (setup & 4) != 0 ? 2 : 0;
            for (int32_t i = 0; i < 4; ++i) {
                SessionSlot slot;
                slot.Key = "Multi" + std::to_string(i);
                slot.LockSpawn = (setup & 8) != 0 && i == 2;
                slot.LockColour = (setup & 16) != 0 && i == 1;
                lobby.Slots.Add(slot.Key, slot);
            }
            LobbyRequestHandlers::ApplyMapOptions(server, lobby.GlobalSettings, rules.get());
        });
        for (int32_t steps = 0; input.More() && steps < 64; ++steps) {
            run.Step();
            run.checkDue = true;
        }
        host.OnHost([&](Server& server) { run.Settle(server); });
    }
    return 0;
}
