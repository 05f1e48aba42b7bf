#pragma once

// Sequences name their image files explicitly now. An older sequence took
// its file name from its value (or the definition's key) and three flags:
// append a suffix, take the suffix from a per-tile-set table, replace the
// name's second character by a per-tile-set code. The rule drops the flags
// and writes what they gave: one Filename, or, where the name differs
// between the content's tile sets, a TilesetFilenames list of one name per
// tile set (a name that two or more tile sets share becomes the Filename
// instead). Per definition it then moves the names most entries share into
// the definition's Defaults and drops the copies that only repeat them.
//
// The suffix and the two tables come from the manifest section
// SequenceNameSettings, or from the built-in tables of three older mods.
// What the rule learns belongs to one content: a run over another content
// reads that content's own settings. An entry whose merged form already
// names its file (its own Filename, or one its Defaults give it) is current
// and left as it is, so that current content stays unchanged.

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Migration/MigrationContentIdentity.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/ResolvedSequencesHook.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Common {

class ExplicitVariantNamesRule final : public MigrationRule, public ResolvedSequencesHook {
public:
    // The manifest section (SequenceNameSettings, which accepts it) and its parts.
    static constexpr std::string_view SettingsSection = "SequenceNameSettings";
    static constexpr std::string_view NoSuffixValue = "NoSuffix";
    static constexpr std::string_view SuffixKey = "Suffix";
    static constexpr std::string_view ExtensionListKey = "TilesetExtensions";
    static constexpr std::string_view CodeListKey = "TilesetCodes";
    // The suffix until the settings say otherwise.
    static constexpr std::string_view BuiltInSuffix = ".spr";

    // The older mods whose tables are built in, and their tables.
    static constexpr std::string_view ClassicModId = "classic-rules";
    static constexpr std::string_view ClassicPlusModId = "classic-plus";
    static constexpr std::string_view SecondClassicModId = "second-classic";
    using Pair = std::pair<std::string_view, std::string_view>;
    static constexpr std::array<Pair, 5> ClassicExtensions = {Pair{"temperate", ".tem"}, Pair{"snow", ".sno"},
                                                              Pair{"interior", ".int"}, Pair{"desert", ".des"},
                                                              Pair{"jungle", ".jun"}};
    static constexpr std::array<Pair, 4> ClassicPlusExtensions = {Pair{"temperate", ".tem"}, Pair{"snow", ".sno"},
                                                                  Pair{"interior", ".int"}, Pair{"jungle", ".jun"}};
    static constexpr std::array<Pair, 2> SecondClassicExtensions = {Pair{"urban", ".tem"}, Pair{"snow", ".sno"}};
    static constexpr std::array<Pair, 2> SecondClassicCodes = {Pair{"urban", "u"}, Pair{"snow", "a"}};

    // The older entry flags and what the rule writes.
    static constexpr std::string_view AddSuffixKey = "AddExtension";
    static constexpr std::string_view TableSuffixKey = "UseTilesetExtension";
    static constexpr std::string_view TableCodeKey = "UseTilesetCode";
    static constexpr std::string_view RemapKey = "TilesetOverrides";
    static constexpr std::string_view NameKey = "Filename";
    static constexpr std::string_view VariantsKey = "TilesetFilenames";
    static constexpr std::string_view CombineKey = "Combine";
    static constexpr std::string_view DefaultsKey = "Defaults";
    static constexpr std::string_view InheritKey = "Extends";

    // The pieces of the message about a table the content lacks.
    static constexpr std::string_view MissingHead = "Sequences take names from the manifest's ";
    static constexpr std::string_view MissingSeparator = " and ";
    static constexpr std::string_view MissingTail =
        " under SequenceNameSettings, which it lacks; add it and migrate again: no sequence was changed.";
    static constexpr std::string_view SettingsMessage =
        "The sequence file names came from the manifest section SequenceNameSettings; it is no longer read and can "
        "go.";
    // The source names of the texts the rule parses.
    static constexpr std::string_view CopySource = "migration|merged-sequences";
    static constexpr std::string_view VariantsSource = "migration|tileset-filenames";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> BeforeMigration(ContentContext& content) override;
    Generator<std::string> BeforeResolvedSequences(ContentContext& content,
                                                   std::vector<MutableTextEntry>& merged) override;
    Generator<std::string> MigrateSequenceNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> AfterMigration(ContentContext& content) override;

    // Rewrites one entry as written (entry) against its merged form
    // (resolved, which may be the entry itself). KeyNotFoundError for a tile
    // set a table lacks, ArgumentOutOfRangeError for a base name of fewer
    // than two characters with a code, both before anything is changed; a
    // flag that is not a boolean raises the loader's error.
    void ConvertEntry(ContentContext& content, MutableTextEntry& entry, const MutableTextEntry& resolved,
                      std::string_view defaultName);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void ConvertDefinition(ContentContext& content, MutableTextEntry& node, MutableTextEntry& merged);

    MigrationContentIdentity content_;
    std::string defaultSuffix_{BuiltInSuffix};
    std::optional<std::vector<MutableTextEntry>> mergedDefinitionCopies_;
    OrderedMap<std::string, std::string> variantExtensions_;
    OrderedMap<std::string, std::string> variantCodes_;
    // The content's tile-set ids, read once the first entry needs them.
    std::optional<std::vector<std::string>> tileSetIds_;
    bool firstRun_ = true;
    bool settingsFromManifest_ = false;
    bool skipNodes_ = false;
};

} // namespace Veltor::Common
