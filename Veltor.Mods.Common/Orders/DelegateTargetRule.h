#pragma once

// An entity target rule whose tests its component binds: one for a live
// entity, one for a frozen image (none refuses images). The relation test
// of the base rule runs first.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <functional>

namespace Veltor::Common {

class DelegateTargetRule final : public CommandTargetRule {
public:
    using EntityTest = std::function<bool(const SimEntity& subject, const SimEntity& target, int32_t modifiers)>;
    using ImageTest = std::function<bool(const SimEntity& subject, const FrozenImage& image, int32_t modifiers)>;

    // ArgumentNullError for an empty entity test.
    DelegateTargetRule(std::string commandName, int32_t priority, std::string pointer, bool targetsEnemies,
                       bool targetsAllies, EntityTest entityTest, ImageTest imageTest = nullptr);

protected:
    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                         std::string& pointer) override;
    bool CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image, int32_t modifiers,
                              std::string& pointer) override;

private:
    EntityTest entityTest_;
    ImageTest imageTest_;
};

} // namespace Veltor::Common
