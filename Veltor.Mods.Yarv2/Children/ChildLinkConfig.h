#pragma once

// The link of a child that a ChildSpawner built (see ChildLink).

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

namespace Veltor::Yarv2 {

class ChildLinkConfig : public ComponentConfig {
public:
    // The kinds of every kill the link carries out.
    DamageKindSet DamageTypes;
    // A child that goes to another owner than its parent's is not killed.
    bool SurviveCapture = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
