#pragma once

// The format name and format version that say which content kind a manifest
// or a stored slot is of. The pair is compared whole.

#include <string>

namespace Veltor::Yarv2 {

struct FormatPair {
    std::string First;
    std::string Second;

    bool operator==(const FormatPair&) const = default;
};

} // namespace Veltor::Yarv2
