#include "Veltor.Mods.Common/Movement/PathFinding/CellRegion.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

CellRegion::CellRegion(PackedCell topLeft, PackedCell bottomRight, bool sameLayerOnly)
    : topLeft_(topLeft), bottomRight_(bottomRight), sameLayerOnly_(sameLayerOnly) {
    if (topLeft.Layer() != bottomRight.Layer())
        throw ArgumentError("The corners of a region lie on different layers.", "bottomRight");
}

std::string CellRegion::ToString() const {
    return fmt::format("{},{} - {},{}", topLeft_.X(), topLeft_.Y(), bottomRight_.X(), bottomRight_.Y());
}

} // namespace Veltor::Common
