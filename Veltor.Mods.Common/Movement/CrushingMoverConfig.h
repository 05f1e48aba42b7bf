#pragma once

// The configuration of a mover that crushes what it drives over: the crush
// classes it crushes and the damage kinds of the blow. Read from an
// entity's descriptor where the entity itself is not asked (a box landing
// on it, a victim judging its crusher).

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/CrushClassSet.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CrushingMoverConfig {
public:
    virtual ~CrushingMoverConfig() = default;
    virtual CrushClassSet CrushClasses() const = 0;
    virtual DamageKindSet CrushDamageKinds() const { return {}; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CrushingMoverConfig>("CrushingMoverConfig");
        return info;
    }
};

// The first crushing mover configuration of the entity's descriptor, or null.
const CrushingMoverConfig* CrushingMoverOf(const SimEntity& entity);
// The damage kinds of a crush by the entity: its mover's, none without one.
DamageKindSet CrushDamageKindsOf(const SimEntity& crusher);

} // namespace Veltor::Common
