#pragma once

// A table of entries of four 32-bit values, one entry per key: the world
// layer that hands a set out to a participant says what the key and the
// three other values mean. Store puts an entry under its key (a key stored
// again keeps its place and takes the new values); Entries lists them in the
// order their keys were first stored, each in Store's argument order.

#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <array>
#include <cstdint>

namespace Veltor::Common {

struct KeyedEntry {
    int32_t First = 0;
    int32_t Key = 0;
    int32_t Second = 0;
    int32_t Third = 0;

    friend bool operator==(const KeyedEntry&, const KeyedEntry&) = default;
};

class KeyedEntrySet {
public:
    void Store(int32_t first, int32_t key, int32_t second, int32_t third);
    int32_t Count() const noexcept { return static_cast<int32_t>(table_.Count()); }

    // Lazy: each entry is built as the walk reaches it, so an entry stored
    // during the walk is still listed. The set must outlive the walk.
    Generator<KeyedEntry> Entries() const;

private:
    // The three values kept under a key: first, second, third.
    using Values = std::array<int32_t, 3>;
    static KeyedEntry ToEntry(int32_t key, const Values& values) noexcept;

    OrderedMap<int32_t, Values> table_;
};

} // namespace Veltor::Common
