#pragma once

// See ModifierListComponentConfig. The range modifiers are the entity's
// RangeModifierSource components, gathered once at creation and read at
// each question.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Modifiers/ModifierListComponentConfig.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class RangeModifierSource;

class ModifierListComponent final : public ConditionalComponentOf<ModifierListComponentConfig> {
public:
    explicit ModifierListComponent(const ModifierListComponentConfig* config) : ConditionalComponentOf(config) {}

    // 0 while disabled; otherwise BaseRange times every modifier's
    // percentage / 100, truncated once.
    int32_t GetModifier() const;
    bool AppliesTo(ModifierKindSet kinds) const noexcept { return Config().Kinds.Overlaps(kinds); }
    const std::vector<const RangeModifierSource*>& RangeModifiers() const noexcept { return rangeModifiers_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    std::vector<const RangeModifierSource*> rangeModifiers_;
};

} // namespace Veltor::Common
