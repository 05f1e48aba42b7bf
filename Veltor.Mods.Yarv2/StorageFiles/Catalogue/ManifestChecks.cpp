/*
 * Checks the lists that manifest types keep, raising on the first rule broken. CheckIdentifierList
 * runs CheckSortedTextList first and then adds the character rule and the required entry. Nothing
 * is sorted or changed here, so a caller passes a list already in order and copies it with
 * ReadOnlyTextCopy once it has passed.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestChecks.h"

#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <set>

namespace Veltor::Yarv2 {

namespace {

constexpr const char* ManifestListEmpty = "The list is empty or holds an empty text.";
constexpr const char* ManifestListOrder = "The list repeats a text or is not in ascending order.";

} // namespace

void CheckSortedTextList(std::span<const std::string> list, std::string_view paramName, bool requireNonEmpty,
                         bool requireStrictOrder) {
    const std::string name(paramName);
    if (requireNonEmpty && list.empty()) throw ArgumentError(ManifestListEmpty, name);
    for (const std::string& element : list)
        if (element.empty()) throw ArgumentError(ManifestListEmpty, name);
    // Repeats are looked for across the whole list, not only between neighbours, so a list without
    // strict order is covered too: "Maps" after "maps" passes the exact set but fails the folded
    // one.
    std::set<std::string, std::less<>> exact;
    std::set<std::string, std::less<>> folded;
    for (const std::string& element : list) {
        if (!exact.insert(element).second || !folded.insert(FoldCaseInvariant(element)).second)
            throw ArgumentError(ManifestListOrder, name);
    }
    if (!requireStrictOrder) return;
    // Starts at 1, so a list of one element has no pair to compare.
    for (std::size_t i = 1; i < list.size(); ++i)
        if (CompareEncodedOrdinal(list[i - 1], list[i]) >= 0) throw ArgumentError(ManifestListOrder, name);
}

void CheckIdentifierList(std::span<const std::string> list, std::string_view required) {
    CheckSortedTextList(list, "identifiers", true, true);
    // The required text must be valid itself, and its failure is also reported against the
    // identifiers.
    bool valid = IsValidIdentifier(required);
    std::size_t matches = 0;
    for (const std::string& element : list) {
        if (!IsValidIdentifier(element)) valid = false;
        if (element == required) ++matches;
    }
    if (!valid || matches != 1)
        throw ArgumentError("The identifiers must be valid and hold the required identifier once.", "identifiers");
}

bool IsValidIdentifier(std::string_view text) noexcept {
    if (text.empty() || text.size() > 32) return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::vector<std::string> ReadOnlyTextCopy(std::span<const std::string> list) {
    return std::vector<std::string>(list.begin(), list.end());
}

} // namespace Veltor::Yarv2
