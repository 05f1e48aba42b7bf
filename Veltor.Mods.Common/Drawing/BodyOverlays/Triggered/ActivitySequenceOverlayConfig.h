#pragma once

// The settings of an overlay of the entity's image shown while a sequence
// that the first-kind bit of the two activity notifications started is
// running: the start sequence, then the loop, when the first notification
// carries the bit; a replay of the running sequence when the second one
// raises it and there is no start sequence; the end sequence when the
// second one drops it.
//
//     ActivitySequenceOverlay:
//         StartSequence: open
//         Sequence: active
//         EndSequence: close
//         Offset: 0,0,128

#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationWhileNotifiedConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlayConfig.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class ActivitySequenceOverlayConfig : public SequenceOverlayConfig {
public:
    // Empty: none.
    std::string StartSequence;
    std::string EndSequence;

    ActivitySequenceOverlayConfig() : SequenceOverlayConfig(AnimationWhileNotifiedConfig::DefaultSequenceName) {}

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
