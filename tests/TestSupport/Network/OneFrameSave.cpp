/*
 * Writes a save of a session with one slot and a single frame by driving the recorder directly,
 * with no host running.
 */
#include "TestSupport/Network/OneFrameSave.h"

#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Session/SessionInfo.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

void WriteOneFrameSave(const std::filesystem::path& path, const std::string& mapId,
                       const std::optional<std::string>& keyId) {
    SessionInfo setup;
    SessionSlot slot;
    slot.Key = "Multi0";
    setup.Slots.Add("Multi0", slot);
    setup.GlobalSettings.MapId = mapId;
    // KeyId and KeyName are set together; without a key both keep their defaults.
    if (keyId) {
        setup.GlobalSettings.KeyId = keyId;
        setup.GlobalSettings.KeyName = std::string(64, 'a');
    }
    CommandStreamRecorder save;
    // Recording starts from the finished setup, so slots and settings are filled in before it.
    save.StartRecording(setup, [](std::string_view) -> std::optional<bool> { return true; });
    std::vector<uint8_t> sync(CommandStreamRecorder::SyncPayloadLength, 0);
    sync[0] = 0x65;
    save.RecordFrame(0, 1, sync);
    save.Save(path);
}

} // namespace Veltor::Testing
