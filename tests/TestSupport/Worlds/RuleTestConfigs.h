#pragma once

// Component configurations of the rules tests, registered like any other
// class (RegisterRuleTestConfigs): plain ones, ones carrying ordering
// markers, a rule-changing one, and ones whose loaded hook records or fails.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
class TypeRegistry;
}

namespace Veltor::RuleTests {

// Every loaded hook call, "<owner>:<class>" in call order.
std::vector<std::string>& HookCalls();

class HealthConfig : public ComponentConfig {
public:
    int32_t HP = 0;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ArmourConfig : public ComponentConfig {
public:
    int32_t Thickness = 0;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// Needs a health, after any armour.
class ShieldConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    int32_t Strength = 0;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// A map defining it changes the rules.
class TerraformConfig : public ComponentConfig {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// Its loaded hook raises a ContentError.
class BrokenHookConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// Adds the engine's classes and these to a registry (as the engine module).
void RegisterRuleTestConfigs(TypeRegistry& registry);

} // namespace Veltor::RuleTests
