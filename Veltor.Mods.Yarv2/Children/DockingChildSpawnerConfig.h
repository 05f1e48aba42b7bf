#pragma once

// A parent whose children wait docked inside it (see DockingChildSpawner).

#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

class DockingChildSpawnerConfig : public ChildSpawnerConfig {
public:
    // Held by the parent for a short time after each launch; empty: none.
    std::string LaunchingFlag;
    // Granted to the parent once per docked child; empty: none.
    std::string DockedFlag;
    // Ticks a docked child waits before it can be launched again, before
    // the parent's reload modifiers.
    int32_t ReloadDelay = 150;
    // How long LaunchingFlag stays after the last launch.
    int32_t LaunchingFlagTicks = 15;
    // A docking child is healed fully.
    bool RepairOnDock = true;

    // As ChildSpawnerConfig, with the children's link a ReturningChildLink.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
