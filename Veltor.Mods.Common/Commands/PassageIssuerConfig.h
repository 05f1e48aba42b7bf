#pragma once

// An entity that can go through passages (see PassageEndpoints): aimed at
// an entity with a usable passage, it moves to the passage's first cell,
// then on to its second. While RestrictCondition holds the command needs
// the force modifier.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <memory>
#include <string>

namespace Veltor {
class FlagExpression;
}

namespace Veltor::Common {

class PassageIssuerConfig final : public ComponentConfig {
public:
    PassageIssuerConfig();

    std::string TargetCursor;
    std::string BlockedTargetCursor;
    std::string CommandFeedback;
    std::shared_ptr<const FlagExpression> RestrictCondition;
    // The second move's line; the first takes the mover's own colour.
    ArgbColor TargetLineColor{0xFF008000};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
