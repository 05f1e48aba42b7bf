#pragma once

// One entry of a TaggedIndexContainer's index: the file's name and its
// region of the container.

#include <cstdint>
#include <string>

namespace Veltor::Tesk {

struct TaggedIndexEntry {
    std::string Name;
    uint32_t Offset = 0;
    uint32_t Length = 0;
};

} // namespace Veltor::Tesk
