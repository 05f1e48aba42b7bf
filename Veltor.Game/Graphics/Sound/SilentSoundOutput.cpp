/*
 * Stands in for a sound device by returning placeholder objects that make no sound. Sources and
 * sounds are new objects on each call and keep nothing of the arguments.
 */
#include "Veltor.Game/Graphics/Sound/SilentSoundOutput.h"

#include "Veltor.Game/Graphics/Sound/SilentPlayingSound.h"
#include "Veltor.Game/Graphics/Sound/SilentSoundSource.h"
#include "Veltor.Game/Support/Streams/Stream.h"

namespace Veltor {

std::vector<SoundDeviceInfo> SilentSoundOutput::ListDevices() { return {SoundDeviceInfo{std::nullopt, DeviceLabel}}; }

std::shared_ptr<SoundSourceApi> SilentSoundOutput::CreateMemorySource(std::vector<uint8_t>, int32_t, int32_t, int32_t) {
    return std::make_shared<SilentSoundSource>();
}

std::shared_ptr<PlayingSoundApi> SilentSoundOutput::PlayAt(const std::shared_ptr<SoundSourceApi>&, bool, bool,
                                                           Int3Position, float, bool) {
    // The requested volume is not passed on; the handle reports 0 until SetVolume is called.
    return std::make_shared<SilentPlayingSound>();
}

std::shared_ptr<PlayingSoundApi> SilentSoundOutput::PlayStreamAt(std::shared_ptr<Stream>, int32_t, int32_t, int32_t,
                                                                 bool, bool, Int3Position, float) {
    // Unlike PlayAt this gives no handle, so callers must check for null.
    return nullptr;
}

} // namespace Veltor
