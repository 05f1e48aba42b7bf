#pragma once

// The utility sub-command that rewrites a paletted legacy sprite file so
// that it shows the same colours under another package's palette: the
// player-colour range of the source package maps onto the target's, every
// other index onto the nearest unused colour of the target palette, and
// every pixel of every frame goes through that table. The output replaces
// an older file only once it is complete; the input is read whole first,
// so it may be the output too.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

class SpritePaletteRemapCommand final : public Common::UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--remap-sprite-palette";
    // How many entries of each player-colour range are used.
    static constexpr int32_t RangeLength = 16;

    std::string_view Name() const override { return CommandName; }
    // The command's name, "package:palette" of the source and of the
    // target, the input sprite file and the output sprite file.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // Writes the output and returns 0. KeyNotFoundError for a package that
    // is not installed; InvalidOperationError for one whose world has no
    // player palette; IndexOutOfRangeError for a range shorter than 16 or an
    // argument without a palette name; ArgumentError naming the value for a
    // range entry outside 0..255 or a source index the range repeats; the
    // readers' errors for a missing palette or sprite file. Nothing is
    // written then.
    int Run(Common::UtilityContext& context, std::span<const std::string> arguments) override;

    // The index table for two ranges and palettes (colours as 0xAARRGGBB;
    // alpha is not compared), with the errors of Run for the ranges.
    static std::array<uint8_t, 256> BuildTable(std::span<const int32_t> sourceRange,
                                               std::span<const int32_t> targetRange,
                                               std::span<const uint32_t, 256> sourcePalette,
                                               std::span<const uint32_t, 256> targetPalette);

    // The bytes of the sprite file read from the stream with every pixel
    // mapped through the table; the readers' and writer's errors.
    static std::vector<uint8_t> RemapSpriteFile(Stream& input, const std::array<uint8_t, 256>& table);
};

} // namespace Veltor::Tesk
