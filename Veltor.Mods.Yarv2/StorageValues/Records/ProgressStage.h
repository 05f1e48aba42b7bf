#pragma once

// The stages a long storage operation reports its progress in.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

enum class ProgressStage : int32_t {
    Starting = 0,
    Scanning = 1,
    Reading = 2,
    Verifying = 3,
    Writing = 4,
    Committing = 5,
    Finished = 6,
    // The steps of a journaled version change after its begin record.
    PointerWritten = 7,
    CommitWritten = 8,
    ContextBuilt = 9,
    // The steps of staged entries and of replacing a whole storage root.
    StagedEntryCommitted = 10,
    StagedEntryRemoving = 12,
    RootStateRecorded = 15,
    RootMoved = 16,
    RootMoveRecorded = 17,
    RetiredRootIdentified = 18,
    RetiredMarkerRemoved = 19,
    RootReplaced = 20,
    // The steps of preparing and applying a change.
    Preparing = 11,
    ApplyFailed = 13,
    Prepared = 14,
};

bool IsDefined(ProgressStage value) noexcept;
// The enumerator's name; empty for an undefined value.
std::string_view NameOf(ProgressStage value) noexcept;

} // namespace Veltor::Yarv2
