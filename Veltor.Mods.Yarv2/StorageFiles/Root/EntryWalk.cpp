/*
 * Drives a source's enumerator to its end and keeps a list and byte sum beside the tracker that
 * does the limiting. Collect checks its arguments, starts the deadline, opens the source and
 * passes the enumerator to CollectSteps, then disposes it however the stepping ended. Refusals and
 * malformed or unreadable data come back as failed results, while cancellation and other errors
 * are raised. CollectAsync runs the same Collect inside a task.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/EntryWalk.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StoreTask.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/WalkErrors.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/Deadline.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/WriteBudget.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <exception>
#include <limits>
#include <optional>
#include <vector>

namespace Veltor::Yarv2 {

namespace {

// A walk's totals against what the tracker counted.
bool TotalsAgree(const std::vector<WalkEntry>& entries, int64_t bytes, const WriteBudget& tracker) {
    // An entry without a size raises the count but not the bytes, so both have to match.
    return entries.size() == static_cast<std::size_t>(tracker.Committed()) && bytes == tracker.TotalLength();
}

// A path that splits into three components has depth 3. The count is capped before it is narrowed,
// because a wrapped value could turn negative or small and slip under the depth limit.
int32_t DepthOf(const std::string& path) {
    const std::size_t parts = SplitComponents(path).size();
    return parts > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                                 : static_cast<int32_t>(parts);
}

// The steps from the open enumerator to the end. A step whose data is
// malformed becomes the (9, 12) failure here; everything else it raises
// goes on to the caller.
WalkResult CollectSteps(WalkEnumerator& enumerator, WriteBudget& tracker, const CancellationSource* token) {
    std::vector<WalkEntry> entries;
    int64_t bytes = 0;
    try {
        for (;;) {
            CheckToken(token);
            // Asked before each step, so a tracker that is no longer usable ends the walk without
            // another call to the source.
            const StorageOutcome usable = tracker.CheckUsable();
            if (!usable.Succeeded()) return WalkResult::Failed(usable.Error());
            const ValueOutcome<WalkStep> next = enumerator.Next(token);
            if (!next.Succeeded()) return WalkResult::Failed(next.Error());
            const WalkStep& step = next.Value();
            if (step.Kind == WalkStep::EndKind) {
                // The end counts only once the tracker accepts it and the totals match again; for
                // an empty source that means zero entries and zero bytes.
                const StorageOutcome finished = tracker.Finish();
                if (!finished.Succeeded()) return WalkResult::Failed(finished.Error());
                if (!TotalsAgree(entries, bytes, tracker)) return WalkResult::Failed(WalkErrors::Create(8, 5));
                return WalkResult::Success(std::move(entries));
            }
            if (step.Kind != WalkStep::EntryKind) return WalkResult::Failed(WalkErrors::Create(8, 7));
            const int32_t depth = DepthOf(step.Entry.Path);
            // Begin and Commit get the same depth and size, and the entry joins the list only
            // after both succeed, so a refused entry is never collected.
            StorageOutcome accounted = tracker.Begin(depth, step.Entry.Size);
            if (accounted.Succeeded()) accounted = tracker.Commit(depth, step.Entry.Size);
            if (!accounted.Succeeded()) return WalkResult::Failed(accounted.Error());
            entries.push_back(step.Entry);
            // Sizes of 10, none and 5 give three entries and 15 bytes. A sum that overflows raises
            // and ends as the malformed-data failure below.
            if (step.Entry.Size) bytes = CheckedAdd(bytes, *step.Entry.Size);
            if (!TotalsAgree(entries, bytes, tracker)) return WalkResult::Failed(WalkErrors::Create(8, 5));
        }
    } catch (const InvalidDataError&) {
        return WalkResult::Failed(WalkErrors::Create(9, 12));
    } catch (const FormatError&) {
        return WalkResult::Failed(WalkErrors::Create(9, 12));
    } catch (const OverflowError&) {
        return WalkResult::Failed(WalkErrors::Create(9, 12));
    }
}

} // namespace

WalkResult EntryWalk::Collect(WalkEntrySource* source, const std::shared_ptr<const StorageClock>& clock,
                              const CancellationSource* token, const WalkOptions& options) {
    if (source == nullptr) throw ArgumentNullError("source", "An entry walk needs a source.");
    if (!clock) throw ArgumentNullError("clock", "An entry walk needs a clock.");
    CheckToken(token);
    // The deadline starts before the source is opened, so a slow opening uses up part of the
    // timeout.
    WriteBudget tracker(MaxDepth, MaxEntries, MaxTotalSize, clock, Deadline::Start(clock, options.Timeout));
    try {
        const StorageOutcome usable = tracker.CheckUsable();
        if (!usable.Succeeded()) return WalkResult::Failed(usable.Error());
        const ValueOutcome<std::shared_ptr<WalkEnumerator>> opened = source->Open(tracker, token);
        if (!opened.Succeeded()) return WalkResult::Failed(opened.Error());
        const std::shared_ptr<WalkEnumerator> enumerator = opened.Value();

        // The outcome is parked as a result or an exception so that the one Dispose call below
        // runs in both cases. An error raised by Dispose itself takes the place of the parked one.
        std::optional<WalkResult> result;
        std::exception_ptr raised;
        try {
            result.emplace(CollectSteps(*enumerator, tracker, token));
        } catch (...) {
            raised = std::current_exception();
        }
        enumerator->Dispose();
        // Rethrown inside the outer try, so a read error met while stepping becomes the same (39,
        // 0) failure as one met while opening.
        if (raised) std::rethrow_exception(raised);
        return std::move(*result);
    } catch (const IoError&) {
        // A source that could not be read is a failed walk, not a fault.
        return WalkResult::Failed(WalkErrors::Create(39, 0));
    } catch (const EndOfStreamError&) {
        return WalkResult::Failed(WalkErrors::Create(39, 0));
    }
}

std::shared_ptr<StoreTask<WalkResult>> EntryWalk::CollectAsync(std::shared_ptr<WalkEntrySource> source,
                                                               std::shared_ptr<const StorageClock> clock,
                                                               const CancellationSource* token, WalkOptions options) {
    // The task's function owns the source and clock through its captures, but holds the token only
    // as a plain pointer. The argument checks run in there too, so a missing source faults the
    // task and not this call.
    return StoreTask<WalkResult>::Run("storage walk",
                                      [source = std::move(source), clock = std::move(clock), token, options] {
                                          return Collect(source.get(), clock, token, options);
                                      });
}

} // namespace Veltor::Yarv2
