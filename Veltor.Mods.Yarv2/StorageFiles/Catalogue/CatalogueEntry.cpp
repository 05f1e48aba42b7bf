/*
 * Validates the fields of a catalogue entry at construction, so that later code can index by kind
 * and mark or compare entries without checking again. With no setters, an entry changes only by
 * being assigned or moved from as a whole.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueEntry.h"

#include "Veltor.Mods.Yarv2/StorageValues/PathSegments.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

// Only the success of the parse matters; the segments are dropped and the text is kept as it was
// given.
void RequireCataloguePath(const std::string& text, const char* paramName) {
    std::optional<std::vector<std::string>> segments;
    if (!PathSegments::TryParse(std::string_view(text), segments))
        throw ArgumentError("The text is not a relative path.", paramName);
}

} // namespace

CatalogueEntry::CatalogueEntry(std::string name, std::string source, int64_t size, std::string digest,
                               std::span<const int32_t> kinds, int32_t mark)
    : name_(std::move(name)), source_(std::move(source)), size_(size), digest_(std::move(digest)), mark_(mark) {
    // The members are checked, not the parameters, which were moved from in the initialiser list.
    RequireCataloguePath(name_, "name");
    RequireCataloguePath(source_, "source");
    if (size_ < 0) throw ArgumentOutOfRangeError("size");
    if (!IsHex64(digest_)) throw ArgumentError("The digest is not 64 lower-case hexadecimal digits.", "digest");
    // The loop stops at the first bad value. {1, 2} passes, while {2, 1} and {1, 1} fail the
    // comparison with the previous kind.
    bool kindsOk = !kinds.empty() && kinds.size() <= 2;
    for (std::size_t i = 0; kindsOk && i < kinds.size(); ++i) {
        if (kinds[i] != 1 && kinds[i] != 2) kindsOk = false;
        if (i > 0 && kinds[i - 1] >= kinds[i]) kindsOk = false;
    }
    if (!kindsOk) throw ArgumentError("The kinds must be 1, 2 or both, in ascending order.", "kinds");
    if (mark_ != 1 && mark_ != 2) throw ArgumentOutOfRangeError("mark");
    // The values are copied, so the caller's span need not outlive the constructor.
    kinds_.assign(kinds.begin(), kinds.end());
}

bool CatalogueEntry::HasKind(int32_t kind) const noexcept {
    return std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end();
}

// Giving std::equal both ends makes lengths count: a list that is just the beginning of the other
// is not equal.
bool SameCatalogueEntries(std::span<const CatalogueEntry> a, std::span<const CatalogueEntry> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace Veltor::Yarv2
