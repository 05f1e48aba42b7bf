#pragma once

// Where an entity is, for the sight tests of the components that hide it:
// the cells it occupies (its footprint's occupied cells at the location, or
// the location cell alone), and the one position a test may look at in
// their place.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/MapCoord.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class VisibilityLayer;
}

namespace Veltor::Common {

// The map coordinates of the occupied cells, in footprint order: the
// footprint component's, else the descriptor's footprint at the location.
std::vector<MapCoord> EntityPlaceCells(const SimEntity& entity);

// Mode 0 has no single position; 2 is the point on the terrain below the
// centre; any other value the centre itself.
Int3Position SightTestPosition(const SimEntity& entity, int32_t mode);

// The place test of a mode against one layer: any occupied cell (mode 0)
// or the tested position, explored or, when asked, visible.
bool PlaceSeenBy(const SimEntity& entity, int32_t mode, const VisibilityLayer& layer, bool visible);

// True without a viewer, and when the owner's stance toward the viewer has
// no bit outside the mask (an entity without owner always takes the test).
bool ShownWithoutSightTest(const SimEntity& entity, const ParticipantObject* viewer, int32_t alwaysVisibleStances);

// The visibility layer of the participant's own entity, or null.
const VisibilityLayer* ViewerLayer(const ParticipantObject& viewer);

} // namespace Veltor::Common
