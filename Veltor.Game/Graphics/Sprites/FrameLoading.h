#pragma once

// Finding the first frame loader that accepts an image file.

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"

#include <span>
#include <string_view>

namespace Veltor {

class ReadOnlyFileSystem;
class Stream;

class FrameLoading {
public:
    FrameLoading() = delete;

    // The frames of the file from the first loader that accepts it. A
    // missing file is the file system's error; a file no loader accepts an
    // InvalidDataError "<name> is not a valid image file.". Errors of a
    // loader propagate.
    static FrameLoader::Frames LoadFrames(const ReadOnlyFileSystem& files, std::string_view fileName,
                                          std::span<FrameLoader* const> loaders);
    // The frames of the first loader that accepts the stream, or false.
    static bool TryParseFrames(Stream& stream, std::span<FrameLoader* const> loaders, std::string_view fileName,
                               FrameLoader::Frames& frames);
    // Like LoadFrames, but a file that cannot be opened or that no loader
    // reads gives false. A loader that raises counts as declining: the
    // stream goes back to where it was and the next loader is asked.
    static bool TryLoadFrames(const ReadOnlyFileSystem& files, std::string_view fileName,
                              std::span<FrameLoader* const> loaders, FrameLoader::Frames& frames);

    static constexpr std::string_view NotAnImageText = " is not a valid image file.";
};

} // namespace Veltor
