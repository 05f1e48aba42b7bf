#pragma once

// The tuning of a computer participant's gatherer manager, on the
// participant's own entity:
//
//     AiGathererManager:
//         GathererTypes: harvester
//         DepotTypes: refinery
//         RescanInterval: 50
//         NoWorkRetryPasses: 5
//         DangerBlockSize: 10240
//         DangerWeight: 20
//
// One gatherer is wanted per depot. Danger is counted in square blocks of
// DangerBlockSize world units (whole cells, at least one); each living enemy
// in reach of a block makes every cell of it cost DangerWeight times the
// cheapest terrain more.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace Veltor::Common {

class AiGathererManagerConfig final : public ConditionalComponentConfig {
public:
    std::set<std::string> GathererTypes;
    std::set<std::string> DepotTypes;
    // Ticks between two rescans of the gatherers.
    int32_t RescanInterval = 50;
    // Passes a gatherer sits out after a search that found no cell.
    int32_t NoWorkRetryPasses = 5;
    int32_t DangerBlockSize = 10240;
    int32_t DangerWeight = 20;

    // The block size in cells. A size below one cell would leave nothing to
    // divide the cells by, so it counts as one.
    int32_t DangerBlockCells() const noexcept { return std::max(1, DangerBlockSize / 1024); }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
