/*
 * Builds the list of cases afresh on each call from the constants in the header, pair cases first
 * and single cases last.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProjectileCaseCatalogue.h"

#include "Veltor.Mods.Yarv2/Scenarios/Flights/FlightTypes.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::vector<ProjectileCase> ProjectileCaseCatalogue::All() {
    std::vector<ProjectileCase> cases;
    for (const int32_t distance : Distances) {
        // The last two values are SwitchMode and PairCase, in that order; swapping them would
        // still compile. The distance is padded to two digits, so 6 gives "Pair at 06 cells".
        cases.push_back({fmt::format("Pair at {:02} cells", distance), std::string(FlightTypes::PairLabelType),
                         std::string(DirectName), distance, false, true});
        cases.push_back({fmt::format("Pair switched at {:02} cells", distance), std::string(FlightTypes::PairLabelType),
                         std::string(SwitchedName), distance, true, true});
    }
    cases.push_back(
        {"Single flyer", std::string(FlightTypes::SingleTypeA), std::string(FlyerName), SingleDistance, false, false});
    cases.push_back({"Single reference flyer", std::string(FlightTypes::SingleTypeB), std::string(ReferenceName),
                     SingleDistance, false, false});
    return cases;
}

} // namespace Veltor::Yarv2
