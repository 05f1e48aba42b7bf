#pragma once

// Where a data-tree entry came from: the source name the parser was given
// (absent for entries made in code) and the 1-based line (0 for entries made
// in code). Its text form, "name:line", is what error messages show.

#include "Veltor.Game/DataTree/SharedText.h"

#include <cstdint>
#include <string>

namespace Veltor {

struct TextLocation {
    SharedText Name;
    int32_t Line = 0;

    std::string ToString() const;

    friend bool operator==(const TextLocation&, const TextLocation&) = default;
};

} // namespace Veltor
