#pragma once

// What a caller asks a manifest to be: its format pair and the three lists
// it must carry. Matching it against the catalogue is what checks it.

#include <string>
#include <vector>

namespace Veltor::Yarv2 {

struct ManifestRequest {
    std::string FormatName;
    std::string FormatVersion;
    std::vector<std::string> FixedParts;
    std::vector<std::string> TailParts;
    std::vector<std::string> MarkedNames;
};

} // namespace Veltor::Yarv2
