/*
 * Answers requests for an image's frames from a memo cache whose loading function is
 * FrameLoading::LoadFrames.
 */
#include "Veltor.Game/Graphics/Sprites/FrameCache.h"

#include "Veltor.Game/Graphics/Sprites/FrameLoading.h"

namespace Veltor {

// The loading function reads files_ and loaders_ through this when a name is requested.
FrameCache::FrameCache(const ReadOnlyFileSystem& files, std::span<FrameLoader* const> loaders)
    : files_(&files), loaders_(loaders.begin(), loaders.end()),
      frames_([this](const std::string& name) { return FrameLoading::LoadFrames(*files_, name, loaders_); }) {}

FrameLoader::Frames FrameCache::Get(std::string_view fileName) { return frames_.Get(std::string(fileName)); }

} // namespace Veltor
