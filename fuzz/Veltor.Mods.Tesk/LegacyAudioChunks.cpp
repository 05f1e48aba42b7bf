// Arbitrary bytes as a chunked sound file of the first game: the loader
// refuses it or gives a sound, and each decoding stream of it reads to its
// end or stops with a data, end-of-stream or decoder error.

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Tesk/Formats/Audio/LegacyAudioSoundLoader.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace Veltor;
using LegacyAudioErrors = Fuzzing::ErrorKinds<ContentError, InvalidDataError, EndOfStreamError, IndexOutOfRangeError>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryStream file(std::vector<uint8_t>(data, data + size), false);
    Tesk::LegacyAudioSoundLoader loader;
    std::unique_ptr<SoundFormat> sound;
    if (!Fuzzing::Attempt<LegacyAudioErrors>([&] { sound = loader.TryParseSound(file); }) || sound == nullptr) return 0;
    Fuzzing::Attempt<LegacyAudioErrors>([&] {
        std::unique_ptr<Stream> pcm = sound->GetPcmInputStream();
        std::vector<uint8_t> buffer(4096);
        int64_t total = 0;
        while (const int32_t n = pcm->Read(buffer)) total += n;
        Fuzzing::Check(total >= 0);
    });
    return 0;
}
