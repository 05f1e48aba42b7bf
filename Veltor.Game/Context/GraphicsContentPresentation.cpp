/*
 * Forwards each content set-up event to the matching function in steps_, and does work of its own
 * only in RebuildStaticGraphics, where the current batch renderer gets its fonts and depth
 * section. Each step is tested before it is called, because calling an empty std::function throws
 * std::bad_function_call.
 */
#include "Veltor.Game/Context/GraphicsContentPresentation.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/DepthSection.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

void GraphicsContentPresentation::RebuildStaticGraphics(ContentContext& context) {
    if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current()) {
        ContentManifest* manifest = context.Manifest();
        ContentFileSystem* files = context.FileSystem();
        if (manifest == nullptr || files == nullptr)
            throw NullReferenceError("The content has no manifest or file system to take its fonts from.");
        renderer->InitializeFonts(*manifest, *files);
        DepthSection::ApplyTo(*renderer, *manifest);
    }
    // Runs after the renderer has its fonts, and also when there is no current renderer. An
    // exception from the font or depth set-up leaves the function before this step is reached.
    if (steps_.RebuildStaticCache) steps_.RebuildStaticCache(context);
}

void GraphicsContentPresentation::PreloadContentSounds(std::span<const std::unique_ptr<Object>> soundLoaders,
                                                       const ReadOnlyFileSystem& files) {
    if (steps_.PreloadSounds) steps_.PreloadSounds(soundLoaders, files);
}

void GraphicsContentPresentation::ReleaseContentSounds() {
    if (steps_.ReleaseSounds) steps_.ReleaseSounds();
}

std::shared_ptr<Object> GraphicsContentPresentation::LoadGraphics(ContentContext& context) {
    return steps_.LoadContentGraphics ? steps_.LoadContentGraphics(context) : nullptr;
}

void GraphicsContentPresentation::PrepareMapGraphics(GridMap& map) {
    if (steps_.LoadMapSprites) steps_.LoadMapSprites(map);
}

} // namespace Veltor
