/*
 * Builds a 256-colour palette from a file, a stream, another palette or a list of colours, and
 * afterwards only reads it. The path constructor opens the file and delegates to the stream
 * constructor, which owns the stream and leaves the decoding to Read.
 */
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"

#include "Veltor.Game/Graphics/Palettes/PaletteRemap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

namespace Veltor {

FixedPalette::FixedPalette(const std::filesystem::path& path, std::span<const int32_t> transparent,
                           std::span<const int32_t> shadow)
    : FixedPalette(std::make_unique<FileStream>(path, FileOpenMode::Read), transparent, shadow) {}

FixedPalette::FixedPalette(std::unique_ptr<Stream> stream, std::span<const int32_t> transparent,
                           std::span<const int32_t> shadow) {
    // Checked before the try block, whose handler dereferences the stream.
    if (stream == nullptr) throw NullReferenceError("A palette needs a stream to read.");
    try {
        Read(*stream, transparent, shadow);
    } catch (...) {
        try {
            stream->Close();
        } catch (...) {
            // The read error is the one worth reporting.
        }
        throw;
    }
    // Outside the try block, so an error from closing after a good read reaches the caller.
    stream->Close();
}

FixedPalette::FixedPalette(const PaletteView& source) {
    for (int32_t i = 0; i < ColourCount; ++i) colours_[i] = source.ColourAt(i);
}

FixedPalette::FixedPalette(const PaletteView& source, const PaletteRemap& remap) : FixedPalette(source) {
    // The delegated constructor has already copied the source, so each colour is remapped in place
    // from its own old value.
    for (int32_t i = 0; i < ColourCount; ++i) colours_[i] = remap.RemapColour(ArgbColor(colours_[i]), i).Argb;
}

FixedPalette::FixedPalette(std::span<const uint32_t> colours) {
    if (colours.size() > colours_.size())
        throw IndexOutOfRangeError(fmt::format("A palette holds 256 colours, not {}.", colours.size()));
    for (std::size_t i = 0; i < colours.size(); ++i) colours_[i] = colours[i];
}

void FixedPalette::Read(Stream& stream, std::span<const int32_t> transparent, std::span<const int32_t> shadow) {
    std::vector<uint8_t> bytes = ReadExactBytes(stream, FileSize);
    for (int32_t i = 0; i < ColourCount; ++i) {
        // Widening repeats the top two bits at the bottom, so 63 becomes 255 and not 252, while 0
        // stays 0; 32 becomes 130.
        uint32_t r = WidenChannel(bytes[3 * i]);
        uint32_t g = WidenChannel(bytes[3 * i + 1]);
        uint32_t b = WidenChannel(bytes[3 * i + 2]);
        colours_[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
    // The two lists are applied after all file colours are stored, or the loop above would
    // overwrite them. A bad index throws out of the constructor, so no half-marked palette is
    // left.
    for (int32_t index : transparent) {
        CheckPaletteIndex(index);
        colours_[index] = 0;
    }
    for (int32_t index : shadow) {
        CheckPaletteIndex(index);
        colours_[index] = ShadowColour;
    }
}

uint32_t FixedPalette::ColourAt(int32_t index) const {
    CheckPaletteIndex(index);
    return colours_[index];
}

void FixedPalette::CopyTo(std::span<uint8_t> destination, int32_t offset) const {
    CopyPaletteColours(colours_, destination, offset);
}

} // namespace Veltor
