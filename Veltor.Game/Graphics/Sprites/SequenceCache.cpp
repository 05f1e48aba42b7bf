/*
 * Turns a map's merged sequence definitions into one sequence set per image and answers lookups
 * among them. The constructor makes the sprite cache and passes it to the sequence loader with
 * each definition; LoadSprites later fills that cache and has the sequences fetch their sprites
 * from it. Lookups that name an image go through Image, so they share one way of matching names
 * and one error for an undefined image.
 */
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/Sprites/SpriteCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceLoader.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceSet.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"

#include <fmt/format.h>

namespace Veltor {

SequenceCache::SequenceCache(const ReadOnlyFileSystem& mapFiles, GraphicsContent& content, const Object* tileSet,
                             const TextNode* mapSequences)
    : content_(&content), tileSet_(tileSet) {
    SpriteSequenceLoader* loader = content.SequenceLoader();
    if (loader == nullptr) throw InvalidOperationError("The content names no sprite sequence loader.");
    // Made before the definitions are parsed, because ParseSequences is given this cache for every
    // image.
    sprites_ = std::make_unique<SpriteCache>(mapFiles, content.FrameLoaders(), loader->FullColourSheetSize(),
                                             loader->IndexedSheetSize(), 1, 1);
    PerfTimer timer{std::string(TimerName), 0.0f};
    std::span<const std::string> files = content.SequenceFiles();
    std::vector<TextEntry> merged = LoadAndMergeTextFiles(mapFiles, files, mapSequences);
    for (const TextEntry& entry : merged) {
        std::string_view key = entry.Key().View();
        if (key.starts_with('^')) continue;
        images_.Set(std::string(key), loader->ParseSequences(tileSet_, *sprites_, entry));
    }
    timer.Dispose();
}

SequenceCache::~SequenceCache() = default;

void SequenceCache::LoadSprites() {
    // The frames have to be loaded before the loop below, where the sequences take their sprites
    // from the cache. The callback lets the content refresh its progress meanwhile.
    sprites_->LoadReservations([this] { content_->RefreshProgress(); });
    for (const auto& [name, set] : images_) {
        // The loader may have given no set for an image; Image treats such an entry as undefined.
        if (set == nullptr) continue;
        for (const std::string& sequenceName : set->SequenceNames())
            if (std::shared_ptr<SpriteSequenceBase> sequence = set->GetSequence(sequenceName))
                sequence->ResolveSprites(*sprites_);
    }
}

const SpriteSequenceSet& SequenceCache::Image(std::string_view image) const {
    // The exact spelling goes first, so a key with capitals is still found by its own name. Only a
    // miss falls back to lower case: `Warp` finds `warp`, but not a set keyed `WARP`.
    const std::unique_ptr<SpriteSequenceSet>* set = images_.Find(std::string(image));
    // Image names are compared in lower case, as the load-time checks compare
    // them: an effect naming `Warp` finds the set keyed `warp`.
    if (set == nullptr) set = images_.Find(AsciiLowerCase(image));
    if (set == nullptr || *set == nullptr)
        throw InvalidOperationError(fmt::format("No sequences are defined for the image '{}'.", image));
    return **set;
}

std::shared_ptr<SpriteSequenceBase> SequenceCache::GetSequence(std::string_view image,
                                                               std::string_view sequence) const {
    std::shared_ptr<SpriteSequenceBase> found = Image(image).GetSequence(sequence);
    // Image has already raised for an unknown image, so a null here can only mean that the
    // sequence is lacking.
    if (found == nullptr)
        throw InvalidOperationError(fmt::format("The image '{}' has no sequence '{}'.", image, sequence));
    return found;
}

bool SequenceCache::HasSequence(std::string_view image, std::string_view sequence) const {
    return Image(image).HasSequence(sequence);
}

std::vector<std::string> SequenceCache::SequenceNames(std::string_view image) const {
    return Image(image).SequenceNames();
}

// Lists the keys as stored, including one whose set is null, for which the other lookups raise.
std::vector<std::string> SequenceCache::ImageNames() const {
    std::vector<std::string> names;
    names.reserve(images_.Count());
    for (const auto& [name, set] : images_) names.push_back(name);
    return names;
}

// Only the sprite cache is disposed; the sequence sets stay until the destructor.
void SequenceCache::Dispose() { sprites_->Dispose(); }

} // namespace Veltor
