// Arbitrary bytes through every sprite loader in turn, then through the
// delta-audio and zero-run decoders alone. Only the loaders' own errors may
// leave; a loader that refuses leaves the position where it was; nothing
// reads or writes outside its buffers (the sanitisers watch that).

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Loaders/DdsSpriteLoader.h"
#include "Veltor.Mods.Common/Loaders/DeltaAudioDecoder.h"
#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"
#include "Veltor.Mods.Common/Loaders/ShapeSheetLoader.h"
#include "Veltor.Mods.Common/Loaders/TgaSpriteLoader.h"
#include "Veltor.Mods.Common/Loaders/ZeroRunDecoder.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

template <class Loader>
void Try(const std::vector<uint8_t>& bytes) {
    MemoryStream stream(bytes, false);
    Loader loader;
    FrameLoader::Frames frames;
    std::unique_ptr<TypeIndexedSet> metadata;
    try {
        if (!loader.TryParseSprite(stream, "fuzz", frames, metadata)) {
            Fuzzing::Check(stream.Position() == 0);
            Fuzzing::Check(frames.empty());
            return;
        }
        for (const auto& frame : frames) {
            if (frame->PixelType() > 2) continue; // further sheet formats pack their own way
            const int64_t bytesPerPixel = frame->PixelType() == 1 ? 4 : frame->PixelType() == 2 ? 3 : 1;
            Fuzzing::Check(frame->Data().empty() || static_cast<int64_t>(frame->Data().size()) ==
                                                        int64_t{frame->Size().X} * frame->Size().Y * bytesPerPixel);
        }
    } catch (const InvalidDataError&) {
    } catch (const EndOfStreamError&) {
    } catch (const IndexOutOfRangeError&) {
    } catch (const DivideByZeroError&) {
    } catch (const FormatError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    const std::vector<uint8_t> bytes(data, data + size);
    Try<DdsSpriteLoader>(bytes);
    Try<TgaSpriteLoader>(bytes);
    Try<PngSheetLoader>(bytes);
    Try<ShapeSheetLoader>(bytes);

    const DeltaAudioDecoder decoder({-3, -1, 1, 3}, {-64, -32, -16, -8, -4, -2, -1, 0, 1, 2, 4, 8, 16, 32, 64, 127});
    std::vector<uint8_t> output(size * 2 + 1);
    try {
        decoder.Decode(bytes, output);
    } catch (const IndexOutOfRangeError&) {
    }
    try {
        ZeroRunDecoder::Decode(bytes, output, static_cast<int32_t>(size % 7));
    } catch (const IndexOutOfRangeError&) {
    }
    return 0;
}
