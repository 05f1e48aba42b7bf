#pragma once

// Taking what a holder keeps: each take is one atomic exchange of the
// holder's slot with empty, so of two racing takers exactly one gets the
// object and the other sees the empty slot.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/EntryDescriptor.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <atomic>
#include <memory>

namespace Veltor::Yarv2 {

// Empties the slot and closes the entry it held, when there was one.
void TakeAndCloseEntry(std::atomic<std::shared_ptr<EntryDescriptor>>& slot);

// The slot's object, leaving it empty; InvalidOperationError when it was
// already taken.
template <typename T>
std::shared_ptr<T> TakeOnce(std::atomic<std::shared_ptr<T>>& slot) {
    std::shared_ptr<T> taken = slot.exchange(nullptr, std::memory_order_acq_rel);
    if (!taken) throw InvalidOperationError("The holder's object was already taken.");
    return taken;
}

// The slot's stream, still in the slot; ObjectDisposedError once it was
// taken. The stream is asked where it stands first, so that a stream closed
// under the holder fails here rather than at the caller's first read.
std::shared_ptr<Stream> CurrentReader(const std::atomic<std::shared_ptr<Stream>>& slot);

} // namespace Veltor::Yarv2
