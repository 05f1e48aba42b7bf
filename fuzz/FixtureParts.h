#pragma once

// What every entity of a real rule set has and the small fixture worlds of
// some targets lack: a default visibility (here: seen by everyone) and, for
// entities without a mover, a place (a fixed centre). The code under test
// asks any entity for both; without them it stops on the fixture, not on
// the input.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Fuzzing {

class SeenByAll final : public Object, public DefaultVisibility {
public:
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return true; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SeenByAll>("FuzzSeenByAll").Interface<DefaultVisibility>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class StandingPart final : public Object, public PositionSource {
public:
    explicit StandingPart(Int3Position centre) : centre_(centre) {}
    PackedCell Location() const override { return PackedCell(centre_.X / 1024, centre_.Y / 1024); }
    Int3Position CenterPosition() const override { return centre_; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StandingPart>("FuzzStandingPart").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Int3Position centre_;
};

// Both parts, for an entity standing in the middle of the cell.
inline void AddStandingParts(std::vector<std::unique_ptr<Object>>& parts, int32_t cellX, int32_t cellY) {
    parts.push_back(std::make_unique<StandingPart>(Int3Position(cellX * 1024 + 512, cellY * 1024 + 512, 0)));
    parts.push_back(std::make_unique<SeenByAll>());
}

} // namespace Veltor::Fuzzing
