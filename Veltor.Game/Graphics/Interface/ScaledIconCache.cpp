/*
 * Reads icon definitions from text nodes and hands out one sprite per definition and scale index.
 * Load has to run before Get, since it makes the sheets that CreateSprite allocates from. Get asks
 * for the scale on each call and, on a miss, goes through CreateForScale to CreateSprite, which
 * may return the sprite while its pixel copy still waits in the scheduler. LoadList spreads Load
 * over queued steps.
 */
#include "Veltor.Game/Graphics/Interface/ScaledIconCache.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// An absent key and an entry without a value both give nullopt.
std::optional<std::string> ValueOf(const TextNode& node, std::string_view key) {
    const TextEntry* entry = node.EntryWithKey(key);
    if (entry == nullptr || !entry->Node().Value()) return std::nullopt;
    return std::string(entry->Node().Value().View());
}

} // namespace

ScaledIconCache::ScaledIconCache(const ReadOnlyFileSystem& files, WorkScheduler scheduler, ScaleSource scale)
    : files_(&files), scheduler_(std::move(scheduler)), scale_(std::move(scale)) {
    if (!scale_)
        scale_ = [] {
            // Looked up on each Get, so a renderer made later or a changed window scale is picked
            // up.
            const QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
            return renderer != nullptr ? renderer->WindowScale() : 1.0f;
        };
}

// Defined here because the header only forward-declares SheetBuilder, which unique_ptr needs
// complete to delete.
ScaledIconCache::~ScaledIconCache() = default;

std::shared_ptr<const ScaledIconDefinition> ScaledIconCache::Load(const TextNode& node) {
    if (!sheets_)
        sheets_ = std::make_unique<SheetBuilder>(
            Sheet::FullColourKind,
            [] {
                auto sheet = Sheet::CreateSquare(Sheet::FullColourKind, SheetEdge);
                sheet->GetData();
                return sheet;
            },
            1);
    std::optional<std::string> name = ValueOf(node, ScaledIconDefinition::NameKey);
    if (!name) return nullptr;
    auto definition = std::make_shared<ScaledIconDefinition>();
    definition->Name = std::move(*name);
    definition->Scale1Image = ValueOf(node, ScaledIconDefinition::Scale1Key);
    definition->Scale2Image = ValueOf(node, ScaledIconDefinition::Scale2Key);
    definition->Scale3Image = ValueOf(node, ScaledIconDefinition::Scale3Key);
    return definition;
}

// Scale 1.0 gives 1, both 1.5 and 2.0 give 2, and 2.25 gives 3.
int32_t ScaledIconCache::ScaleIndexOf(float scale) noexcept { return scale > 2.0f ? 3 : scale > 1.0f ? 2 : 1; }

const SpriteFrame& ScaledIconCache::Get(const std::shared_ptr<const ScaledIconDefinition>& definition) {
    if (!definition) throw ArgumentNullError("definition");
    const int32_t index = ScaleIndexOf(scale_());
    const auto key = std::make_pair(definition.get(), index);
    auto it = sprites_.find(key);
    // The entry holds the shared definition as well as the sprite, so the address used as key
    // can't be reused by another definition. Entries are not erased, so the returned reference
    // stays valid as long as the cache.
    if (it == sprites_.end())
        it = sprites_.emplace(key, std::make_pair(definition, CreateForScale(*definition, index))).first;
    return it->second.second;
}

SpriteFrame ScaledIconCache::CreateForScale(const ScaledIconDefinition& definition, int32_t scaleIndex) {
    // An empty name counts as missing. Index 3 without its own image goes straight to the scale-1
    // image, even when a scale-2 image exists.
    if (scaleIndex > 2 && definition.Scale3Image && !definition.Scale3Image->empty())
        return CreateSprite(*definition.Scale3Image, 3);
    if (scaleIndex == 2 && definition.Scale2Image && !definition.Scale2Image->empty())
        return CreateSprite(*definition.Scale2Image, 2);
    if (!definition.Scale1Image)
        throw ContentError(fmt::format("The icon '{}' names no image for scale 1.", definition.Name));
    return CreateSprite(*definition.Scale1Image, 1);
}

SpriteFrame ScaledIconCache::CreateSprite(const std::string& imageName, int32_t scaleIndex) {
    if (!sheets_) throw InvalidOperationError("The icon cache has loaded no definition yet.");
    // Index 2 gives a 48 pixel edge drawn at 0.5, so the icon keeps its 24 unit size.
    const int32_t edge = scaleIndex * BaseSize;
    SpriteFrame sprite = sheets_->Allocate(Int2Pair(edge, edge), 1.0f / static_cast<float>(scaleIndex));
    // The work captures the file system pointer and a copy of the sprite, not the cache, so it may
    // run after the cache is gone, but the file system must still exist. Without a scheduler a
    // failure here leaves through Get before anything is cached.
    std::function<void()> work = [files = files_, imageName, sprite] {
        const std::shared_ptr<Sheet>& sheet = sprite.GetSheet();
        if (sheet->HasTexture() && !sheet->HasBuffer())
            throw InvalidOperationError(fmt::format("The sheet of the icon '{}' has no pixels to write.", imageName));
        std::unique_ptr<Stream> stream = files->Open(imageName);
        const RawImage image(*stream);
        SheetBuilder::CopyPixels(sprite, image);
        sheet->MarkDirty();
    };
    if (scheduler_)
        scheduler_(std::move(work));
    else
        work();
    return sprite;
}

std::shared_ptr<std::vector<std::shared_ptr<const ScaledIconDefinition>>>
ScaledIconCache::LoadList(const TextNode& node, const std::shared_ptr<ScaledIconCache>& cache,
                          const std::function<void(std::function<void()>)>& queue) {
    auto result = std::make_shared<std::vector<std::shared_ptr<const ScaledIconDefinition>>>();
    const TextEntry* list = node.EntryWithKey(ListKey);
    if (list == nullptr) return result;
    if (!cache) throw ArgumentNullError("cache");
    if (!queue) throw ArgumentNullError("queue");
    // The list is still empty or partly filled until the queue has run these steps. Each holds its
    // own copy of the entry and a share of the cache; a child without a name adds nothing.
    for (const TextEntry& child : list->Node().Children())
        queue([result, cache, child] {
            if (auto definition = cache->Load(child.Node())) result->push_back(std::move(definition));
        });
    return result;
}

} // namespace Veltor
