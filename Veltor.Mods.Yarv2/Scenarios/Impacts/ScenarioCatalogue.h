#pragma once

// The four weapon impact scenarios, built once and read-only afterwards.
// Names are compared as bytes, so a name in another letter case is not
// found.

#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioDefinition.h"

#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ScenarioCatalogue {
public:
    ScenarioCatalogue() = delete;

    static constexpr std::string_view GrenadeName = "Grenade";
    static constexpr std::string_view FlakName = "FlakShell";
    static constexpr std::string_view MortarName = "MortarShell";
    static constexpr std::string_view DepthChargeName = "DepthCharge";

    // ArgumentError (parameter "name") for a name the catalogue does not
    // hold.
    static const ScenarioDefinition& Lookup(std::string_view name);
    // The four definitions in catalogue order.
    static std::vector<const ScenarioDefinition*> All();
};

} // namespace Veltor::Yarv2
