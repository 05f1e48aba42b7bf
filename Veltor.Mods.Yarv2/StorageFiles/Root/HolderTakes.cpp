/*
 * Closes an entry only after the exchange has emptied its slot, so a repeated call finds nothing
 * to close, whereas reading leaves the stream in its slot.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/HolderTakes.h"

namespace Veltor::Yarv2 {

void TakeAndCloseEntry(std::atomic<std::shared_ptr<EntryDescriptor>>& slot) {
    if (std::shared_ptr<EntryDescriptor> taken = slot.exchange(nullptr, std::memory_order_acq_rel)) taken->Close();
}

std::shared_ptr<Stream> CurrentReader(const std::atomic<std::shared_ptr<Stream>>& slot) {
    std::shared_ptr<Stream> current = slot.load(std::memory_order_acquire);
    if (!current) throw ObjectDisposedError("Stream");
    current->Seek(0, SeekOrigin::Current);
    return current;
}

} // namespace Veltor::Yarv2
