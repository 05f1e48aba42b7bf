#pragma once

// Gives a component its own configuration type: Config() returns the
// derived configuration, so a component never casts its configuration.
//
//     class Cloak : public ConditionalComponentOf<CloakConfig> { ... };
//     class Sensor : public ConditionalComponentOf<SensorConfig, TwoConditionComponent> { ... };
//
// Base is ConditionalComponent or a class derived from it whose constructor
// takes the configuration; the type description names Base (or
// ConditionalComponent) as the base class, as this template has none.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"

#include <type_traits>

namespace Veltor {

template <class TConfig, class Base = ConditionalComponent>
class ConditionalComponentOf : public Base {
    static_assert(std::is_base_of_v<ConditionalComponent, Base>, "Base must be a conditional component");

public:
    const TConfig& Config() const noexcept { return *config_; }

protected:
    // The base raises NullReferenceError for a null configuration.
    explicit ConditionalComponentOf(const TConfig* config) : Base(config), config_(config) {}

private:
    const TConfig* config_;
};

} // namespace Veltor
