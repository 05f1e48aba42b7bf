#pragma once

// A producer whose units arrive from the map edge instead of leaving it:
// each appears on the edge cell nearest the producer (for a ground unit,
// the nearest one it can stand on and from which it can reach the
// producer's rally path; a flyer at its cruise height), or on the cell of
// the producer's SpawnCellValue, faces its first path cell and moves along
// the rally path. The settings are the plain producer's.

#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"

namespace Veltor::Common {

class EdgeSpawnProductionConfig : public ProductionExitSpawnerConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
