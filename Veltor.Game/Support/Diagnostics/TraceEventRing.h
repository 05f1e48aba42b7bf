#pragma once

// The most recent trace events of the running engine in a fixed ring, so that
// a stall report can show what the threads were doing. Code opens named
// scopes (and may attach values to them) and records instant events; the ring
// also keeps, per thread, the stack of scopes open right now and, per
// category, the newest event.
//
// Nothing ever waits for the ring's lock: every operation tries it once, and
// when another thread holds it the event is counted as dropped instead (an
// end that finds the ring busy is queued and recorded by the next operation
// that gets the lock, with that operation's time). So the game thread is
// never delayed by a snapshot taken on the watchdog thread.
//
// One shared ring of 8192 records serves the process. It is reached through
// the static operations, which always record: the watchdog must see the
// long-operation scopes whether or not anyone asked for tracing. The
// VELTOR_TRACE switch (Enabled) only gates the extra per-call scopes that
// callers emit on their own hot paths.

#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Threading/MpscQueue.h"
#include "Veltor.Game/Support/Diagnostics/TraceRecord.h"
#include "Veltor.Game/Support/Diagnostics/TraceScopeHandle.h"
#include "Veltor.Game/Support/Diagnostics/TraceSnapshot.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TraceEventRing {
public:
    static constexpr int32_t SharedCapacity = 8192;
    // "true" in any letter case switches tracing on.
    static constexpr const char* EnabledVariable = "VELTOR_TRACE";
    // Asks code that would emit fine-grained per-item scopes to do so; the
    // ring itself ignores it.
    static constexpr const char* DetailVariable = "VELTOR_TRACE_DETAIL";
    static constexpr std::string_view PathSeparator = " > ";

    // ArgumentOutOfRangeError for a capacity below 1. Without a clock the
    // ring uses the process's monotonic millisecond clock; a given clock must
    // outlive the ring.
    explicit TraceEventRing(int32_t capacity, const MillisecondClock* clock = nullptr);
    TraceEventRing(const TraceEventRing&) = delete;
    TraceEventRing& operator=(const TraceEventRing&) = delete;

    // The process's ring, created on first use; lives for the process.
    static TraceEventRing& Shared();
    // Whether tracing is on; decided once.
    static bool Enabled();
    static bool DetailEnabled();

    // On the shared ring; recorded whatever Enabled says.
    static TraceScopeHandle BeginScope(TraceCategory category, std::string_view name);
    static TraceScopeHandle BeginScopeWithArgs(TraceCategory category, std::string_view name, int64_t first,
                                               int64_t second);
    static void RecordInstant(TraceCategory category, std::string_view name, int64_t first, int64_t second);
    // False (open false as well) when the ring was busy; otherwise true, and
    // open tells whether a scope of exactly this name is open on any thread.
    static bool IsScopeOpen(std::string_view name, bool& open);
    static TraceSnapshot Snapshot();

    // Opens a scope on the calling thread's stack; busy: dropped, id 0.
    TraceScopeHandle BeginScopeCore(TraceCategory category, std::string_view name);
    // The same, with two values recorded with the begin event.
    TraceScopeHandle BeginScopeWithArgsCore(TraceCategory category, std::string_view name, int64_t first,
                                            int64_t second);
    void RecordInstantCore(TraceCategory category, std::string_view name, int64_t first, int64_t second);
    // Records a data event on an open scope; nothing for id 0 or a scope
    // that is no longer open.
    void AnnotateScope(int64_t id, int64_t first, int64_t second);
    // Ends an open scope wherever it stands on its thread's stack; nothing
    // for id 0 or a scope that is no longer open.
    void EndScope(int64_t id);
    bool IsScopeOpenCore(std::string_view name, bool& open);
    TraceSnapshot SnapshotCore();

    int32_t Capacity() const noexcept { return static_cast<int32_t>(records_.size()); }
    int64_t Dropped() const noexcept { return dropped_.load(std::memory_order_relaxed); }
    // Distinct for every ring the process creates; the snapshots carry it.
    int64_t RingToken() const noexcept { return ringToken_; }

private:
    struct OpenScope {
        std::string Name;
        int64_t Id = 0;
        int64_t ParentId = 0;
        int64_t StartTime = 0;
        int32_t ThreadId = 0;
        TraceCategory Category = TraceCategory::General;
    };
    using ScopeLists = std::map<int32_t, std::vector<OpenScope>>;

    TraceScopeHandle Begin(TraceCategory category, std::string_view name, int64_t first, int64_t second);
    // The rest of these run with the lock held.
    void DrainPendingEnds();
    // The thread entry holding the scope and its position there.
    bool FindOpenScope(int64_t id, ScopeLists::iterator& list, std::size_t& position);
    void EndFound(ScopeLists::iterator list, std::size_t position, int64_t time);
    void RecordEvent(int64_t time, int32_t threadId, TraceCategory category, TraceEventKind kind, int64_t id,
                     int64_t parentId, std::string_view name, int64_t first, int64_t second);
    int64_t Now() const { return clock_->NowMilliseconds(); }
    void CountDropped() noexcept { dropped_.fetch_add(1, std::memory_order_relaxed); }

    std::mutex mutex_;
    std::vector<TraceRecord> records_;
    const MillisecondClock* clock_;
    ScopeLists openScopes_;
    std::map<TraceCategory, CategoryLatest> latestByCategory_;
    MpscQueue<int64_t> pendingEnds_;
    int32_t start_ = 0;
    int32_t count_ = 0;
    int64_t sequence_ = 0;
    int64_t lastScopeId_ = 0;
    std::atomic<int64_t> dropped_{0};
    int64_t ringToken_ = 0;
};

} // namespace Veltor
