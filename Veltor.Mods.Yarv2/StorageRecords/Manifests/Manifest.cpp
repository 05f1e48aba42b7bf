/*
 * Builds a read-only manifest from ready-made entries, or throws before any object exists. Create
 * tests the whole-list conditions first, then walks the entries once for marking, uniqueness and
 * order, and last looks for the names RequiredNames supplies. Nothing is sorted or repaired here,
 * so callers must bring the entries already in order.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/Manifest.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <algorithm>
#include <set>

namespace Veltor::Yarv2 {

namespace {

constexpr const char* ManifestEntriesMessage = "A manifest needs at least its required entries, none of them absent.";
constexpr const char* ManifestOrderMessage =
    "A manifest's names are unique, also ignoring case, in ascending byte order.";
constexpr const char* ManifestRequiredMessage = "A manifest lacks one of its required names.";

} // namespace

const std::array<std::string, 6>& Manifest::RequiredNames() {
    static const std::array<std::string, 6> names = [] {
        std::array<std::string, 6> marked;
        for (std::size_t i = 0; i < marked.size(); ++i)
            marked[i] =
                std::string(StorageVocabulary::StoreFileNames[i]) + std::string(StorageVocabulary::MarkerSuffix);
        // Adding the suffix can change the order, so the sort runs on the finished names: "a"
        // comes before "a-b", but with a suffix such as ".x" the byte of '-' puts "a-b.x" before
        // "a.x".
        std::stable_sort(marked.begin(), marked.end(),
                         [](const std::string& a, const std::string& b) { return CompareEncodedOrdinal(a, b) < 0; });
        return marked;
    }();
    return names;
}

std::shared_ptr<const Manifest> Manifest::Create(const std::optional<Entries>& entries, std::string_view digest) {
    if (!entries || entries->size() < RequiredNames().size()) throw ArgumentError(ManifestEntriesMessage, "entries");
    // Null pointers are ruled out here because the loop below dereferences each entry unchecked.
    if (std::any_of(entries->begin(), entries->end(), [](const auto& entry) { return !entry; }))
        throw ArgumentError(ManifestEntriesMessage, "entries");
    if (!IsHex64(digest)) throw ArgumentError(std::string(ManifestDigestMessage), "digest");
    std::set<std::string> exact;
    std::set<std::string> folded;
    const ManifestEntry* previous = nullptr;
    for (const auto& entry : *entries) {
        const std::string& name = entry->Name();
        RequireMarkedName(name, "entryName");
        // Both sets are needed: "A" then "a" is ascending and exactly unique, yet folds to one
        // name and is refused. The exact set also serves the required-name lookup below.
        if (!exact.insert(name).second || !folded.insert(FoldCaseInvariant(name)).second)
            throw ArgumentError(ManifestOrderMessage, "entries");
        if (previous != nullptr && CompareEncodedOrdinal(previous->Name(), name) >= 0)
            throw ArgumentError(ManifestOrderMessage, "entries");
        previous = entry.get();
    }
    for (const std::string& required : RequiredNames())
        if (!exact.contains(required)) throw ArgumentError(ManifestRequiredMessage, "entries");
    return std::shared_ptr<const Manifest>(new Manifest(*entries, std::string(digest)));
}

} // namespace Veltor::Yarv2
