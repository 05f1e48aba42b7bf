// Bytes as the text of an engine command from the game host: the first byte
// picks the command, the second its extra data, the rest is its text. The
// dispatcher raises only the engine's errors, a chat line never shows more
// than the longest line allows, and a handshake answer always speaks the
// current protocol.

#include "Veltor.Game/Network/CommandNameDispatcher.h"
#include "Veltor.Game/Network/EngineCommandHost.h"
#include "Veltor.Game/Network/EngineCommandNames.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/HandshakeResponse.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/LogSink.h"
#include "Veltor.Game/Support/Logging.h"
#include "Veltor.Game/Support/Utf8Text.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace Veltor;

using Veltor::Fuzzing::QuietSink;

// Receive hands the manager nothing and the send methods drop what they get, so input reaches it
// only through the Dispatch call below. The local index is 1 while the command is sent as client
// 0, so it counts as coming from another client.
class NullConnection final : public FrameConnection {
public:
    int32_t LocalClientIndex() const override { return 1; }
    void StartGame() override {}
    void Send(int32_t, std::span<const CommandRecord>) override {}
    void SendImmediate(std::span<const CommandRecord>) override {}
    void SendSync(int32_t, int32_t, int64_t) override {}
    void Receive(FrameCommandManager&) override {}
    void Dispose() override {}
};

// Answers every request with a fixed value or a refusal and changes nothing, so one instance can
// serve all inputs.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static NullHost host;
    // Runs once per process. The host is static as well, because its address is handed over here
    // and has to stay valid for later inputs.
    static const bool ready = [] {
        InstallLogSink(std::make_shared<QuietSink>());
        CommandNameDispatcher::SetHost(&host);
        return true;
    }();
    (void)ready;
    // Two bytes are the minimum; exactly two give an empty text, and size - 2 below cannot wrap.
    if (size < 2) return 0;
    const std::string_view name = EngineCommandNames::All[data[0] % EngineCommandNames::All.size()];
    CommandRecord record = CommandRecord::CreateBasic(std::string(name), nullptr, false);
    // 0xFF is widened to 0xFFFFFFFF and 0 to 254 pass unchanged, so 0x07 sends 7 and the value 255
    // itself is never sent.
    record.SetExtraData(data[1] == 0xFF ? 0xFFFFFFFFu : data[1]);
    record.SetTargetText(std::string(reinterpret_cast<const char*>(data + 2), size - 2));

    FrameCommandManager manager(
        std::make_unique<NullConnection>(), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    // Index 0 matches the sender passed to Dispatch, so the lobby holds a client for it.
    SessionClient client;
    client.Index = 0;
    client.Name = "Host";
    manager.GameSetup().Clients.push_back(client);
    SimulationWorld world;
    // The log outlives one input; without the reset the chat check would also see messages of
    // earlier ones.
    NotificationLog::Reset();
    try {
        CommandNameDispatcher::Dispatch(manager, &world, 0, record);
    } catch (const Error&) {
        // A refused command ends the input before the checks below.
        return 0;
    }
    if (name == EngineCommandNames::Chat)
        for (const NotificationMessage& m : NotificationLog::Messages())
            Check(Utf16Length(m.Text()) <= CommandNameDispatcher::MaxChatLength);
    // Parse runs outside the try, so an answer that cannot be read back stops the run instead of
    // passing as a refusal.
    for (const CommandRecord& answer : manager.ImmediateCommands())
        if (answer.Name() == EngineCommandNames::HandshakeResponse)
            Check(HandshakeResponse::Parse(*answer.TargetText(), "answer").ProtocolNumber ==
                  HandshakeResponse::CurrentProtocolNumber);
    return 0;
}
