// Bytes as the handshake answers of clients joining a game host, taken the
// way the host takes them once they parse: password, content, key and
// protocol checks, bans, the profile rules of a dedicated host, and the
// admission into the lobby (seat, administrator, notices). A first byte
// chooses the host (its type, a password, a ban of the loopback address,
// profiles required or listed, no seat for spectators, the lobby's seats),
// a second what the profile lookup answers; then every part up to a zero
// byte is one client's answer (a first byte of 0xFF in a part starts the
// game before it), at most sixteen of them. Only the parser's errors may
// come out, and the host then drops the client. After each answer a client
// is either in the lobby, validated, with a sanitized name and an answer
// that passes every check (the right password when there is one, the
// content and protocol of the host, no ban), or gone.

#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Session/SessionSlot.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"
#include "HostUnderTest.h"
#include "TestSupport/Files/TempDirectory.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace Veltor;
using Fuzzing::Check;
using Fuzzing::HostUnderTest;

using ParseErrors = Fuzzing::ErrorKinds<ContentError, FormatError>;

constexpr std::string_view Password = "secret";

// More than the lobby's two seats, its administrator and a few spectators:
// a further client only walks the spectators' path again, and each costs the
// host a connection thread of its own (a run's corpus grew to 44 answers an
// input on average, a tenth of its inputs 127 or more, and making and
// ending their threads took most of the time).
constexpr int32_t MaxAnswers = 16;

struct Expectation {
    int32_t Type = 0;
    bool Password = false;
    bool Banned = false;
};

// What the host checks of an answer before it admits the client.
bool Admissible(const Expectation& expect, std::string_view text) {
    HandshakeResponse response;
    try {
        response = HandshakeResponse::Parse(text, "answer");
    } catch (const Error&) {
        return false;
    }
    if (expect.Password && response.Password.value_or(std::string()) != Password) return false;
    if (response.ContentId != std::string(HostUnderTest::ContentId)) return false;
    if (response.ContentVersion != std::string(HostUnderTest::ContentVersion)) return false;
    if (response.ProtocolNumber != HandshakeResponse::CurrentProtocolNumber) return false;
    return !expect.Banned;
}

} // namespace

// A host with its threads and its lobby reaches tens of thousands of
// features.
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
    if (size < 2) return 0;
    const uint8_t setup = data[0];
    const uint8_t lookup = data[1];
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);

    Expectation expect;
    HostUnderTest::Setup choice;
    const int32_t types[] = {1, Server::NetworkType, Server::DedicatedType, Server::DedicatedType};
    choice.Type = expect.Type = types[setup & 3];
    choice.Settings.EnableGeoIP = false;
    choice.Settings.JoinChatDelay = 0;
    if ((setup & 4) != 0) {
        choice.Settings.Password = std::string(Password);
        expect.Password = true;
    }
    if ((setup & 8) != 0) {
        choice.Settings.Ban = {"127.0.0.1"};
        expect.Banned = true;
    }
    if ((setup & 16) != 0) choice.Settings.RequireProfile = true;
    if ((setup & 32) != 0) {
        choice.Settings.ProfileAllowList = {7};
        choice.Settings.ProfileBanList = {9};
    }
    if ((setup & 64) != 0) choice.Settings.AllowSpectators = false;
    // The lookup answers at once: no profile, or the profile the byte names.
    choice.LookupProfile = [lookup](std::string, std::string, std::string, std::string,
                                    std::function<void(std::optional<HostProfile>)> done) {
        if ((lookup & 1) == 0) return done(std::nullopt);
        done(HostProfile{lookup >> 1, "fingerprint"});
    };
    choice.SupportDirectory = folder.Path();
    {
        HostUnderTest host(std::move(choice));
        host.OnHost([&](Server& server) {
            if ((setup & 128) != 0)
                for (const char* key : {"Multi0", "Multi1"}) {
                    SessionSlot slot;
                    slot.Key = key;
                    server.LobbyInfo().Slots.Add(key, slot);
                }
        });
        // The check of the last answer runs as the next work on the host,
        // after what the host posted in between (the profile check the
        // lookup posted): a round trip to the host thread an answer fewer.
        std::function<void(Server&)> pending;
        const auto settle = [&](Server& server) {
            if (!pending) return;
            const std::function<void(Server&)> check = std::move(pending);
            pending = nullptr;
            check(server);
        };
        for (int32_t answers = 0; !rest.empty() && answers < MaxAnswers; ++answers) {
            std::string_view text = Fuzzing::TakePart(rest);
            if (!text.empty() && static_cast<uint8_t>(text.front()) == 0xFF) {
                text.remove_prefix(1);
                if (!host.OnHost([&](Server& server) {
                        settle(server);
                        server.SetState(Server::PlayingState);
                    }))
                    break;
            }
            std::shared_ptr<ServerConnection> connection;
            const bool stepped = host.OnHost([&](Server& server) {
                settle(server);
                ServerConnection* made = host.Connect(server);
                if (made == nullptr) return;
                connection = made->shared_from_this();
                const CommandRecord answer = CommandRecord::CreateNamed(
                    std::string(EngineCommandNames::HandshakeResponse), true, std::string(text));
                try {
                    server.InterpretClientCommand(*connection, answer);
                } catch (const Error& error) {
                    Fuzzing::Expect<ParseErrors>(error);
                    server.DropClient(*connection);
                }
            });
            if (!stepped) break;
            pending = [&expect, connection, text](Server& server) {
                HostUnderTest::CheckLobby(server);
                if (connection == nullptr) return;
                const auto& open = server.Connections();
                const bool kept = std::find(open.begin(), open.end(), connection) != open.end();
                const SessionClient* client = server.ClientOf(connection.get());
                Check(kept == (client != nullptr));
                Check(kept == connection->Validated);
                if (!kept) return;
                Check(server.State() == Server::LobbyState);
                Check(Admissible(expect, text));
                Check(client->Name && PlayerSettings::SanitizeName(*client->Name) == *client->Name);
                Check(client->Slot.has_value() || server.Settings().AllowSpectators);
            };
        }
        host.OnHost(settle);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove_all(entry);
    return 0;
}
