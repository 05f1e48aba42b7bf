/*
 * Turns data-tree files into shared, editable entry lists, lets one rule edit them in place, and
 * hands the same lists back for saving. A load resolves each name to a package and parses the
 * text; Bind wraps one of the rule's member functions as an operation, and the Apply generators
 * run it entry by entry while Drain pulls their messages. The edits happen during that pull, so a
 * generator left undrained leaves entries unmigrated. A map's sections are views into the tree of
 * its map.txt, so editing them edits the file that SaveChangedFiles later compares with the stored
 * bytes.
 */
#include "Veltor.Mods.Common/Migration/MigrationRunner.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheNestedPackages.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/ResolvedEntityRulesHook.h"
#include "Veltor.Mods.Common/Migration/ResolvedSequencesHook.h"
#include "Veltor.Mods.Common/Migration/ResolvedWeaponsHook.h"

#include <fmt/format.h>
#include <utf8proc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

namespace Veltor::Common {

namespace {

bool IsQualified(std::string_view name) { return name.find(ContentFileSystem::PackageSeparator) != name.npos; }

// Names and texts read from outside reach a terminal: control characters
// (tab aside) become '?'.
std::string Printable(std::string_view text) {
    std::string shown(text);
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be
    // negative, count as below 0x20 and turn into '?'. Bytes from 0x80 up pass unchanged, while
    // "a\nb" comes out as "a?b".
    for (char& c : shown)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) c = '?';
    return shown;
}

std::string SourceName(const ContentPackage& package, std::string_view fileName) {
    return fmt::format("{}{}{}", package.Name(), MigrationRunner::SourceSeparator, fileName);
}

std::vector<MutableTextEntry> Editable(const std::vector<TextEntry>& entries) {
    std::vector<MutableTextEntry> editable;
    editable.reserve(entries.size());
    for (const TextEntry& entry : entries) editable.push_back(MutableTextEntry::FromEntry(entry));
    return editable;
}

// The parse flag is false here, for texts that are edited and written back; ResolveMapDefinitions
// passes true for texts it merely merges. The list is shared because file sets hand the same
// entries on, and an edit must show in each of them.
std::shared_ptr<std::vector<MutableTextEntry>> ParseEditable(std::unique_ptr<Stream> stream, std::string sourceName) {
    const std::vector<TextEntry> parsed = ParseTextStream(*stream, SharedText(std::move(sourceName)), false);
    return std::make_shared<std::vector<MutableTextEntry>>(Editable(parsed));
}

// Pulls the generator to its end, which carries out the work behind the messages. The runs drain
// one step before they start the next, so the order of their Drain calls is the order of the
// migration.
void Drain(Generator<std::string> messages, std::vector<std::string>& into) {
    for (const std::string& message : messages) into.push_back(message);
}

std::vector<std::string> ListedNames(const MutableTextNode& value) {
    // A section without a value lists no files; it may still have inline entries, which the
    // callers handle separately.
    if (!value.Value) return {};
    return TypedObjectLoader::ParseFieldValueAs<std::vector<std::string>>(MigrationRunner::SectionFilesField,
                                                                          value.Value.View());
}

MutableTextEntry* SectionOf(MutableTextNode& root, std::string_view key) { return root.FindEntry(key); }

// The section's value, kept alive by the root it is part of.
std::shared_ptr<MutableTextNode> SectionValue(const std::shared_ptr<MutableTextNode>& root, std::string_view key) {
    MutableTextEntry* section = SectionOf(*root, key);
    // An aliasing pointer: it points at the section's node but shares ownership of the whole root.
    // It secures the lifetime only, so the root's own entry list must not grow or shrink while the
    // pointer is in use, as the node could move.
    return section == nullptr ? nullptr : std::shared_ptr<MutableTextNode>(root, &section->Node);
}

std::shared_ptr<MutableTextNode> OpenMapRoot(WritableContentPackage& map) {
    std::unique_ptr<Stream> stream = map.GetStream(MigrationRunner::MapFileName);
    // Null means the package has no description file. Both runs take that as nothing to do for
    // this map, not as an error.
    if (stream == nullptr) return nullptr;
    const std::vector<TextEntry> parsed =
        ParseTextStream(*stream, SharedText(map.Name() + std::string(MigrationRunner::MapSourceSuffix)), false);
    auto root = std::make_shared<MutableTextNode>();
    root->Children = Editable(parsed);
    return root;
}

std::vector<MutableTextEntry> MergedEditable(const ContentFileSystem& fileSystem,
                                             const std::vector<std::string>& names) {
    // Reads through the file system again instead of using the loaded file sets, so a hook sees
    // the stored texts and not edits still held in memory. The merged list belongs to no file set
    // and is not saved.
    return Editable(LoadAndMergeTextFiles(fileSystem, names));
}

ContentFileSystem& FileSystemOf(const ContentContext& content) {
    ContentFileSystem* fileSystem = content.FileSystem();
    if (fileSystem == nullptr) throw NullReferenceError("The content has no file system to migrate.");
    return *fileSystem;
}

const ContentManifest& ManifestOf(const ContentContext& content) {
    const ContentManifest* manifest = content.Manifest();
    if (manifest == nullptr) throw NullReferenceError("The content has no manifest to migrate.");
    return *manifest;
}

// Walks a live list by index: a list whose length changed under the walk is
// refused rather than read past its end.
void CheckLength(const std::vector<MutableTextEntry>& list, std::size_t count) {
    if (list.size() != count)
        throw InvalidOperationError("A migration rule added or removed entries of the list being walked.");
}

// The entries of a live list that have a key, walked by index under that
// check (once more after the last, for what its consumer did to the list).
Generator<MutableTextEntry*> KeyedEntries(std::vector<MutableTextEntry>& entries) {
    // The length is fixed at the first pull. With 3 entries, a rule that adds a fourth while
    // handling entry 0 makes the check at index 1 throw (4 against 3) before entries[1] is read.
    // The yielded pointer leads into the vector itself, so the consumer edits the live entry.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        CheckLength(entries, count);
        if (entries[i].Key) co_yield &entries[i];
    }
    CheckLength(entries, count);
}

// The package that serves the name, as the file system opens it: a plain
// name that no package lists (a folder lists only its top level) is served
// by the last mounted package that holds it.
bool FindPackageHolding(const ContentFileSystem& fileSystem, std::string_view name,
                        std::shared_ptr<ContentPackage>& package, std::string& fileName) {
    if (fileSystem.TryGetPackageContaining(name, package, fileName)) return true;
    // A qualified name already says which package it means, so it gets no search through the
    // others.
    if (IsQualified(name)) return false;
    const std::vector<std::shared_ptr<ContentPackage>> mounted = fileSystem.MountedPackages();
    // Runs backwards so that the last mounted package wins: with A mounted before B and both
    // holding "sub/x.txt", B is returned.
    for (auto it = mounted.rbegin(); it != mounted.rend(); ++it) {
        if (!(*it)->Contains(name)) continue;
        package = *it;
        fileName = name;
        return true;
    }
    return false;
}

MigrationRunner::NodeOperation
Bind(MigrationRule& rule, Generator<std::string> (MigrationRule::*operation)(ContentContext&, MutableTextEntry&)) {
    // The rule is captured by reference and must outlive the operation and the generators made
    // from it. The member pointer is captured by value.
    return [&rule, operation](ContentContext& content, MutableTextEntry& node) {
        return (rule.*operation)(content, node);
    };
}

} // namespace

MigrationRunner::MigrationRunner(LineSink console) : console_(std::move(console)) {}

// Takes a line without its line break: the sink gets it as it is, and standard output gets the
// break added. The text is not filtered here, so callers pass outside names through Printable
// first. fwrite takes the length because a string_view need not end in a null character.
void MigrationRunner::Say(std::string_view line) const {
    if (console_) {
        console_(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// The names are taken by value because the body runs when the generator is pulled, possibly after
// the caller's list is gone. The content and the external set are held by reference and must
// outlive the generator. The set fills during the pull, so it is complete only once the names are
// used up.
Generator<std::string> MigrationRunner::SkipExternalFiles(ContentContext& content, std::vector<std::string> names,
                                                          ExternalNames& external) {
    const ContentFileSystem& fileSystem = FileSystemOf(content);
    for (std::string& name : names) {
        // A qualified name that is not foreign goes on to the loader like a plain one.
        if (IsQualified(name) && fileSystem.IsForeignName(name)) {
            external.insert(std::move(name));
            continue;
        }
        co_yield std::move(name);
    }
}

MigrationFileSet MigrationRunner::LoadWritableTextFiles(ContentContext& content, Generator<std::string> names) const {
    const ContentFileSystem& fileSystem = FileSystemOf(content);
    MigrationFileSet files;
    for (const std::string& name : names) {
        std::shared_ptr<ContentPackage> package;
        std::string fileName;
        std::shared_ptr<WritableContentPackage> writable;
        // Three failures end in the same null stream: no package holds the name, the package is
        // not a writable one, or it gives no stream for the file. Each is reported and skipped, so
        // one bad name does not stop the run.
        if (FindPackageHolding(fileSystem, name, package, fileName))
            writable = std::dynamic_pointer_cast<WritableContentPackage>(package);
        std::unique_ptr<Stream> stream = writable != nullptr ? writable->GetStream(fileName) : nullptr;
        if (stream == nullptr) {
            Say(fmt::format("Skipped {}: it was not found in a package that can be written.", Printable(name)));
            continue;
        }
        // Records the package and file name that the lookup gave, not the name as listed, since
        // SaveChangedFiles writes through this pair.
        files.Add({writable, fileName, ParseEditable(std::move(stream), SourceName(*writable, fileName))});
    }
    return files;
}

MigrationFileSet MigrationRunner::LoadMapExternalDefinitionFiles(ContentContext& content, const MutableTextNode& value,
                                                                 ExternalNames& external) const {
    MigrationFileSet files;
    for (std::string& name : ListedNames(value)) {
        // Plain names are left to LoadMapDefinitionFiles, which looks for them in the map package.
        if (!IsQualified(name)) continue;
        files.Append(LoadWritableTextFiles(content, SkipExternalFiles(content, {std::move(name)}, external)));
    }
    return files;
}

MigrationFileSet MigrationRunner::LoadMapDefinitionFiles(ContentContext& content,
                                                         const std::shared_ptr<WritableContentPackage>& map,
                                                         const std::shared_ptr<MutableTextNode>& value,
                                                         ExternalNames& external) const {
    if (map == nullptr) throw NullReferenceError("No map package to load the definitions of.");
    if (value == nullptr) throw NullReferenceError("No map section to load the definitions of.");
    const ContentFileSystem& fileSystem = FileSystemOf(content);
    MigrationFileSet files;
    // The inline entries go first and without a package. They are part of map.txt, and
    // MigrateMapPackage saves them through its own entry for that file.
    files.Add(
        {nullptr, std::string(MapFileName), std::shared_ptr<std::vector<MutableTextEntry>>(value, &value->Children)});
    for (std::string& name : ListedNames(*value)) {
        // A plain name such as "rules.txt" that the map holds is loaded for editing. The same name
        // missing from the map, or a qualified one such as "mod|rules.txt", is recorded as
        // external if the content has it. A name found nowhere is dropped without a message.
        if (!IsQualified(name) && map->Contains(name)) {
            std::unique_ptr<Stream> stream = map->GetStream(name);
            if (stream == nullptr) continue;
            // Parsed before the set entry is built, because the source name still needs the file
            // name that is then moved away.
            auto entries = ParseEditable(std::move(stream), SourceName(*map, name));
            files.Add({map, std::move(name), std::move(entries)});
        } else if (fileSystem.Exists(name)) {
            external.insert(std::move(name));
        }
    }
    return files;
}

std::vector<MutableTextEntry> MigrationRunner::ResolveMapDefinitions(const ContentFileSystem& fileSystem,
                                                                     const ContentPackage& map,
                                                                     std::span<const std::string> modFiles,
                                                                     const MutableTextNode* value) {
    std::vector<std::vector<TextEntry>> lists;
    // A file merged twice would meet its own entries (and removals) again;
    // files are told apart by the package that serves them.
    std::set<std::pair<const ContentPackage*, std::string>> merged;
    // True the first time a file is met. The key is the package and file name after lookup, so two
    // spellings that resolve to the same pair count as one file. A name no package holds is keyed
    // by its own text under a null package.
    const auto first = [&](std::string_view name) {
        std::shared_ptr<ContentPackage> package;
        std::string fileName;
        if (!FindPackageHolding(fileSystem, name, package, fileName))
            return merged.insert({nullptr, std::string(name)}).second;
        return merged.insert({package.get(), fileName}).second;
    };
    for (const std::string& name : modFiles) {
        if (!first(name)) continue;
        std::unique_ptr<Stream> stream = fileSystem.Open(name);
        lists.push_back(ParseTextStream(*stream, SharedText(name), true));
    }
    if (value != nullptr) {
        for (const std::string& name : ListedNames(*value)) {
            // Names the map does not hold go through the file system, the rest straight to the map
            // package. The order of the list is kept across both kinds, since each is appended as
            // it is met.
            if (IsQualified(name) || !map.Contains(name)) {
                if (!first(name)) continue;
                // A listed name that exists nowhere is dropped, as the map's
                // loaded files drop it.
                std::unique_ptr<Stream> stream;
                if (!fileSystem.TryOpen(name, stream)) continue;
                lists.push_back(ParseTextStream(*stream, SharedText(name), true));
                continue;
            }
            // Keyed by the map itself without a lookup, so a file of the same name in another
            // package does not count as this one.
            if (!merged.insert({&map, name}).second) continue;
            std::unique_ptr<Stream> stream = map.GetStream(name);
            if (stream == nullptr) continue;
            lists.push_back(ParseTextStream(*stream, SharedText(SourceName(map, name)), true));
        }
        // The inline entries form the last list, after the mod's files and the listed files.
        if (!value->Children.empty()) {
            std::vector<TextEntry> inline_;
            for (const MutableTextEntry& child : value->Children) inline_.push_back(child.ToEntry());
            lists.push_back(std::move(inline_));
        }
    }
    // The pointers are taken only once all lists are in place: a later push_back could reallocate
    // the outer vector and leave earlier pointers dangling.
    std::vector<const std::vector<TextEntry>*> sources;
    for (const std::vector<TextEntry>& list : lists) sources.push_back(&list);
    return Editable(MergeTextNodeLists(std::span<const std::vector<TextEntry>* const>(sources)));
}

// The file set is held by reference and must outlive the generator; the operation is copied into
// it. An entry's messages are pulled to the end before the next entry is fetched, so the length
// check sees all that the operation did to the list.
Generator<std::string> MigrationRunner::ApplyToTopLevelNodes(ContentContext& content, const MigrationFileSet& files,
                                                             NodeOperation operation) {
    if (!operation) co_return;
    for (const MigrationFile& file : files)
        for (MutableTextEntry* entry : KeyedEntries(file.Entries()))
            for (const std::string& message : operation(content, *entry)) co_yield message;
}

Generator<std::string> MigrationRunner::ApplyToLayoutTrees(ContentContext& content, const MigrationFileSet& files,
                                                           NodeOperation operation) {
    if (!operation) co_return;
    for (const MigrationFile& file : files)
        for (MutableTextEntry* entry : KeyedEntries(file.Entries()))
            for (const std::string& message : WalkLayoutNode(content, *entry, operation)) co_yield message;
}

Generator<std::string> MigrationRunner::WalkLayoutNode(ContentContext& content, MutableTextEntry& entry,
                                                       NodeOperation operation) {
    // An empty std::function would throw when called, so it ends the walk here.
    if (!operation) co_return;
    for (const std::string& message : operation(content, entry)) co_yield message;
    // Looked up after the node's own operation has finished, so children that the rule added to or
    // removed from this node are walked as they now stand. Had the lookup come first, such a
    // change could leave the pointer stale.
    MutableTextEntry* container = entry.Node.FindEntry(LayoutChildrenKey);
    if (container == nullptr) co_return;
    // For a node A with children B and C, where C holds D, the order is A, B, C, D. While the
    // children are walked, a rule may change what lies below a child but not the length of this
    // list.
    for (MutableTextEntry* child : KeyedEntries(container->Node.Children))
        for (const std::string& message : WalkLayoutNode(content, *child, operation)) co_yield message;
}

std::vector<std::string> MigrationRunner::MigrateModContent(ContentContext& content, MigrationRule& rule,
                                                            MigrationFileSet& files, ExternalNames& external) const {
    // Emptied first and filled by the last step, so an exception on the way leaves the caller with
    // no files to save.
    files = MigrationFileSet();
    const ContentManifest& manifest = ManifestOf(content);
    ContentFileSystem& fileSystem = FileSystemOf(content);
    auto load = [&](const std::vector<std::string>& names) {
        return LoadWritableTextFiles(content, SkipExternalFiles(content, names, external));
    };
    // All files are loaded before the rule is first called, so a load that throws leaves the rule
    // untouched.
    MigrationFileSet entityRules = load(manifest.FileList04());
    MigrationFileSet weapons = load(RuleSet::FileLists::Weapons(manifest));
    MigrationFileSet sequences = load(manifest.FileList05());
    MigrationFileSet listTwelve = load(manifest.FileList16());
    MigrationFileSet layouts = load(manifest.LayoutFiles());
    MigrationFileSet listFive = load(manifest.FileList08());

    // The mod files that maps list are migrated with the mod, once each.
    if (auto* maps = dynamic_cast<MapCache*>(content.MapCache())) {
        MapCacheNestedPackages::Enumeration packages = maps->EnumerateNestedPackages(1).Begin();
        // Disposes of the enumeration on every way out of the block, including an exception from
        // parsing a map or loading a file it lists.
        struct Closer {
            MapCacheNestedPackages::Enumeration& enumeration;
            ~Closer() { enumeration.Dispose(); }
        } closer{packages};
        while (packages.MoveNext()) {
            const std::shared_ptr<WritableContentPackage>& map = packages.Current();
            // Parsed to read the section lists and then let go; the maps themselves are migrated
            // by MigrateMapPackage.
            std::shared_ptr<MutableTextNode> root = OpenMapRoot(*map);
            if (root == nullptr) continue;
            const std::pair<std::string_view, MigrationFileSet*> sections[] = {
                {MapRulesKey, &entityRules}, {MapWeaponsKey, &weapons}, {MapSequencesKey, &sequences}};
            for (const auto& [key, set] : sections) {
                const MutableTextEntry* section = SectionOf(*root, key);
                if (section == nullptr) continue;
                // If two maps list the same mod file under one section, or the manifest lists it
                // already, the set keeps the first copy. A second one would have the rule applied
                // to it again and be saved as a rival version.
                for (const MigrationFile& file : LoadMapExternalDefinitionFiles(content, section->Node, external))
                    if (!set->Contains(file.Package.get(), file.FileName)) set->Add(file);
            }
        }
    }

    std::vector<std::string> messages;
    Drain(rule.BeforeMigration(content), messages);
    // A rule opts in by also deriving from the hook class. The hook runs just before the nodes of
    // its kind, so it can gather what it needs from the merged view before single entries are
    // migrated.
    if (auto* hook = dynamic_cast<ResolvedEntityRulesHook*>(&rule)) {
        std::vector<MutableTextEntry> merged = MergedEditable(fileSystem, manifest.FileList04());
        Drain(hook->BeforeResolvedEntityRules(content, merged), messages);
    }
    Drain(ApplyToTopLevelNodes(content, entityRules, Bind(rule, &MigrationRule::MigrateEntityRuleNode)), messages);
    if (auto* hook = dynamic_cast<ResolvedWeaponsHook*>(&rule)) {
        std::vector<MutableTextEntry> merged = MergedEditable(fileSystem, RuleSet::FileLists::Weapons(manifest));
        Drain(hook->BeforeResolvedWeapons(content, merged), messages);
    }
    Drain(ApplyToTopLevelNodes(content, weapons, Bind(rule, &MigrationRule::MigrateWeaponNode)), messages);
    if (auto* hook = dynamic_cast<ResolvedSequencesHook*>(&rule)) {
        std::vector<MutableTextEntry> merged = MergedEditable(fileSystem, manifest.FileList05());
        Drain(hook->BeforeResolvedSequences(content, merged), messages);
    }
    Drain(ApplyToTopLevelNodes(content, sequences, Bind(rule, &MigrationRule::MigrateSequenceNode)), messages);
    Drain(ApplyToTopLevelNodes(content, listTwelve, Bind(rule, &MigrationRule::MigrateListTwelveNode)), messages);
    Drain(ApplyToLayoutTrees(content, layouts, Bind(rule, &MigrationRule::MigrateLayoutNode)), messages);
    Drain(ApplyToTopLevelNodes(content, listFive, Bind(rule, &MigrationRule::MigrateListFiveNode)), messages);
    Drain(rule.AfterMigration(content), messages);

    MigrationFileSet all;
    for (const MigrationFileSet* set : {&entityRules, &weapons, &sequences, &listTwelve, &layouts, &listFive})
        all.Append(*set);
    // Handed over only after AfterMigration has finished.
    files = std::move(all);
    return messages;
}

std::vector<std::string> MigrationRunner::MigrateMapPackage(ContentContext& content,
                                                            const std::shared_ptr<WritableContentPackage>& map,
                                                            MigrationRule& rule, MigrationFileSet& files,
                                                            ExternalNames& external) const {
    files = MigrationFileSet();
    if (map == nullptr) throw NullReferenceError("No map package to migrate.");
    const ContentManifest& manifest = ManifestOf(content);
    const ContentFileSystem& fileSystem = FileSystemOf(content);
    std::shared_ptr<MutableTextNode> root = OpenMapRoot(*map);
    // Leaves before BeforeMigration, so the rule is not called at all for a package without a
    // description file.
    if (root == nullptr) return {};

    MigrationFileSet out;
    // Points at the children of the live root. The edits made below through the sections therefore
    // show up in this entry, the one that carries the package and gets map.txt written.
    out.Add({map, std::string(MapFileName), std::shared_ptr<std::vector<MutableTextEntry>>(root, &root->Children)});
    std::vector<std::string> messages;
    Drain(rule.BeforeMigration(content), messages);

    if (std::shared_ptr<MutableTextNode> placements = SectionValue(root, MapEntitiesKey)) {
        MigrationFileSet placed;
        // No package here, so saving skips this entry: the placements are written as part of
        // map.txt, not as a file of their own.
        placed.Add({nullptr, std::string(MapFileName),
                    std::shared_ptr<std::vector<MutableTextEntry>>(placements, &placements->Children)});
        Drain(ApplyToTopLevelNodes(content, placed, Bind(rule, &MigrationRule::MigrateMapEntityNode)), messages);
        out.Append(placed);
    }

    // One row for each definition section: its key in map.txt, the mod's files of that kind, the
    // rule's hook or an empty function, and the operation for its entries. The hook lambdas
    // capture locals by reference and are used only within this call.
    struct Section {
        std::string_view key;
        const std::vector<std::string>& modFiles;
        std::function<void(std::vector<MutableTextEntry>&)> hook;
        Generator<std::string> (MigrationRule::*operation)(ContentContext&, MutableTextEntry&);
    };
    auto* entityHook = dynamic_cast<ResolvedEntityRulesHook*>(&rule);
    auto* weaponHook = dynamic_cast<ResolvedWeaponsHook*>(&rule);
    auto* sequenceHook = dynamic_cast<ResolvedSequencesHook*>(&rule);
    const Section sections[] = {
        {MapRulesKey, manifest.FileList04(),
         entityHook == nullptr
             ? nullptr
             : std::function<void(std::vector<MutableTextEntry>&)>([&](std::vector<MutableTextEntry>& merged) {
                   Drain(entityHook->BeforeResolvedEntityRules(content, merged), messages);
               }),
         &MigrationRule::MigrateEntityRuleNode},
        {MapWeaponsKey, RuleSet::FileLists::Weapons(manifest),
         weaponHook == nullptr
             ? nullptr
             : std::function<void(std::vector<MutableTextEntry>&)>([&](std::vector<MutableTextEntry>& merged) {
                   Drain(weaponHook->BeforeResolvedWeapons(content, merged), messages);
               }),
         &MigrationRule::MigrateWeaponNode},
        {MapSequencesKey, manifest.FileList05(),
         sequenceHook == nullptr
             ? nullptr
             : std::function<void(std::vector<MutableTextEntry>&)>([&](std::vector<MutableTextEntry>& merged) {
                   Drain(sequenceHook->BeforeResolvedSequences(content, merged), messages);
               }),
         &MigrationRule::MigrateSequenceNode},
    };
    for (const Section& section : sections) {
        std::shared_ptr<MutableTextNode> value = SectionValue(root, section.key);
        // A map without the section gets no hook call for it, unlike a mod run, where a rule's
        // hooks are called whatever the lists hold.
        if (value == nullptr) continue;
        if (section.hook) {
            // Built while the section is still unmigrated, so the hook sees its inline entries
            // before the entry operation has changed them.
            std::vector<MutableTextEntry> merged =
                ResolveMapDefinitions(fileSystem, *map, section.modFiles, value.get());
            section.hook(merged);
        }
        // Loaded after the hook has run, then migrated and added to the result before the next
        // section starts.
        MigrationFileSet loaded = LoadMapDefinitionFiles(content, map, value, external);
        Drain(ApplyToTopLevelNodes(content, loaded, Bind(rule, section.operation)), messages);
        out.Append(loaded);
    }
    Drain(rule.AfterMigration(content), messages);
    files = std::move(out);
    return messages;
}

int32_t MigrationRunner::SaveChangedFiles(const MigrationFileSet& files) const {
    // With no callbacks set, no file is taken as written already and nothing is reported.
    return SaveChangedFiles(files, SaveProgress{});
}

int32_t MigrationRunner::SaveChangedFiles(const MigrationFileSet& files, const SaveProgress& progress) const {
    int32_t written = 0;
    for (const MigrationFile& file : files) {
        // Entries without a package are the inline parts of map.txt, which are saved with that
        // file.
        if (file.Package == nullptr) continue;
        if (IsQualified(file.FileName)) {
            Say(fmt::format("Not written {}: a file of another package is left alone.", Printable(file.FileName)));
            continue;
        }
        // Asked before the text is built, so a file finished earlier costs neither a conversion
        // nor a read.
        if (progress.AlreadyWritten && progress.AlreadyWritten(file)) continue;
        // No entries is an empty file, not one line break.
        const std::string text = file.Entries().empty() ? std::string() : WriteMutableTextNodesToString(file.Entries());
        // A view of the local text: the callbacks may use the bytes during the call but must not
        // keep them.
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        // A file that is no longer stored gives no stream and counts as changed, even if its new
        // text is empty. The stream's scope ends with this block, before the same file is updated.
        if (std::unique_ptr<Stream> stored = file.Package->GetStream(file.FileName)) {
            const std::vector<uint8_t> old = ReadAllBytes(std::move(stored));
            // The four-iterator form compares the lengths too, so a text that merely begins with
            // the old bytes counts as changed.
            if (std::equal(old.begin(), old.end(), bytes.begin(), bytes.end())) continue;
        }
        // If Update throws, this file has been reported as being written but not as written, and
        // files saved before it stay saved. That difference tells a recording caller where the run
        // stopped.
        if (progress.Writing) progress.Writing(file, bytes);
        file.Package->Update(file.FileName, bytes);
        ++written;
        if (progress.Written) progress.Written(file);
    }
    return written;
}

bool MigrationRunner::CheckSeparatorText(std::string_view text) const {
    Say(fmt::format("{}{}", Printable(text), SeparatorCheckSuffix));
    // The temporary string supplies the terminating null the library needs and lives until the
    // call returns. Null comes back for text that is not valid UTF-8, among other failures.
    utf8proc_uint8_t* normal = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(std::string(text).c_str()));
    if (normal == nullptr) return false;
    // Compared before the buffer is freed. The result ends at the first null character, so a text
    // with one inside is longer than its normal form and fails.
    const bool isNormal = std::string_view(reinterpret_cast<const char*>(normal)) == text;
    // The library allocates the result with malloc, so it is released with free and not delete.
    std::free(normal);
    // '-' and ' ' are ASCII, so a byte test never looks inside a longer
    // UTF-8 sequence.
    return isNormal && text.find(' ') == text.npos && text.find('-') != text.npos;
}

} // namespace Veltor::Common
