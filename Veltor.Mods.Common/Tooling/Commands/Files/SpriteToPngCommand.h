#pragma once

// Writes every frame of a sprite file (any format the package's frame
// loaders read) as an indexed PNG file "<base name>-<index>.png" in the
// current directory, coloured with a 256-colour palette file (index 0
// transparent). A frame is placed on its whole frame canvas, where its
// offset puts it, unless NoPaddingOption is given or the frame asks to be
// exported at its own size (UnpaddedExportFrame); ShadowOption makes the
// palette indices 4, 3 and 1 shadow. A frame of size 0 x 0 gives no file.
// The last line names the sprite and the last frame index (-1 for none).
//
// Frame geometry comes from the file: a frame whose pixels would land
// outside its canvas (to the left or top of it, or beyond its edges), or
// whose pixel data is shorter than its size, or whose image would be larger
// than the default image decode limits allow, is an InvalidDataError naming
// the file and the frame, raised before anything of that frame is copied;
// files written for earlier frames stay.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ImageFrame;
class RawImage;
} // namespace Veltor

namespace Veltor::Common {

class SpriteToPngCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--sprite-to-png";
    static constexpr std::string_view ShadowOption = "--shadow";
    static constexpr std::string_view NoPaddingOption = "--no-padding";
    static constexpr int32_t ShadowIndices[] = {4, 3, 1};

    std::string_view Name() const override { return CommandName; }
    // The sprite file and the palette file, then options.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // The image of one frame, or none for a 0 x 0 output. `padded` places
    // the frame on its canvas. InvalidDataError naming the file and the
    // index for geometry the output cannot hold (see above).
    static std::optional<RawImage> ExportFrame(const ImageFrame& frame, bool padded,
                                               const std::vector<ArgbColor>& palette, std::string_view fileName,
                                               int32_t index);
};

} // namespace Veltor::Common
