/*
 * Leaves all parsing to WaveReader::TryLoad, which fills the members directly; only the channel
 * count passes through a local, because TryLoad wants an int16_t.
 */
#include "Veltor.Mods.Common/Audio/WavFormat.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

namespace Veltor::Common {

WavFormat::WavFormat(Stream& stream) {
    int16_t channels = 0;
    if (!WaveReader::TryLoad(stream, channels, sampleBits_, sampleRate_, lengthInSeconds_, factory_))
        throw ContentError("The wave file's header is damaged or describes a sound that cannot be played.");
    channels_ = channels;
}

} // namespace Veltor::Common
