#pragma once

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

// One percentage for a quantity of the entity, switched off by its condition.
class PercentModifierConfig : public ConditionalComponentConfig {
public:
    int32_t Percent = 100;

    // The answer without a runtime object: the percent when the condition
    // holds with no flag set, else 100.
    int32_t DefaultPercent() const noexcept { return EnabledWithNoFlags() ? Percent : 100; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// The same, linked to the component of the owner's participant entity that
// spreads this modifier's effect (a ModifierLinkTarget).
class LinkedPercentModifierConfig : public PercentModifierConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// A percentage that applies only to some kinds (all kinds while Kinds is
// empty) and, with a requirement, only to subjects that carry one of its
// names. It answers at configuration level and makes no component.
class KindFilteredPercentModifierConfig : public ConditionalComponentConfig {
public:
    int32_t Percent = 100;
    std::set<std::string> Requirement;
    std::set<std::string> Kinds;

    // The percent for the kind when it applies to the subject (given by the
    // names it carries), else 100.
    int32_t PercentFor(const std::set<std::string>& subjectNames, std::string_view kind) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
