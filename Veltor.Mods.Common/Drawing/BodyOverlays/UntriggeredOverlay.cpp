/*
 * Builds a sequence overlay whose activity test answers false at every call, yet still starts the
 * configured sequence, with an empty callback for its end.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/UntriggeredOverlay.h"

namespace Veltor::Common {

UntriggeredOverlay::UntriggeredOverlay(EntityInitContext& init, const UntriggeredOverlayConfig& config)
    : SequenceOverlay(init, config, "untriggered overlay", [] { return false; }) {
    PlayThen(config.Sequence, {});
}

const TypeInfo& UntriggeredOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<UntriggeredOverlay>("UntriggeredOverlay").Base<SequenceOverlay>();
    return info;
}

} // namespace Veltor::Common
