#pragma once

// Writes a saved game of one recorded frame to the path: one slot
// ("Multi0"), the map, and the content key when one is named.

#include <filesystem>
#include <optional>
#include <string>

namespace Veltor::Testing {

void WriteOneFrameSave(const std::filesystem::path& path, const std::string& mapId,
                       const std::optional<std::string>& keyId = std::nullopt);

} // namespace Veltor::Testing
