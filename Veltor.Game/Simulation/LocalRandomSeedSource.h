#pragma once

// Implemented by a command manager that fixes the seed of its worlds' local
// generator (the one the computer players draw from, clock-seeded in normal
// play), so that a tool can reproduce a match with its bots. A world asks
// its command manager when it is built.

#include <cstdint>
#include <optional>

namespace Veltor {

class LocalRandomSeedSource {
public:
    virtual ~LocalRandomSeedSource() = default;
    // None: the clock seeds the generator.
    virtual std::optional<int32_t> LocalRandomSeed() const = 0;

protected:
    LocalRandomSeedSource() = default;
    LocalRandomSeedSource(const LocalRandomSeedSource&) = default;
    LocalRandomSeedSource& operator=(const LocalRandomSeedSource&) = default;
};

} // namespace Veltor
