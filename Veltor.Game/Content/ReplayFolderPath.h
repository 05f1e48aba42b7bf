#pragma once

// Where the replays of one content live: below the support folder's
// "Replays", by the manifest's id and version and the content's storage
// key (as saved games are kept). The id and the version must each be one
// path component; otherwise there is no folder.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Veltor {

class StorageKey;

inline constexpr std::string_view ReplayFolderName = "Replays";

std::optional<std::filesystem::path> ReplayFolderPath(const std::filesystem::path& supportDirectory,
                                                      std::string_view manifestId, std::string_view manifestVersion,
                                                      const StorageKey& key);

} // namespace Veltor
