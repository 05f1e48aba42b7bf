#pragma once

// One journal opened through a storage root under a lease: it opens the
// journal's files for reading while the lease lasts, and when released it
// lets go of the root and the lease and, when reading had started, runs the
// lease's pending completion once. Root, lease and the started flag change
// by atomic exchange only, so a release racing a reader is seen whole.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/RunOnceGuard.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/JournalReadRequest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/JournalReaderState.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class StorageRoot;

class JournalReaderHolder {
public:
    // ArgumentNullError for a missing root or lease; the journal name format
    // error when the name is not the name of the number. The root must
    // outlive the holder (its owner releases both).
    JournalReaderHolder(StorageRoot* root, std::shared_ptr<EntryHandle> lease, std::string_view journalName,
                        int64_t expectedNumber, std::shared_ptr<RunOnceGuard> completion = nullptr);
    JournalReaderHolder(const JournalReaderHolder&) = delete;
    JournalReaderHolder& operator=(const JournalReaderHolder&) = delete;

    // ObjectDisposedError once released or without a request; IoError when
    // the file does not open.
    std::shared_ptr<JournalReaderState> OpenReader(const JournalReadRequest* request);
    // ObjectDisposedError once released.
    void MarkStarted();
    void Release();

    const std::string& JournalName() const noexcept { return journalName_; }
    int64_t ExpectedNumber() const noexcept { return expectedNumber_; }
    bool Started() const noexcept { return started_.load(std::memory_order_acquire) != 0; }

private:
    std::atomic<StorageRoot*> root_;
    std::atomic<std::shared_ptr<EntryHandle>> lease_;
    std::string journalName_;
    int64_t expectedNumber_;
    std::shared_ptr<RunOnceGuard> completion_;
    std::atomic<int32_t> started_{0};
};

} // namespace Veltor::Yarv2
