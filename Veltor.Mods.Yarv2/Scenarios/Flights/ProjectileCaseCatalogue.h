#pragma once

// The eight flight cases, in the order they run: for each of three
// distances a pair case as the shooter stands and one with its mode
// switched, then the two single cases whose tracks must agree.

#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProjectileCase.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ProjectileCaseCatalogue {
public:
    ProjectileCaseCatalogue() = delete;

    static constexpr std::array<int32_t, 3> Distances = {6, 10, 14};
    static constexpr int32_t SingleDistance = 10;
    static constexpr std::string_view DirectName = "direct-hit";
    static constexpr std::string_view SwitchedName = "switched-hit";
    static constexpr std::string_view FlyerName = "flyer-arrived";
    static constexpr std::string_view ReferenceName = "reference-arrived";

    static std::vector<ProjectileCase> All();
};

} // namespace Veltor::Yarv2
