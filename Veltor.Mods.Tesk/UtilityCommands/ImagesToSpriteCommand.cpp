/*
 * Packs a set of image files into one sprite file, one frame per image. Run expands the arguments,
 * sorts the paths, loads the images, checks them all and only then writes, so an unsuitable image
 * leaves an existing output as it was. The lists of paths, images and frames share one index,
 * which fixes the frame order and lets an error name its file.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/ImagesToSpriteCommand.h"

#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Tesk {

bool ImagesToSpriteCommand::ValidateArguments(std::span<const std::string> arguments) const {
    // Run skips the argument at index 0, so at least one file name must follow it.
    return arguments.size() > 1;
}

ArgumentPatternPaths ImagesToSpriteCommand::ExpandArguments(std::span<const std::string> arguments, int32_t start) {
    return ArgumentPatternPaths(std::vector<std::string>(arguments.begin(), arguments.end()), start);
}

int ImagesToSpriteCommand::Run(Common::UtilityContext& context, std::span<const std::string> arguments) {
    std::vector<std::string> paths;
    for (const std::string& path : ExpandArguments(arguments, 1)) paths.push_back(path);
    // Frames follow the plain string order of all paths together, whatever order the arguments
    // had: "u-10.png" comes before "u-2.png", but after "u-02.png".
    std::sort(paths.begin(), paths.end());
    // Must come before front(), which may not be called on an empty vector.
    if (paths.empty()) throw IndexOutOfRangeError("No file matches the given names.");
    const std::string& first = paths.front();
    // "./unit-0000.png" gives "./unit" plus the suffix. Without a dash find returns npos and
    // substr keeps the whole path.
    const std::string output = first.substr(0, first.find('-')) + std::string(SpriteSuffix);

    std::vector<RawImage> images;
    images.reserve(paths.size());
    for (const std::string& path : paths) {
        FileStream stream(path, FileOpenMode::Read);
        images.emplace_back(stream);
    }
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i].Format() != RawImageFormat::Indexed8)
            throw InvalidOperationError(fmt::format(fmt::runtime(NotPalettedMessage), paths[i]));
    // The first image in sorted order sets the size that the others must have.
    const Int2Pair size{images.front().Width(), images.front().Height()};
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i].Width() != size.X || images[i].Height() != size.Y)
            throw InvalidOperationError(fmt::format(fmt::runtime(SizeMismatchMessage), paths[i], images[i].Width(),
                                                    images[i].Height(), size.X, size.Y));

    std::vector<std::vector<uint8_t>> frames;
    frames.reserve(images.size());
    for (const RawImage& image : images) frames.emplace_back(image.Data().begin(), image.Data().end());
    // Written whole in memory first: a writer error leaves no partial file,
    // and an older file of that name stays until the new one is complete.
    MemoryStream sprite;
    LegacySpriteFile::Write(sprite, size, frames);
    WriteFileAtomically(output, std::span<const uint8_t>(sprite.Bytes()));
    context.WritePrintableLine(fmt::format(fmt::runtime(SavedLine), output));
    return 0;
}

} // namespace Veltor::Tesk
