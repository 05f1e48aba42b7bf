/*
 * Turns sequence entries whose file name was put together from flags into entries with a written
 * Name, or with Variants per tile set. BeforeMigration loads the suffix and the tables of
 * extensions and codes, BeforeResolvedSequences copies the merged definitions, and
 * MigrateSequenceNode pairs a definition with its copy by key, so the three have to run in that
 * order. ConvertDefinition edits the definition while reading flags and values from the copy; it
 * has ConvertEntry name the entries and then moves repeated names into the defaults. Tables,
 * copies and tile-set ids last until BeforeMigration enters another content.
 */
#include "Veltor.Mods.Common/Migration/Rules/Derived/ExplicitVariantNamesRule.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <span>

namespace Veltor::Common {

namespace {

using VariantRule = ExplicitVariantNamesRule;

bool IsVariantKey(const MutableTextEntry& entry, std::string_view key) {
    return MigrationNodeOps::KeyEquals(entry, key, true, false);
}

// Entries with a key that is neither the defaults nor the parent.
bool IsVariantEntry(const MutableTextEntry& entry) {
    return !entry.Key.IsNullOrEmpty() && !IsVariantKey(entry, VariantRule::DefaultsKey) &&
           !IsVariantKey(entry, VariantRule::InheritKey);
}

// The tile-set ids of the content, in its collection's order. Read from the
// tile-set list alone: the mod being migrated is in an older form, and its
// other rules do not load.
std::vector<std::string> VariantTileSetIds(const ContentContext& content) {
    std::vector<std::string> ids;
    const auto* creator = dynamic_cast<const RulesContextCreator*>(content.Runtime().Rules.get());
    // Without a RulesContextCreator behind the runtime there is nothing to load from, and the
    // result is empty.
    if (creator == nullptr) return ids;
    const std::shared_ptr<const RuleSet::TileSetTable> sets = RuleSet::LoadTileSets(content, creator->Makers());
    for (const auto& [id, set] : *sets) ids.push_back(id);
    return ids;
}

// Reads a pair's key and value and ignores anything nested under it. The table is not cleared
// here, so callers pass one that is new or already emptied.
void FillVariantTable(OrderedMap<std::string, std::string>& table, const std::vector<MutableTextEntry>& list) {
    for (const MutableTextEntry& pair : list)
        table.Set(std::string(pair.Key.View()), std::string(pair.Node.Value.View()));
}

// Gives the built-in pairs the shape of a list read from the manifest, so that FillVariantTable
// serves both sources.
template <std::size_t N>
std::vector<MutableTextEntry> BuiltInVariantList(const std::array<VariantRule::Pair, N>& pairs) {
    std::vector<MutableTextEntry> list;
    for (const auto& [key, value] : pairs) list.emplace_back(SharedText(key), SharedText(value), SharedText());
    return list;
}

// An absent flag gives the fallback. The const_cast is needed because LastChildWithKey is given a
// mutable entry; nothing is written through the pointer.
bool ReadVariantFlag(const MutableTextEntry& resolved, std::string_view key, bool fallback) {
    MutableTextEntry* flag = MigrationNodeOps::LastChildWithKey(const_cast<MutableTextEntry&>(resolved), key, true);
    return flag == nullptr ? fallback : MigrationNodeOps::ValueAs<bool>(*flag);
}

// Puts the child ahead of the existing ones. This moves the others, so pointers, references and
// indexes into the list taken earlier no longer hold.
void InsertFirstVariantChild(MutableTextEntry& entry, MutableTextEntry child) {
    entry.Node.Children.insert(entry.Node.Children.begin(), std::move(child));
}

// MergeTextNodeLists works on TextEntry lists, so ConvertDefinition goes through this and
// EditableVariantEntries for a merge.
std::vector<TextEntry> BuiltVariantEntries(const std::vector<MutableTextEntry>& entries) {
    std::vector<TextEntry> built;
    built.reserve(entries.size());
    for (const MutableTextEntry& entry : entries) built.push_back(entry.ToEntry());
    return built;
}

// The way back from parsed or merged entries to ones that can be edited, in the same order.
std::vector<MutableTextEntry> EditableVariantEntries(const std::vector<TextEntry>& entries) {
    std::vector<MutableTextEntry> editable;
    editable.reserve(entries.size());
    for (const TextEntry& entry : entries) editable.push_back(MutableTextEntry::FromEntry(entry));
    return editable;
}

// The text with its second code point replaced, so that no UTF-8 sequence
// is split; the caller has checked that there are two.
std::string ReplaceSecondVariantCharacter(std::string_view base, std::string_view code) {
    std::u32string points;
    if (!TryDecodeCodePoints(base, points)) throw FormatError(fmt::format("The name '{}' is not UTF-8 text.", base));
    std::string name;
    AppendUtf8(name, points[0]);
    // The code goes in whole, whatever its length: 'abcd' with 'x' gives 'axcd', with 'xy' it
    // gives 'axycd'.
    name += code;
    for (std::size_t i = 2; i < points.size(); ++i) AppendUtf8(name, points[i]);
    return name;
}

// Counts code points, not bytes, to match how ReplaceSecondVariantCharacter indexes. A lone 'é'
// takes two bytes in UTF-8 but counts as one, so ConvertEntry refuses it as too short for a code.
std::size_t VariantCodePointCount(std::string_view text) {
    std::u32string points;
    if (!TryDecodeCodePoints(text, points)) throw FormatError(fmt::format("The name '{}' is not UTF-8 text.", text));
    return points.size();
}

bool HasVariantValueText(const MutableTextEntry& entry) { return !entry.Node.Value.IsNullOrEmpty(); }

} // namespace

std::string ExplicitVariantNamesRule::Name() const { return "Explicit sequence file names"; }
std::string ExplicitVariantNamesRule::Description() const {
    return "Writes the file name of each sequence (per tile set where it differs) in place of the flags that built it, "
           "and moves the names a definition's sequences share into its defaults.";
}

Generator<std::string> ExplicitVariantNamesRule::BeforeMigration(ContentContext& content) {
    // When Enter reports no new content, tables and copies are kept, and the firstRun_ test below
    // stops the settings from being read again.
    if (content_.Enter(content)) {
        defaultSuffix_ = std::string(BuiltInSuffix);
        mergedDefinitionCopies_.reset();
        variantExtensions_.Clear();
        variantCodes_.Clear();
        tileSetIds_.reset();
        firstRun_ = true;
        settingsFromManifest_ = false;
        skipNodes_ = false;
    }
    if (!firstRun_) co_return;
    // Cleared before the manifest is looked at, so that the early returns below count as having
    // read the settings too.
    firstRun_ = false;
    const ContentManifest* manifest = content.Manifest();
    if (manifest == nullptr) co_return;
    const TextNode* section = manifest->TopLevel().Find(std::string(SettingsSection));
    if (section == nullptr) co_return;
    // This value asks for no suffix at all. Both tables stay empty, since the built-in ones are
    // reached only further down.
    if (section->Value() == NoSuffixValue) {
        defaultSuffix_.clear();
        co_return;
    }
    // Wrapped in an entry because LastChildWithKey searches entries, not bare nodes.
    MutableTextEntry settings(SharedText(""), MutableTextNode::FromNode(*section), SharedText());
    if (MutableTextEntry* suffix = MigrationNodeOps::LastChildWithKey(settings, SuffixKey, false)) {
        settingsFromManifest_ = true;
        defaultSuffix_ = std::string(suffix->Node.Value.View());
    }
    const std::string& id = manifest->Id();
    // A list in the manifest replaces the built-in table of the mod id and is not added to it.
    // With neither, the table stays empty, and BeforeResolvedSequences reports that if a sequence
    // needs it.
    if (MutableTextEntry* list = MigrationNodeOps::LastChildWithKey(settings, ExtensionListKey, false)) {
        settingsFromManifest_ = true;
        FillVariantTable(variantExtensions_, list->Node.Children);
    } else if (id == ClassicModId) {
        FillVariantTable(variantExtensions_, BuiltInVariantList(ClassicExtensions));
    } else if (id == ClassicPlusModId) {
        FillVariantTable(variantExtensions_, BuiltInVariantList(ClassicPlusExtensions));
    } else if (id == SecondClassicModId) {
        FillVariantTable(variantExtensions_, BuiltInVariantList(SecondClassicExtensions));
    }
    // Codes follow the same order of choice, but just one mod id has a built-in table for them.
    if (MutableTextEntry* list = MigrationNodeOps::LastChildWithKey(settings, CodeListKey, false)) {
        settingsFromManifest_ = true;
        FillVariantTable(variantCodes_, list->Node.Children);
    } else if (id == SecondClassicModId) {
        FillVariantTable(variantCodes_, BuiltInVariantList(SecondClassicCodes));
    }
}

Generator<std::string> ExplicitVariantNamesRule::BeforeResolvedSequences(ContentContext&,
                                                                         std::vector<MutableTextEntry>& merged) {
    // Written out and read again, so that the copies share nothing with the
    // merged list.
    mergedDefinitionCopies_ =
        EditableVariantEntries(ParseTextString(WriteMutableTextNodesToString(merged), SharedText(CopySource), true));
    // A map used as a set: however many entries need a table, its name is listed once.
    OrderedMap<std::string, bool> missing;
    for (MutableTextEntry& definition : merged) {
        for (MutableTextEntry& entry : definition.Node.Children) {
            // The flag's presence is enough here, whatever its value.
            if (variantExtensions_.Empty() &&
                MigrationNodeOps::LastChildWithKey(entry, TableSuffixKey, true) != nullptr)
                missing.Set(std::string(ExtensionListKey), true);
            if (variantCodes_.Empty() && MigrationNodeOps::LastChildWithKey(entry, TableCodeKey, true) != nullptr)
                missing.Set(std::string(CodeListKey), true);
        }
    }
    if (missing.Empty()) co_return;
    std::string names;
    for (const auto& [name, unused] : missing) {
        if (!names.empty()) names += MissingSeparator;
        names += name;
    }
    // The message goes out before skipNodes_ is set, so the caller has to run the generator to its
    // end for MigrateSequenceNode to leave the definitions alone.
    co_yield std::string(MissingHead) + names + std::string(MissingTail);
    skipNodes_ = true;
}

Generator<std::string> ExplicitVariantNamesRule::AfterMigration(ContentContext&) {
    // The message appears only if a suffix or list came from the manifest. Since the settings are
    // read once for a content, clearing the flag keeps a further run from repeating it.
    if (!settingsFromManifest_) co_return;
    co_yield std::string(SettingsMessage);
    settingsFromManifest_ = false;
}

// Replaces the flags of an entry with the file name they stand for. Flags, remap and base come
// from `resolved`, and the edits go to `entry`. For a part of a combined entry both are the same
// object, so everything needed is read into locals before the flags are deleted.
void ExplicitVariantNamesRule::ConvertEntry(ContentContext& content, MutableTextEntry& entry,
                                            const MutableTextEntry& resolved, std::string_view defaultName) {
    // A name of its own, or one the merged defaults give it: already current.
    if (MigrationNodeOps::LastChildWithKey(entry, NameKey, true) != nullptr ||
        MigrationNodeOps::LastChildWithKey(const_cast<MutableTextEntry&>(resolved), NameKey, true) != nullptr)
        return;
    // These fallbacks apply to an entry without flags: its name is the base plus the default
    // suffix, so base 'tank' with suffix '.abc' gives 'tank.abc'.
    const bool addSuffix = ReadVariantFlag(resolved, AddSuffixKey, true);
    const bool tableSuffix = ReadVariantFlag(resolved, TableSuffixKey, false);
    const bool tableCode = ReadVariantFlag(resolved, TableCodeKey, false);
    OrderedMap<std::string, std::string> remap;
    if (MutableTextEntry* list =
            MigrationNodeOps::LastChildWithKey(const_cast<MutableTextEntry&>(resolved), RemapKey, false))
        FillVariantTable(remap, list->Node.Children);
    const std::string defaultText(defaultName);
    const SharedText resolvedValue = resolved.Node.Value;
    // Without a value, the entry is named after its definition, and a part of a combined entry
    // after its own key.
    const std::string base = resolvedValue.IsNullOrEmpty() ? defaultText : std::string(resolvedValue.View());
    const bool combined = MigrationNodeOps::LastChildWithKey(entry, CombineKey, false) != nullptr;

    // Everything that can fail is checked before the first edit.
    std::vector<std::pair<std::string, std::string>> tileSets;
    // Combined entries and bases starting with '^' get no Variants here, so the tables are not
    // consulted for them.
    if (!combined && !base.starts_with('^') && (tableSuffix || tableCode)) {
        // Loaded on first need and then kept for the content, even if the list is empty.
        if (!tileSetIds_.has_value()) tileSetIds_ = VariantTileSetIds(content);
        const std::vector<std::string>& ids = *tileSetIds_;
        if (tableCode && !ids.empty() && VariantCodePointCount(base) < 2)
            throw ArgumentOutOfRangeError(
                "startIndex",
                fmt::format("The name '{}' is too short to take a tile-set code in place of its second character.",
                            base));
        for (const std::string& id : ids) {
            // A remap lets one tile set use another's table rows. With 'one' mapped to 'two', the
            // name is stored under 'one' but built with the code and extension of 'two'.
            const std::string* remapped = remap.Find(id);
            std::string key = remapped != nullptr ? *remapped : id;
            if (tableCode && !variantCodes_.Contains(key))
                throw KeyNotFoundError(fmt::format("The tile-set codes have no entry '{}'.", key));
            // Without addSuffix no extension is appended, so a missing one does not matter then.
            if (tableSuffix && addSuffix && !variantExtensions_.Contains(key))
                throw KeyNotFoundError(fmt::format("The tile-set extensions have no entry '{}'.", key));
            tileSets.emplace_back(id, std::move(key));
        }
    }

    // The flags go even if no name is written afterwards, as happens for a '^' base.
    for (std::string_view flag : {AddSuffixKey, TableSuffixKey, TableCodeKey, RemapKey})
        MigrationNodeOps::DeleteChildrenByKey(entry, flag, true, true);
    for (MutableTextEntry& child : entry.Node.Children)
        if (child.Key.View().starts_with(MigrationNodeOps::RemovalMark))
            child.Key = SharedText(child.Key.View().substr(1));

    // The parts are converted first, with their keys as default names, and renumbered after that.
    // Keys 'a' and 'b' become '0' and '1'; in the other order the parts would be named after their
    // numbers.
    if (MutableTextEntry* combine = MigrationNodeOps::LastChildWithKey(entry, CombineKey, false)) {
        int32_t index = 0;
        for (MutableTextEntry& part : combine->Node.Children) {
            const std::string partName(part.Key.View());
            ConvertEntry(content, part, part, partName);
            part.Key = SharedText(std::to_string(index));
            ++index;
        }
        return;
    }
    // No file name is written for such a base, and the entry keeps its value.
    if (base.starts_with('^')) return;

    if (tableSuffix || tableCode) {
        MutableTextEntry variants(SharedText(VariantsKey), SharedText(""), SharedText());
        OrderedMap<std::string, int32_t> counts;
        for (const auto& [id, key] : tileSets) {
            // Code and suffix apply one after the other: base 'tank' with code 'x' and extension
            // '.abc' gives 'txnk.abc'. With the code flag alone, the default suffix is appended
            // instead of an extension.
            std::string name = tableCode ? ReplaceSecondVariantCharacter(base, variantCodes_.Get(key)) : base;
            if (addSuffix) name += tableSuffix ? variantExtensions_.Get(key) : defaultSuffix_;
            MigrationNodeOps::AppendValueChild(variants, id, name);
            counts[name] += 1;
        }
        // Picks the name that most tile sets share; the strict comparison leaves a tie with the
        // name met first.
        int32_t most = 0;
        std::string chosen;
        for (const auto& [name, count] : counts)
            if (count > most) {
                most = count;
                chosen = name;
            }
        InsertFirstVariantChild(entry, std::move(variants));
        // A name used at least twice becomes Name, and Variants keeps the exceptions: 'a.one',
        // 'a.two', 'a.one' give Name 'a.one' and a single variant 'a.two'. If each name occurs
        // once, Variants stays complete and no Name is written.
        if (most >= 2) {
            MutableTextEntry& written = entry.Node.Children.front();
            // Has to happen before Name is inserted, because that insertion shifts the list
            // `written` refers into.
            std::erase_if(written.Node.Children,
                          [&](const MutableTextEntry& child) { return child.Node.Value == chosen; });
            if (written.Node.Children.empty()) entry.Node.Children.erase(entry.Node.Children.begin());
            InsertFirstVariantChild(entry, MutableTextEntry(SharedText(NameKey), SharedText(chosen), SharedText()));
        }
    } else {
        InsertFirstVariantChild(
            entry,
            MutableTextEntry(SharedText(NameKey), SharedText(addSuffix ? base + defaultSuffix_ : base), SharedText()));
    }
    // The base has gone into the names above. Because the value is lost here, ConvertDefinition
    // notes beforehand which entries had one.
    entry.Node.Value = SharedText("");
}

Generator<std::string> ExplicitVariantNamesRule::MigrateSequenceNode(ContentContext& content, MutableTextEntry& node) {
    if (skipNodes_) co_return;
    if (!mergedDefinitionCopies_) {
        WriteLogLine("migration", fmt::format("{}: the merged sequences were not read before '{}'; it is left alone.",
                                              Name(), node.Key.View()));
        co_return;
    }
    // The first copy with the same key is taken, and ConvertDefinition changes it in place.
    auto merged = std::find_if(mergedDefinitionCopies_->begin(), mergedDefinitionCopies_->end(),
                               [&](const MutableTextEntry& copy) { return copy.Key == node.Key; });
    if (merged == mergedDefinitionCopies_->end()) {
        WriteLogLine("migration",
                     fmt::format("{}: the merged sequences have no '{}'; it is left alone.", Name(), node.Key.View()));
        co_return;
    }
    ConvertDefinition(content, node, *merged);
}

// Works in steps that rely on their order: add places for inherited entries, apply the defaults to
// the copy, name the entries, elect shared names, write overrides and drop repeats, then clean up.
// `children` refers to the vector itself and survives inserts, but references to its elements do
// not.
void ExplicitVariantNamesRule::ConvertDefinition(ContentContext& content, MutableTextEntry& node,
                                                 MutableTextEntry& merged) {
    std::vector<MutableTextEntry>& children = node.Node.Children;

    // Entries the definition only inherits get a place to take a name.
    std::vector<std::string> addedKeys;
    for (const MutableTextEntry& inherited : merged.Node.Children) {
        // An entry with neither a value nor a Name may take its file name from this definition's
        // key, so it cannot be left to the parent. Entries that have one of the two are skipped.
        if (IsVariantKey(inherited, DefaultsKey) || HasVariantValueText(inherited)) continue;
        if (MigrationNodeOps::LastChildWithKey(const_cast<MutableTextEntry&>(inherited), NameKey, true) != nullptr)
            continue;
        if (MigrationNodeOps::LastChildWithKey(node, inherited.Key.View(), true) != nullptr) continue;
        MigrationNodeOps::AppendValueChild(node, inherited.Key.View(), std::string());
        addedKeys.emplace_back(inherited.Key.View());
    }

    // The copy's entries as they stand with the defaults applied.
    if (MutableTextEntry* defaults = MigrationNodeOps::LastChildWithKey(merged, DefaultsKey, false)) {
        const std::vector<TextEntry> defaultChildren = BuiltVariantEntries(defaults->Node.Children);
        const SharedText defaultValue = defaults->Node.Value;
        for (MutableTextEntry& other : merged.Node.Children) {
            if (&other == defaults) continue;
            const std::vector<TextEntry> own = BuiltVariantEntries(other.Node.Children);
            other.Node.Children = EditableVariantEntries(MergeTextNodeLists({&defaultChildren, &own}));
            if (other.Node.Value.IsNullOrEmpty()) other.Node.Value = defaultValue;
        }
    }

    std::vector<std::string> ownNameKeys;
    for (MutableTextEntry& entry : children) {
        if (entry.Key.IsNullOrEmpty() || MigrationNodeOps::KeyEquals(entry, InheritKey, true, true)) continue;
        // Noted before the conversion, which empties the value.
        if (HasVariantValueText(entry)) ownNameKeys.emplace_back(entry.Key.View());
        // The defaults entry is converted here as well and can come out with a Name or Variants.
        // An entry that the copy does not have stays as it is.
        if (const MutableTextEntry* resolved = merged.Node.FindEntry(entry.Key.View()))
            ConvertEntry(content, entry, *resolved, node.Key.View());
    }
    // Compared by key, because later inserts and erasures move the entries.
    auto isOwnName = [&](const MutableTextEntry& entry) {
        return std::find(ownNameKeys.begin(), ownNameKeys.end(), entry.Key.View()) != ownNameKeys.end();
    };

    // What the defaults already name.
    std::optional<MutableTextEntry> sharedName;
    std::optional<MutableTextEntry> sharedVariants;
    // Both are kept as copies, since the defaults entry can still move or lose children. With
    // several defaults entries, the last one that has the child decides.
    for (MutableTextEntry& entry : children) {
        if (!IsVariantKey(entry, DefaultsKey)) continue;
        if (MutableTextEntry* name = MigrationNodeOps::LastChildWithKey(entry, NameKey, false)) sharedName = *name;
        if (MutableTextEntry* variants = MigrationNodeOps::LastChildWithKey(entry, VariantsKey, false))
            sharedVariants = *variants;
    }

    // The vote covers just what the defaults do not name yet, and '^' definitions hold none.
    if (!(sharedName && sharedVariants) && !node.Key.View().starts_with('^')) {
        OrderedMap<std::string, int32_t> nameCounts;
        OrderedMap<std::string, int32_t> variantsCounts;
        for (MutableTextEntry& entry : children) {
            // Entries that began with a value of their own have no vote.
            if (entry.Key.IsNullOrEmpty() || isOwnName(entry)) continue;
            // The variants are written out as text to serve as a map key, so two lists count as
            // equal only if their text matches, order included.
            if (!sharedVariants)
                if (MutableTextEntry* variants = MigrationNodeOps::LastChildWithKey(entry, VariantsKey, false))
                    variantsCounts[WriteMutableTextNodesToString(variants->Node.Children)] += 1;
            if (!sharedName)
                if (MutableTextEntry* name = MigrationNodeOps::LastChildWithKey(entry, NameKey, false))
                    nameCounts[std::string(name->Node.Value.View())] += 1;
        }
        // The strict comparison keeps the first of equally frequent texts. With 'a' twice and 'b'
        // once, 'a' wins with 2; a winner with a count of 1 is shared by nobody and is ignored
        // below.
        auto winner = [](const OrderedMap<std::string, int32_t>& counts) {
            std::pair<std::string, int32_t> best{std::string(), 0};
            for (const auto& [text, count] : counts)
                if (count > best.second) best = {text, count};
            return best;
        };
        // New defaults go right behind the last parent entry, or to the front if there is none.
        // The index serves one insertion at most, because a second call finds the defaults in
        // place.
        std::size_t position = 0;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (IsVariantKey(children[i], InheritKey)) position = i + 1;
        auto defaultsEntry = [&]() -> MutableTextEntry& {
            if (MutableTextEntry* existing = MigrationNodeOps::LastChildWithKey(node, DefaultsKey, false))
                return *existing;
            return *children.insert(children.begin() + static_cast<std::ptrdiff_t>(position),
                                    MutableTextEntry(SharedText(DefaultsKey), SharedText(""), SharedText()));
        };
        // Variants are inserted before Name, each at the front, so that Name ends up ahead of
        // them.
        if (const auto [text, count] = winner(variantsCounts); count > 1) {
            MutableTextEntry elected(SharedText(VariantsKey), SharedText(""),
                                     EditableVariantEntries(ParseTextString(text, SharedText(VariantsSource), true)));
            // Copied before the move below gives the entry away, as the next pass compares against
            // it.
            sharedVariants = elected;
            InsertFirstVariantChild(defaultsEntry(), std::move(elected));
        }
        if (const auto [text, count] = winner(nameCounts); count > 1) {
            MutableTextEntry elected{SharedText(NameKey), SharedText(text), SharedText()};
            sharedName = elected;
            InsertFirstVariantChild(defaultsEntry(), std::move(elected));
        }
    }

    // Entries say where they differ from the defaults, and drop what only
    // repeats them.
    for (MutableTextEntry& entry : children) {
        if (!IsVariantEntry(entry)) continue;
        std::vector<MutableTextEntry>& list = entry.Node.Children;
        // Where the entry's own name and variants stand before any override
        // goes in front of them.
        auto lastIndex = [&](std::string_view key) -> std::optional<std::size_t> {
            const MutableTextEntry* found = MigrationNodeOps::LastChildWithKey(entry, key, false);
            return found == nullptr ? std::nullopt : std::optional<std::size_t>(found - list.data());
        };
        const bool hasCombine = MigrationNodeOps::LastChildWithKey(entry, CombineKey, false) != nullptr;
        std::optional<std::size_t> name = lastIndex(NameKey);
        std::optional<std::size_t> variants = lastIndex(VariantsKey);
        // Adds an empty entry and moves the remembered indexes past it. The new entry itself is
        // not remembered, so the comparisons below do not take it for a repeat.
        auto insertAt = [&](std::size_t at, std::string_view key) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at),
                        MutableTextEntry(SharedText(key), SharedText(""), SharedText()));
            if (name && *name >= at) ++*name;
            if (variants && *variants >= at) ++*variants;
        };
        // A combined entry has its names in its parts, so empty entries are set against the shared
        // ones. Name is inserted last and therefore stands first.
        if (sharedVariants && hasCombine) insertAt(0, VariantsKey);
        if (sharedName && hasCombine) insertAt(0, NameKey);
        // An entry with just a Name would otherwise still take the shared Variants.
        if (sharedVariants && !variants && name) insertAt(*name + 1, VariantsKey);
        // Entries that began with a value get the empty overrides too, but keep their names even
        // where these repeat the defaults.
        if (isOwnName(entry)) continue;
        if (sharedVariants && variants) {
            const std::vector<MutableTextEntry>& shared = sharedVariants->Node.Children;
            const std::vector<MutableTextEntry>& own = list[*variants].Node.Children;
            // A subset is enough: with shared pairs one=a and two=b, an own list of just one=a
            // repeats them and goes, while one=c stays. An empty own list counts as a repeat as
            // well.
            const bool repeats = std::all_of(own.begin(), own.end(), [&](const MutableTextEntry& one) {
                return std::any_of(shared.begin(), shared.end(), [&](const MutableTextEntry& other) {
                    return other.Key == one.Key && other.Node.Value == one.Node.Value;
                });
            });
            if (repeats) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(*variants));
                // A Name behind the erased entry has moved up by one, and the test below still
                // uses its index.
                if (name && *name > *variants) --*name;
            }
        }
        // Two empty names do not count as a repeat, because an empty Name serves as an override.
        if (name && HasVariantValueText(list[*name]) && sharedName && HasVariantValueText(*sharedName) &&
            list[*name].Node.Value == sharedName->Node.Value)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(*name));
    }

    // Defaults that every entry overrides anyway.
    bool allNames = true;
    bool allVariants = true;
    // Empty overrides count as well, since the lookup asks only whether the key is there.
    for (MutableTextEntry& entry : children) {
        if (!IsVariantEntry(entry)) continue;
        if (MigrationNodeOps::LastChildWithKey(entry, NameKey, false) == nullptr) allNames = false;
        if (MigrationNodeOps::LastChildWithKey(entry, VariantsKey, false) == nullptr) allVariants = false;
    }
    if (allNames || allVariants) {
        // The index advances only if nothing was erased at it, as erasing brings the next entry to
        // the same place.
        for (std::size_t i = 0; i < children.size();) {
            MutableTextEntry& entry = children[i];
            if (IsVariantKey(entry, DefaultsKey)) {
                if (allNames) MigrationNodeOps::DeleteChildrenByKey(entry, NameKey, true, true);
                if (allVariants) MigrationNodeOps::DeleteChildrenByKey(entry, VariantsKey, true, true);
                if (entry.Node.Children.empty()) {
                    children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
                ++i;
                continue;
            }
            // Once the defaults have lost their Name or Variants, the empty overrides in combined
            // entries have nothing left to cancel.
            const bool hasCombine = MigrationNodeOps::LastChildWithKey(entry, CombineKey, false) != nullptr;
            if (allNames && hasCombine) MigrationNodeOps::DeleteChildrenByKey(entry, NameKey, true, true);
            if (allVariants && hasCombine) MigrationNodeOps::DeleteChildrenByKey(entry, VariantsKey, true, true);
            // The same holds for the empty Variants that were put behind a lone Name.
            if (allVariants)
                if (MutableTextEntry* variants = MigrationNodeOps::LastChildWithKey(entry, VariantsKey, false);
                    variants != nullptr && variants->Node.Children.empty())
                    MigrationNodeOps::DeleteChild(entry, variants);
            ++i;
        }
    }

    // Places that took no name go again.
    std::erase_if(children, [&](const MutableTextEntry& entry) {
        // An added entry is empty again if its base began with '^' or its Name merely repeated the
        // defaults. An empty entry the definition wrote itself stays, because its key is not in
        // addedKeys.
        return entry.Node.Children.empty() &&
               std::find(addedKeys.begin(), addedKeys.end(), entry.Key.View()) != addedKeys.end();
    });
}

// The type description is made on the first call, and later calls return the same one.
const TypeInfo& ExplicitVariantNamesRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ExplicitVariantNamesRule>("ExplicitVariantNamesRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
