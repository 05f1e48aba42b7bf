#pragma once

// One map of the map cache, by its uid: its current details (replaced as a
// whole, read with acquire ordering from any thread) and its preview sprite
// once the loader made one. The cache owns its entries and disposes them
// with itself.

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Services/MapEntryDetails.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor {

class MapEntry;

class MapCacheEntry {
public:
    // Details of status UnknownStatus until the map is found.
    explicit MapCacheEntry(std::string uid);
    // An entry of a content whose maps have that grid type.
    MapCacheEntry(std::string uid, int32_t gridType) : MapCacheEntry(std::move(uid)) { gridType_ = gridType; }
    virtual ~MapCacheEntry() = default;
    MapCacheEntry(const MapCacheEntry&) = delete;
    MapCacheEntry& operator=(const MapCacheEntry&) = delete;

    const std::string& Uid() const noexcept { return uid_; }
    // The content's grid type; 0 (rectangular) unless given.
    int32_t GridType() const noexcept { return gridType_; }

    // Null when the entry has no details at all.
    std::shared_ptr<const MapEntryDetails> Details() const { return details_.load(std::memory_order_acquire); }
    void SetDetails(std::shared_ptr<const MapEntryDetails> details) {
        details_.store(std::move(details), std::memory_order_release);
    }
    // New details that differ from the current ones in their status only.
    virtual void SetStatus(int32_t status);

    // The preview, set on the owner thread once the loader made it.
    const std::optional<SpriteFrame>& Preview() const noexcept { return preview_; }
    void SetPreview(SpriteFrame sprite) { preview_ = std::move(sprite); }
    bool LacksPreview() const noexcept { return !preview_.has_value(); }
    // Asks the cache, once, to load the preview of an entry that lacks one
    // and has an available map entry (MapEntry::Preview); what shows the
    // entry calls it, since nothing else may ever ask for that map's
    // preview. Owner thread.
    void RequestPreview() const;

    // The map entry this cache entry stands for, when it has one that is
    // not disposed.
    virtual MapEntry* MapObject() noexcept { return nullptr; }
    const MapEntry* MapObject() const noexcept { return const_cast<MapCacheEntry*>(this)->MapObject(); }

    // Drops the details and the preview.
    virtual void Dispose();

private:
    std::string uid_;
    int32_t gridType_ = 0;
    std::atomic<std::shared_ptr<const MapEntryDetails>> details_;
    std::optional<SpriteFrame> preview_;
};

} // namespace Veltor
