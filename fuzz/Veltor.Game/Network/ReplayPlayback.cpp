// Bytes as the records of a replay, played back through the replay
// connection as a match would: the manager takes the recorded setup (or one
// client), starts, and network frame after network frame receives what is
// due and runs each frame whose data is there. Only the documented errors
// may come out: EndOfStreamError and InvalidDataError for records that do
// not fit or parse, the setup's parse errors, KeyNotFoundError for data of a
// client the setup does not have. Playback hands over every recorded chunk
// once the network frame has passed the last one, and keeps back only chunks
// beyond the order latency.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"
#include "LargeInputs.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using PlaybackErrors =
    Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<EndOfStreamError, InvalidDataError, KeyNotFoundError>>;

constexpr int32_t OrderLatency = 3;
// Frames played at most; recordings that claim later frames stop there.
constexpr int32_t FrameCap = 512;

void Play(ReplayConnection& connection, FrameCommandManager& manager) {
    const int32_t last = std::min(connection.LastFrame(), FrameCap);
    for (int32_t frame = 1; frame <= last + 1; ++frame) {
        manager.SetNetworkFrame(frame);
        connection.SendSync(frame, 0, 0);
        connection.Receive(manager);
        // What is left waits for a frame beyond the order latency.
        if (!connection.Chunks().empty()) Check(connection.Chunks().front().Frame > frame + OrderLatency);
        if (manager.CheckReceivedFrame()) manager.ProcessFrame();
    }
    if (connection.LastFrame() <= FrameCap) Check(connection.Chunks().empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    static const bool ready = [] {
        // A loss of synchronisation is announced in words.
        static const Veltor::Testing::MemoryFileSystem files{
            {"engine.ftl", "notification-out-of-sync = Out of sync in frame { $frame }\n"}};
        const std::vector<std::string> manifest = {"engine.ftl"};
        Localization::Shared().Initialize("en", manifest, files);
        return true;
    }();
    (void)ready;
    NotificationLog::Reset();

    MemoryStream stream(std::vector<uint8_t>(data, data + size), false);
    std::unique_ptr<ReplayConnection> owned;
    if (!Fuzzing::Attempt<PlaybackErrors>([&] {
            owned = std::make_unique<ReplayConnection>(stream, [](const SessionInfo*) { return OrderLatency; });
        }))
        return 0;
    ReplayConnection& connection = *owned;
    std::unique_ptr<SessionInfo> setup;
    if (connection.RecordedSetup()) {
        setup = std::make_unique<SessionInfo>(*connection.RecordedSetup());
    } else {
        setup = std::make_unique<SessionInfo>();
        SessionClient client;
        client.Index = 1;
        setup->Clients.push_back(client);
    }
    FrameCommandManager manager(
        std::move(owned), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    manager.SetGameSetup(std::move(setup));
    std::size_t dispatched = 0;
    manager.SetCommandDispatcher(
        [&](FrameCommandManager&, SimulationWorld*, int32_t, const CommandRecord&) { ++dispatched; });
    manager.SetDesyncReportHook([](const SyncReport&, int32_t) {});
    Fuzzing::Attempt<PlaybackErrors>([&] {
        manager.StartGame();
        Play(connection, manager);
    });
    NotificationLog::Reset();
    return 0;
}
