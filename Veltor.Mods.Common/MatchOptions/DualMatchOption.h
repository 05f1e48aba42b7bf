#pragma once

// Runs a DualMatchOptionConfig: the two switches of placement, read once
// when the world entity is made. A is whether allied entities count like
// the player's own when a placement looks for nearby and providing
// entities; B is whether entities that need a provider must be placed in
// one's range (and providers show their range).

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/MatchOptions/DualMatchOptionConfig.h"

namespace Veltor::Common {

class DualMatchOption final : public Object, public CreatedListener {
public:
    explicit DualMatchOption(const DualMatchOptionConfig* config)
        : config_(config), valueA_(config->EnabledA), valueB_(config->EnabledB) {}

    const DualMatchOptionConfig& Config() const noexcept { return *config_; }
    bool ValueA() const noexcept { return valueA_; }
    bool ValueB() const noexcept { return valueB_; }
    void SetValueA(bool value) noexcept { valueA_ = value; }
    void SetValueB(bool value) noexcept { valueB_ = value; }

    void Created(SimEntity& entity) override;

    // The values of the world entity's DualMatchOption; false without one.
    static bool ValueAOf(const SimulationWorld& world);
    static bool ValueBOf(const SimulationWorld& world);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const DualMatchOptionConfig* config_;
    bool valueA_;
    bool valueB_;
};

} // namespace Veltor::Common
