#pragma once

// The condition of the timed highlight an attacked entity adds for its
// owner's side: the highlight becomes the list's current position only when
// the entity's owner is allied with the participant whose view is shown.
// Owner and viewer are read at every call, so a change of either counts.
// An entity that is gone no longer asks for the view.

#include <functional>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

std::function<bool()> MakeAttackHighlightCondition(SimEntity& entity);

} // namespace Veltor::Common
