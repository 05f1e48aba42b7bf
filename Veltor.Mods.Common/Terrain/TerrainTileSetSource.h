#pragma once

// The rules context's tile sets read as terrain tile sets: the makers given,
// with TileSets set to read each file of the content's tile-set list with
// the TerrainTileSetLoader.

#include "Veltor.Game/Context/RuleSet.h"

namespace Veltor::Common {

RuleSetMakers WithTerrainTileSets(RuleSetMakers makers = {});

} // namespace Veltor::Common
