#pragma once

// Writes the text metadata of a PNG image to its side file (the image path
// with SideFileExtension): data-tree text, one top-level entry per key in
// the image's order, created or replaced.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class PngMetadataExtractCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--extract-png-metadata";
    static constexpr std::string_view SideFileExtension = ".yaml";

    // The side file of an image.
    static std::filesystem::path SideFilePath(const std::filesystem::path& image);

    std::string_view Name() const override { return CommandName; }
    // The file's path.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;
};

} // namespace Veltor::Common
