/*
 * Yields one slot per pass. The public constructor starts in the Created state, while NewPass
 * copies the same settings into a sequence that is Ready.
 */
#include "Veltor.Mods.Tesk/Drawing/IndexedSlotSequence.h"

#include "Veltor.Mods.Tesk/Drawing/IndexedSlot.h"

namespace Veltor::Tesk {

IndexedSlotSequence::IndexedSlotSequence(IndexedSlotBatch* owner, Int3Position position, int32_t index)
    : IndexedSlotSequence(Passkey{}, owner, position, index, State::Created) {}

IndexedSlotSequence::IndexedSlotSequence(Passkey, IndexedSlotBatch* owner, Int3Position position, int32_t index,
                                         State state)
    : FirstPassSequence(state), owner_(owner), position_(position), index_(index) {}

// The slot is made here, so a bad index throws when a pass starts, not when the sequence is
// constructed.
void IndexedSlotSequence::StartPass() { current_ = std::make_shared<IndexedSlot>(owner_, position_, index_); }

std::unique_ptr<IndexedSlotSequence> IndexedSlotSequence::NewPass() const {
    return std::make_unique<IndexedSlotSequence>(Passkey{}, owner_, position_, index_, State::Ready);
}

} // namespace Veltor::Tesk
