/*
 * Holds two on/off values that start from the configuration and can then be changed for this
 * object alone.
 */
#pragma once

// Runs a DualMatchOptionConfig.

#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Common/Match/DualMatchOptionConfig.h"

namespace Veltor::Common {

class DualMatchOption final : public Object, public CreatedListener {
public:
    // The configuration is read at once and its pointer kept, so it must not be null and must
    // outlive this object.
    explicit DualMatchOption(const DualMatchOptionConfig* config)
        : config_(config), valueA_(config->EnabledA), valueB_(config->EnabledB) {}

    const DualMatchOptionConfig& Config() const noexcept { return *config_; }
    bool ValueA() const noexcept { return valueA_; }
    bool ValueB() const noexcept { return valueB_; }
    // Changes only this object's copy; Config() still reports the starting value.
    void SetValueA(bool value) noexcept { valueA_ = value; }
    void SetValueB(bool value) noexcept { valueB_ = value; }

    void Created(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const DualMatchOptionConfig* config_;
    bool valueA_;
    bool valueB_;
};

} // namespace Veltor::Common
