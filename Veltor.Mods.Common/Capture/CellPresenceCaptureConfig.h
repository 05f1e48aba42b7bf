#pragma once

// Presence capture by the entities on the cells at CellOffsets from the
// entity's cell (its own cell alone when the offsets give none).
//
//     CellPresenceCapture:
//         CellOffsets: 0,0, 1,0, 0,1, 1,1

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Mods.Common/Capture/PresenceCaptureConfigBase.h"

#include <vector>

namespace Veltor::Common {

class CellPresenceCaptureConfig final : public PresenceCaptureConfigBase {
public:
    std::vector<CellOffset> CellOffsets;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
