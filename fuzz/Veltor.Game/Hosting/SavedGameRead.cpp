// Bytes as a saved-game file to the host's loader, then the loaded record
// replayed as the host resumes it, onto a setup with a client in every saved
// slot: both raise only the engine's errors, and a replay gives one call per
// immediate text and order record plus the sync check.

#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    std::vector<uint8_t> bytes(data, data + size);
    Veltor::MemoryStream stream(bytes, false);
    try {
        const Veltor::CommandStreamRecorder loaded = Veltor::CommandStreamRecorder::Load(stream, "fuzz.sav");
        // As the host resumes a game: a client sits in every saved slot, and
        // recording starts again on a copy before its orders are replayed (a
        // loaded record knows no clients, so its seats name nobody yet).
        Veltor::SessionInfo setup;
        setup.Slots = loaded.Slots;
        int32_t index = 0;
        for (const auto& [key, slot] : loaded.Slots) {
            Veltor::SessionClient client = Veltor::SessionClient::ForJoiningPlayer("Player", 0);
            client.Index = ++index;
            client.Slot = key;
            setup.Clients.push_back(client);
        }
        Veltor::CommandStreamRecorder resumed = loaded;
        resumed.StartRecording(setup, [](std::string_view) -> std::optional<bool> { return true; });
        std::size_t calls = 0;
        resumed.Replay(setup, [&](int32_t, int32_t, std::span<const uint8_t>) { ++calls; });
        Veltor::Fuzzing::Check(calls >= 1 + resumed.ImmediateTexts().Count());
    } catch (const Veltor::Error&) {
    }
    // The same bytes as a save name: accepted names are returned unchanged.
    const std::string name(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 300));
    try {
        Veltor::Fuzzing::Check(Veltor::Server::ValidateSaveName(name) == name);
    } catch (const Veltor::ArgumentError&) {
    }
    return 0;
}
