#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/GrantedFlagNameSource.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntityConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHoldConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace GrantedFlagNamesTests {

// What a rule check of flag names would do: ask every configuration, found
// by its type description, for the names it may grant.
std::vector<std::string> CollectGrantedNames(const std::vector<std::shared_ptr<ComponentConfig>>& configs) {
    std::vector<std::string> names;
    for (const auto& config : configs)
        if (const auto* source = TypeCast<Common::GrantedFlagNameSource>(config.get()))
            for (std::string& name : source->GrantedFlagNames()) names.push_back(std::move(name));
    return names;
}

TEST(GrantedFlagNames, HoldsAndPassengersReportThePerTypeFlags) {
    auto hold = std::make_shared<CarrierHoldConfig>();
    hold->LoadedFlag = "loaded"; // a fixed name: the checks know it already
    hold->PassengerTypeFlags.Add("rifle", "rifles");
    hold->PassengerTypeFlags.Add("heavy", "heavies");
    auto carried = std::make_shared<CarriedEntityConfig>();
    carried->CarrierTypeFlags.Add("truck", "in-truck");
    EXPECT_EQ(CollectGrantedNames({hold, carried}), (std::vector<std::string>{"rifles", "heavies", "in-truck"}));
}

} // namespace GrantedFlagNamesTests
} // namespace Veltor::Yarv2
