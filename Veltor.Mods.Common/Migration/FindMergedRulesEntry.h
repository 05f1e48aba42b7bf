#pragma once

// One entry of a rules section as the engine loads it: the section's files
// from the manifest merged, with inheritance and removals resolved, and
// with a map's overrides of that section merged last when a map is named.
// Used by the developer commands and the migration of rules.

#include "Veltor.Game/DataTree/TextEntry.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentContext;
class ContentManifest;
class GridMap;
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

// The section's definition files, from the manifest, in its order.
using ManifestFilesSelector = std::function<const std::vector<std::string>&(const ContentManifest&)>;
// The map's overrides of the section; null when the map has none.
using MapOverridesSelector = std::function<const TextNode*(const GridMap&)>;

// The first merged top-level entry whose key equals the name exactly; none
// when there is none. With a map path the map package is opened there
// (OpenMapPackageAtPath) and loaded, and the files are read through the map
// (its own files first). ArgumentNullError for an empty files selector, or
// an empty overrides selector with a map path; ContentError when the map
// path opens nothing; the loading layer's errors pass out.
std::optional<TextEntry> FindMergedRulesEntry(ContentContext& content, std::string_view entryName,
                                              const ManifestFilesSelector& files, const MapOverridesSelector& overrides,
                                              std::optional<std::string_view> mapPath);

} // namespace Veltor::Common
