/*
 * Presents one content context through the interface the graphics caches read from. The
 * constructor checks the context once and picks out its frame and sequence loaders; file lists and
 * the file system are fetched from the context at each call. The two static methods build a
 * short-lived source and hand it to the cache code.
 */
#include "Veltor.Game/Context/ContentGraphicsSource.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Graphics/GraphicsCaches.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceLoader.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

ContentGraphicsSource::ContentGraphicsSource(ContentContext& context) : context_(&context) {
    // The accessors below dereference the manifest and the file system without another test, so
    // the context must stay undisposed while the source is in use.
    if (context.IsDisposed() || context.Manifest() == nullptr || context.FileSystem() == nullptr)
        throw InvalidOperationError("The graphics of a disposed content cannot be read.");
    // Loaders of other types are passed over, and the rest keep their order. The pointers are
    // borrowed: the context's unique_ptrs still own the loaders.
    for (const std::unique_ptr<Object>& loader : context.FormatLoadersB())
        if (auto* frames = TypeCast<FrameLoader>(loader.get())) frameLoaders_.push_back(frames);
    // Stays null when the cast finds no sprite sequence loader, so users of SequenceLoader must
    // allow for null.
    sequenceLoader_ = TypeCast<SpriteSequenceLoader>(context.DefinitionLoaderB());
}

const ReadOnlyFileSystem& ContentGraphicsSource::Files() const { return *context_->FileSystem(); }

std::span<const std::string> ContentGraphicsSource::SequenceFiles() const { return context_->Manifest()->FileList05(); }

std::span<const std::string> ContentGraphicsSource::CursorFiles() const { return context_->Manifest()->FileList07(); }

std::span<const std::string> ContentGraphicsSource::InterfaceImageFiles() const {
    return context_->Manifest()->FileList08();
}

const PaletteView* ContentGraphicsSource::CursorPalette(std::string_view name) const {
    // The map's transparent comparison finds a string_view without building a string.
    auto found = palettes_.find(name);
    return found != palettes_.end() ? found->second : nullptr;
}

void ContentGraphicsSource::RefreshProgress() { context_->FlushOnOwnerThread(); }

void ContentGraphicsSource::SetCursorPalette(std::string name, const PaletteView* palette) {
    // A second palette under the same name replaces the first.
    palettes_[std::move(name)] = palette;
}

void ContentGraphicsSource::RebuildStaticCache(ContentContext& context) {
    // This source starts with no cursor palettes and ends with the call.
    ContentGraphicsSource source(context);
    StaticGraphicsCache::Rebuild(source);
}

std::shared_ptr<Object> ContentGraphicsSource::LoadContentGraphics(ContentContext& context,
                                                                   const GraphicsSettings& settings) {
    ContentGraphicsSource source(context);
    return GraphicsCaches::LoadFromContent(source, settings);
}

} // namespace Veltor
