// Bytes as a sequence of mixer calls: sources of random formats, lengths,
// rates and loop flags, moves, pauses, volume changes and stops, and mixes
// into buffers of random lengths. A refused format is the documented
// argument-out-of-range error and lists nothing; every mixed value is a
// number within [-1, 1]; an unpaused source with less than one frame of
// data is finished after a mix, looping or not.

#include "Veltor.Game/Graphics/Sound/SoundSourceTable.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Reader : Veltor::Fuzzing::ByteReader {
    // Any finite float: a volume of NaN or infinity is the caller's to
    // avoid, and would carry into the buffer.
    float Float() {
        const int32_t bits = Int32();
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        return std::isfinite(f) ? f : 0.0f;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    Reader in{{data, size}};
    const int32_t outputRate = static_cast<int32_t>(in.Byte()) * 400 + 1;
    const int32_t outputChannels = in.Byte() % 4 + 1;
    SoundSourceTable mixer(outputRate, outputChannels);
    std::vector<std::shared_ptr<SoundSource>> sources;
    std::vector<float> buffer;
    while (in.More()) {
        switch (in.Byte() % 8) {
        case 0: {
            const int32_t channels = in.Byte() % 4;
            const int32_t bits = in.Byte() % 3 == 0 ? in.Byte() : (in.Byte() % 2 + 1) * 8;
            const int32_t rate = in.Byte() % 8 == 0 ? in.Int32() : static_cast<int32_t>(in.Byte()) * 300;
            const bool loop = in.Byte() % 2 == 0;
            const bool positional = in.Byte() % 2 == 0;
            std::vector<uint8_t> bytes(in.Byte() % 64);
            for (uint8_t& b : bytes) b = in.Byte();
            const Int3Position at(in.Int32(), in.Int32(), in.Int32());
            const float volume = in.Float();
            const bool valid = (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate >= 1;
            const int32_t before = mixer.SourceCount();
            try {
                sources.push_back(mixer.CreateSource(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)),
                                                     channels, bits, rate, loop, !positional, at, volume));
                Fuzzing::Check(valid && mixer.SourceCount() == before + 1);
            } catch (const ArgumentOutOfRangeError& error) {
                Fuzzing::Check(!valid && error.ParamName() == "format" && mixer.SourceCount() == before);
            }
            break;
        }
        case 1: {
            buffer.assign(in.Byte() % 200, 5.0f);
            mixer.MixInto(buffer);
            for (float v : buffer) Fuzzing::Check(v >= -1.0f && v <= 1.0f);
            // Paused sources are not mixed, so only the others must be done.
            for (const auto& source : sources)
                if (source->FrameCount() == 0 && !source->Paused()) Fuzzing::Check(source->Finished());
            break;
        }
        case 2:
            if (!sources.empty())
                mixer.SetSourcePosition(sources[in.Byte() % sources.size()].get(),
                                        Int3Position(in.Int32(), in.Int32(), in.Int32()));
            break;
        case 3:
            if (!sources.empty()) sources[in.Byte() % sources.size()]->SetPaused(in.Byte() % 2 == 0);
            break;
        case 4:
            if (!sources.empty()) sources[in.Byte() % sources.size()]->SetLoop(in.Byte() % 2 == 0);
            break;
        case 5:
            if (!sources.empty()) {
                auto& source = sources[in.Byte() % sources.size()];
                if (in.Byte() % 2 == 0) {
                    mixer.StopSource(source.get());
                    Fuzzing::Check(source->Finished());
                } else {
                    source->RequestStop();
                }
            }
            break;
        case 6: mixer.SetListenerPosition(Int3Position(in.Int32(), in.Int32(), in.Int32())); break;
        default:
            if (in.Byte() % 2 == 0)
                mixer.SetMasterVolume(in.Float());
            else if (!sources.empty())
                sources[in.Byte() % sources.size()]->SetVolume(in.Float());
            break;
        }
    }
    mixer.StopAll();
    for (const auto& source : sources) Fuzzing::Check(source->Finished());
    return 0;
}
