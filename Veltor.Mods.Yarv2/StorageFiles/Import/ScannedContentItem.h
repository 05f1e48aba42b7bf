#pragma once

// One file the archive scan collected: its name as the archive lists it,
// its whole content and the lower-case SHA-256 of that content.

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

struct ScannedContentItem {
    std::string EntryName;
    std::vector<uint8_t> Content;
    std::string Digest;
};

} // namespace Veltor::Yarv2
