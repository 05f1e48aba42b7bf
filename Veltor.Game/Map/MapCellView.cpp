#include "Veltor.Game/Map/MapCellView.h"

#include "Veltor.Game/Map/GridMap.h"

namespace Veltor {

MapCellView::MapCellView(const GridMap& map, ProjectedMapCoord topLeft, ProjectedMapCoord bottomRight)
    : topLeft_(topLeft), bottomRight_(bottomRight), mapTopLeft_(topLeft.ToMapCoord()) {
    int32_t reach = map.Shape().MaximumTerrainHeight();
    // How many rows below the rectangle a raised cell can lie and still
    // show inside it.
    if (map.GridTypeValue() != 1) reach >>= 1;
    mapBottomRight_ = map.Heights().Clamp(MapCoord(bottomRight.U, bottomRight.V + reach));
}

} // namespace Veltor
