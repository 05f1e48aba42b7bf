// 10^6 instant events into the trace ring, from one thread and from four,
// against a ring of the same size behind a plain std::mutex that every
// caller waits for. Reported: ns per event and the events the try-lock ring
// dropped instead of waiting.

#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace TraceRingBench {

using namespace Veltor;

// Writes a million events per iteration, shared out evenly among the benchmark's threads, into one
// ring per implementation. Each ring is a function-local static, so all threads of a run use the
// same one, and it keeps its contents and counts from one run to the next.
constexpr int64_t EventCount = 1000000;

// The reference: the same record layout, a blocking lock.
class MutexRing {
public:
    explicit MutexRing(std::size_t capacity) : records_(capacity) {}
    void Record(std::string_view name, int64_t first, int64_t second) {
        std::lock_guard lock(mutex_);
        // The oldest record is at start_ and the next free slot lies count_ places on. In a full
        // ring the two coincide: with 4 slots, start_ 1 and count_ 4, (1 + 4) % 4 = 1, so the
        // oldest is overwritten and start_ moves to 2. The capacity must not be zero.
        TraceRecord& r = records_[static_cast<std::size_t>((start_ + count_) % records_.size())];
        r.Sequence = ++sequence_;
        r.Kind = TraceEventKind::Instant;
        r.Name = name;
        r.FirstValue = first;
        r.SecondValue = second;
        if (count_ < records_.size())
            ++count_;
        else
            start_ = (start_ + 1) % records_.size();
    }

private:
    std::mutex mutex_;
    std::vector<TraceRecord> records_;
    std::size_t start_ = 0;
    std::size_t count_ = 0;
    int64_t sequence_ = 0;
};

TraceEventRing& OursRing() {
    static TraceEventRing ring(TraceEventRing::SharedCapacity);
    return ring;
}

MutexRing& ReferenceRing() {
    static MutexRing ring(TraceEventRing::SharedCapacity);
    return ring;
}

void BM_TraceInstantsOurs(benchmark::State& state) {
    // Four threads write 250000 events each, so the total stays the same.
    const int64_t perThread = EventCount / state.threads();
    TraceEventRing& ring = OursRing();
    // The drop count outlives a run, so only the difference belongs to this one.
    const int64_t droppedBefore = ring.Dropped();
    for (auto _ : state)
        for (int64_t i = 0; i < perThread; ++i) ring.RecordInstantCore(TraceCategory::General, "instant", i, 0);
    state.SetItemsProcessed(state.iterations() * perThread);
    // Counters are summed over the threads, so one thread alone reports the shared number.
    if (state.thread_index() == 0) state.counters["dropped"] = static_cast<double>(ring.Dropped() - droppedBefore);
    // kIsRate divides the events by the time and kInvert turns that round into time per event.
    state.counters["time_per_event"] = benchmark::Counter(static_cast<double>(state.iterations() * perThread),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TraceInstantsOurs)
    ->Name("TraceRing.MillionInstants/Ours")
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_TraceInstantsReference(benchmark::State& state) {
    const int64_t perThread = EventCount / state.threads();
    MutexRing& ring = ReferenceRing();
    for (auto _ : state)
        for (int64_t i = 0; i < perThread; ++i) ring.Record("instant", i, 0);
    state.SetItemsProcessed(state.iterations() * perThread);
    state.counters["time_per_event"] = benchmark::Counter(static_cast<double>(state.iterations() * perThread),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TraceInstantsReference)
    ->Name("TraceRing.MillionInstants/Reference")
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace TraceRingBench
