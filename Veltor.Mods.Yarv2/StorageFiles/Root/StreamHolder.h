#pragma once

// A descriptor stream handed out once, with the descriptor it had when it
// was handed over, so a user can tell that the stream in the holder is still
// the one over the file it was given.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"

#include <atomic>
#include <memory>

namespace Veltor::Yarv2 {

class StreamHolder {
public:
    // ArgumentNullError without a stream.
    explicit StreamHolder(std::shared_ptr<DescriptorStream> stream);

    std::atomic<std::shared_ptr<DescriptorStream>>& Slot() noexcept { return slot_; }
    const std::atomic<std::shared_ptr<DescriptorStream>>& Slot() const noexcept { return slot_; }
    int RecordedDescriptor() const noexcept { return recorded_; }

private:
    std::atomic<std::shared_ptr<DescriptorStream>> slot_;
    int recorded_;
};

// Success while the holder keeps its stream over the descriptor recorded
// when it was made; the generic failure otherwise.
StorageOutcome VerifyCurrentHandle(const StreamHolder& holder);

} // namespace Veltor::Yarv2
