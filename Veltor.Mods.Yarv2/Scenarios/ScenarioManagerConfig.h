#pragma once

// The world component that starts the unattended scenario runner
// (ScenarioManager). Naming it on the world entity costs a player nothing:
// without the runner's settings the manager never acts.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Yarv2 {

class ScenarioManager;

class ScenarioManagerConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // A new manager: no controller, no countdown.
    std::unique_ptr<ScenarioManager> Create() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
