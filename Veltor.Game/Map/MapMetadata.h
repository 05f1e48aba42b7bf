#pragma once

// What the map cache knows of one map: its texts, players, spawn cells,
// bounds, custom content and status. A published record is never changed,
// apart from its status: updates clone it, change the clone and publish the
// clone as a whole (MapEntry).

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/MapEntryStatus.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class LocalizedTextBundle;
class MapEntry;
class MapPlayerSet;
class Object;
class RawImage;

class MapMetadata {
public:
    static constexpr int32_t SectionCount = 8;
    // The keys of the eight custom-content sections, as the map text names them.
    static constexpr std::array<std::string_view, SectionCount> SectionNames = {
        "Section1", "Section2", "Section3", "Section4", "Section5", "Section6", "Section7", "Section8"};
    // Section 8's entries of this key carry translation text as base64 (the
    // key the program's translations read embedded map text under).
    static constexpr std::string_view TranslationTextKey = "Embedded";
    static constexpr std::string_view DefaultTitle = "Unknown map";
    static constexpr std::string_view DefaultCategory = "Conquest";
    static constexpr std::string_view DefaultAuthor = "Unknown author";
    static constexpr std::string_view DefaultTerrainSet = "unknown";

    explicit MapMetadata(int32_t gridType = 0);
    MapMetadata(const MapMetadata& other);
    MapMetadata& operator=(const MapMetadata&) = delete;

    std::shared_ptr<MapMetadata> Clone() const { return std::make_shared<MapMetadata>(*this); }

    std::string Title{DefaultTitle};
    std::vector<std::string> Categories{std::string(DefaultCategory)};
    std::string Author{DefaultAuthor};
    std::string TerrainSetId{DefaultTerrainSet};
    std::shared_ptr<const MapPlayerSet> Players;
    std::shared_ptr<const std::vector<PackedCell>> SpawnCells = EmptySpawnCells();
    std::shared_ptr<const RawImage> PreviewImage;
    std::array<std::optional<TextNode>, SectionCount> Sections;
    int32_t Format = 0;
    int32_t PlayablePlayers = 0;
    int32_t GridType = 0;
    IntRect Bounds;
    int32_t Classification = 0;
    int32_t Flags = 1;
    int64_t PlatformValue = 0;

    // Written in place (a single store) by the entry's status changes.
    MapEntryStatus Status() const noexcept { return static_cast<MapEntryStatus>(status_.load()); }
    void SetStatus(MapEntryStatus status) const noexcept { status_.store(static_cast<int32_t>(status)); }

    const std::shared_ptr<const LocalizedTextBundle>& Translations() const noexcept { return translations_; }
    void SetTranslations(std::shared_ptr<const LocalizedTextBundle> bundle) { translations_ = std::move(bundle); }
    const std::shared_ptr<const Object>& RuleObjectA() const noexcept { return ruleObjectA_; }
    const std::shared_ptr<const Object>& RuleObjectB() const noexcept { return ruleObjectB_; }
    void SetRuleObjectA(std::shared_ptr<const Object> object) { ruleObjectA_ = std::move(object); }
    void SetRuleObjectB(std::shared_ptr<const Object> object) { ruleObjectB_ = std::move(object); }

    // Keeps the eight sections of the dictionary and derives from them the
    // translations (section 8: its value names translation files read
    // through the entry's file view, its "Text" entries add base64 text)
    // and the two rule objects (section 1 merged over the base rule files,
    // the content's rule files when none are given).
    void SetCustomContent(const MapEntry& entry, const OrderedMap<std::string, TextNode>& sections,
                          const std::vector<std::vector<TextEntry>>* baseRuleFiles);

    static const std::shared_ptr<const std::vector<PackedCell>>& EmptySpawnCells();

private:
    mutable std::atomic<int32_t> status_{static_cast<int32_t>(MapEntryStatus::Unavailable)};
    std::shared_ptr<const LocalizedTextBundle> translations_;
    std::shared_ptr<const Object> ruleObjectA_;
    std::shared_ptr<const Object> ruleObjectB_;
};

} // namespace Veltor
