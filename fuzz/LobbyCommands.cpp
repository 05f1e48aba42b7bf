// Bytes as lobby commands that the clients of a game host send, run by the
// lobby's request handlers: a first byte chooses the host's type, then each
// step is one byte and its operands:
//   0 a client joins (at most six), 1 a client sends a command (a byte
//     chooses the command word or, with its high bit, leaves the text to the
//     bytes; a length byte and the argument bytes follow), 2 time passes and
//     the lobby ticks, 3 a client leaves, 4 a status report text goes
//     through the report evaluation of a copy of a client.
// No command escapes with an error, a command the handlers refuse leaves
// the lobby as it was, and between steps the lobby holds together and its
// text reads back.

#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Mods.Common/Server/LobbyCommand.h"
#include "Veltor.Mods.Common/Server/LobbyOptionNotifier.h"
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "FuzzSupport.h"
#include "HostUnderTest.h"
#include "TestSupport/MemoryFileSystem.h"
#include "TestSupport/TestLobbyRules.h"

#include "Veltor.Game/DataTree/Localization.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using Common::LobbyCommand;
using Common::LobbyRequestHandlers;
using Fuzzing::Check;
using Fuzzing::HostUnderTest;

// Text() picks an entry with its choice byte modulo 23, so the order decides which command a given
// input byte stands for: 25 gives entry 2, StartGameWord. Reordering or inserting words changes
// what existing inputs do, and the declared size must match the list, or the tail would hold empty
// words.
constexpr std::array<std::string_view, 23> Words = {LobbyCommand::SetReadyStateWord, LobbyCommand::StatusReportWord,
                                                    LobbyCommand::StartGameWord,     LobbyCommand::StartGameForMapWord,
                                                    LobbyCommand::TakeSlotWord,      LobbyCommand::CloseSlotWord,
                                                    LobbyCommand::OpenSlotWord,      LobbyCommand::PutBotInSlotWord,
                                                    LobbyCommand::ChangeMapWord,     LobbyCommand::SetOptionWord,
                                                    LobbyCommand::ResetOptionsWord,  LobbyCommand::AssignTeamsWord,
                                                    LobbyCommand::KickWord,          LobbyCommand::VoteKickWord,
                                                    LobbyCommand::TransferAdminWord, LobbyCommand::RenameWord,
                                                    LobbyCommand::SetFactionWord,    LobbyCommand::SetTeamWord,
                                                    LobbyCommand::SetHandicapWord,   LobbyCommand::ClearSpawnPointWord,
                                                    LobbyCommand::SetSpawnPointWord, LobbyCommand::SetColourWord,
                                                    LobbyCommand::ReplaceSessionWord};

// The rules of the one map the lobby knows. The definitions are named Multi0 to Multi3 with spawns
// 1 to 4, the same names the entry point gives its slots as keys, so the two loops must change
// together. Both options receive the address of the translations, which is why the caller passes
// an object that lives as long as the process.
std::shared_ptr<Testing::TestLobbyRules> MakeRules(const Localization& translations) {
    auto rules = std::make_shared<Testing::TestLobbyRules>();
    for (int32_t i = 0; i < 4; ++i) {
        PlayerReference definition;
        definition.Name = "Multi" + std::to_string(i);
        definition.Playable = true;
        definition.Spawn = i + 1;
        // Only Multi3 is given a colour; the other definitions keep the default one.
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
    static Testing::MemoryFileSystem files{{"lobby.ftl", "unused = x\n"}};
    static Localization translations;
    // The initialiser of a static local runs once, so the first call loads the file and later
    // calls, one for each input, reuse the result. The lambda needs no capture because the objects
    // it touches are static too.
    static const bool initialised = [] {
        const std::vector<std::string> manifest = {"lobby.ftl"};
        translations.Initialize("en", manifest, files);
        return true;
    }();
    (void)initialised;
    return translations;
}

// State of one input's run. The host, reader and handlers are borrowed and must outlive it. Joined
// connections are shared and never taken off the list, so a client that has left can still be
// picked and its pointer stays valid.
struct Run {
    HostUnderTest& host;
    Fuzzing::ByteReader& input;
    LobbyRequestHandlers& handlers;
    std::vector<std::shared_ptr<ServerConnection>> connections;

    std::shared_ptr<ServerConnection> Pick(uint8_t code) {
        // Also keeps the modulo below from dividing by zero.
        if (connections.empty()) return nullptr;
        return connections[code % connections.size()];
    }

    std::string Text() {
        const uint8_t choice = input.Byte();
        std::string text;
        // With the high bit clear the text starts with a known word and a space: 0x1B is 27, and
        // 27 % 23 = 4 gives TakeSlotWord. With it set, the text consists of input bytes alone.
        if ((choice & 0x80) == 0) text = std::string(Words[choice % Words.size()]) + " ";
        const std::size_t length = std::min<std::size_t>(input.Byte(), input.Size - input.At);
        text.append(reinterpret_cast<const char*>(input.Data + input.At), length);
        // The arguments were copied straight from the buffer, so the reader is moved past them by
        // hand; otherwise the next step would read them again.
        input.At += length;
        return text;
    }

    // One byte serves twice: modulo 5 it selects the step, and its upper five bits select the
    // connection or client. For example, 46 is a command (46 % 5 = 1) with code 5, which among
    // four connections picks index 1.
    void Step() {
        const uint8_t op = input.Byte();
        const uint8_t which = static_cast<uint8_t>(op >> 3);
        switch (op % 5) {
        case 0:
            // Counts every connection made during the run, so a client leaving does not make room
            // for another.
            if (connections.size() >= 6) return;
            host.OnHost([&](Server& server) {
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
            // Read before the null check, so that the operands are consumed even when nobody has
            // joined and are not taken for further steps.
            const std::string text = Text();
            if (connection == nullptr) return;
            host.OnHost([&](Server& server) {
                // An earlier step may have closed this connection, as the list keeps those too.
                if (!HostUnderTest::IsOpen(server, *connection)) return;
                // The serialised lobby serves as the snapshot: after a refusal the text must be
                // identical. An accepted command is not compared.
                const std::string before = server.LobbyInfo().Serialize();
                if (!handlers.InterpretCommand(server, connection.get(), server.ClientOf(connection.get()), text))
                    Check(server.LobbyInfo().Serialize() == before);
            });
            return;
        }
        case 2:
            // The byte moves the clock by 0 to 6375 units, 40 giving 1000, before the tick that is
            // to see the new time.
            host.Clock().Advance(int64_t{input.Byte()} * 25);
            host.OnHost([&](Server& server) { handlers.Tick(server); });
            return;
        case 3: {
            const std::shared_ptr<ServerConnection> connection = Pick(which);
            if (connection == nullptr) return;
            host.OnHost([&](Server& server) {
                if (HostUnderTest::IsOpen(server, *connection)) server.DropClient(*connection);
            });
            return;
        }
        default: {
            const std::string text = Text();
            host.OnHost([&](Server& server) {
                if (server.LobbyInfo().Clients.empty()) return;
                // The evaluation may write to the client it gets, so it works on a copy, and the
                // lobby's own entry remains for the comparison below.
                SessionClient copy = server.LobbyInfo().Clients[which % server.LobbyInfo().Clients.size()];
                const auto [result, record] =
                    LobbyRequestHandlers::EvaluateStatusReport(&copy, server.LobbyInfo().GlobalSettings.MapId, text);
                Check(result >= 0 && result <= 4);
                // A record comes with results 2 to 4 and with no other; result 0 must also leave
                // both status fields untouched.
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

// The setup byte is read bit by bit. With 13, the low two bits give types[1], bit 4 sets
// StateFlags to 2, bit 8 locks the spawn of Multi2, and the clear bit 16 leaves Multi1's colour
// unlocked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    if (size == 0) return 0;
    Fuzzing::ByteReader input{data, size};
    const uint8_t setup = input.Byte();

    const std::shared_ptr<Testing::TestLobbyRules> rules = MakeRules(Translations());
    // The same object is registered as an extension of the host and called directly by Run, so
    // both work on one handler state.
    auto handlers = std::make_shared<LobbyRequestHandlers>();
    HostUnderTest::Setup choice;
    const int32_t types[] = {0, 1, Server::NetworkType, Server::DedicatedType};
    choice.Type = types[setup & 3];
    choice.Settings.EnableGeoIP = false;
    choice.Settings.JoinChatDelay = 0;
    choice.Extensions = {handlers, std::make_shared<Common::LobbyOptionNotifier>()};
    // Holds its own share of the rules. Any id but "map-a" gets null, so commands naming another
    // map meet one without rules.
    choice.LobbyRulesOf = [rules](std::string_view id) -> std::shared_ptr<const LobbyMapRules> {
        return id == "map-a" ? rules : nullptr;
    };
    {
        HostUnderTest host(std::move(choice));
        Run run{host, input, *handlers, {}};
        // The map, flags, slots and options are in place before the first step, so even the first
        // client joins a complete lobby.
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
        // Each step reads at least its own byte; the limit of 64 bounds the time a long input can
        // take.
        for (int32_t steps = 0; input.More() && steps < 64; ++steps) {
            run.Step();
            // Runs after every step, including those that did nothing. The deserialised lobby is
            // discarded: what counts is that reading the text back raises no error.
            host.OnHost([](Server& server) {
                HostUnderTest::CheckLobby(server);
                std::lock_guard lock(server.LobbyLock());
                (void)SessionInfo::Deserialize(server.LobbyInfo().Serialize(), "lobby");
            });
        }
    }
    return 0;
}
