#pragma once

// One row of a layout's entry table: the category and the name it needs.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

struct LayoutTableEntry {
    int32_t Category = 0;
    std::string_view Name;

    bool operator==(const LayoutTableEntry&) const = default;
};

} // namespace Veltor::Yarv2
