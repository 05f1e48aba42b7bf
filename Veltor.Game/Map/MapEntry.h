#pragma once

// One map of the map cache: its current metadata record, its package, a
// preview made on request, and download progress. Filled from a map loaded
// in memory, from the map text of a map package, or from details a map
// repository sent. Also a read-only file view for the map's rules: names the
// map's own package holds first (never for a name with '|', which names a
// package of the content), the content's file system for the rest.
//
// Other threads of the cache read entries while updates run: a loaded
// record is published whole by replacing the reference; only its status is
// written in place. A failed update keeps the previous record.

#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Map/MapEntryServices.h"
#include "Veltor.Game/Map/MapEntryStatus.h"
#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ContentPackage;
class GridMap;
class MessageArgument;
class Object;
class TextEntry;

class MapEntry final : public ReadOnlyFileSystem, public RemoteMapEntry {
public:
    static constexpr std::string_view LogChannel = "map";
    static constexpr std::string_view NoDownloadFolderText = "No writable map folder to download maps into.";
    // Entities of this type name mark the spawn cells; their cell is the
    // value of their "Location" init ("x,y").
    static constexpr std::string_view SpawnTypeName = "spawn";
    static constexpr std::string_view LocationInitKey = "Location";
    // The cells of the spawn placements among a map's entity entries, in
    // placement order. ContentError for a spawn without a readable location.
    static std::shared_ptr<const std::vector<PackedCell>> SpawnCellsOf(std::span<const TextEntry> placements);
    // The map text keys the metadata is read from.
    static constexpr std::string_view TitleKey = "Title";
    static constexpr std::string_view CategoriesKey = "Tags";
    static constexpr std::string_view TerrainSetKey = "TileSetId";
    static constexpr std::string_view AuthorKey = "SecondaryText";
    static constexpr std::string_view BoundsKey = "Bounds";
    static constexpr std::string_view FlagsKey = "HeaderNumber";
    static constexpr std::string_view CompatibilityKey = "HeaderText";
    static constexpr std::string_view FormatKey = "FormatVersion";
    static constexpr std::string_view PlayersKey = "Players";
    static constexpr std::string_view EntitiesKey = "Entities";
    static constexpr std::string_view DefaultCompatibility = "any";
    static constexpr int32_t MinimumFormat = 11;
    // Remote details.
    static constexpr std::string_view RemoteAuthorKey = "Author";
    static constexpr std::string_view RemoteSpawnsKey = "SpawnPoints";
    static constexpr std::string_view RemotePreviewKey = "Preview";
    static constexpr std::string_view RemoteRulesKey = "Rules";
    static constexpr std::string_view RemotePlayersKey = "PlayersText";
    static constexpr std::string_view RemotePlayerCountKey = "PlayerCount";
    static constexpr std::string_view RemoteGridKey = "GridType";
    static constexpr std::string_view RemoteDownloadableKey = "Downloadable";
    static constexpr std::string_view RemoteIdKey = "Id";
    static constexpr std::string_view RemotePlayersSuffix = ":players";
    static constexpr std::string_view RemoteRulesSuffix = ":rules";
    // Classification of maps filled from remote details.
    static constexpr int32_t RemoteClassification = 4;

    // A placeholder: Unavailable, the default record.
    MapEntry(const MapEntryContent* content, std::string uid, int32_t gridType, MapEntryCache* cache);
    // The record of a map loaded in memory (Available).
    MapEntry(const GridMap& map, const MapEntryContent* content, MapEntryCache* cache);
    ~MapEntry() override;
    MapEntry(const MapEntry&) = delete;
    MapEntry& operator=(const MapEntry&) = delete;

    const std::string& Uid() const noexcept { return uid_; }
    // A copy: loading a package replaces the name while others read it.
    std::string PackageName() const {
        std::lock_guard guard(packageLock_);
        return packageName_;
    }
    std::shared_ptr<ContentPackage> ParentPackage() const {
        std::lock_guard guard(packageLock_);
        return parent_;
    }
    // The current record (never null).
    std::shared_ptr<const MapMetadata> Metadata() const { return metadata_.load(); }

    // Forwarders of the current record.
    int32_t Format() const { return Metadata()->Format; }
    std::string Title() const { return Metadata()->Title; }
    std::vector<std::string> Categories() const { return Metadata()->Categories; }
    std::string Author() const { return Metadata()->Author; }
    std::string TerrainSetId() const { return Metadata()->TerrainSetId; }
    std::shared_ptr<const MapPlayerSet> Players() const { return Metadata()->Players; }
    int32_t PlayablePlayers() const { return Metadata()->PlayablePlayers; }
    std::shared_ptr<const std::vector<PackedCell>> SpawnCells() const { return Metadata()->SpawnCells; }
    int32_t GridType() const { return Metadata()->GridType; }
    IntRect Bounds() const { return Metadata()->Bounds; }
    std::shared_ptr<const RawImage> PreviewImage() const { return Metadata()->PreviewImage; }
    MapEntryStatus Status() const { return Metadata()->Status(); }
    int32_t Classification() const { return Metadata()->Classification; }
    int32_t Flags() const { return Metadata()->Flags; }
    std::optional<TextNode> Section1() const { return Metadata()->Sections[0]; }
    std::optional<TextNode> Section2() const { return Metadata()->Sections[1]; }
    std::optional<TextNode> Section6() const { return Metadata()->Sections[5]; }
    std::shared_ptr<const Object> RuleObjectA() const { return Metadata()->RuleObjectA(); }
    std::shared_ptr<const Object> RuleObjectB() const { return Metadata()->RuleObjectB(); }
    int64_t PlatformValue() const { return Metadata()->PlatformValue; }

    // The map package, opened inside the parent package on first use (null
    // for a map made in memory).
    std::shared_ptr<ContentPackage> OpenedPackage();
    void SetOpenedPackage(std::shared_ptr<ContentPackage> package);

    // The preview; while there is none, an Available entry asks the cache
    // for it once (until the preview is set, to null included).
    std::shared_ptr<const Object> Preview();
    void SetPreview(std::shared_ptr<const Object> preview);

    bool TryLocalized(std::string_view key, std::string& text, std::span<const MessageArgument> arguments = {}) const;
    std::string LocalizeOrKey(std::string_view key, std::span<const MessageArgument> arguments = {}) const;

    // Rules of the map through the content: sections 1, 2, 3, 5, 6; and with
    // the terrain set, sections 1, 2, 3, 5, 4, 7.
    std::shared_ptr<const MapRules> CreateBasicRules() const;
    std::shared_ptr<const MapRules> CreateFullRules() const;

    // Reads the package's map text into a clone of the record and publishes
    // it. FileNotFoundError without map text; ContentError for a format
    // below 11; the previous record stays in both cases, and one log line
    // names the map.
    void UpdateFromPackage(std::shared_ptr<ContentPackage> mapPackage, std::shared_ptr<ContentPackage> parent,
                           int32_t classification, const std::vector<std::string>* compatible, int32_t gridType,
                           const std::vector<std::vector<TextEntry>>* baseRuleFiles);
    // Remote details: status and classification 4; for DownloadAvailable
    // also the details' fields (Unavailable for a map that is not offered
    // or not compatible). Details that do not load keep the previous record;
    // the query's form logs one line naming the map instead of raising.
    void UpdateFromRemote(int32_t status, const TextNode* details, const DetailsCallback& onDetails) override;
    void UpdateFromRemote(int32_t status, const TextNode* details, const std::vector<std::string>* compatible,
                          const DetailsCallback& onDetails);
    int32_t DetailsStatus() const override { return static_cast<int32_t>(Status()); }

    // Starts a download of a DownloadAvailable or DownloadFailed map when
    // downloads are allowed; the job says whether it started.
    std::shared_ptr<MapDownloadJob> Install(std::string source, std::string target);
    void MarkDownloading();
    void Invalidate();
    // Unavailable; the package is deleted from a writable parent.
    void Delete();
    void Dispose();

    int64_t DownloadCount() const noexcept { return downloadCount_.load(); }
    void SetDownloadCount(int64_t count) noexcept { downloadCount_.store(count); }
    int32_t DownloadValue() const noexcept { return downloadValue_.load(); }
    void SetDownloadValue(int32_t value) noexcept { downloadValue_.store(value); }

    // What the content's map cache needs of the entry.
    ContentMapCache::Entry ToCacheEntry();

    // The file view.
    std::unique_ptr<Stream> Open(std::string_view name) const override;
    bool TryOpen(std::string_view name, std::unique_ptr<Stream>& stream) const override;
    bool Exists(std::string_view name) const override;
    bool TryGetPackageContaining(std::string_view name, std::shared_ptr<ContentPackage>& package,
                                 std::string& fileName) const;
    bool IsExternal(std::string_view name) const;

    const MapEntryContent* Content() const noexcept { return content_; }

private:
    void Publish(std::shared_ptr<const MapMetadata> metadata) { metadata_.store(std::move(metadata)); }
    std::shared_ptr<ContentPackage> PackageForFiles() const;
    void LoadFromPackage(const std::shared_ptr<ContentPackage>& mapPackage, std::shared_ptr<ContentPackage> parent,
                         int32_t classification, const std::vector<std::string>* compatible, int32_t gridType,
                         const std::vector<std::vector<TextEntry>>* baseRuleFiles);

    MapEntryCache* cache_;
    const MapEntryContent* content_;
    std::string uid_;
    std::string packageName_;
    mutable std::mutex packageLock_;
    std::shared_ptr<ContentPackage> opened_;
    std::shared_ptr<ContentPackage> parent_;
    std::atomic<std::shared_ptr<const MapMetadata>> metadata_;
    std::mutex previewLock_;
    std::shared_ptr<const Object> preview_;
    bool previewRequested_ = false;
    std::atomic<int64_t> downloadCount_{0};
    std::atomic<int32_t> downloadValue_{0};
};

} // namespace Veltor
