#pragma once

// The map's briefing, a configuration of the world's entity: the text the
// lobby sends every joining player. A map gives its own through its rules.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class MapBriefing final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class MapBriefingConfig final : public ComponentConfig {
public:
    std::string Briefing;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
