#pragma once

// A piece of a span as the repair sequencer sees it: it can be repaired and
// demolished, names its kind and damage state (1 intact ... 32 down) and
// says where the walk over the span goes on from it.

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class SpanPiece {
public:
    virtual ~SpanPiece() = default;
    virtual void Repair(SimEntity* repairer) = 0;
    virtual void Demolish(SimEntity* attacker, DamageKindSet kinds) = 0;
    virtual const std::string& Kind() const = 0;
    virtual int32_t DamageState() const = 0;
    virtual bool IsInWorld() const = 0;
    virtual const std::vector<CellOffset>& LinkOffsets() const = 0;
    virtual PackedCell Location() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SpanPiece>("SpanPiece");
        return info;
    }
};

} // namespace Veltor::Common
