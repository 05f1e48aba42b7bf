/*
 * Works out which map cells an impact covers, for derived warheads that then change those cells.
 * Size is checked at load by RulesLoaded, while RingCells evaluates the target, the height and the
 * ring anew on each impact.
 */
#include "Veltor.Mods.Common/Combat/Warheads/CellRingImpact.h"

#include "Veltor.Game/Map/AnnulusCells.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor::Common {

const TypeInfo& CellRingImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellRingImpact>("CellRingImpact")
                                      .Base<WarheadDefinition>()
                                      .Field("Size", &CellRingImpact::Size);
    return info;
}

void CellRingImpact::RulesLoaded() {
    if (Size.empty()) throw ContentError("Size of a cell warhead needs at least its outer radius.");
}

std::vector<PackedCell> CellRingImpact::RingCells(const CommandTarget& target, const ImpactArgs& args) const {
    // Tested before the firer, so an impact on nothing returns quietly even when the args carry no
    // firer.
    if (target.Kind() == TargetKind::None) return {};
    if (args.firer == nullptr) throw NullReferenceError("The impact has no firer.");
    const GridMap* map = args.firer->World().Map();
    if (map == nullptr) throw NullReferenceError("The cell warhead's world has no map.");
    const Int3Position position = target.CenterPosition();
    // A height equal to AirThreshold still touches the ground. The Size test covers a warhead
    // whose RulesLoaded was not run, as Size[0] is read next.
    if (map->HeightAboveTerrain(position) > AirThreshold.Length || Size.empty()) return {};
    const int32_t outer = Size[0];
    // Size {3} and Size {3, -2} both give the full disc of radius 3; {3, 1} starts at ring 1.
    const int32_t inner = Size.size() > 1 ? std::max(Size[1], 0) : 0;
    std::vector<PackedCell> cells;
    for (PackedCell cell : map->CellsInAnnulus(map->CellOfPosition(position), inner, outer, false))
        cells.push_back(cell);
    return cells;
}

} // namespace Veltor::Common
