#pragma once

// A facing that its creator keeps changing, meant for one component
// configuration of a new entity (matched by the instance name): a function
// asked for the facing each time. It exists only at run time and is never
// written out.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <string>

namespace Veltor::Common {

class ConfigFacingProviderInit final : public EntityInit, public UnsavedInit {
public:
    using FacingFunction = std::function<TurnAngle()>;

    // ArgumentNullError for an empty function.
    ConfigFacingProviderInit(const ComponentConfig& config, FacingFunction facing)
        : ConfigFacingProviderInit(config.InstanceName, std::move(facing)) {}
    ConfigFacingProviderInit(std::string instanceName, FacingFunction facing);

    const FacingFunction& Function() const noexcept { return facing_; }

    TextNode Save() const override { return TextNode(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    FacingFunction facing_;
};

} // namespace Veltor::Common
