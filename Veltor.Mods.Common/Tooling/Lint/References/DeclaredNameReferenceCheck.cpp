/*
 * Checks that names referenced by descriptor configurations and weapon projectiles are declared on
 * the world descriptor. Declarations are first gathered into two separate lists, and each
 * reference is then looked up in the one its marker chooses. A name present only in the other list
 * therefore counts as missing. Repeated declarations are reported during the gathering, so those
 * errors come before the ones for missing names.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/DeclaredNameReferenceCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/DeclaredNameMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/DeclaredNameReferenceMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/MarkedFields.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ReferenceValues.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ScopedDeclarationConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor::Common {

namespace {

bool ListHolds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether the marker chooses the second list for this configuration.
bool ChoosesSecondKind(const Object& configuration, const DeclaredNameReferenceMarker& marker) {
    // Without a field name the marker's own flag decides for every configuration; with one, the
    // choice is read from each configuration's bool field and can differ between two of the same
    // type.
    if (marker.KindFieldName.empty()) return marker.IsSecondKind;
    const FieldInfo* kindField = configuration.Type().FindField(marker.KindFieldName);
    // Nothing in this file catches the error, so a marker naming an absent field ends the whole
    // check, not just this configuration.
    if (kindField == nullptr)
        throw InvalidOperationError(fmt::format("{} has no field '{}' to choose the list of its field '{}'.",
                                                configuration.Type().Name(), marker.KindFieldName, marker.Field));
    return kindField->Get<bool>(configuration);
}

// Calls missing(name, secondKind) for each name of a marked field that its
// list lacks.
template <class Missing>
void CheckReferences(const Object& configuration, const std::vector<std::string>& firstKind,
                     const std::vector<std::string>& secondKind, Missing missing) {
    for (const auto& [field, marker] : MarkedFields<DeclaredNameReferenceMarker>(configuration.Type())) {
        // Chosen once per field, so all the names in a field that lists several are looked up in
        // the same list.
        const bool second = ChoosesSecondKind(configuration, *marker);
        for (const std::string& name : FieldReferenceValues(configuration, *field, 0))
            if (!ListHolds(second ? secondKind : firstKind, name)) missing(name, second);
    }
}

} // namespace

// Appends to both lists and reports repeats through onError, which is called without a test and so
// must hold a function.
void DeclaredNameReferenceCheck::CollectDeclaredNames(const RuleSet& rules, std::vector<std::string>& firstKind,
                                                      std::vector<std::string>& secondKind, const Report& onError) {
    const EntityDescriptor* world = rules.Descriptors().TryGetValue("world");
    // With no world descriptor both lists stay as they were; Check passes empty ones, so it then
    // reports every name referenced.
    if (world == nullptr) return;
    // Pairs of scope and name already met. Scopes are compared by address only and the pointer is
    // never followed.
    std::vector<std::pair<const void*, std::string>> scoped;
    for (const ComponentConfig* configuration : world->ConfigsOfType<ComponentConfig>()) {
        const auto* scope = dynamic_cast<const ScopedDeclarationConfig*>(configuration);
        // A null key, from a configuration that is not scoped or that returns none, puts its
        // first-kind names under the unscoped rule below.
        const void* scopeKey = scope != nullptr ? scope->ScopeKey() : nullptr;
        for (const auto& [field, marker] : MarkedFields<DeclaredNameMarker>(configuration->Type()))
            for (const std::string& name : FieldReferenceValues(*configuration, *field, 0)) {
                // Tested before the scope, so second-kind names must be unique across the whole
                // world even when a scoped configuration declares them.
                if (marker->IsSecondKind) {
                    if (ListHolds(secondKind, name))
                        onError(fmt::format("The second-kind name '{}' is declared more than once.", name));
                    secondKind.push_back(name);
                } else if (scopeKey != nullptr) {
                    std::pair<const void*, std::string> pair(scopeKey, name);
                    // A name may recur in different scopes but not within one. If gate is declared
                    // twice under scope A and once under B, one error is reported and firstKind
                    // holds gate once.
                    if (std::find(scoped.begin(), scoped.end(), pair) != scoped.end()) {
                        onError(fmt::format("The name '{}' is declared more than once.", name));
                        continue;
                    }
                    scoped.push_back(std::move(pair));
                    if (!ListHolds(firstKind, name)) firstKind.push_back(name);
                } else {
                    if (ListHolds(firstKind, name))
                        onError(fmt::format("The name '{}' is declared more than once.", name));
                    // A repeated name is still added; the duplicate entry does not change later
                    // lookups.
                    firstKind.push_back(name);
                }
            }
    }
}

void DeclaredNameReferenceCheck::Check(const Report& onError, const RuleSet& rules) {
    std::vector<std::string> firstKind;
    std::vector<std::string> secondKind;
    // Must finish before any reference is checked, since a name may be declared by any of the
    // world's configurations.
    CollectDeclaredNames(rules, firstKind, secondKind, onError);

    for (const auto& entry : rules.Descriptors()) {
        const EntityDescriptor& descriptor = *entry.second;
        // The world itself is among these descriptors, so its own references are checked too.
        for (const ComponentConfig* configuration : descriptor.ConfigsOfType<ComponentConfig>())
            CheckReferences(*configuration, firstKind, secondKind, [&](const std::string& name, bool second) {
                onError(fmt::format("The {}name '{}' of {} on {} is not declared by the world.",
                                    second ? "second-kind " : "", name, configuration->Type().Name(),
                                    descriptor.Name()));
            });
    }

    for (const auto& [weaponKey, weapon] : rules.Weapons()) {
        // An ordinary reference for the lambda to capture; before C++20 a structured binding could
        // not be captured.
        const std::string& weaponName = weaponKey;
        const ProjectileDefinition* projectile = weapon != nullptr ? weapon->projectile.get() : nullptr;
        // A null weapon, or one with no projectile, has no fields to check here.
        if (projectile == nullptr) continue;
        CheckReferences(*projectile, firstKind, secondKind, [&](const std::string& name, bool second) {
            onError(fmt::format("The {}name '{}' of the projectile of weapon {} is not declared by the world.",
                                second ? "second-kind " : "", name, weaponName));
        });
    }
}

const TypeInfo& DeclaredNameReferenceCheck::StaticType() {
    // Described once, on the first call; later calls return the same reference.
    static const TypeInfo& info = TypeInfo::Describe<DeclaredNameReferenceCheck>("DeclaredNameReferenceCheck")
                                      .Interface<RulesLintCheck>()
                                      .Interface<MapLintRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
