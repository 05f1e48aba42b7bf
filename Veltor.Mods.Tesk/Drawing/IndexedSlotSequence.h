#pragma once

// A lazy sequence of exactly one renderable: the indexed slot of an owner's
// batch at a position with a variant index, built afresh in every pass.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <memory>

namespace Veltor::Tesk {

class IndexedSlotBatch;

class IndexedSlotSequence : public FirstPassSequence<IndexedSlotSequence> {
    struct Passkey {};

public:
    IndexedSlotSequence(IndexedSlotBatch* owner, Int3Position position, int32_t index);
    IndexedSlotSequence(Passkey, IndexedSlotBatch* owner, Int3Position position, int32_t index, State state);

    const RenderablePtr& Current() const { return current_; }

private:
    friend class FirstPassSequence<IndexedSlotSequence>;

    // The slot's constructor checks the index (ArgumentOutOfRangeError).
    void StartPass();
    void ResumePass() noexcept { current_.reset(); }
    bool Advance() const noexcept { return current_ != nullptr; }
    void EndPass() noexcept { current_.reset(); }
    std::unique_ptr<IndexedSlotSequence> NewPass() const;

    IndexedSlotBatch* owner_;
    Int3Position position_;
    int32_t index_;
    RenderablePtr current_;
};

} // namespace Veltor::Tesk
