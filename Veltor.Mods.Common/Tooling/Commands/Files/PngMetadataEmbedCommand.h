#pragma once

// Reads a PNG image's side file back into its metadata: each entry sets its
// key (new keys are added, keys the side file omits keep their values), and
// the image is rewritten in one step. A side file that gives a frame size
// and a frame count must fit that many frames of that size into the image;
// the image is left untouched when it does not, or when a frame size
// component is below 1 (InvalidDataError naming the key), or when an entry
// holds text beyond ASCII, which the engine's PNG reader refuses.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class PngMetadataEmbedCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--embed-png-metadata";

    std::string_view Name() const override { return CommandName; }
    // The file's path.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;
};

} // namespace Veltor::Common
