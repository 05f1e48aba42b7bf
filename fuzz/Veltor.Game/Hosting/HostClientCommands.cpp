// Bytes as what the clients of a game host send it, handled as the host
// handles them: a first byte chooses the host (local, network or dedicated;
// the chat delay; seats for spectators or not; slots to seat clients in; a
// saved game on disk, whose bytes follow with a two-byte length; a record of
// the game for saving), then each step is one byte and its operands:
//   0 a frame packet of a client (frame 0 carries commands to the host:
//     lobby texts, chat, immediate texts, saving and loading; later frames
//     are relayed, recorded and sync-checked),
//   1 a client joins, 2 the game starts, 3 time passes, 4 a client leaves,
//   5 the kick poll ticks, 6 a connection arrives that never joins, 7 ping
//   samples of a client.
// At most six connections arrive, twice the three seats the slots give a
// lobby, so that seated players, spectators and connections that never join
// all meet: every join sends the whole lobby to every client, so a step
// costs more the more there are, and a crowd of hundreds took seconds an
// input.
// Whatever the host refuses comes out as one of the errors its readers
// document (a command that does not read, a text that does not parse, a
// name that cannot be a saved game's), and the host then drops that client,
// as its event loop does. Between steps the lobby holds together (see
// HostUnderTest::CheckLobby) and the save folder holds only saved games of
// valid names. A step that reaches the host checks the lobby on either
// side of its work, in its one trip to the host thread: before, the state
// that what the host ran by itself since the last step left; after, the
// step's own. A step that cannot reach the host (a seventh connection, a
// client picked from none) makes no trip; the lobby is checked once more
// after the last step.

#include "Veltor.Game/DataTree/MissingRequiredFieldsError.h"
#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Hosting/KickPoll.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionSlot.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"
#include "HostUnderTest.h"
#include "TestSupport/Files/TempDirectory.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;
using Fuzzing::HostUnderTest;

// What the readers behind the commands refuse bytes with: the command
// records' reader, the data-tree parser and loader, the number readers,
// the saved-game reader and the saved-game name check.
using CommandErrors =
    Fuzzing::AnyOf<Fuzzing::DataTreeErrors,
                   Fuzzing::ErrorKinds<EndOfStreamError, InvalidDataError, FormatError, OverflowError, ArgumentError>>;

struct Run {
    HostUnderTest& host;
    Fuzzing::ByteReader& input;
    std::filesystem::path saves;
    // The connections the steps name, in the order they came.
    std::vector<std::shared_ptr<ServerConnection>> connections;
    int32_t joined = 0;
    static constexpr std::size_t MostConnections = 6;

    std::shared_ptr<ServerConnection> Pick(uint8_t code) {
        if (connections.empty()) return nullptr;
        return connections[code % connections.size()];
    }
    static bool Open(Server& server, const ServerConnection& connection) {
        return HostUnderTest::IsOpen(server, connection);
    }
    // What the event loop does with an error that leaves a client's event.
    static void Handle(Server& server, ServerConnection& connection, const std::function<void()>& step) {
        try {
            step();
        } catch (const Error& error) {
            Fuzzing::Expect<CommandErrors>(error);
            server.DropClient(connection);
        }
    }

    void Join(Server& server, bool validated) {
        ServerConnection* connection = host.Connect(server);
        if (connection == nullptr) return;
        connections.push_back(connection->shared_from_this());
        if (!validated) return;
        SessionClient client;
        client.Name = "Player " + std::to_string(++joined);
        client.Index = connection->Id;
        client.State = ClientState::NotReady;
        server.AcceptIntoLobby(*connection, std::move(client));
    }

    void Start(Server& server) {
        std::lock_guard lock(server.LobbyLock());
        if (server.State() != Server::LobbyState) return;
        server.LobbyInfo().GlobalSettings.StateFlags |= 2;
        for (SessionClient& client : server.LobbyInfo().Clients) client.State = ClientState::Ready;
        // A loaded game whose orders name a seat that nobody holds now
        // cannot be replayed.
        Fuzzing::Attempt<Fuzzing::ErrorKinds<InvalidDataError>>([&] { server.StartGame(); });
    }

    // Runs the step's work on the host thread between two checks of the
    // lobby; none after a step that stopped the host. False once the host
    // has stopped.
    template <class F>
    bool OnHostChecked(F work) {
        const bool ran = host.OnHost([&](Server& server) {
            HostUnderTest::CheckLobby(server);
            work(server);
            if (server.State() != Server::StoppingState) HostUnderTest::CheckLobby(server);
        });
        return ran && host.Host().State() != Server::StoppingState;
    }

    // False once the host has stopped.
    bool Step() {
        const uint8_t op = input.Byte();
        const uint8_t which = static_cast<uint8_t>(op >> 3);
        switch (op & 7) {
        case 0: {
            const std::shared_ptr<ServerConnection> connection = Pick(which);
            const uint8_t frameCode = input.Byte();
            const int32_t frame = frameCode < 128 ? 0 : frameCode - 127;
            std::size_t length = input.Byte();
            length = (length << 8) | input.Byte();
            length = std::min(length, input.Size - input.At);
            std::vector<uint8_t> payload(input.Data + input.At, input.Data + input.At + length);
            input.At += length;
            if (connection == nullptr) return true;
            return OnHostChecked([&](Server& server) {
                if (!Open(server, *connection)) return;
                Handle(server, *connection, [&] { server.HandleClientFrame(*connection, frame, payload); });
            });
        }
        case 1:
            if (connections.size() >= MostConnections) return true;
            return OnHostChecked([&](Server& server) { Join(server, true); });
        case 2: return OnHostChecked([&](Server& server) { Start(server); });
        case 3: host.Clock().Advance(int64_t{input.Byte()} * 250); return true;
        case 4: {
            const std::shared_ptr<ServerConnection> connection = Pick(which);
            if (connection == nullptr) return true;
            return OnHostChecked([&](Server& server) {
                if (Open(server, *connection)) server.DropClient(*connection);
            });
        }
        case 5: return OnHostChecked([](Server& server) { server.Poll().Tick(); });
        case 6:
            if (connections.size() >= MostConnections) return true;
            return OnHostChecked([&](Server& server) { Join(server, false); });
        default: {
            const std::shared_ptr<ServerConnection> connection = Pick(which);
            const int32_t sample = input.Byte() * 4;
            if (connection == nullptr) return true;
            return OnHostChecked([&](Server& server) {
                if (!Open(server, *connection)) return;
                const int32_t samples[] = {sample, sample / 2, sample * 3};
                server.UpdateConnectionQuality(*connection, samples);
            });
        }
        }
    }

    // Only saved games of names the host accepts, and the temporary files
    // of a save under way, ever reach the folder.
    void CheckSaves() const {
        std::error_code error;
        if (!std::filesystem::is_directory(saves, error)) return;
        for (const auto& entry : std::filesystem::directory_iterator(saves)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".save-") && name.ends_with(".tmp")) continue;
            bool valid = true;
            try {
                (void)Server::ValidateSaveName(name);
            } catch (const ArgumentError&) {
                valid = false;
            }
            Check(valid && entry.is_regular_file());
        }
    }
};

} // namespace

// A whole host reaches tens of thousands of features.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::KeepRareFeaturesFew(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    static const Veltor::Testing::TempDirectory folder = [] {
        Fuzzing::PreferMemoryTempFolder();
        return Veltor::Testing::TempDirectory();
    }();
    if (size == 0) return 0;
    Fuzzing::ByteReader input{data, size};
    const uint8_t setup = input.Byte();

    HostUnderTest::Setup choice;
    const int32_t types[] = {1, Server::NetworkType, Server::DedicatedType, Server::NetworkType};
    choice.Type = types[setup & 3];
    if ((setup & 4) != 0) choice.Settings.JoinChatDelay = 0;
    if ((setup & 8) != 0) choice.Settings.AllowSpectators = false;
    choice.Settings.EnableGeoIP = false;
    choice.SupportDirectory = folder.Path();
    {
        HostUnderTest host(std::move(choice));
        Run run{host, input, {}, {}, 0};
        host.OnHost([&](Server& server) {
            run.saves = server.SaveDirectory();
            if ((setup & 64) != 0) server.SetGameSave(std::make_unique<CommandStreamRecorder>());
            if ((setup & 16) != 0)
                for (const char* key : {"Multi0", "Multi1", "Multi2"}) {
                    SessionSlot slot;
                    slot.Key = key;
                    server.LobbyInfo().Slots.Add(key, slot);
                }
        });
        if ((setup & 32) != 0) {
            std::size_t length = input.Byte();
            length = (length << 8) | input.Byte();
            length = std::min(length, input.Size - input.At);
            std::filesystem::create_directories(run.saves);
            std::ofstream(run.saves / "fuzz", std::ios::binary)
                .write(reinterpret_cast<const char*>(input.Data + input.At), static_cast<std::streamsize>(length));
            input.At += length;
        }
        bool running = true;
        while (running && input.More()) {
            running = run.Step();
            run.CheckSaves();
        }
        // What the host ran by itself after the last step.
        if (running) host.OnHost([](Server& server) { HostUnderTest::CheckLobby(server); });
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove_all(entry);
    return 0;
}
