#pragma once

// The typed tables a content's rules define, as one map (or the content as a
// whole) uses them: the entity descriptors, tables C, B1, B2 and A, the raw
// entries, and the tile set of the map. Each table comes from one file list
// of the manifest (FileLists); a map's rule set loads again only the tables
// its own sections override and shares the rest, object for object, with the
// content's default rule set, which has no tile set.
//
//     # a rules file of the entity list: one descriptor per top-level entry
//     tank:
//         Health:
//             HP: 300
//     ^base:            # a key starting with ^ is a template, never a descriptor
//         ...
//
// Table keys and descriptor names are the entry keys in lower case; every
// table keeps the files' order. The entries of tables C, B1, B2 and A are
// made by the makers the rules context is given (RuleSetMakers); without a
// maker an entry is kept as its data-tree entry (a RuleTableEntry).
//
// Immutable once built. Built on whatever thread asks (see CreateDefault for
// the owner thread), then read by the game thread.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ContentContext;
class ContentManifest;
class FontsSection;
class SpeedSection;
class GridShape;
class MapTileSet;
class Object;
class ObjectCreator;
class ReadOnlyFileSystem;
class TextNode;
class WeaponDefinition;

// How a rules context turns entries into table items and files into tile
// sets. An empty maker keeps the entry as a RuleTableEntry.
struct RuleSetMakers {
    using ItemMaker = std::function<std::shared_ptr<Object>(const TextEntry& entry)>;
    // The tile set of one file of the tile-set list; its Id() is its key.
    using TileSetLoader =
        std::function<std::shared_ptr<const MapTileSet>(const ReadOnlyFileSystem& files, const std::string& file)>;

    ItemMaker TableC;
    ItemMaker TableB1;
    ItemMaker TableB2;
    ItemMaker TableA;
    TileSetLoader TileSets;
    // One weapon of the weapon list; without it the list is not read and
    // the rule set has no weapons.
    std::function<std::shared_ptr<const WeaponDefinition>(const TextEntry& entry)> Weapons;
};

class RuleSet final : public MapRules {
public:
    using DescriptorTable = ReadOnlyLookup::Table;
    using Table = OrderedMap<std::string, std::shared_ptr<Object>>;
    using RawTable = OrderedMap<std::string, TextEntry>;
    using TileSetTable = OrderedMap<std::string, std::shared_ptr<const MapTileSet>>;
    // Weapons by lower-case name, in file order.
    using WeaponTable = OrderedMap<std::string, std::shared_ptr<const WeaponDefinition>>;

    // A map's override nodes, one per table; null leaves the table as the
    // default rule set has it.
    struct Overrides {
        const TextNode* Descriptors = nullptr;
        const TextNode* TableC = nullptr;
        const TextNode* TableB1 = nullptr;
        const TextNode* TableB2 = nullptr;
        const TextNode* TableA = nullptr;
        const TextNode* RawEntries = nullptr;
    };

    // The manifest's file list of each table, and of the tile sets.
    struct FileLists {
        static const std::vector<std::string>& Descriptors(const ContentManifest& manifest);
        static const std::vector<std::string>& TableC(const ContentManifest& manifest);
        static const std::vector<std::string>& TableB1(const ContentManifest& manifest);
        static const std::vector<std::string>& TableB2(const ContentManifest& manifest);
        static const std::vector<std::string>& TableA(const ContentManifest& manifest);
        static const std::vector<std::string>& RawEntries(const ContentManifest& manifest);
        static const std::vector<std::string>& TileSets(const ContentManifest& manifest);
        static const std::vector<std::string>& Weapons(const ContentManifest& manifest);
    };

    // The rule set of the tables, then its loaded hooks (see the .cpp): the
    // first hook that fails ends it with a ContentError naming the hook's
    // owner. ArgumentNullError for a missing table; no weapon table is an
    // empty one.
    static std::shared_ptr<const RuleSet>
    Create(std::shared_ptr<const DescriptorTable> descriptors, std::shared_ptr<const Table> tableC,
           std::shared_ptr<const Table> tableB1, std::shared_ptr<const Table> tableB2,
           std::shared_ptr<const Table> tableA, std::shared_ptr<const MapTileSet> tileSet,
           std::shared_ptr<const RawTable> rawEntries, std::shared_ptr<const WeaponTable> weapons = nullptr,
           const SpeedSection* speeds = nullptr, std::shared_ptr<const FontsSection> fonts = nullptr);

    // The content's default rule set, built from its files (no overrides, no
    // tile set). On the content's owner thread the build runs on a worker
    // while the owner keeps servicing its queued work every 40 ms; on any
    // other thread it runs inline. The errors of parsing, merging and
    // building pass out; nothing half-built is kept.
    static std::shared_ptr<const RuleSet> CreateDefault(ContentContext& content, const RuleSetMakers& makers);
    // The tables of the content's default rule set (the context's lazily
    // built one) with the tile set of that id (KeyNotFoundError for an id
    // the content's tile sets lack).
    static std::shared_ptr<const RuleSet> WithTileSet(ContentContext& content, std::string_view tileSetId);
    // The rule set of one map: each table with overrides loaded again from
    // the content's files and the overrides, the others shared with the
    // default rule set; the tile set of that id. As CreateDefault on the
    // owner thread.
    static std::shared_ptr<const RuleSet> CreateForMap(ContentContext& content, const ReadOnlyFileSystem& files,
                                                       std::string_view tileSetId, const Overrides& overrides,
                                                       const RuleSetMakers& makers);

    // Whether a map with these overrides (and these entity rules of its own,
    // with the rule files they name) changes the rules: any override of the
    // descriptors or tables C, B1, B2 with content, or an entity rule naming
    // a configuration class that carries the RuleChangingConfig marker.
    // The files are opened through `files`; their errors pass out.
    static bool MapChangesRules(const ObjectCreator& creator, const ReadOnlyFileSystem& files,
                                std::span<const TextEntry> mapRules, std::span<const std::string> mapRuleFiles,
                                const Overrides& overrides);
    // False for null; true for a node with a value (even an empty one) or a
    // child entry.
    static bool NodeHasContent(const TextNode* node) noexcept;

    // One table: the default itself when there are no overrides and a
    // default is given; otherwise the files merged with the overrides, the
    // entries for which skip holds dropped, each made into an item under its
    // key in lower case. Duplicate keys are one ArgumentError listing them
    // all, raised after the whole list, with the section name.
    template <class V, class Maker>
    static std::shared_ptr<const OrderedMap<std::string, V>>
    LoadTable(std::string_view sectionName, const ReadOnlyFileSystem& files, std::span<const std::string> fileList,
              const TextNode* overrides, std::shared_ptr<const OrderedMap<std::string, V>> defaultTable,
              Maker&& makeItem, const std::function<bool(const TextEntry&)>& skip = {});

    // MapRules. TileSet() is an InvalidOperationError for the default rule
    // set, which has none.
    const MapTileSet& TileSet() const override;
    std::vector<const MapPreviewContributor*> PreviewContributors(std::string_view descriptorName) const override;
    std::vector<MapFaction> Factions(std::string_view descriptorName) const override;
    const ReadOnlyLookup* EntityDescriptors() const override { return &descriptors_; }
    // The raw entry ModelDefinitionsKey, when the raw entries have it.
    const TextNode* ModelDefinitions() const override;
    static constexpr std::string_view ModelDefinitionsKey = "voxelmodels";

    const ReadOnlyLookup& Descriptors() const noexcept { return descriptors_; }
    const std::shared_ptr<const DescriptorTable>& DescriptorSource() const noexcept { return descriptorTable_; }
    const std::shared_ptr<const Table>& TableC() const noexcept { return tableC_; }
    const std::shared_ptr<const Table>& TableB1() const noexcept { return tableB1_; }
    const std::shared_ptr<const Table>& TableB2() const noexcept { return tableB2_; }
    const std::shared_ptr<const Table>& TableA() const noexcept { return tableA_; }
    const std::shared_ptr<const RawTable>& RawEntries() const noexcept { return rawEntries_; }
    // Never null. A map's rule set shares the default's weapons.
    const WeaponTable& Weapons() const noexcept { return *weapons_; }
    const std::shared_ptr<const WeaponTable>& WeaponSource() const noexcept { return weapons_; }
    // Null for the default rule set.
    const std::shared_ptr<const MapTileSet>& TileSetOrNull() const noexcept { return tileSet_; }
    // The game speeds of the content the rules were built from (its
    // manifest's section, valid while the content is loaded); null for
    // rules built without content.
    const SpeedSection* Speeds() const noexcept { return speeds_; }
    // The fonts the content declares (its manifest's section); null for
    // rules built without content, which declare none.
    const std::shared_ptr<const FontsSection>& Fonts() const noexcept { return fonts_; }
    // The keys of table A whose item reports its status flag set
    // (StatusFlagSource), in table order.
    std::vector<std::string> FlaggedTableAKeys() const;

    // The content's tile sets by id, loaded on first use from the tile-set
    // list with the makers' loader (none without a loader). Kept by the
    // default rule set, which lives as long as its content. ContentError
    // when two files give one id.
    std::shared_ptr<const TileSetTable> TileSets(const ContentContext& content) const;
    // The same table read afresh with that loader alone, for what needs only
    // the tile sets of a content whose other rules may not load (an old mod
    // being migrated); nothing is kept.
    static std::shared_ptr<const TileSetTable> LoadTileSets(const ContentContext& content, const RuleSetMakers& makers);

private:
    struct Private {};

public:
    RuleSet(Private, std::shared_ptr<const DescriptorTable> descriptors, std::shared_ptr<const Table> tableC,
            std::shared_ptr<const Table> tableB1, std::shared_ptr<const Table> tableB2,
            std::shared_ptr<const Table> tableA, std::shared_ptr<const MapTileSet> tileSet,
            std::shared_ptr<const RawTable> rawEntries, std::shared_ptr<const WeaponTable> weapons);

private:
    void RunLoadedHooks() const;
    static std::shared_ptr<const RuleSet> BuildDefault(ContentContext& content, const RuleSetMakers& makers);
    static std::shared_ptr<const RuleSet> BuildForMap(ContentContext& content, const ReadOnlyFileSystem& files,
                                                      std::string_view tileSetId, const Overrides& overrides,
                                                      const RuleSetMakers& makers);

    std::shared_ptr<const DescriptorTable> descriptorTable_;
    ReadOnlyLookup descriptors_;
    std::shared_ptr<const Table> tableC_;
    std::shared_ptr<const Table> tableB1_;
    std::shared_ptr<const Table> tableB2_;
    std::shared_ptr<const Table> tableA_;
    std::shared_ptr<const MapTileSet> tileSet_;
    std::shared_ptr<const RawTable> rawEntries_;
    std::shared_ptr<const WeaponTable> weapons_;
    const SpeedSection* speeds_ = nullptr;
    std::shared_ptr<const FontsSection> fonts_;
    RuleSetMakers makers_; // those it was built with, for the tile sets
    mutable std::mutex tileSetsLock_;
    mutable std::shared_ptr<const TileSetTable> tileSets_;
};

} // namespace Veltor

#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Collections/CollectionHelpers.h"

namespace Veltor {

template <class V, class Maker>
std::shared_ptr<const OrderedMap<std::string, V>>
RuleSet::LoadTable(std::string_view sectionName, const ReadOnlyFileSystem& files, std::span<const std::string> fileList,
                   const TextNode* overrides, std::shared_ptr<const OrderedMap<std::string, V>> defaultTable,
                   Maker&& makeItem, const std::function<bool(const TextEntry&)>& skip) {
    if (overrides == nullptr && defaultTable != nullptr) return defaultTable;
    std::vector<TextEntry> entries = LoadAndMergeTextFiles(files, fileList, overrides);
    if (skip) std::erase_if(entries, skip);
    // Keys first, so that a duplicate is reported with the place of every
    // entry of its key, and items are made only of a table without any.
    OrderedMap<std::string, const TextEntry*> byKey = ToMapReportingConflicts(
        entries, [](const TextEntry& entry) { return AsciiLowerCase(entry.Key().View()); },
        [](const TextEntry& entry) { return &entry; }, fmt::format("The {} rules", sectionName), nullptr,
        [](const TextEntry* entry) { return entry->Location().ToString(); });
    auto table = std::make_shared<OrderedMap<std::string, V>>();
    table->Reserve(byKey.Count());
    for (const auto& [key, entry] : byKey) table->Add(key, V(makeItem(*entry)));
    return table;
}

} // namespace Veltor
