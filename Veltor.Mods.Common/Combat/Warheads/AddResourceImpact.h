#pragma once

// Seeds ResourceType on the ring's cells that the world's resource layer
// accepts: each gets a random amount of 1 up to one less than the units it
// lacks of the type's maximum density (1 when it lacks one or two), drawn
// from the shared generator. A cell already full gets nothing. Rules name
// it "AddResource".

#include "Veltor.Mods.Common/Combat/Warheads/CellRingImpact.h"

#include <string>

namespace Veltor::Common {

class AddResourceImpact : public CellRingImpact {
public:
    std::string ResourceType;

    // Also ContentError naming ResourceType when it is empty.
    void RulesLoaded() override;
    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
