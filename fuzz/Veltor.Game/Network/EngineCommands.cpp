// Bytes as the text of an engine command from the game host: the first byte
// picks the command (the engine's names and the client's handshake answer,
// which the host runs), the second its extra data, the rest is its text.
// The map of the setup is in the map cache (bit 7 of the second byte: one
// that is still loading), so a game start goes past the lookup. The
// dispatcher raises only the documented errors of the texts it reads, a chat
// line never shows more than the longest line allows, a handshake answer
// always speaks the current protocol, and a host notice it decodes encodes
// to a text that decodes to the same notice.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Network/Commands/EngineCommandHost.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Network/Messages/HostNoticeRecord.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Network/QuietFrameConnection.h"

#include <any>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;

using Veltor::Fuzzing::QuietSink;

class NullHost final : public EngineCommandHost {
public:
    void LobbyChanged() override {}
    void StartGameOnMap(const std::string&) override {}
    void ReturnToShellMap() override {}
    bool RememberContentSwitch(const std::string&) override { return false; }
    LocalContent CurrentContent() const override { return {"fuzz", "1", StorageKey::Default()}; }
    PlayerIdentity CurrentPlayer() const override { return {"Fuzzer", 0, std::nullopt, std::nullopt}; }
    void StorePlayerName(const std::string&) override {}
    std::optional<std::string> AnswerChallenge(std::string_view) override { return std::nullopt; }
};

using Veltor::Fuzzing::Check;

// What the texts of engine commands may raise: the data-tree parser's and
// loader's errors, a number that does not read, an argument out of range,
// and the game start's map that is not in the map cache.
using CommandErrors =
    Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError, InvalidDataError, KeyNotFoundError>>;

constexpr std::string_view MapId = "fuzz-map";

std::string_view CommandName(uint8_t pick) {
    const std::size_t count = EngineCommandNames::All.size() + 1;
    const std::size_t index = pick % count;
    return index < EngineCommandNames::All.size() ? EngineCommandNames::All[index]
                                                  : EngineCommandNames::HandshakeResponse;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static NullHost host;
    static const bool ready = [] {
        InstallLogSink(std::make_shared<QuietSink>());
        CommandNameDispatcher::SetHost(&host);
        // The notices the dispatcher puts into words.
        static const Veltor::Testing::MemoryFileSystem files{
            {"engine.ftl", "notification-game-started = The game started\n"
                           "notification-game-paused = { $player } paused the game\n"
                           "notification-game-resumed = { $player } resumed the game\n"
                           "notification-world-notice = Look out\n"
                           "joined-game = { $player } joined\n"
                           "left-game = { $player } left\n"}};
        const std::vector<std::string> manifest = {"engine.ftl"};
        Localization::Shared().Initialize("en", manifest, files);
        return true;
    }();
    (void)ready;
    if (size < 2) return 0;
    const std::string_view name = CommandName(data[0]);
    const int32_t mapStatus = (data[1] & 0x80) ? 1 : 0;
    CommandRecord record = CommandRecord::CreateBasic(std::string(name), nullptr, false);
    record.SetExtraData(data[1] == 0xFF ? 0xFFFFFFFFu : data[1]);
    record.SetTargetText(std::string(reinterpret_cast<const char*>(data + 2), size - 2));

    FrameCommandManager manager(
        std::make_unique<Veltor::Testing::QuietFrameConnection>(), [] { return int64_t{0}; },
        [mapStatus](const std::string& id) {
            std::optional<FrameCommandManager::MapLocalState> state;
            if (id == MapId) state = FrameCommandManager::MapLocalState{mapStatus, 100};
            return state;
        });
    SessionClient client;
    client.Index = 0;
    client.Name = "Host";
    manager.GameSetup().Clients.push_back(client);
    manager.GameSetup().GlobalSettings.MapId = std::string(MapId);
    std::optional<HostNoticeRecord> notice;
    manager.AddHostNoticeHandler([&](const std::any& raised) { notice = std::any_cast<HostNoticeRecord>(raised); });
    SimulationWorld world;
    NotificationLog::Reset();
    if (!Fuzzing::Attempt<CommandErrors>([&] { CommandNameDispatcher::Dispatch(manager, &world, 0, record); }))
        return 0;
    if (notice) {
        Check(name == EngineCommandNames::HostNotice);
        std::string encoded;
        if (Fuzzing::Attempt<Fuzzing::ErrorKinds<ArgumentError>>([&] { encoded = notice->Encode(); }))
            Check(HostNoticeRecord::TryDecode(encoded, "again") == notice);
    }
    if (name == EngineCommandNames::Chat)
        for (const NotificationMessage& m : NotificationLog::Messages())
            Check(Utf16Length(m.Text()) <= CommandNameDispatcher::MaxChatLength);
    for (const CommandRecord& answer : manager.ImmediateCommands())
        if (answer.Name() == EngineCommandNames::HandshakeResponse)
            Check(HandshakeResponse::Parse(*answer.TargetText(), "answer").ProtocolNumber ==
                  HandshakeResponse::CurrentProtocolNumber);
    return 0;
}
