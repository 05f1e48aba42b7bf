#pragma once

// Reads a text colour file: a header line, then one colour a line as
// "red green blue [alpha]" (bytes in decimal, separated by white space).
// Empty lines, lines that do not start with a digit and the version and
// count lines are skipped. The colours fill indices 0, 1, ... in order, up
// to 255; indices past the last line stay 0. Without an alpha field (or
// one that is not a byte) a colour is opaque; with one it is premultiplied
// when asked. The transparent index is always 0.

#include <array>
#include <cstdint>
#include <string_view>

namespace Veltor::Common {

class TextPaletteReader {
public:
    static constexpr std::string_view Header = "VELTOR-PALETTE";
    static constexpr std::string_view VersionLine = "1";
    static constexpr std::string_view CountLine = "256";

    using Colours = std::array<uint32_t, 256>;

    // ContentError naming the file for a wrong header, a line of fewer than
    // three fields (quoting them) or a colour field that is no byte
    // (quoting it).
    static Colours Read(std::string_view text, std::string_view fileName, int32_t transparentIndex,
                        bool premultiplyAlpha);
};

} // namespace Veltor::Common
