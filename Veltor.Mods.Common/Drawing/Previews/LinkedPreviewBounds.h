#pragma once

// The screen rectangles of the preview a carrier shows of its linked
// entity: one per cached preview sprite, taken at the carrier's centre (read
// once, at the first step) without the linked entity's local offset. The
// link state is not asked: whatever cache the component holds is measured,
// and nothing without one.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <cstddef>
#include <memory>

namespace Veltor {
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class LinkedPreviewSource;

class LinkedPreviewBounds : public FirstPassSequence<LinkedPreviewBounds> {
    struct Passkey {};

public:
    // The source, the carrier and the renderer must outlive the walk.
    LinkedPreviewBounds(LinkedPreviewSource& source, const SimEntity& carrier, const WorldRenderer& renderer);
    LinkedPreviewBounds(Passkey, LinkedPreviewSource& source, const SimEntity& carrier, const WorldRenderer& renderer,
                        State state);

    const IntRect& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<LinkedPreviewBounds>;

    void StartPass();
    void ResumePass() noexcept {}
    bool Advance();
    void EndPass() noexcept { next_ = 0; }
    std::unique_ptr<LinkedPreviewBounds> NewPass() const;

    LinkedPreviewSource* source_;
    const SimEntity* carrier_;
    const WorldRenderer* renderer_;
    Int3Position centre_;
    std::size_t next_ = 0;
    IntRect current_;
};

} // namespace Veltor::Common
