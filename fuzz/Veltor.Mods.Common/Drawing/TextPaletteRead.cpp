// Arbitrary bytes as a text colour file. The reader gives 256 colours or
// refuses the file with an error that names it; nothing else. A colour it
// gives is 0 at the transparent index, and opaque or premultiplied (no
// channel above its alpha) elsewhere.

#include "Veltor.Mods.Common/Drawing/Palettes/TextPaletteReader.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    using Veltor::Common::TextPaletteReader;
    Fuzzing::SilenceLogs();
    if (size == 0) return 0;
    // The first byte picks the transparent index.
    const int32_t transparent = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const TextPaletteReader::Colours colours = TextPaletteReader::Read(text, "fuzz.pal", transparent, true);
        Fuzzing::Check(colours[static_cast<std::size_t>(transparent)] == 0);
        for (uint32_t colour : colours) {
            const uint32_t a = colour >> 24;
            Fuzzing::Check(((colour >> 16) & 0xFF) <= a && ((colour >> 8) & 0xFF) <= a && (colour & 0xFF) <= a);
        }
    } catch (const ContentError& error) {
        Fuzzing::Check(std::string_view(error.what()).find("fuzz.pal") != std::string_view::npos);
    }
    return 0;
}
