#pragma once

// Finding a contamination layer by its Name: at rules load among the world
// descriptor's layer configurations (a user of a layer must name exactly
// one), and in a running world among the world entity's layers.

#include <string_view>

namespace Veltor {
class RuleSet;
class SimulationWorld;
}

namespace Veltor::Yarv2 {

class CellContaminationLayer;

// ContentError naming the user and the layer when the rules' world
// descriptor has no layer of that name, or more than one.
void CheckContaminationLayerName(const RuleSet& rules, std::string_view layerName, std::string_view user);
// The first layer of the world entity with that name; null for none.
CellContaminationLayer* FindContaminationLayer(const SimulationWorld& world, std::string_view layerName);

} // namespace Veltor::Yarv2
