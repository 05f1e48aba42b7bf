#pragma once

// Takes resources off the ring's cells: Amount units of a cell's resource
// (below 1: all of it), only of ResourceTypes when that is not empty. Rules
// name it "RemoveResource".

#include "Veltor.Mods.Common/Combat/Warheads/CellRingImpact.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class RemoveResourceImpact : public CellRingImpact {
public:
    std::vector<std::string> ResourceTypes;
    int32_t Amount = 0;

    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
