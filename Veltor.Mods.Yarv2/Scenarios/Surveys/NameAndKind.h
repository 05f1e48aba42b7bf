#pragma once

// An entity type offered to the batch surveys, with the kind it was
// classified as (0 units, 1 structures, 2 producing structures, 3 structures
// built on water).

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

struct NameAndKind {
    std::string Name;
    int32_t Kind = 0;

    bool operator==(const NameAndKind&) const = default;
};

} // namespace Veltor::Yarv2
