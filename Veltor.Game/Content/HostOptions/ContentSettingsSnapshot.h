#pragma once

// The settings values that content opened by a host takes instead of the
// process's user settings: a copy of the override table, the content's mod,
// the graphics section and the size of the map cache's preview store.
// Immutable once made; Get builds its shared copy of the overrides on first
// use (racing readers may each build one; one of the equal copies is kept).

#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Settings/UserSettings.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {

class ContentSettingsSnapshot {
public:
    using OverrideTable = UserSettings::OverrideTable;

    // ArgumentNullError for null graphics or overrides;
    // ArgumentOutOfRangeError for a count below 1.
    ContentSettingsSnapshot(std::string mod, std::shared_ptr<const GraphicsSettings> graphics,
                            std::shared_ptr<const OverrideTable> overrides, int32_t previewCount);

    // The snapshot of the settings' game mod, graphics section, override
    // table and map preview count (GraphicsSettings::MapPreviewCount), all
    // copied.
    static std::shared_ptr<const ContentSettingsSnapshot> FromSettings(const UserSettings& settings);

    // The first value: the mod whose rules the content plays (GameSettings::Mod).
    const std::string& Mod() const noexcept { return mod_; }
    // The second value: the graphics section.
    const std::shared_ptr<const GraphicsSettings>& Graphics() const noexcept { return graphics_; }
    // The count handed to the map cache.
    int32_t PreviewCount() const noexcept { return previewCount_; }

    // The shared copy of the overrides, built on the first call.
    std::shared_ptr<const OverrideTable> Get() const;
    // A new copy of the overrides on every call.
    std::shared_ptr<OverrideTable> Copy() const;

private:
    std::string mod_;
    std::shared_ptr<const GraphicsSettings> graphics_;
    std::shared_ptr<const OverrideTable> overrides_;
    int32_t previewCount_;
    mutable std::atomic<std::shared_ptr<const OverrideTable>> cachedOverrides_;
};

} // namespace Veltor
