#pragma once

// What a caller asks an import for: the files the user selected, the folder
// the content goes into, and the bytes the import may use there (the free
// space of that folder's volume when not given).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

struct ContentImportRequest {
    std::vector<std::string> SourcePaths;
    std::string TargetDirectory;
    std::optional<int64_t> AvailableBytes;
};

} // namespace Veltor::Yarv2
