// Arbitrary bytes as a palette file read from a stream. A stream shorter
// than a palette may only end in the stream's end-of-stream error; any
// palette read holds opaque colours of the file's widened channels.

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    Fuzzing::SilenceLogs();
    std::vector<uint8_t> bytes(data, data + size);
    try {
        FixedPalette palette(std::make_unique<MemoryStream>(bytes, false), {}, {});
        Fuzzing::Check(size >= FixedPalette::FileSize);
        for (int32_t i = 0; i < PaletteView::ColourCount; ++i) {
            uint32_t expected = 0xFF000000u | uint32_t{FixedPalette::WidenChannel(bytes[3 * i])} << 16 |
                                uint32_t{FixedPalette::WidenChannel(bytes[3 * i + 1])} << 8 |
                                FixedPalette::WidenChannel(bytes[3 * i + 2]);
            Fuzzing::Check(palette.ColourAt(i) == expected);
        }
    } catch (const EndOfStreamError&) {
        Fuzzing::Check(size < FixedPalette::FileSize);
    }
    return 0;
}
