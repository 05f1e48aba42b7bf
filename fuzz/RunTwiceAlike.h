#pragma once

// The determinism check of the scene fuzzers.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Veltor::Fuzzing {

// Runs the bytes through two fresh scenes (a type with Run(data, size) and
// State()) and stops when they end in different states.
template <class Scene>
void RunTwiceAlike(const uint8_t* data, std::size_t size) {
    std::vector<int64_t> first;
    {
        Scene run;
        run.Run(data, size);
        first = run.State();
    }
    Scene again;
    again.Run(data, size);
    if (again.State() != first) std::abort();
}

} // namespace Veltor::Fuzzing
