#pragma once

// The kind an entity's type declares for the entities that accept kinds
// (see TargetAcceptanceConfig). An empty name is no kind.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string>

namespace Veltor::Common {

class EntityKindConfig final : public ComponentConfig {
public:
    std::string KindName;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// The configuration's place among the entity's components; it does nothing.
class EntityKind final : public Object {
public:
    explicit EntityKind(const EntityKindConfig& config) : config_(&config) {}
    const EntityKindConfig& Config() const noexcept { return *config_; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const EntityKindConfig* config_;
};

} // namespace Veltor::Common
