// Arbitrary bytes as a font file: the rasteriser either refuses them with
// the engine's own error or gives glyphs whose data matches their size.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Platforms.Default/Fonts/GlyphRasteriser.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    try {
        Veltor::Platforms::GlyphRasteriser face(std::vector<uint8_t>(data, data + size));
        for (char16_t character : {u'A', u' ', u'g', u'\u00e9', u'\u4e2d'}) {
            for (int32_t pixels : {1, 12, 40}) {
                Veltor::GlyphBitmap glyph = face.Rasterise(character, pixels, 1.0f);
                if (glyph.Size.X > 0 && glyph.Size.Y > 0)
                    Check(glyph.Data.size() ==
                          static_cast<std::size_t>(glyph.Size.X) * static_cast<std::size_t>(glyph.Size.Y));
                else
                    Check(glyph.Data.empty());
            }
        }
        face.Dispose();
    } catch (const Veltor::Error&) {
    }
    return 0;
}
