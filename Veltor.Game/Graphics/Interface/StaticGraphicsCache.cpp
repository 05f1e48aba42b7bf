/*
 * Keeps the interface's image collections and cuts sprites and nine-piece panels from them on
 * demand, in one state shared by all the static methods. Rebuild reads only the definitions; an
 * image file is opened when SheetFor first needs it. Lookups go from collection name to
 * definition, through SheetFor to the sheet that suits the scale, and then to PanelRegionSprites,
 * with results cached at each stage. SetScale drops what depends on the scale but keeps the loaded
 * sheets, while ReleaseAll disposes those too.
 */
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/Interface/ImageCollection.h"
#include "Veltor.Game/Graphics/Interface/PanelRegionSprites.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Platform/TextureFilter.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

#include <map>

namespace Veltor {

namespace {

using SheetAndDensity = std::pair<std::shared_ptr<Sheet>, int32_t>;

struct CacheState {
    float scale = 1.0f;
    // Kept after Rebuild because images are opened later, so the file system must outlive the use
    // of the cache.
    const ReadOnlyFileSystem* files = nullptr;
    // Only while Rebuild runs.
    GraphicsContent* loadingContent = nullptr;
    StaticGraphicsCache::Collections collections;
    // Keyed by file name, with the density each file was loaded for. This map survives SetScale,
    // so going back to an earlier scale reads no file again.
    OrderedMap<std::string, SheetAndDensity> sheetsByImage;
    // Collection name, then image name; std::less<> allows lookups by string_view without making a
    // string.
    std::map<std::string, std::map<std::string, std::shared_ptr<const SpriteFrame>, std::less<>>, std::less<>> images;
    std::map<std::string, std::shared_ptr<const StaticGraphicsCache::PanelSprites>, std::less<>> panels;
    // Keyed by address, so it has to be cleared together with the collections that own those
    // objects.
    std::map<const ImageCollection*, SheetAndDensity> sheetsByCollection;
};

CacheState& StaticGraphicsCacheState() {
    static CacheState state;
    return state;
}

// The pointer is owned by the collections and is valid only until ReleaseAll.
const ImageCollection* FindCollection(std::string_view name) {
    const std::shared_ptr<const ImageCollection>* found =
        StaticGraphicsCacheState().collections.Find(std::string(name));
    return found != nullptr ? found->get() : nullptr;
}

std::shared_ptr<const SpriteFrame> Cut(const SheetAndDensity& sheet, int32_t x, int32_t y, int32_t width,
                                       int32_t height) {
    // Flags 0 pass any mask, so this always gives a sprite.
    return PanelRegionSprites(sheet.first, sheet.second, 0).ToSprite(PanelRegion{0, x, y, width, height});
}

} // namespace

void StaticGraphicsCache::Rebuild(GraphicsContent& content) {
    // Must come first: names left from an earlier build would make LoadCollection throw for a
    // double definition.
    ReleaseAll();
    CacheState& state = StaticGraphicsCacheState();
    // Set directly, not through SetScale, as the caches that depend on it are already empty.
    // Without a renderer the former scale stays.
    if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current()) state.scale = renderer->WindowScale();
    state.files = &content.Files();
    std::vector<TextEntry> merged = LoadAndMergeTextFiles(*state.files, content.InterfaceImageFiles());
    state.loadingContent = &content;
    try {
        for (const TextEntry& entry : merged) {
            // Entries whose key starts with '^' are not collections of their own and are skipped.
            if (entry.Key().View().starts_with('^')) continue;
            LoadCollection(entry.Key().View(), entry.Node());
        }
    } catch (...) {
        // The content is only borrowed for the load, so the pointer is cleared on failure as well.
        // Collections added before the failure stay.
        state.loadingContent = nullptr;
        throw;
    }
    state.loadingContent = nullptr;
}

void StaticGraphicsCache::LoadCollection(std::string_view name, const TextNode& node) {
    CacheState& state = StaticGraphicsCacheState();
    if (state.loadingContent != nullptr) state.loadingContent->RefreshProgress();
    if (state.collections.Contains(std::string(name)))
        throw ContentError(fmt::format("The interface image collection '{}' is defined twice.", name));
    auto collection = std::make_shared<ImageCollection>();
    // Filled before it is added, so a definition that fails to load leaves no entry behind.
    TypedObjectLoader::LoadFieldsFromTextNode(*collection, node);
    state.collections.Add(std::string(name), std::move(collection));
}

const StaticGraphicsCache::Collections& StaticGraphicsCache::AllCollections() {
    return StaticGraphicsCacheState().collections;
}

void StaticGraphicsCache::ReleaseAll() {
    CacheState& state = StaticGraphicsCacheState();
    // Sprites handed out earlier are cut from the sheets disposed here, so callers must fetch
    // theirs again. The scale and the file system pointer are kept.
    for (const auto& [file, sheet] : state.sheetsByImage) sheet.first->Dispose();
    state.collections.Clear();
    state.sheetsByImage.Clear();
    state.images.clear();
    state.panels.clear();
    state.sheetsByCollection.clear();
}

float StaticGraphicsCache::Scale() { return StaticGraphicsCacheState().scale; }

void StaticGraphicsCache::SetScale(float scale) {
    CacheState& state = StaticGraphicsCacheState();
    if (scale == state.scale) return;
    state.scale = scale;
    // The sheets are not disposed, so sprites already handed out keep their sheet; the next lookup
    // cuts new ones at the new density.
    state.images.clear();
    state.panels.clear();
    state.sheetsByCollection.clear();
}

std::pair<std::shared_ptr<Sheet>, int32_t> StaticGraphicsCache::SheetFor(const ImageCollection& collection) {
    CacheState& state = StaticGraphicsCacheState();
    if (auto cached = state.sheetsByCollection.find(&collection); cached != state.sheetsByCollection.end())
        return cached->second;
    const std::string* file = &collection.Image;
    int32_t density = 1;
    // Scale 2.5 takes the 3x image, or the 2x one if there is none, or else the base image. Scale
    // 2.0 starts at 2x. The density goes along with the file, since region bounds are multiplied
    // by it.
    if (state.scale > 2 && !collection.Image3x.empty()) {
        file = &collection.Image3x;
        density = 3;
    } else if (state.scale > 1 && !collection.Image2x.empty()) {
        file = &collection.Image2x;
        density = 2;
    }
    SheetAndDensity pair;
    // Collections that name the same file share one sheet, along with the density stored at its
    // first load.
    if (const SheetAndDensity* loaded = state.sheetsByImage.Find(*file)) {
        pair = *loaded;
    } else {
        if (state.files == nullptr)
            throw InvalidOperationError(
                fmt::format("The interface image '{}' cannot be loaded before the cache is built.", *file));
        std::unique_ptr<Stream> stream = state.files->Open(*file);
        auto sheet = std::make_shared<Sheet>(Sheet::FullColourKind, *stream);
        stream->Close();
        // The texture needs a renderer; without one the sheet is loaded but not committed.
        if (QuadBatchRenderer::Current() != nullptr) sheet->CommitData()->SetSamplingFilter(TextureFilter::Linear);
        pair = {std::move(sheet), density};
        state.sheetsByImage.Add(*file, pair);
    }
    state.sheetsByCollection[&collection] = pair;
    return pair;
}

// Null stands for an empty name, an unknown collection or an unknown image. Only found sprites are
// cached, so a miss is looked up again each time.
std::shared_ptr<const SpriteFrame> StaticGraphicsCache::TryGetImage(std::string_view collection,
                                                                    std::string_view image) {
    if (collection.empty()) return nullptr;
    CacheState& state = StaticGraphicsCacheState();
    if (auto images = state.images.find(collection); images != state.images.end())
        if (auto sprite = images->second.find(image); sprite != images->second.end()) return sprite->second;
    const ImageCollection* found = FindCollection(collection);
    if (found == nullptr) return nullptr;
    const IntRect* region = found->Regions.Find(std::string(image));
    if (region == nullptr) return nullptr;
    std::shared_ptr<const SpriteFrame> sprite =
        Cut(SheetFor(*found), region->X, region->Y, region->Width, region->Height);
    state.images[std::string(collection)][std::string(image)] = sprite;
    return sprite;
}

std::shared_ptr<const SpriteFrame> StaticGraphicsCache::GetImage(std::string_view collection, std::string_view image) {
    std::shared_ptr<const SpriteFrame> sprite = TryGetImage(collection, image);
    if (sprite == nullptr)
        throw InvalidOperationError(
            fmt::format("The interface image collection '{}' has no image '{}'.", collection, image));
    return sprite;
}

// Gives the panel's pieces in a fixed order, where a null piece is one the panel lacks. A null
// result means an empty name, an unknown collection or a panel region of the wrong length.
std::shared_ptr<const StaticGraphicsCache::PanelSprites>
StaticGraphicsCache::TryGetPanelImages(std::string_view collection) {
    if (collection.empty()) return nullptr;
    CacheState& state = StaticGraphicsCacheState();
    const ImageCollection* found = FindCollection(collection);
    if (found == nullptr) return nullptr;
    if (auto cached = state.panels.find(collection); cached != state.panels.end()) return cached->second;
    std::shared_ptr<const PanelSprites> result;
    if (found->PanelRegion.empty()) {
        // A collection with neither panel region nor images gives a shared empty list, not null,
        // so GetPanelImages accepts it.
        if (found->Regions.Empty()) {
            static const auto empty = std::make_shared<const PanelSprites>();
            return empty;
        }
        auto pieces = std::make_shared<PanelSprites>();
        pieces->reserve(std::size(PieceNames));
        // Without a panel region the pieces are separate images found by name; a missing one is
        // kept as null so that the others hold their positions.
        for (std::string_view piece : PieceNames) pieces->push_back(TryGetImage(collection, piece));
        result = std::move(pieces);
    } else if (found->PanelRegion.size() != 8) {
        // Not cached, so the line is logged again on each call.
        WriteLogLine(LogChannel, fmt::format("The panel region of the interface image collection '{}' does not "
                                             "have eight values.",
                                             collection));
        return nullptr;
    } else {
        const std::vector<int32_t>& r = found->PanelRegion;
        int32_t x = r[0], y = r[1], l = r[2], t = r[3], cw = r[4], ch = r[5], rw = r[6], b = r[7];
        // The pieces with the panel sides each belongs to.
        const PanelRegion table[9] = {
            {3, x, y, l, t},          {2, x + l, y, cw, t},          {6, x + l + cw, y, rw, t},
            {1, x, y + t, l, ch},     {16, x + l, y + t, cw, ch},    {4, x + l + cw, y + t, rw, ch},
            {9, x, y + t + ch, l, b}, {8, x + l, y + t + ch, cw, b}, {12, x + l + cw, y + t + ch, rw, b},
        };
        SheetAndDensity sheet = SheetFor(*found);
        // With PanelSides 15 the centre's 16 lies outside the mask, so that piece is null while
        // the other eight are cut.
        PanelRegionSprites cutter(sheet.first, sheet.second, found->PanelSides);
        auto pieces = std::make_shared<PanelSprites>();
        pieces->reserve(9);
        for (const PanelRegion& piece : table) pieces->push_back(cutter.ToSprite(piece));
        result = std::move(pieces);
    }
    state.panels[std::string(collection)] = result;
    return result;
}

std::shared_ptr<const StaticGraphicsCache::PanelSprites>
StaticGraphicsCache::GetPanelImages(std::string_view collection) {
    std::shared_ptr<const PanelSprites> panel = TryGetPanelImages(collection);
    if (panel == nullptr)
        throw InvalidOperationError(fmt::format("The interface image collection '{}' is not a panel.", collection));
    return panel;
}

// The space taken by the borders alone, in unscaled image pixels. Unlike GetPanelImages it doesn't
// throw: an unknown collection or one without eight panel values is logged and gives zero.
Int2Pair StaticGraphicsCache::MinimumPanelSize(std::string_view collection) {
    if (collection.empty()) return Int2Pair::Zero;
    const ImageCollection* found = FindCollection(collection);
    if (found == nullptr) {
        WriteLogLine(LogChannel, fmt::format("There is no interface image collection '{}'.", collection));
        return Int2Pair::Zero;
    }
    if (found->PanelRegion.size() != 8) {
        WriteLogLine(LogChannel, fmt::format("The interface image collection '{}' has no panel region of eight "
                                             "values.",
                                             collection));
        return Int2Pair::Zero;
    }
    const std::vector<int32_t>& r = found->PanelRegion;
    // Left plus right width, and top plus bottom height: borders of 4 on each side give (8, 8).
    return Int2Pair(r[2] + r[6], r[3] + r[7]);
}

} // namespace Veltor
