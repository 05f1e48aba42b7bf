#pragma once

// What loaded content needs of the graphics and sound subsystems when its
// files change (the content itself, or a map opened over it): the static
// graphics cache, the content's sounds and the graphics caches, and the
// graphics side of a loaded map. Those subsystems implement it; the
// application registers it in the ContentRuntime.

#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <span>

namespace Veltor {

class ContentContext;
class GridMap;
class ReadOnlyFileSystem;

class ContentPresentation {
public:
    virtual ~ContentPresentation() = default;

    // The static graphics cache, rebuilt from the content.
    virtual void RebuildStaticGraphics(ContentContext& context) = 0;
    // The content's sounds, read through the sound loaders from the files.
    // The loaders and files stay alive until ReleaseContentSounds.
    virtual void PreloadContentSounds(std::span<const std::unique_ptr<Object>> soundLoaders,
                                      const ReadOnlyFileSystem& files) = 0;
    // The content is going: its sounds, loaders and files are let go.
    virtual void ReleaseContentSounds() {}
    // A new graphics object for the content (ContentContext::ContentGraphics).
    virtual std::shared_ptr<Object> LoadGraphics(ContentContext& context) = 0;
    // Readies the graphics side of a map that was just loaded.
    virtual void PrepareMapGraphics(GridMap& map) = 0;

protected:
    ContentPresentation() = default;
    ContentPresentation(const ContentPresentation&) = default;
    ContentPresentation& operator=(const ContentPresentation&) = default;
};

} // namespace Veltor
