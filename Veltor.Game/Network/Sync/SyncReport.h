#pragma once

// The sync history of a match: a ring of the last seven processed network
// frames, each with the frame's commands and, for every synced component and
// effect whose hash is not zero, its hash and the text of each synced
// member. The desync report writes it out after a mismatch. Used on the game
// thread only; the per-class accessor table behind DumpSyncMembers is shared
// by all threads.

#include "Veltor.Game/Network/ClientFrameEntry.h"
#include "Veltor.Game/Network/Sync/SyncFrameRecord.h"
#include "Veltor.Game/Network/Sync/SyncMemberValues.h"

#include <array>
#include <cstdint>
#include <span>

namespace Veltor {

class FrameCommandManager;
class Object;

class SyncReport {
public:
    static constexpr int32_t FrameCount = 7;
    // The owner of an entity that has none, in the report.
    static constexpr const char* NoOwnerWord = "(none)";

    explicit SyncReport(const FrameCommandManager& manager) noexcept : manager_(&manager) {}
    SyncReport(const SyncReport&) = delete;
    SyncReport& operator=(const SyncReport&) = delete;

    // Fills the record at Cursor from the manager's network frame and world,
    // then moves the cursor on (wrapping after the seventh).
    void UpdateSyncReport(std::span<const ClientFrameEntry> orders);

    const std::array<SyncFrameRecord, FrameCount>& Frames() const noexcept { return frames_; }
    int32_t Cursor() const noexcept { return cursor_; }

    // The synced members of the object's class, read as text. The accessors
    // of a class are built on first use and kept for the process.
    static SyncMemberValues DumpSyncMembers(const Object& object);

private:
    const FrameCommandManager* manager_;
    std::array<SyncFrameRecord, FrameCount> frames_{};
    int32_t cursor_ = 0;
};

} // namespace Veltor
