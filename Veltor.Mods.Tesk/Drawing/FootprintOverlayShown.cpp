/*
 * Describes the marker type, which holds no state: its presence alone suppresses the overlay.
 */
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayShown.h"

namespace Veltor::Tesk {

const TypeInfo& FootprintOverlayShown::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintOverlayShown>("FootprintOverlayShown");
    return info;
}

} // namespace Veltor::Tesk
