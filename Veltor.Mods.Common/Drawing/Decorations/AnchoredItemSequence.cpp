/*
 * Makes the status bar item of an anchored decoration when a walk asks for it. Advance takes the
 * outline from the decoration, hands its points to a new item and leaves that in current_ for
 * Current to return. The yielded_ flag then ends the pass at the next step.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredItemSequence.h"

#include "Veltor.Mods.Common/DrawItems/IsometricBarsItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredDecoration.h"

#include <vector>

namespace Veltor::Common {

AnchoredItemSequence::AnchoredItemSequence(const AnchoredDecoration& decoration, const SimEntity& entity,
                                           const OutlineView& view, bool showHealth, bool showValueBars)
    : AnchoredItemSequence(Passkey{}, decoration, entity, view, showHealth, showValueBars, State::Created) {}

AnchoredItemSequence::AnchoredItemSequence(Passkey, const AnchoredDecoration& decoration, const SimEntity& entity,
                                           const OutlineView& view, bool showHealth, bool showValueBars, State state)
    : FirstPassSequence(state), decoration_(&decoration), entity_(&entity), view_(view), showHealth_(showHealth),
      showValueBars_(showValueBars) {}

bool AnchoredItemSequence::Advance() {
    if (yielded_ || !(showHealth_ || showValueBars_)) return false;
    const Polygon outline = decoration_->Bounds(*entity_, view_);
    std::vector<Int2Pair> points;
    // An outline without a vertex list leaves the points empty, and the item is still made.
    if (outline.Vertices() != nullptr) points = *outline.Vertices();
    current_ =
        std::make_shared<IsometricBarsItem>(decoration_->Subject(), std::move(points), showHealth_, showValueBars_);
    // Set only once the item exists, so an exception from the measuring above does not mark the
    // pass as done.
    yielded_ = true;
    return true;
}

// Copies the inputs but not the item or yielded_, so the two walks progress independently.
std::unique_ptr<AnchoredItemSequence> AnchoredItemSequence::NewPass() const {
    return std::make_unique<AnchoredItemSequence>(Passkey{}, *decoration_, *entity_, view_, showHealth_, showValueBars_,
                                                  State::Ready);
}

} // namespace Veltor::Common
