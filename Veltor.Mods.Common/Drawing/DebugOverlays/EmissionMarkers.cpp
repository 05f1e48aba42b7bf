#include "Veltor.Mods.Common/Drawing/DebugOverlays/EmissionMarkers.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitter.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"

namespace Veltor::Common {

RenderableList EmissionMarkers(const MountedEmitter& emitter, const SimEntity& entity) {
    const ArgbColor colour = emitter.IsDisabled() ? ArgbColor::Gainsboro : ArgbColor::Lime;
    const Int3Offset alongY(0, EmissionMarkerHalfLength, 0), alongX(EmissionMarkerHalfLength, 0, 0);
    RenderableList markers;
    for (const Int3Position& p : emitter.EmissionPoints(entity)) {
        markers.push_back(std::make_shared<GradientLineItem>(p - alongY, p + alongY, 1.0F, colour, colour));
        markers.push_back(std::make_shared<GradientLineItem>(p - alongX, p + alongX, 1.0F, colour, colour));
    }
    return markers;
}

} // namespace Veltor::Common
