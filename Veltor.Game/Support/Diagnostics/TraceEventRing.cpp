/*
 * Records trace events in a fixed ring and tracks the open scopes of each thread beside it. The
 * operations that need this state share one path: try the mutex once, apply the scope ends queued
 * while it was busy, then do their own work. Begin, instant, data and end events all go through
 * RecordEvent, which numbers them, overwrites the oldest slot of a full ring and updates the
 * category's newest event. Scope ids link the parts: Begin hands one out in the handle, and
 * AnnotateScope and EndScope look it up again.
 */
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Errors.h"

#include <unistd.h>

namespace Veltor {

namespace {

// The thread_local copy limits the system call to one per thread.
int32_t CurrentThreadId() {
    thread_local const int32_t id = static_cast<int32_t>(::gettid());
    return id;
}

// Room reserved for a thread's new scope list; deeper nesting just makes the vector grow.
constexpr std::size_t ScopeListCapacity = 16;

// The first ring gets 1. Relaxed order is enough, because the tokens only have to differ.
int64_t NextRingToken() noexcept {
    static std::atomic<int64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

// The capacity is checked before the cast, which would turn -1 into a huge size; a size of 0 would
// make the modulo in RecordEvent divide by zero.
TraceEventRing::TraceEventRing(int32_t capacity, const MillisecondClock* clock)
    : records_(capacity >= 1
                   ? static_cast<std::size_t>(capacity)
                   : throw ArgumentOutOfRangeError("capacity", "The trace ring needs room for at least one record.")),
      clock_(clock != nullptr ? clock : &MillisecondClock::Steady()), ringToken_(NextRingToken()) {}

TraceEventRing& TraceEventRing::Shared() {
    static TraceEventRing ring(SharedCapacity);
    return ring;
}

// The environment is read on the first call only, so a later change of the variable has no effect.
bool TraceEventRing::Enabled() {
    static const bool enabled = EnvironmentSwitch(EnabledVariable);
    return enabled;
}

bool TraceEventRing::DetailEnabled() {
    static const bool enabled = EnvironmentSwitch(DetailVariable);
    return enabled;
}

TraceScopeHandle TraceEventRing::BeginScope(TraceCategory category, std::string_view name) {
    return Shared().BeginScopeCore(category, name);
}

TraceScopeHandle TraceEventRing::BeginScopeWithArgs(TraceCategory category, std::string_view name, int64_t first,
                                                    int64_t second) {
    return Shared().BeginScopeWithArgsCore(category, name, first, second);
}

void TraceEventRing::RecordInstant(TraceCategory category, std::string_view name, int64_t first, int64_t second) {
    Shared().RecordInstantCore(category, name, first, second);
}

bool TraceEventRing::IsScopeOpen(std::string_view name, bool& open) { return Shared().IsScopeOpenCore(name, open); }

TraceSnapshot TraceEventRing::Snapshot() { return Shared().SnapshotCore(); }

TraceScopeHandle TraceEventRing::BeginScopeCore(TraceCategory category, std::string_view name) {
    return Begin(category, name, 0, 0);
}

TraceScopeHandle TraceEventRing::BeginScopeWithArgsCore(TraceCategory category, std::string_view name, int64_t first,
                                                        int64_t second) {
    return Begin(category, name, first, second);
}

TraceScopeHandle TraceEventRing::Begin(TraceCategory category, std::string_view name, int64_t first, int64_t second) {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
        CountDropped();
        return {};
    }
    // Must come before the parent is chosen, or a scope whose end is still queued could become the
    // parent of the new one.
    DrainPendingEnds();
    int32_t thread = CurrentThreadId();
    auto [entry, added] = openScopes_.try_emplace(thread);
    std::vector<OpenScope>& list = entry->second;
    if (added) list.reserve(ScopeListCapacity);
    int64_t id = ++lastScopeId_;
    // The back of the list is the thread's innermost scope: with scope 7 there, the new scope
    // records parent 7.
    int64_t parent = list.empty() ? 0 : list.back().Id;
    int64_t time = Now();
    list.push_back(OpenScope{std::string(name), id, parent, time, thread, category});
    RecordEvent(time, thread, category, TraceEventKind::Begin, id, parent, name, first, second);
    return TraceScopeHandle(this, id);
}

void TraceEventRing::RecordInstantCore(TraceCategory category, std::string_view name, int64_t first, int64_t second) {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
        CountDropped();
        return;
    }
    DrainPendingEnds();
    int32_t thread = CurrentThreadId();
    auto entry = openScopes_.find(thread);
    int64_t parent = entry == openScopes_.end() || entry->second.empty() ? 0 : entry->second.back().Id;
    RecordEvent(Now(), thread, category, TraceEventKind::Instant, 0, parent, name, first, second);
}

void TraceEventRing::AnnotateScope(int64_t id, int64_t first, int64_t second) {
    if (id == 0) return;
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
        CountDropped();
        return;
    }
    DrainPendingEnds();
    ScopeLists::iterator list;
    std::size_t position = 0;
    if (!FindOpenScope(id, list, position)) return;
    // The event carries the thread and category that opened the scope, even when another thread
    // annotates it.
    const OpenScope& scope = list->second[position];
    RecordEvent(Now(), scope.ThreadId, scope.Category, TraceEventKind::Data, id, scope.ParentId, scope.Name, first,
                second);
}

void TraceEventRing::EndScope(int64_t id) {
    if (id == 0) return;
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
        CountDropped();
        // The end is counted as dropped but its id is kept, because only an end takes a scope off
        // its list; without it the scope would stay open for good.
        pendingEnds_.Push(id);
        return;
    }
    DrainPendingEnds();
    ScopeLists::iterator list;
    std::size_t position = 0;
    if (FindOpenScope(id, list, position)) EndFound(list, position, Now());
}

bool TraceEventRing::IsScopeOpenCore(std::string_view name, bool& open) {
    open = false;
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    // Without this, a scope whose end is still queued would be reported as open.
    DrainPendingEnds();
    for (const auto& [thread, list] : openScopes_)
        for (const OpenScope& scope : list)
            if (scope.Name == name) {
                open = true;
                return true;
            }
    return true;
}

TraceSnapshot TraceEventRing::SnapshotCore() {
    TraceSnapshot snapshot;
    snapshot.RingToken = ringToken_;
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
        // The counter is atomic, so it can be read without the lock.
        snapshot.Dropped = Dropped();
        return snapshot;
    }
    DrainPendingEnds();
    std::size_t capacity = records_.size();
    snapshot.Records.reserve(static_cast<std::size_t>(count_));
    // Walks from the oldest record and wraps at the end: with capacity 4, start_ 3 and count_ 4
    // the slots are read as 3, 0, 1, 2.
    for (int32_t i = 0; i < count_; ++i)
        snapshot.Records.push_back(
            records_[(static_cast<std::size_t>(start_) + static_cast<std::size_t>(i)) % capacity]);
    for (const auto& [thread, list] : openScopes_) {
        if (list.empty()) continue;
        OpenScopeStack stack;
        stack.ThreadId = list.front().ThreadId;
        stack.InnermostId = list.back().Id;
        stack.InnermostStart = list.back().StartTime;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) stack.Path += PathSeparator;
            stack.Path += list[i].Name;
        }
        snapshot.Stacks.push_back(std::move(stack));
    }
    snapshot.LatestByCategory = latestByCategory_;
    snapshot.Valid = true;
    snapshot.Dropped = Dropped();
    return snapshot;
}

// The clock is read at most once, when the first queued id turns up, so all ends applied in one
// pass share a time. Ids that are no longer open are skipped.
void TraceEventRing::DrainPendingEnds() {
    int64_t id = 0;
    bool haveTime = false;
    int64_t time = 0;
    while (pendingEnds_.TryPop(id)) {
        if (!haveTime) {
            time = Now();
            haveTime = true;
        }
        ScopeLists::iterator list;
        std::size_t position = 0;
        if (FindOpenScope(id, list, position)) EndFound(list, position, time);
    }
}

// Searches the lists of all threads, since a scope may be ended or annotated from a thread other
// than its own. Ids are unique within the ring, so the first match is the only one.
bool TraceEventRing::FindOpenScope(int64_t id, ScopeLists::iterator& list, std::size_t& position) {
    for (auto it = openScopes_.begin(); it != openScopes_.end(); ++it)
        for (std::size_t i = 0; i < it->second.size(); ++i)
            if (it->second[i].Id == id) {
                list = it;
                position = i;
                return true;
            }
    return false;
}

// Scopes above the ended one stay open and keep its id as their ParentId. Removing an emptied list
// invalidates the iterator, so callers must not use it afterwards.
void TraceEventRing::EndFound(ScopeLists::iterator list, std::size_t position, int64_t time) {
    std::vector<OpenScope>& scopes = list->second;
    const OpenScope& scope = scopes[position];
    // Has to precede the erase, because scope refers to an element of the vector.
    RecordEvent(time, scope.ThreadId, scope.Category, TraceEventKind::End, scope.Id, scope.ParentId, scope.Name, 0, 0);
    scopes.erase(scopes.begin() + static_cast<std::ptrdiff_t>(position));
    if (scopes.empty()) openScopes_.erase(list);
}

void TraceEventRing::RecordEvent(int64_t time, int32_t threadId, TraceCategory category, TraceEventKind kind,
                                 int64_t id, int64_t parentId, std::string_view name, int64_t first, int64_t second) {
    auto capacity = static_cast<int32_t>(records_.size());
    // While the ring fills, this is the next free slot. Once full it is the oldest: with capacity
    // 4, start_ 1 and count_ 4, (1 + 4) % 4 gives slot 1, and start_ then moves to 2.
    TraceRecord& record = records_[static_cast<std::size_t>((start_ + count_) % capacity)];
    record.Sequence = ++sequence_;
    record.Time = time;
    record.ThreadId = threadId;
    record.Category = category;
    record.Kind = kind;
    record.ScopeId = id;
    record.ParentId = parentId;
    record.Name.assign(name);
    record.FirstValue = first;
    record.SecondValue = second;
    if (count_ < capacity)
        ++count_;
    else
        start_ = (start_ + 1) % capacity;
    // Kept apart from the ring, so a category's newest event survives after its record is
    // overwritten. End events count too and set both values to 0.
    CategoryLatest& latest = latestByCategory_[category];
    latest.Time = time;
    latest.Name.assign(name);
    latest.FirstValue = first;
    latest.SecondValue = second;
}

} // namespace Veltor
