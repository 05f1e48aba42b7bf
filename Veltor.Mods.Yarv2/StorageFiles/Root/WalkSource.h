#pragma once

// What an entry walk reads: a source that opens, under the walk's tracker,
// an enumerator of steps. A step is an entry (kind 0) or the end (kind 1);
// any other kind is a source that broke its word.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class WriteBudget;

struct WalkEntry {
    // '/'-separated below the walked directory; its depth is the number of
    // its parts.
    std::string Path;
    std::optional<int64_t> Size;

    bool operator==(const WalkEntry&) const = default;
};

struct WalkStep {
    static constexpr int32_t EntryKind = 0;
    static constexpr int32_t EndKind = 1;

    int32_t Kind = EndKind;
    WalkEntry Entry;
};

class WalkEnumerator {
public:
    virtual ~WalkEnumerator() = default;
    virtual ValueOutcome<WalkStep> Next(const CancellationSource* token) = 0;
    // Gives back what the enumerator holds; called once, on every way out
    // of the walk.
    virtual void Dispose() = 0;
};

class WalkEntrySource {
public:
    virtual ~WalkEntrySource() = default;
    virtual ValueOutcome<std::shared_ptr<WalkEnumerator>> Open(WriteBudget& tracker,
                                                               const CancellationSource* token) = 0;
};

} // namespace Veltor::Yarv2
