#pragma once

// Applies one MigrationRule to the content of a whole mod or to one map
// package: loads the affected data-tree files as editable entries, walks
// their entries in a fixed order, hands each to the rule's operation for its
// kind, collects the manual-step messages the rule yields, and afterwards
// writes back exactly the files whose text changed. A caller picks the rules
// (MigrationRuleRegistry::FindByName), runs each in path order with
// MigrateModContent and MigrateMapPackage, saves with SaveChangedFiles after
// each rule (the next rule loads the files again) and shows the messages
// (MigrationNodeOps::FormatMigrationMessages).
//
// Mod runs walk the manifest's entity rules (FileList04), weapons (the
// weapon table's list, FileList13), sequences (FileList05), FileList16, the
// layout files (every node of their trees, through the "Children"
// containers) and FileList08, plus the mod files that the maps' rules,
// weapons and sequences sections list by package-qualified name. Map runs
// walk the map's entity placements and its three sections: their inline
// entries first, then the files of the map package they list.
//
// Files of another package than the mod's own (names with '|' that the
// content's file system calls foreign), and files that a map lists but does
// not hold, are left alone: their names go to the caller's external-name
// set. A file that is not found, or whose package cannot be written, is said
// on the console and skipped. An error raised by a rule ends the run, and the
// run then hands out no files, so that nothing half-migrated can be saved.
// Runs take no locks and belong to the caller's thread.

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Migration/MigrationFileSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentContext;
class ContentFileSystem;
class ContentPackage;
class WritableContentPackage;
} // namespace Veltor

namespace Veltor::Common {

class MigrationRule;

class MigrationRunner {
public:
    using LineSink = std::function<void(std::string_view line)>;
    using NodeOperation = std::function<Generator<std::string>(ContentContext&, MutableTextEntry&)>;
    using ExternalNames = std::set<std::string>;

    // The map's description file, inside its package.
    static constexpr std::string_view MapFileName = "map.txt";
    // Appended to the map package's name in the parse names of that file.
    static constexpr std::string_view MapSourceSuffix = "|map.txt";
    static constexpr std::string_view MapRulesKey = "Section1";
    static constexpr std::string_view MapWeaponsKey = "Section2";
    static constexpr std::string_view MapSequencesKey = "Section3";
    static constexpr std::string_view MapEntitiesKey = "Entities";
    // What holds the child nodes of a layout node.
    static constexpr std::string_view LayoutChildrenKey = "Children";
    // Between a package's name and a file's in parse names.
    static constexpr std::string_view SourceSeparator = "|";
    // Names the file list of a map section in conversion errors.
    static constexpr std::string_view SectionFilesField = "SectionFiles";
    static constexpr std::string_view SeparatorCheckSuffix = " (separator text)";

    // Console lines go to the sink (standard output when it is empty), with
    // the control characters of names from outside made harmless.
    explicit MigrationRunner(LineSink console = {});

    // The messages of the rule over the mod's files; `files` is what the run
    // loaded and edited, empty when the run raised.
    std::vector<std::string> MigrateModContent(ContentContext& content, MigrationRule& rule, MigrationFileSet& files,
                                               ExternalNames& external) const;
    // The same over one map package: its description file (with its inline
    // section entries) and the files of the package its sections list. No
    // messages and no files for a package without a description file.
    std::vector<std::string> MigrateMapPackage(ContentContext& content,
                                               const std::shared_ptr<WritableContentPackage>& map, MigrationRule& rule,
                                               MigrationFileSet& files, ExternalNames& external) const;
    // Writes every file of a package whose text is no longer the stored
    // bytes, through that package's Update (which replaces a file whole, so
    // a failed write leaves the old bytes); how many were written. A file
    // with a package-qualified name is never written. The errors of reading
    // and writing pass out.
    int32_t SaveChangedFiles(const MigrationFileSet& files) const;
    // What a caller that records a run's progress learns and decides: a file
    // it says was written already is left as it is; each file to be written
    // is reported with its new bytes before they are stored, and again once
    // they are.
    struct SaveProgress {
        std::function<bool(const MigrationFile&)> AlreadyWritten;
        std::function<void(const MigrationFile&, std::span<const uint8_t> bytes)> Writing;
        std::function<void(const MigrationFile&)> Written;
    };
    int32_t SaveChangedFiles(const MigrationFileSet& files, const SaveProgress& progress) const;

    // The files of the names, from the writable packages of the content's
    // file system, comments and blank lines kept.
    MigrationFileSet LoadWritableTextFiles(ContentContext& content, Generator<std::string> names) const;
    // The names, lazily, less the foreign package-qualified ones, which go to
    // the external set.
    static Generator<std::string> SkipExternalFiles(ContentContext& content, std::vector<std::string> names,
                                                    ExternalNames& external);
    // The mod files a map section lists by package-qualified name.
    MigrationFileSet LoadMapExternalDefinitionFiles(ContentContext& content, const MutableTextNode& value,
                                                    ExternalNames& external) const;
    // The section's inline entries (as a file without package), then the
    // files of the map package that it lists by plain name; listed names the
    // map does not hold go to the external set when the content has them.
    MigrationFileSet LoadMapDefinitionFiles(ContentContext& content, const std::shared_ptr<WritableContentPackage>& map,
                                            const std::shared_ptr<MutableTextNode>& value,
                                            ExternalNames& external) const;
    // The merged definitions a resolved-definitions hook sees for a map: the
    // mod's files, then the section's listed files and inline entries. Each
    // file is merged once, however often it is named; a listed file that
    // exists nowhere is left out.
    static std::vector<MutableTextEntry> ResolveMapDefinitions(const ContentFileSystem& fileSystem,
                                                               const ContentPackage& map,
                                                               std::span<const std::string> modFiles,
                                                               const MutableTextNode* value);
    // Every message of the operation over each keyed top-level entry of the
    // files, in order; nothing for no operation.
    static Generator<std::string> ApplyToTopLevelNodes(ContentContext& content, const MigrationFileSet& files,
                                                       NodeOperation operation);
    // The same over every node of the layout trees, pre-order.
    static Generator<std::string> ApplyToLayoutTrees(ContentContext& content, const MigrationFileSet& files,
                                                     NodeOperation operation);
    static Generator<std::string> WalkLayoutNode(ContentContext& content, MutableTextEntry& entry,
                                                 NodeOperation operation);

    // Says the text on the console, then whether it is in normal form C, has
    // no space and at least one hyphen-minus.
    bool CheckSeparatorText(std::string_view text) const;

private:
    void Say(std::string_view line) const;

    LineSink console_;
};

} // namespace Veltor::Common
