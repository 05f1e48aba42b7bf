#pragma once

// A palette that nothing changes once it is built, so any thread may read it.
//
// A palette file is 768 bytes without a header: red, green and blue of each
// of the 256 colours as six-bit values, widened to eight bits
// ((v << 2) | (v >> 4 & 3), low byte kept). Every file colour is opaque;
// the caller names the indices that are transparent (set to 0) and then
// those that are shadows (0x8C000000), so an index in both is a shadow.

#include "Veltor.Game/Graphics/Palettes/PaletteColours.h"
#include "Veltor.Game/Graphics/Palettes/PaletteView.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace Veltor {

class PaletteRemap;
class Stream;

class FixedPalette final : public PaletteView {
public:
    static constexpr int32_t FileSize = 768;
    static constexpr uint32_t ShadowColour = 0x8C000000u;

    // Reads the file at the path (FileNotFoundError when it is missing).
    FixedPalette(const std::filesystem::path& path, std::span<const int32_t> transparent,
                 std::span<const int32_t> shadow);
    // Reads the 768 bytes at the stream's position and closes the stream,
    // also when reading fails: EndOfStreamError for a shorter stream,
    // IndexOutOfRangeError for a listed index outside 0..255. Longer streams
    // are read no further.
    FixedPalette(std::unique_ptr<Stream> stream, std::span<const int32_t> transparent, std::span<const int32_t> shadow);
    explicit FixedPalette(const PaletteView& source);
    // The source's colours, each then replaced by remap.RemapColour(colour, index).
    FixedPalette(const PaletteView& source, const PaletteRemap& remap);
    // The colours into indices 0, 1, ...; the rest stay 0. IndexOutOfRangeError
    // for more than 256.
    explicit FixedPalette(std::span<const uint32_t> colours);

    uint32_t ColourAt(int32_t index) const override;
    void CopyTo(std::span<uint8_t> destination, int32_t offset) const override;

    // Widens one six-bit channel of a palette file.
    static constexpr uint8_t WidenChannel(uint8_t v) {
        return static_cast<uint8_t>(((v << 2) | ((v >> 4) & 3)) & 0xFF);
    }

private:
    void Read(Stream& stream, std::span<const int32_t> transparent, std::span<const int32_t> shadow);

    PaletteColourArray colours_{};
};

} // namespace Veltor
