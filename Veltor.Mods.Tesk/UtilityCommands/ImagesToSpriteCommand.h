#pragma once

// The utility sub-command that packs same-size paletted images into one
// legacy sprite file of the first game. The arguments after the name are
// file names or patterns; the frames follow the sorted order of the paths
// they match, so the argument order never changes the file, and the output
// is named after the first path up to its first '-'.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"
#include "Veltor.Mods.Tesk/UtilityCommands/ArgumentPatternPaths.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Tesk {

class ImagesToSpriteCommand final : public Common::UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--images-to-sprite";
    static constexpr std::string_view SpriteSuffix = ".shp";
    static constexpr std::string_view NotPalettedMessage = "The image {} is not paletted.";
    static constexpr std::string_view SizeMismatchMessage = "The image {} is {} x {}, not {} x {} as the first one.";
    static constexpr std::string_view SavedLine = "{} saved.";

    std::string_view Name() const override { return CommandName; }
    // The command's name and at least one file name or pattern.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // Writes the sprite file and returns 0. IndexOutOfRangeError when the
    // patterns match nothing; the image reader's errors for a file that does
    // not read; InvalidOperationError for an image that is not paletted or
    // not the first one's size. Nothing is written then, and an older file
    // of the output's name is replaced only by a complete one.
    int Run(Common::UtilityContext& context, std::span<const std::string> arguments) override;

    // Every path the arguments from `start` on expand to, in order.
    static ArgumentPatternPaths ExpandArguments(std::span<const std::string> arguments, int32_t start);
};

} // namespace Veltor::Tesk
