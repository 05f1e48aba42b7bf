#pragma once

// The frames of image files by name, loaded through the frame loaders on
// first use and kept.

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ReadOnlyFileSystem;

class FrameCache {
public:
    // The file system and the loaders must outlive the cache.
    FrameCache(const ReadOnlyFileSystem& files, std::span<FrameLoader* const> loaders);

    // FrameLoading::LoadFrames on the first request for the name; its
    // errors propagate and nothing is kept for a failed name.
    FrameLoader::Frames Get(std::string_view fileName);

private:
    const ReadOnlyFileSystem* files_;
    std::vector<FrameLoader*> loaders_;
    KeyedMemoCache<std::string, FrameLoader::Frames> frames_;
};

} // namespace Veltor
