#pragma once

// One icon the interface draws for the entity kinds whose flag is on (see
// TypeIconFlags). A component of the world's own entity; its Name must be
// unique among the world's TypeIconFlagsConfigs.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"

#include <optional>
#include <string>

namespace Veltor::Common {

class TypeIconFlagsConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::optional<std::string> Name;
    std::optional<std::string> Image;
    // Its first frame is the icon.
    std::optional<std::string> Sequence;
    std::string Palette = "chrome";

    // ContentError when another TypeIconFlagsConfig of the world's kind has
    // the same Name.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
