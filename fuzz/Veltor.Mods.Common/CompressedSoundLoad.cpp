// Bytes as an Ogg Vorbis or MP3 file, read by their loaders and decoded.
// A loader may refuse (null) or raise its ContentError, and decoding may
// raise ContentError too; anything else is a fault. A sound that reads has
// a playable shape, and a second stream of it decodes the same bytes.

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Audio/Mp3SoundLoader.h"
#include "Veltor.Mods.Common/Audio/OggVorbisSoundLoader.h"

#include "FuzzSupport.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using LoadErrors = Fuzzing::ErrorKinds<ContentError>;

// The first megabytes of the samples: enough to walk every frame of an input
// of fuzzing size without letting a long silent stream slow the run down.
std::vector<uint8_t> Decode(SoundFormat& format) {
    std::unique_ptr<Stream> pcm = format.GetPcmInputStream();
    std::vector<uint8_t> out;
    std::array<uint8_t, 4096> chunk{};
    for (int32_t n = pcm->Read(chunk); n > 0 && out.size() < (4u << 20); n = pcm->Read(chunk)) {
        Check(n <= static_cast<int32_t>(chunk.size()));
        out.insert(out.end(), chunk.begin(), chunk.begin() + n);
    }
    return out;
}

void Try(SoundLoader& loader, const std::vector<uint8_t>& bytes) {
    MemoryStream stream(bytes, false);
    std::unique_ptr<SoundFormat> format;
    if (!Fuzzing::Attempt<LoadErrors>([&] { format = loader.TryParseSound(stream); }) || format == nullptr) return;
    Check(format->Channels() >= 1);
    Check(format->SampleBits() == 16);
    std::vector<uint8_t> first;
    if (!Fuzzing::Attempt<LoadErrors>([&] { first = Decode(*format); })) return;
    Check(first.size() % 2 == 0);
    Check(Decode(*format) == first);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    const std::vector<uint8_t> bytes(data, data + size);
    Common::OggVorbisSoundLoader ogg;
    Try(ogg, bytes);
    Common::Mp3SoundLoader mp3;
    Try(mp3, bytes);
    return 0;
}
