#pragma once

// Marks a kind of entity that the computer opponents never target nor count
// as a threat: only the presence of the configuration on a descriptor is
// read. Its component carries nothing.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class AiTargetExclusionConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class AiTargetExclusion final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
