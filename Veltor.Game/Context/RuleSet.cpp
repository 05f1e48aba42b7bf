/*
 * Builds rule sets from content files and answers queries on their tables. BuildDefault loads the
 * tables from the manifest's file lists, while BuildForMap and WithTileSet start from the
 * context's default rule set and reuse its tables where nothing is overridden. All three go
 * through Create, which checks the tables, sets speeds and fonts and runs the loaded hooks; the
 * makers are stored only afterwards. Tile sets load apart from the tables, on first request, and
 * are then kept under a lock.
 */
#include "Veltor.Game/Context/RuleSet.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleTableEntry.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/StringPool.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/UnreadKeyWarning.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Graphics/Interface/FontsSection.h"
#include "Veltor.Game/Map/MapPreviewContributor.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/FactionSource.h"
#include "Veltor.Game/Simulation/SpeedSection.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/StatusFlagSource.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

namespace Veltor {

// The sections' names in duplicate-key reports.
namespace {

constexpr std::string_view DescriptorSection = "entity";
constexpr std::string_view TableCSection = "table C";
constexpr std::string_view TableB1Section = "table B1";
constexpr std::string_view TableB2Section = "table B2";
constexpr std::string_view TableASection = "table A";
constexpr std::string_view RawSection = "raw entry";
constexpr std::string_view WeaponSection = "weapon";

// LoadTable drops the entries this accepts after the files are merged, so "^base" takes part in
// the merge but gives no descriptor. The empty test has to come first, because front() is
// undefined on an empty view.
bool IsTemplateKey(const TextEntry& entry) {
    std::string_view key = entry.Key().View();
    return !key.empty() && key.front() == '^';
}

// Gives back a maker that can be called in any case: LoadTable calls its maker without testing it,
// and an empty std::function would throw there.
RuleSetMakers::ItemMaker OrKeepEntry(const RuleSetMakers::ItemMaker& maker) {
    if (maker) return maker;
    return [](const TextEntry& entry) -> std::shared_ptr<Object> { return std::make_shared<RuleTableEntry>(entry); };
}

// Runs one hook, turning its failure into the rule set's error; where the
// hooked entry was written comes first, when the text says.
void CallHook(RuleSetLoadedHook& hook, const RuleSet& rules, const RuleSetHookOwner& owner, std::string_view kind,
              std::string_view location = {}) {
    try {
        hook.RuleSetLoaded(rules, owner);
    } catch (const Error& error) {
        // Only Error and classes derived from it are reworded here; other exceptions pass through
        // unchanged. With the location "x" the message starts "x: The rule set's", and without one
        // the colon is left out too.
        throw ContentError(fmt::format("{}{}The rule set's {} of '{}' failed when the rules were loaded: {}", location,
                                       location.empty() ? "" : ": ", kind, owner.Name, error.what()));
    }
}

} // namespace

// BuildDefault, BuildForMap and LoadTileSets take their lists from these functions, so a table
// that is loaded again for a map is read from the same list as the default one.
const std::vector<std::string>& RuleSet::FileLists::Descriptors(const ContentManifest& m) { return m.FileList04(); }
const std::vector<std::string>& RuleSet::FileLists::TableC(const ContentManifest& m) { return m.FileList05(); }
const std::vector<std::string>& RuleSet::FileLists::TableB1(const ContentManifest& m) { return m.FileList06(); }
const std::vector<std::string>& RuleSet::FileLists::TableB2(const ContentManifest& m) { return m.FileList07(); }
const std::vector<std::string>& RuleSet::FileLists::TableA(const ContentManifest& m) { return m.FileList08(); }
const std::vector<std::string>& RuleSet::FileLists::RawEntries(const ContentManifest& m) { return m.FileList11(); }
const std::vector<std::string>& RuleSet::FileLists::TileSets(const ContentManifest& m) { return m.FileList12(); }
const std::vector<std::string>& RuleSet::FileLists::Weapons(const ContentManifest& m) { return m.FileList13(); }

// descriptors_ is made from *descriptorTable_, so descriptorTable_ must stay declared before it in
// the class: members are initialised in the order of declaration, not in the order written here. A
// null weapon table is replaced by an empty one, which lets Weapons() dereference weapons_ without
// a test. The constructor is public because std::make_shared has to reach it.
RuleSet::RuleSet(Private, std::shared_ptr<const DescriptorTable> descriptors, std::shared_ptr<const Table> tableC,
                 std::shared_ptr<const Table> tableB1, std::shared_ptr<const Table> tableB2,
                 std::shared_ptr<const Table> tableA, std::shared_ptr<const MapTileSet> tileSet,
                 std::shared_ptr<const RawTable> rawEntries, std::shared_ptr<const WeaponTable> weapons)
    : descriptorTable_(std::move(descriptors)), descriptors_(*descriptorTable_), tableC_(std::move(tableC)),
      tableB1_(std::move(tableB1)), tableB2_(std::move(tableB2)), tableA_(std::move(tableA)),
      tileSet_(std::move(tileSet)), rawEntries_(std::move(rawEntries)),
      weapons_(weapons != nullptr ? std::move(weapons) : std::make_shared<const WeaponTable>()) {}

std::shared_ptr<const RuleSet>
RuleSet::Create(std::shared_ptr<const DescriptorTable> descriptors, std::shared_ptr<const Table> tableC,
                std::shared_ptr<const Table> tableB1, std::shared_ptr<const Table> tableB2,
                std::shared_ptr<const Table> tableA, std::shared_ptr<const MapTileSet> tileSet,
                std::shared_ptr<const RawTable> rawEntries, std::shared_ptr<const WeaponTable> weapons,
                const SpeedSection* speeds, std::shared_ptr<const FontsSection> fonts) {
    // The checks come before the constructor, which dereferences the descriptor table, and before
    // the hooks, which walk table C. The tile set, weapons, speeds and fonts may be null.
    if (descriptors == nullptr) throw ArgumentNullError("descriptors");
    if (tableC == nullptr) throw ArgumentNullError("tableC");
    if (tableB1 == nullptr) throw ArgumentNullError("tableB1");
    if (tableB2 == nullptr) throw ArgumentNullError("tableB2");
    if (tableA == nullptr) throw ArgumentNullError("tableA");
    if (rawEntries == nullptr) throw ArgumentNullError("rawEntries");
    auto rules = std::make_shared<RuleSet>(Private{}, std::move(descriptors), std::move(tableC), std::move(tableB1),
                                           std::move(tableB2), std::move(tableA), std::move(tileSet),
                                           std::move(rawEntries), std::move(weapons));
    // Before the hooks, which may check names against them.
    rules->speeds_ = speeds;
    rules->fonts_ = std::move(fonts);
    // The hooks see a rule set that lacks only its makers, which the builders set once Create has
    // returned. A hook must therefore not call TileSets() on it, which would load and keep an
    // empty table. When a hook throws, the last pointer to the new rule set goes with it.
    rules->RunLoadedHooks();
    return rules;
}

// The hooks run for every rule set built, also when its objects are shared
// with another rule set: each sees the rule set it now belongs to.
void RuleSet::RunLoadedHooks() const {
    for (const auto& [name, descriptor] : descriptors_) {
        // The owner carries the name and one of two pointers: the descriptor here, the table item
        // in the loops below.
        const RuleSetHookOwner owner{name, descriptor.get(), nullptr};
        for (ComponentConfig* config : descriptor->ConfigsOfType<ComponentConfig>())
            if (RuleSetLoadedHook* hook = TypeCast<RuleSetLoadedHook>(static_cast<Object*>(config)))
                CallHook(*hook, *this, owner, "configuration", descriptor->ConfigLocation(*config));
    }
    // Of the tables C, B1, B2 and A only C is searched for hooks, and in it only the items that
    // are RuleTableParts. Each item's single part is called first, then its listed parts in order.
    for (const auto& [key, item] : *tableC_) {
        const RuleTableParts* parts = TypeCast<RuleTableParts>(item.get());
        if (parts == nullptr) continue;
        const RuleSetHookOwner owner{key, nullptr, item.get()};
        if (RuleSetLoadedHook* hook = TypeCast<RuleSetLoadedHook>(parts->SinglePart()))
            CallHook(*hook, *this, owner, "entry part");
        for (Object* part : parts->PartList())
            if (RuleSetLoadedHook* hook = TypeCast<RuleSetLoadedHook>(part))
                CallHook(*hook, *this, owner, "listed part");
    }
    // Warheads that name other weapons find them here.
    for (const auto& [name, weapon] : *weapons_) {
        // The owner is the weapon and not the warhead, so a failure names the weapon's key.
        const RuleSetHookOwner owner{name, nullptr, weapon.get()};
        for (const std::shared_ptr<WarheadDefinition>& warhead : weapon->warheads)
            if (RuleSetLoadedHook* hook = TypeCast<RuleSetLoadedHook>(warhead.get()))
                CallHook(*hook, *this, owner, "weapon warhead");
    }
}

std::shared_ptr<const RuleSet> RuleSet::BuildDefault(ContentContext& content, const RuleSetMakers& makers) {
    const ContentManifest* manifest = content.Manifest();
    const ContentFileSystem* files = content.FileSystem();
    ObjectCreator* creator = content.Creator();
    if (manifest == nullptr || files == nullptr || creator == nullptr)
        throw NullReferenceError("The content has no manifest, file system or object creator to build rules from.");
    // The lines no field reads, bounded over the whole load.
    const UnreadKeyWarningBatch unreadKeys;

    // The two null arguments are the overrides and the default table. Without a default to return,
    // LoadTable reads the files even though nothing is overridden.
    auto descriptors = LoadTable<std::shared_ptr<const EntityDescriptor>>(
        DescriptorSection, *files, FileLists::Descriptors(*manifest), nullptr, nullptr,
        [&](const TextEntry& entry) {
            // The entry reaches this maker with its key as written, and LoadTable lowers only the
            // key it stores the item under. Lowering it here as well makes an entry "Tank" a
            // descriptor named "tank" under the key "tank".
            return EntityDescriptor::FromNode(*creator, AsciiLowerCase(entry.Key().View()), entry.Node());
        },
        &IsTemplateKey);
    auto tableC = LoadTable<std::shared_ptr<Object>>(TableCSection, *files, FileLists::TableC(*manifest), nullptr,
                                                     nullptr, OrKeepEntry(makers.TableC));
    auto tableB1 = LoadTable<std::shared_ptr<Object>>(TableB1Section, *files, FileLists::TableB1(*manifest), nullptr,
                                                      nullptr, OrKeepEntry(makers.TableB1));
    auto tableB2 = LoadTable<std::shared_ptr<Object>>(TableB2Section, *files, FileLists::TableB2(*manifest), nullptr,
                                                      nullptr, OrKeepEntry(makers.TableB2));
    auto tableA = LoadTable<std::shared_ptr<Object>>(TableASection, *files, FileLists::TableA(*manifest), nullptr,
                                                     nullptr, OrKeepEntry(makers.TableA));
    auto raw = LoadTable<TextEntry>(RawSection, *files, FileLists::RawEntries(*manifest), nullptr, nullptr,
                                    [](const TextEntry& entry) { return entry; });
    std::shared_ptr<const WeaponTable> weapons;
    if (makers.Weapons)
        weapons = LoadTable<std::shared_ptr<const WeaponDefinition>>(
            WeaponSection, *files, FileLists::Weapons(*manifest), nullptr, nullptr, makers.Weapons);
    // Create returns a pointer to const, and the cast lifts that so the makers can be stored
    // before the rule set is handed out. It is allowed because std::make_shared created the object
    // as non-const.
    auto rules = std::const_pointer_cast<RuleSet>(Create(
        std::move(descriptors), std::move(tableC), std::move(tableB1), std::move(tableB2), std::move(tableA), nullptr,
        std::move(raw), std::move(weapons), manifest->Get<SpeedSection>(), FontsSection::Of(*manifest)));
    // Kept because TileSets() needs the loader later, when the caller's makers may be gone.
    rules->makers_ = makers;
    return rules;
}

std::shared_ptr<const RuleSet> RuleSet::CreateDefault(ContentContext& content, const RuleSetMakers& makers) {
    // The lambda refers to the caller's arguments, so it has to finish before this call returns.
    // The result travels as MapRules, and the static cast back holds because BuildDefault returns
    // a RuleSet.
    return std::static_pointer_cast<const RuleSet>(content.InvokeOnOwnerThread(
        [&]() -> std::shared_ptr<const MapRules> { return BuildDefault(content, makers); }));
}

namespace {

// The context's lazily built default, as the rule set it is. The lazy value
// is the context's own business, and asking for it changes nothing else.
std::shared_ptr<const RuleSet> DefaultOf(const ContentContext& content) {
    std::shared_ptr<const MapRules> rules = const_cast<ContentContext&>(content).LazyValueA();
    // A null value and rules of another class both give null here, and so end in the same error.
    auto ruleSet = std::dynamic_pointer_cast<const RuleSet>(rules);
    if (ruleSet == nullptr) throw InvalidCastError("The content's default rules are not a rule set.");
    return ruleSet;
}

std::shared_ptr<const MapTileSet> TileSetOf(const ContentContext& content, const RuleSet& defaults,
                                            std::string_view tileSetId) {
    // The id is compared as given: neither this lookup nor LoadTileSets changes its case. The
    // result shares ownership of the tile set, so it does not depend on the table staying alive.
    std::shared_ptr<const RuleSet::TileSetTable> tileSets = defaults.TileSets(content);
    const std::shared_ptr<const MapTileSet>* tileSet = tileSets->Find(std::string(tileSetId));
    if (tileSet == nullptr)
        throw KeyNotFoundError(fmt::format("The content {} has no tile set '{}'.", content.PackageId(), tileSetId));
    return *tileSet;
}

} // namespace

// Reads no table again, as every table is taken over from the default; only the tile set is new.
// Create still runs the hooks once more, over the shared objects. The first request for a
// content's tile sets may load them here.
std::shared_ptr<const RuleSet> RuleSet::WithTileSet(ContentContext& content, std::string_view tileSetId) {
    std::shared_ptr<const RuleSet> defaults = DefaultOf(content);
    auto rules = std::const_pointer_cast<RuleSet>(
        Create(defaults->descriptorTable_, defaults->tableC_, defaults->tableB1_, defaults->tableB2_, defaults->tableA_,
               TileSetOf(content, *defaults, tileSetId), defaults->rawEntries_, defaults->weapons_, defaults->speeds_,
               defaults->fonts_));
    // Taken from the default, as no makers are passed in, so that TileSets() on this rule set uses
    // the same loader.
    rules->makers_ = defaults->makers_;
    return rules;
}

std::shared_ptr<const RuleSet> RuleSet::BuildForMap(ContentContext& content, const ReadOnlyFileSystem& files,
                                                    std::string_view tileSetId, const Overrides& overrides,
                                                    const RuleSetMakers& makers) {
    std::shared_ptr<const RuleSet> defaults = DefaultOf(content);
    const ContentManifest* manifest = content.Manifest();
    ObjectCreator* creator = content.Creator();
    if (manifest == nullptr || creator == nullptr)
        throw NullReferenceError("The content has no manifest or object creator to build rules from.");
    const UnreadKeyWarningBatch unreadKeys;

    // With a null override LoadTable returns the default's table itself. Otherwise it merges the
    // whole file list again with the override node, so even an entry the map leaves alone becomes
    // a new object in the new table.
    auto descriptors = LoadTable<std::shared_ptr<const EntityDescriptor>>(
        DescriptorSection, files, FileLists::Descriptors(*manifest), overrides.Descriptors, defaults->descriptorTable_,
        [&](const TextEntry& entry) {
            return EntityDescriptor::FromNode(*creator, AsciiLowerCase(entry.Key().View()), entry.Node());
        },
        &IsTemplateKey);
    auto tableC = LoadTable<std::shared_ptr<Object>>(TableCSection, files, FileLists::TableC(*manifest),
                                                     overrides.TableC, defaults->tableC_, OrKeepEntry(makers.TableC));
    auto tableB1 =
        LoadTable<std::shared_ptr<Object>>(TableB1Section, files, FileLists::TableB1(*manifest), overrides.TableB1,
                                           defaults->tableB1_, OrKeepEntry(makers.TableB1));
    auto tableB2 =
        LoadTable<std::shared_ptr<Object>>(TableB2Section, files, FileLists::TableB2(*manifest), overrides.TableB2,
                                           defaults->tableB2_, OrKeepEntry(makers.TableB2));
    auto tableA = LoadTable<std::shared_ptr<Object>>(TableASection, files, FileLists::TableA(*manifest),
                                                     overrides.TableA, defaults->tableA_, OrKeepEntry(makers.TableA));
    // An id the content lacks throws here, before Create, so no hook has run for this map yet.
    std::shared_ptr<const MapTileSet> tileSet = TileSetOf(content, *defaults, tileSetId);
    // Without overrides the default's pointer is shared, the same outcome LoadTable gives for the
    // tables above.
    auto raw = overrides.RawEntries == nullptr
                   ? defaults->rawEntries_
                   : LoadTable<TextEntry>(RawSection, files, FileLists::RawEntries(*manifest), overrides.RawEntries,
                                          defaults->rawEntries_, [](const TextEntry& entry) { return entry; });
    // Overrides has no node for weapons, so the default's table is passed on as it is. The speeds
    // come from the manifest again and the fonts from the default.
    auto rules = std::const_pointer_cast<RuleSet>(Create(
        std::move(descriptors), std::move(tableC), std::move(tableB1), std::move(tableB2), std::move(tableA),
        std::move(tileSet), std::move(raw), defaults->weapons_, manifest->Get<SpeedSection>(), defaults->fonts_));
    rules->makers_ = makers;
    return rules;
}

std::shared_ptr<const RuleSet> RuleSet::CreateForMap(ContentContext& content, const ReadOnlyFileSystem& files,
                                                     std::string_view tileSetId, const Overrides& overrides,
                                                     const RuleSetMakers& makers) {
    // The default first, on this thread: building it may itself need the
    // owner thread, which the context's own lazy build takes care of.
    DefaultOf(content);
    // BuildForMap asks for the default once more and by then finds it built. As in CreateDefault,
    // the lambda holds references to the arguments and must finish before this returns.
    return std::static_pointer_cast<const RuleSet>(
        content.InvokeOnOwnerThread([&]() -> std::shared_ptr<const MapRules> {
            return BuildForMap(content, files, tileSetId, overrides, makers);
        }));
}

bool RuleSet::NodeHasContent(const TextNode* node) noexcept {
    return node != nullptr && (node->Value().HasValue() || !node->Children().empty());
}

namespace {

// Looks only at the direct children of each entry, where an entity rule names its configurations,
// and stops at the first class that has the marker.
bool DefinesRuleChangingConfig(const ObjectCreator& creator, std::span<const TextEntry> entries) {
    for (const TextEntry& entry : entries) {
        for (const TextEntry& child : entry.Node().Children()) {
            std::string_view key = child.Key().View();
            // What follows '@' is cut off before the lookup, so "Health@a" and "Health" find the
            // same class, "Health" followed by ConfigTypeSuffix. For a key without '@', find gives
            // npos and substr keeps the whole key. A key that matches no class is passed over, not
            // reported.
            const TypeInfo* type =
                creator.FindType(fmt::format("{}{}", key.substr(0, key.find('@')), ConfigTypeSuffix));
            if (type != nullptr && type->HasMarker<RuleChangingConfig>()) return true;
        }
    }
    return false;
}

} // namespace

bool RuleSet::MapChangesRules(const ObjectCreator& creator, const ReadOnlyFileSystem& files,
                              std::span<const TextEntry> mapRules, std::span<const std::string> mapRuleFiles,
                              const Overrides& overrides) {
    // The checks go from cheap to costly: the override nodes in memory, then the map's own
    // entries, then the files. An early match therefore means that no file is opened, and an error
    // in a file shows only when that file is reached.
    for (const TextNode* node : {overrides.Descriptors, overrides.TableC, overrides.TableB1, overrides.TableB2})
        if (NodeHasContent(node)) return true;
    if (DefinesRuleChangingConfig(creator, mapRules)) return true;
    // Declared outside the loop so that one pool serves the parsing of all the files and outlives
    // each file's entries.
    StringPool pool;
    for (const std::string& file : mapRuleFiles) {
        std::unique_ptr<Stream> stream = files.Open(file);
        if (DefinesRuleChangingConfig(creator, ParseTextStream(*stream, SharedText(file), true, &pool))) return true;
    }
    return false;
}

const MapTileSet& RuleSet::TileSet() const {
    if (tileSet_ == nullptr) throw InvalidOperationError("The content's default rule set has no tile set.");
    return *tileSet_;
}

std::vector<const MapPreviewContributor*> RuleSet::PreviewContributors(std::string_view descriptorName) const {
    // Table keys are in lower case and the name is not lowered here, so callers should pass "tank"
    // rather than "Tank". An unknown name gives an empty list, not an error.
    const EntityDescriptor* descriptor = descriptors_.TryGetValue(std::string(descriptorName));
    if (descriptor == nullptr) return {};
    const std::vector<MapPreviewContributor*>& found = descriptor->ConfigsOfType<MapPreviewContributor>();
    // Copied element by element, because a vector of pointers to non-const does not convert to one
    // of pointers to const. The result does not own the contributors, so it must not be used after
    // the descriptor is gone.
    return {found.begin(), found.end()};
}

const TextNode* RuleSet::ModelDefinitions() const {
    // The pointer returned below leads into the raw table's entry, so it is good for as long as
    // this table is kept alive. Null means that there is no such entry.
    const TextEntry* entry = rawEntries_ != nullptr ? rawEntries_->Find(std::string(ModelDefinitionsKey)) : nullptr;
    return entry != nullptr ? &entry->Node() : nullptr;
}

std::vector<MapFaction> RuleSet::Factions(std::string_view descriptorName) const {
    const EntityDescriptor* descriptor = descriptors_.TryGetValue(std::string(descriptorName));
    if (descriptor == nullptr) return {};
    std::vector<MapFaction> factions;
    // Gives one MapFaction for each source, in the order the descriptor lists them, with repeated
    // names kept. An unknown descriptor and one without sources both give an empty list, so a
    // caller cannot tell them apart.
    for (const FactionSource* source : descriptor->ConfigsOfType<FactionSource>()) {
        const FactionInfo& faction = source->Faction();
        factions.push_back(MapFaction{faction.InternalName, faction.Selectable, faction.Name});
    }
    return factions;
}

std::vector<std::string> RuleSet::FlaggedTableAKeys() const {
    std::vector<std::string> keys;
    // An item counts only when it is a StatusFlagSource and its flag is set; items of other
    // classes are passed over without an error.
    for (const auto& [key, item] : *tableA_)
        if (const StatusFlagSource* flag = TypeCast<StatusFlagSource>(item.get());
            flag != nullptr && flag->StatusFlag())
            keys.push_back(key);
    return keys;
}

std::shared_ptr<const RuleSet::TileSetTable> RuleSet::TileSets(const ContentContext& content) const {
    // The lock is held through the whole load, so when two threads ask at once, one loads while
    // the other waits and then gets the same table. If the load throws, tileSets_ stays null and
    // the next call tries again. Once a table is kept, the content argument is no longer looked
    // at.
    std::lock_guard guard(tileSetsLock_);
    if (tileSets_ == nullptr) tileSets_ = LoadTileSets(content, makers_);
    return tileSets_;
}

std::shared_ptr<const RuleSet::TileSetTable> RuleSet::LoadTileSets(const ContentContext& content,
                                                                   const RuleSetMakers& makers) {
    const ContentManifest* manifest = content.Manifest();
    const ContentFileSystem* files = content.FileSystem();
    // A context without a manifest or file system is treated as one already disposed.
    if (manifest == nullptr || files == nullptr) throw ObjectDisposedError("ContentContext");
    auto table = std::make_shared<TileSetTable>();
    // An empty table and not null, since TileSets() reads null as not loaded yet and would come
    // back here on each call.
    if (!makers.TileSets) return table;
    for (const std::string& file : FileLists::TileSets(*manifest)) {
        std::shared_ptr<const MapTileSet> tileSet = makers.TileSets(*files, file);
        if (tileSet == nullptr) throw ContentError(fmt::format("The tile set file '{}' gave no tile set.", file));
        // A copy of the id, as the string is moved into the table together with the tile set.
        std::string id = tileSet->Id();
        // Tested before adding so that the error can name the file: if files "a" and "b" both give
        // the id "snow", the message names "b", the later one in the list.
        if (table->Contains(id))
            throw ContentError(fmt::format("The tile set id '{}' of '{}' is already taken.", id, file));
        table->Add(std::move(id), std::move(tileSet));
    }
    return table;
}

} // namespace Veltor
