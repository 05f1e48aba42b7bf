/*
 * Gathers top-level definitions from several sources into one list, indexes the parents each one
 * names, and checks that index twice. Run fills the list with package files, then map files, then
 * inline map entries, and CollectKeyedValues has CollectionOf turn it into the index. Checking
 * starts only when the index is complete, so a definition may name a parent that comes later in
 * the list or from another source.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/RuleFileReferenceCheck.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Manifest/ContentPathRules.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// The entry itself and every entry below it, depth first, whose key is the
// collection key.
void CollectKeyedEntries(const TextEntry& entry, std::string_view key, std::vector<const TextEntry*>& found) {
    // The pointers collected lead into the tree of the entry passed in, which must outlive them.
    if (entry.Key() && entry.Key().View() == key) found.push_back(&entry);
    for (const TextEntry& child : entry.Node().Children()) CollectKeyedEntries(child, key, found);
}

} // namespace

void RuleFileReferenceCheck::Run(const Report& onError, const Report&, const ContentContext& content,
                                 const GridMap& map) {
    std::vector<TextEntry> entries;
    // Without a manifest or a file system, only the map's own definitions are collected.
    if (content.Manifest() != nullptr && content.FileSystem() != nullptr)
        ReadRuleFiles(onError, *content.FileSystem(), RuleSet::FileLists::Descriptors(*content.Manifest()), entries);
    if (map.SectionNode1) {
        const TextNode& own = *map.SectionNode1;
        if (own.Value()) {
            std::vector<std::string> names = ContentPathRules::SplitCommaList(own.Value().View());
            // An empty piece names no file, yet it would be handed to Open like the others.
            std::erase(names, std::string());
            ReadRuleFiles(onError, MapFileView(map), names, entries);
        }
        for (const TextEntry& entry : own.Children()) entries.push_back(entry);
    }
    CollectKeyedValues(onError, entries);
}

void RuleFileReferenceCheck::ReadRuleFiles(const Report& onError, const ReadOnlyFileSystem& files,
                                           std::span<const std::string> names, std::vector<TextEntry>& entries) {
    for (const std::string& name : names) {
        try {
            std::unique_ptr<Stream> stream = files.Open(name);
            std::vector<TextEntry> read = ParseTextStream(*stream, SharedText(name), true);
            // Entries are appended only after the whole file has parsed, so a file that fails
            // midway adds none.
            entries.insert(entries.end(), read.begin(), read.end());
        } catch (const std::bad_alloc&) {
            // Running out of memory says nothing about the file, so it goes to the caller instead
            // of being reported as a read failure.
            throw;
        } catch (const std::exception& error) {
            onError(fmt::format("The rule file {} does not read: {}", name, error.what()));
        }
    }
}

RuleFileReferenceCheck::KeyedValues RuleFileReferenceCheck::CollectionOf(std::span<const TextEntry> entries) {
    KeyedValues index;
    for (const TextEntry& definition : entries) {
        // Blank and comment lines define nothing.
        if (!definition.Key()) continue;
        // Making the slot before looking for parents turns a definition without any into a key
        // too, so that others may name it. A key met again gets the same list, which is how a
        // parent repeated across two files comes to light.
        std::vector<std::optional<std::string>>& values = index[std::string(definition.Key().View())];
        std::vector<const TextEntry*> found;
        CollectKeyedEntries(definition, CollectionKey, found);
        // An entry without a value is stored as nullopt, which VerifyKeyedValues skips.
        for (const TextEntry* entry : found)
            values.push_back(entry->Node().Value() ? std::optional<std::string>(entry->Node().Value().View())
                                                   : std::nullopt);
    }
    return index;
}

void RuleFileReferenceCheck::CollectKeyedValues(const Report& onError, std::span<const TextEntry> entries) {
    const KeyedValues index = CollectionOf(entries);
    // Two full passes over the index: unknown parents are all reported before the first repeated
    // one.
    VerifyKeyedValues(onError, UnknownParentLabel, index);
    VerifyKeyedValues(onError, RepeatedParentLabel, index);
}

void RuleFileReferenceCheck::VerifyKeyedValues(const Report& onError, std::string_view label,
                                               const KeyedValues& index) {
    // The label both chooses the rule and appears in the report text. Any other label is refused
    // before the index is read.
    const bool unknown = label == UnknownParentLabel;
    const bool repeated = label == RepeatedParentLabel;
    if (!unknown && !repeated) throw ArgumentError(fmt::format("There is no rule '{}' for keyed values.", label));
    for (const auto& [key, values] : index)
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!values[i] || values[i]->empty()) continue;
            const std::string& value = *values[i];
            // The repeat rule searches only the values before this one, so the first mention is
            // silent and each later one is reported: A, B, A, A gives two reports, for indexes 2
            // and 3.
            if (unknown ? !index.Contains(value)
                        : std::find(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values[i]) !=
                              values.begin() + static_cast<std::ptrdiff_t>(i))
                onError(fmt::format("{} {}: {} '{}'.", key, label, CollectionKey, value));
        }
}

const TypeInfo& RuleFileReferenceCheck::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RuleFileReferenceCheck>("RuleFileReferenceCheck").Interface<MapLintCheck>().Creatable();
    return info;
}

} // namespace Veltor::Common
