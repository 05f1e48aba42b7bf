/*
 * Keeps the value of one match switch, starting from the configured default and updated by
 * Created.
 */
#pragma once

// Runs a MatchOptionConfig: the value is read once, when the world entity
// is made.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOptionConfig.h"

namespace Veltor::Common {

class MatchOption final : public Object, public CreatedListener {
public:
    // Starting from Enabled gives Value a defined result before Created runs. The config is
    // dereferenced here, so it must not be null.
    explicit MatchOption(const MatchOptionConfig* config) : config_(config), value_(config->Enabled) {}

    const MatchOptionConfig& Config() const noexcept { return *config_; }
    bool Value() const noexcept { return value_; }
    void SetValue(bool value) noexcept { value_ = value; }

    void Created(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Not owned; Created reads it again after construction.
    const MatchOptionConfig* config_;
    bool value_;
};

} // namespace Veltor::Common
