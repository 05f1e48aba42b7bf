#pragma once

// The canonical digest of a catalogue: what identifies its entries' names,
// paths, kinds and marks. Sizes and file digests are left out, so the
// identity of the list does not depend on the file contents it vouches for.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueEntry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

// The tag that opens the canonical form, and the text names of the kind and
// mark values written into it.
struct CatalogueFormTexts {
    static constexpr std::string_view Tag = "yarv-content-catalogue";
    static constexpr std::string_view KindNames[2] = {"first", "second"};
    static constexpr std::string_view MarkNames[2] = {"listed", "unlisted"};
};

// 64 lower-case hexadecimal digits; OverflowError for a negative version.
std::string ComputeCatalogueDigest(int64_t formVersion, std::span<const CatalogueEntry> entries);

} // namespace Veltor::Yarv2
