// Bytes as a sound file, read by the wave loader on its own and through the
// sound player's loading step. The loader may refuse (null) or raise its
// ContentError, and decoding the samples may also end early with the
// stream's EndOfStreamError; anything else is a fault. A sound that reads
// has a playable shape and decodes the same twice. Through the player only
// the "no loader reads it" ContentError may leave; the rest is logged.

#include "Veltor.Game/Graphics/Sound/SilentSoundOutput.h"
#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using DecodeErrors = Fuzzing::ErrorKinds<ContentError, EndOfStreamError>;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    const std::vector<uint8_t> bytes(data, data + size);

    MemoryStream stream(bytes, false);
    Common::WavSoundLoader loader;
    std::unique_ptr<SoundFormat> format;
    if (Fuzzing::Attempt<DecodeErrors>([&] { format = loader.TryParseSound(stream); }) && format != nullptr) {
        Check(format->Channels() == 1 || format->Channels() == 2);
        Check(format->SampleBits() == 8 || format->SampleBits() == 16);
        Check(format->SampleRate() >= 1);
        std::vector<uint8_t> first, second;
        if (Fuzzing::Attempt<DecodeErrors>([&] { first = ReadAllBytes(format->GetPcmInputStream()); })) {
            second = ReadAllBytes(format->GetPcmInputStream());
            Check(first == second);
        }
    }

    SoundSettings settings;
    SoundPlayer player(std::make_unique<SilentSoundOutput>(), settings);
    Veltor::Testing::MemoryFileSystem files{{"fuzz.wav", std::string(bytes.begin(), bytes.end())}};
    std::vector<std::unique_ptr<Object>> loaders;
    loaders.push_back(std::make_unique<Common::WavSoundLoader>());
    player.AttachContent(loaders, files);
    Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
        const bool played = player.Play(true, "fuzz.wav") != nullptr;
        Check(!played || format != nullptr);
    });
    return 0;
}
