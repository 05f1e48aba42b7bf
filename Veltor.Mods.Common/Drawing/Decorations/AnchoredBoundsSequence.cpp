/*
 * Walks over a single rectangle, which Advance measures from the decoration's outline when the
 * walk first steps and not when the sequence is made.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredBoundsSequence.h"

#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredDecoration.h"

namespace Veltor::Common {

AnchoredBoundsSequence::AnchoredBoundsSequence(const AnchoredDecoration& decoration, const SimEntity& entity,
                                               const OutlineView& view)
    : AnchoredBoundsSequence(Passkey{}, decoration, entity, view, State::Created) {}

AnchoredBoundsSequence::AnchoredBoundsSequence(Passkey, const AnchoredDecoration& decoration, const SimEntity& entity,
                                               const OutlineView& view, State state)
    : FirstPassSequence(state), decoration_(&decoration), entity_(&entity), view_(view) {}

bool AnchoredBoundsSequence::Advance() {
    // The flag makes the second step end the pass. It is set only after the measurement, so a
    // Bounds call that throws does not count as a step taken.
    if (yielded_) return false;
    current_ = decoration_->Bounds(*entity_, view_).BoundingRect();
    yielded_ = true;
    return true;
}

std::unique_ptr<AnchoredBoundsSequence> AnchoredBoundsSequence::NewPass() const {
    // Another pass gets its own object and flag, so passes do not disturb each other, and it
    // measures the outline afresh.
    return std::make_unique<AnchoredBoundsSequence>(Passkey{}, *decoration_, *entity_, view_, State::Ready);
}

} // namespace Veltor::Common
