#pragma once

// A target as one participant may see it: an entity hidden from the viewer
// becomes the frozen image the viewer remembers, a remembered image becomes
// the live entity again once it is seen, and a target whose entity was
// replaced follows the replacement. Bots see through the fog and only turn
// images back into their entities.

#include "Veltor.Game/Simulation/CommandTarget.h"

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

// hidden comes back true for an entity target that the viewer can neither
// see nor remembers; the target is then returned unchanged.
// NullReferenceError for a frozen-image target without an image.
CommandTarget ResolveTargetForViewer(const CommandTarget& target, const ParticipantObject& viewer, bool& hidden);
// The same, with CommandTarget::None in place of a hidden target.
CommandTarget ResolveTargetForViewerOrInvalid(const CommandTarget& target, const ParticipantObject& viewer);

} // namespace Veltor::Common
