#pragma once

#include "Veltor.Game/Support/Diagnostics/TraceRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Veltor {

// The newest event of one category.
struct CategoryLatest {
    int64_t Time = 0;
    std::string Name;
    int64_t FirstValue = 0;
    int64_t SecondValue = 0;

    friend bool operator==(const CategoryLatest&, const CategoryLatest&) = default;
};

// The scopes open on one thread at the time of a snapshot.
struct OpenScopeStack {
    int32_t ThreadId = 0;
    int64_t InnermostId = 0;
    int64_t InnermostStart = 0;
    // The names of the open scopes, outermost first, joined by " > ".
    std::string Path;

    friend bool operator==(const OpenScopeStack&, const OpenScopeStack&) = default;
};

// What the trace ring held at one moment. Not Valid when the ring was busy:
// then only Dropped is filled in.
struct TraceSnapshot {
    bool Valid = false;
    int64_t Dropped = 0;
    std::vector<TraceRecord> Records; // oldest first
    std::vector<OpenScopeStack> Stacks;
    std::map<TraceCategory, CategoryLatest> LatestByCategory;
    // The ring the snapshot was taken of, filled in busy or not: each ring
    // instance has its own (from 1 up), so that a position remembered in
    // one ring is never looked up in another.
    int64_t RingToken = 0;
};

} // namespace Veltor
