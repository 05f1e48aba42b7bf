#pragma once

#include <cstdint>
#include <string>

namespace Veltor {

enum class TraceEventKind : int32_t {
    Begin = 0,
    Data = 1, // values attached to an open scope
    End = 2,
    Instant = 3,
};

// A small number chosen by the tracing code; any int32 value may be used.
enum class TraceCategory : int32_t {
    General = 0,
    CommandTick = 3,    // the command manager's tick
    ComponentCalls = 5, // the calls made on every component of a type
    ImpactEffect = 6,   // explosion sprites of impacts, while the impact recorder is on
    Sound = 8,          // sounds started and stopped by the audio output
};

// One event of the trace ring.
struct TraceRecord {
    int64_t Sequence = 0; // 1 for the ring's first event, then +1 per event
    int64_t Time = 0;     // the ring's clock
    int32_t ThreadId = 0; // the scope's thread (the caller's for instant events)
    TraceCategory Category = TraceCategory::General;
    TraceEventKind Kind = TraceEventKind::Begin;
    int64_t ScopeId = 0;  // 0 for instant events
    int64_t ParentId = 0; // the innermost open scope of the thread at the time, 0 for none
    std::string Name;
    int64_t FirstValue = 0; // caller data of data, instant and begin-with-values events
    int64_t SecondValue = 0;

    friend bool operator==(const TraceRecord&, const TraceRecord&) = default;
};

} // namespace Veltor
