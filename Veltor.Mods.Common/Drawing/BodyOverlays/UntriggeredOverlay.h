#pragma once

// A sequence overlay that nothing makes active: it is registered with the
// sprite body and ticks with it, but is never shown.

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/UntriggeredOverlayConfig.h"

namespace Veltor::Common {

class UntriggeredOverlay : public SequenceOverlay {
public:
    // The errors of the sequence overlay.
    UntriggeredOverlay(EntityInitContext& init, const UntriggeredOverlayConfig& config);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
