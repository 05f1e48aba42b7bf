/*
 * Ties a stream to the descriptor number it had at construction, so a later check can tell whether
 * the slot still holds a stream with that number.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StreamHolder.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

StreamHolder::StreamHolder(std::shared_ptr<DescriptorStream> stream) : recorded_(stream ? stream->Descriptor() : -1) {
    if (!stream) throw ArgumentNullError("stream", "A stream holder needs its stream.");
    // The descriptor was recorded before this move empties the parameter. The release store pairs
    // with the acquire load in VerifyCurrentHandle.
    slot_.store(std::move(stream), std::memory_order_release);
}

StorageOutcome VerifyCurrentHandle(const StreamHolder& holder) {
    std::shared_ptr<DescriptorStream> current = holder.Slot().load(std::memory_order_acquire);
    if (!current || current->Descriptor() < 0 || current->Descriptor() != holder.RecordedDescriptor())
        return StorageRoot::GenericFailure();
    return StorageOutcome::Success();
}

} // namespace Veltor::Yarv2
