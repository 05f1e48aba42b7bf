#pragma once

// The world's voxel model sequences, loaded once per world from the rule
// set's model definitions. On the world descriptor:
//
//     World:
//         ModelSequenceCache:

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Tesk {

class ModelSequenceCacheConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
