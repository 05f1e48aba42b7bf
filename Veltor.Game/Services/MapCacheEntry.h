#pragma once

// One map of the map cache, by its uid: its current details (replaced as a
// whole, read with acquire ordering from any thread) and its preview sprite
// once the loader made one. The cache owns its entries and disposes them
// with itself.

#include "Veltor.Game/Graphics/SpriteFrame.h"
#include "Veltor.Game/Services/MapEntryDetails.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace Veltor {

class MapCacheEntry {
public:
    // Details of status UnknownStatus until the map is found.
    explicit MapCacheEntry(std::string uid);
    virtual ~MapCacheEntry() = default;
    MapCacheEntry(const MapCacheEntry&) = delete;
    MapCacheEntry& operator=(const MapCacheEntry&) = delete;

    const std::string& Uid() const noexcept { return uid_; }

    // Null when the entry has no details at all.
    std::shared_ptr<const MapEntryDetails> Details() const { return details_.load(std::memory_order_acquire); }
    void SetDetails(std::shared_ptr<const MapEntryDetails> details) {
        details_.store(std::move(details), std::memory_order_release);
    }
    // New details that differ from the current ones in their status only.
    void SetStatus(int32_t status);

    // The preview, set on the owner thread once the loader made it.
    const std::optional<SpriteFrame>& Preview() const noexcept { return preview_; }
    void SetPreview(SpriteFrame sprite) { preview_ = std::move(sprite); }
    bool LacksPreview() const noexcept { return !preview_.has_value(); }

    // Drops the details and the preview.
    virtual void Dispose();

private:
    std::string uid_;
    std::atomic<std::shared_ptr<const MapEntryDetails>> details_;
    std::optional<SpriteFrame> preview_;
};

} // namespace Veltor
