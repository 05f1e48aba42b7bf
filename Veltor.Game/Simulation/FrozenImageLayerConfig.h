#pragma once

#include "Veltor.Game/Simulation/ComponentConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor {

class FrozenImageLayer;
class ParticipantObject;
class VisibilityLayer;

// The configuration of a participant's frozen images: the edge of the
// square bins, in cells, that a cell change reaches.
class FrozenImageLayerConfig : public ComponentConfig {
public:
    int32_t BinSize = 10;

    // A new layer for the participant, listening to its visibility layer.
    std::unique_ptr<FrozenImageLayer> Create(ParticipantObject& participant, VisibilityLayer& visibility) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
