/*
 * Decides whether a map cell counts towards a resource's preview colours.
 */
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourcePreviewCellTest.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Tesk {

bool ResourcePreviewCellTest::operator()(PackedCell cell) const {
    if (Map == nullptr) throw NullReferenceError("The resource preview cell test has no map.");
    const auto& resources = Map->Resources();
    // Comes first, so that a host cell outside the map is refused too and the lookups below get
    // only cells of the map.
    if (!resources.Contains(cell)) return false;
    if (HostCells != nullptr && HostCells->contains(cell)) return true;
    return resources[cell].Kind == ResourceIndex && Map->Ramps()[cell] == 0;
}

} // namespace Veltor::Tesk
