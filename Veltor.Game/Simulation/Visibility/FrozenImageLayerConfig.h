#pragma once

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {

class EntityInitContext;
class FrozenImageLayer;
class ParticipantObject;
class VisibilityLayer;

// The configuration of a participant's frozen images: the edge of the
// square bins, in cells, that a cell change reaches.
class FrozenImageLayerConfig : public ComponentConfig {
public:
    int32_t BinSize = 10;

    // A new layer for the owner of the entity being built, listening to the
    // entity's visibility layer (whose configuration comes first).
    // InvalidOperationError for an entity without an owner or without a
    // visibility layer.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    std::vector<const TypeInfo*> RequiredTypes() const override;
    // A new layer for the participant, listening to its visibility layer.
    std::unique_ptr<FrozenImageLayer> Create(ParticipantObject& participant, VisibilityLayer& visibility) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
