#pragma once

// What a map entry needs of the loaded content it belongs to and of the map
// cache that keeps it. The content context and the map cache implement
// these above this folder.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ContentFileSystem;
class MapEntry;
class MapRules;
class Object;
class StringPool;
class WritableContentPackage;

class MapEntryContent {
public:
    // Which of the two rule objects of a map's metadata.
    enum class RuleObject { A, B };

    virtual ~MapEntryContent() = default;

    // May be null: names outside the map's package then find nothing.
    virtual ContentFileSystem* FileSystem() const = 0;
    // The language of the content's translations (the manifest's kind text).
    virtual std::string Language() const = 0;
    // The parsed files of the manifest's rule list, in order.
    virtual std::vector<std::vector<TextEntry>> BaseRuleFiles() const = 0;
    // The rule object made from the merged rules of a map (null when no node
    // of them makes one), and the default rule set's one for maps without rules.
    virtual std::shared_ptr<const Object> MakeRuleObject(RuleObject which,
                                                         const std::vector<TextEntry>& rules) const = 0;
    virtual std::shared_ptr<const Object> DefaultRuleObject(RuleObject which) const = 0;
    // The rules of a map (its sections in the order the rule set takes
    // them); `terrainSetId` is given for the full rules only.
    virtual std::shared_ptr<const MapRules> CreateRules(const MapEntry& entry,
                                                        const std::optional<std::string>& terrainSetId,
                                                        const std::vector<const TextNode*>& sections) const = 0;

protected:
    MapEntryContent() = default;
    MapEntryContent(const MapEntryContent&) = default;
    MapEntryContent& operator=(const MapEntryContent&) = default;
};

// A map download an entry started (or was asked for and did not start).
struct MapDownloadJob {
    MapEntry* Entry = nullptr;
    std::string Source;
    std::string Target;
    bool Started = false;
};

class MapEntryCache {
public:
    virtual ~MapEntryCache() = default;

    // Produces the entry's preview later (Preview is set then).
    virtual void RequestPreview(MapEntry& entry) = 0;
    virtual bool KeepsPreviews() const = 0;
    // The string pool of the cache's parsing; may be null.
    virtual StringPool* Pool() = 0;
    // The user setting that allows map downloads.
    virtual bool DownloadsAllowed() const = 0;
    // The first of the cache's map folders of classification 2, when it is
    // writable; null otherwise.
    virtual std::shared_ptr<WritableContentPackage> DownloadFolder() = 0;
    // Runs the download asynchronously; its progress goes to the entry.
    virtual void StartDownload(std::shared_ptr<MapDownloadJob> job) = 0;
    // What the platform reports for a package name (0 when nothing).
    virtual int64_t PlatformValue(std::string_view packageName) const = 0;

protected:
    MapEntryCache() = default;
    MapEntryCache(const MapEntryCache&) = default;
    MapEntryCache& operator=(const MapEntryCache&) = default;
};

} // namespace Veltor
