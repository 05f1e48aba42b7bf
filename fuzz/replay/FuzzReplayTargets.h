#pragma once

// The fuzz targets compiled into the seed replay program: their entry
// points, renamed per target when compiled, in a table the build writes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Veltor::Fuzzing {

struct ReplayTarget {
    std::string_view Name;
    int (*Run)(const uint8_t* data, std::size_t size);
    // Null for a target without an initialiser.
    int (*Initialize)(int* argc, char*** argv);
};

std::span<const ReplayTarget> ReplayTargets();

} // namespace Veltor::Fuzzing
