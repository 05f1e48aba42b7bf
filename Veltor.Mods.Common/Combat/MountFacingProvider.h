#pragma once

// A rotating mount's local facing asked afresh each time it is needed (a
// preview that follows a live mount): never saved.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <functional>
#include <string>

namespace Veltor::Common {

class MountFacingProvider final : public EntityInit, public UnsavedInit {
public:
    using Function = std::function<TurnAngle()>;

    // ArgumentNullError for an empty function.
    MountFacingProvider(std::string instanceName, Function provider)
        : EntityInit(std::move(instanceName)), provider_(std::move(provider)) {
        if (!provider_) throw ArgumentNullError("provider");
    }
    MountFacingProvider(const ComponentConfig& config, Function provider)
        : MountFacingProvider(config.InstanceName, std::move(provider)) {}

    const Function& Provider() const noexcept { return provider_; }

    TextNode Save() const override { return TextNode(); }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MountFacingProvider>("MountFacingProvider")
                                          .Base<EntityInit>()
                                          .Interface<UnsavedInit>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Function provider_;
};

} // namespace Veltor::Common
