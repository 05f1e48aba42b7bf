/*
 * Defines component configurations that exercise the features of rule loading: a required field, a
 * dependency, an ordering, a rule-changing marker and load hooks that succeed or throw. Each
 * StaticType describes its class to the type system, and RegisterRuleTestConfigs makes them
 * available beside the engine's own types. Hooks report through the list that HookCalls returns,
 * which is shared by the whole process.
 */
#include "TestSupport/Worlds/RuleTestConfigs.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

namespace Veltor::RuleTests {

// Nothing here empties the list, so entries from earlier tests remain until a caller clears it
// through the returned reference.
std::vector<std::string>& HookCalls() {
    static std::vector<std::string> calls;
    return calls;
}

const TypeInfo& HealthConfig::StaticType() {
    // The description is built on the first call and reused after that, as in the other StaticType
    // methods here.
    static const TypeInfo& info = TypeInfo::Describe<HealthConfig>("HealthConfig")
                                      .Base<ComponentConfig>()
                                      .Field("HP", &HealthConfig::HP, FieldOptions::RequiredField())
                                      .Creatable();
    return info;
}

const TypeInfo& ArmourConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ArmourConfig>("ArmourConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Thickness", &ArmourConfig::Thickness)
                                      .Creatable();
    return info;
}

// Appends the owner's name and the class: an owner named "tank" adds "tank:ShieldConfig". The
// order of entries thus shows the order in which hooks ran.
void ShieldConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) {
    HookCalls().push_back(std::string(owner.Name) + ":ShieldConfig");
}

// Carries two different markers: one says it depends on HealthConfig, the other only places it
// after ArmourConfig.
const TypeInfo& ShieldConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ShieldConfig>("ShieldConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("Strength", &ShieldConfig::Strength)
                                      .Marker(DependsOnConfig::Of<HealthConfig>())
                                      .Marker(OrderAfterConfig::Of<ArmourConfig>())
                                      .Creatable();
    return info;
}

// Has no fields; the marker is all that sets it apart.
const TypeInfo& TerraformConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerraformConfig>("TerraformConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(RuleChangingConfig{})
                                      .Creatable();
    return info;
}

// Throws on every call, so tests can see how a failing hook is reported.
void BrokenHookConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) {
    throw ContentError("the hook found nothing to aim at");
}

const TypeInfo& BrokenHookConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BrokenHookConfig>("BrokenHookConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Creatable();
    return info;
}

namespace {
// Adds the engine's types and the test configurations in one function, so a single module
// registration brings in both.
void RegisterAll(TypeRegistry& registry) {
    RegisterTypes(registry);
    registry.Add<HealthConfig>();
    registry.Add<ArmourConfig>();
    registry.Add<ShieldConfig>();
    registry.Add<TerraformConfig>();
    registry.Add<BrokenHookConfig>();
}
} // namespace

void RegisterRuleTestConfigs(TypeRegistry& registry) {
    registry.AddModule(TypeRegistry::EngineModuleName, &RegisterAll);
}

} // namespace Veltor::RuleTests
