#pragma once

// The resource layer the map editor's tools edit: the editor world carries
// the played world's layer, which stays still there, beside the editor's own
// field, which writes the map. The first layer that acts in the world.

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class ResourceLayer;

// Null for a world without a world entity or a resource layer.
ResourceLayer* EditedResourceLayer(SimulationWorld& world);

} // namespace Veltor::Common
