#pragma once

// A source's listing as a manifest needs it, and two small helpers beside.

#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ManifestSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

// The source's current names sorted by FileLayerNameComparer. False (and no
// names) when there is no listing, it is empty, or a name repeats exactly or
// ignoring case; a name that is no marked name raises RequireMarkedName's
// ArgumentError.
bool TryGetSortedMarkedNames(const ManifestSource& source, std::optional<std::vector<std::string>>& names);

// The number of '/' in the text.
int32_t CountSlashes(std::string_view text) noexcept;
constexpr bool IsOneOrTwo(int32_t value) noexcept { return value == 1 || value == 2; }

} // namespace Veltor::Yarv2
