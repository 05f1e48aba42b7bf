/*
 * Holds copied settings values and serves the override table without a lock. The table given to
 * the constructor is never handed out itself: Copy duplicates it for a caller who may change the
 * result, and Get publishes one such duplicate through an atomic pointer.
 */
#include "Veltor.Game/Content/HostOptions/ContentSettingsSnapshot.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

ContentSettingsSnapshot::ContentSettingsSnapshot(std::string mod, std::shared_ptr<const GraphicsSettings> graphics,
                                                 std::shared_ptr<const OverrideTable> overrides, int32_t previewCount)
    : mod_(std::move(mod)), graphics_(std::move(graphics)), overrides_(std::move(overrides)),
      previewCount_(previewCount) {
    if (graphics_ == nullptr) throw ArgumentNullError("graphics");
    if (overrides_ == nullptr) throw ArgumentNullError("overrides");
    if (previewCount_ < 1)
        throw ArgumentOutOfRangeError("previewCount",
                                      fmt::format("The preview count must be positive, not {}.", previewCount_));
}

std::shared_ptr<const ContentSettingsSnapshot> ContentSettingsSnapshot::FromSettings(const UserSettings& settings) {
    // The preview count travels twice, inside the graphics copy and as its own value; a count
    // below 1 in the settings makes this call throw.
    return std::make_shared<const ContentSettingsSnapshot>(
        settings.Game.Mod, std::make_shared<const GraphicsSettings>(settings.Graphics),
        std::make_shared<const OverrideTable>(settings.Overrides), settings.Graphics.MapPreviewCount);
}

std::shared_ptr<const ContentSettingsSnapshot::OverrideTable> ContentSettingsSnapshot::Get() const {
    // Acquire pairs with the release half of the exchange below, so a reader that sees the pointer
    // also sees the filled table.
    std::shared_ptr<const OverrideTable> cached = cachedOverrides_.load(std::memory_order_acquire);
    if (cached != nullptr) return cached;
    std::shared_ptr<const OverrideTable> built = Copy();
    // The first published copy wins, so every caller sees the same table.
    if (cachedOverrides_.compare_exchange_strong(cached, built, std::memory_order_acq_rel)) return built;
    // A failed exchange has loaded the winner's table into cached. If A and B both build and A
    // publishes first, B returns A's table and its own is freed. The strong form matters: a
    // spurious failure would leave cached null.
    return cached;
}

std::shared_ptr<ContentSettingsSnapshot::OverrideTable> ContentSettingsSnapshot::Copy() const {
    return std::make_shared<OverrideTable>(*overrides_);
}

} // namespace Veltor
