#pragma once

// What loaded content does to the graphics side, on the batch renderer in
// its static slot, when the content (or a map opened over it) is set up:
//
// - RebuildStaticGraphics: the renderer rebuilds its fonts from the
//   content's fonts section and takes the manifest's depth section, then
//   the static graphics cache (interface images and panels) is rebuilt;
// - LoadGraphics: the content's graphics object (its graphics caches);
// - PrepareMapGraphics: the sprites of a map that was just loaded.
//
// The caches themselves are built by the graphics caches, which the
// application hands in as the three steps below; a step left empty is
// done without. The content's sounds go to the sound step in the same way.
// Without an installed renderer the fonts and the depth margin are left
// alone.

#include "Veltor.Game/Content/ContentPresentation.h"

#include <functional>
#include <memory>
#include <span>

namespace Veltor {

class GraphicsContentPresentation final : public ContentPresentation {
public:
    struct Steps {
        std::function<void(ContentContext&)> RebuildStaticCache;
        std::function<std::shared_ptr<Object>(ContentContext&)> LoadContentGraphics;
        std::function<void(GridMap&)> LoadMapSprites;
        std::function<void(std::span<const std::unique_ptr<Object>>, const ReadOnlyFileSystem&)> PreloadSounds;
        std::function<void()> ReleaseSounds;
    };

    explicit GraphicsContentPresentation(Steps steps) : steps_(std::move(steps)) {}

    // ContentError from the fonts (the previous fonts stay); the cache's
    // errors pass on. NullReferenceError for a context without a manifest
    // or file system.
    void RebuildStaticGraphics(ContentContext& context) override;
    void PreloadContentSounds(std::span<const std::unique_ptr<Object>> soundLoaders,
                              const ReadOnlyFileSystem& files) override;
    void ReleaseContentSounds() override;
    // Null without the step.
    std::shared_ptr<Object> LoadGraphics(ContentContext& context) override;
    void PrepareMapGraphics(GridMap& map) override;

private:
    Steps steps_;
};

} // namespace Veltor
