#pragma once

// Class markers of component configurations, read by the rules machinery.
// A configuration class states its ordering needs within an entity
// descriptor with one marker per type it waits for:
//
//     .Marker(DependsOnConfig::Of<VisibilityLayerConfig>())   // needs one, and after all of them
//     .Marker(OrderAfterConfig::Of<HealthConfig>())            // after all of them, if any
//     .Marker(RuleChangingConfig{})                            // a map defining it changes the rules
//
// The type argument is kept as the function that describes it, so that two
// configurations may name each other without their descriptions being built
// in a fixed order. Derived classes carry the markers of their bases.

#include <string_view>

namespace Veltor {

class TypeInfo;

// The rules key "Name" or "Name@instance" names the configuration class
// Name + ConfigTypeSuffix.
inline constexpr std::string_view ConfigTypeSuffix = "Config";

struct DependsOnConfig {
    const TypeInfo& (*Type)() = nullptr;
    template <class T>
    static DependsOnConfig Of() {
        return DependsOnConfig{&T::StaticType};
    }
};

struct OrderAfterConfig {
    const TypeInfo& (*Type)() = nullptr;
    template <class T>
    static OrderAfterConfig Of() {
        return OrderAfterConfig{&T::StaticType};
    }
};

// A configuration that changes the rules when a map defines it: such a map
// cannot share the content's rules.
struct RuleChangingConfig {};

} // namespace Veltor
