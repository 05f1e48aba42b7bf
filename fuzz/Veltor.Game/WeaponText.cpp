// Arbitrary bytes as the rules of a weapon: the first top-level entry is
// loaded as a WeaponDefinition over a registry that knows one warhead and
// one projectile class. Only the documented errors may come out; a weapon
// that loads has no more warheads than warhead entries, each of the known
// class, and a projectile only when it has a projectile entry.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;

class FuzzWarhead final : public WarheadDefinition {
public:
    int32_t Damage = 0;
    void DoImpact(const CommandTarget&, const ImpactArgs&) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FuzzWarhead>("FuzzWarhead")
                                          .Base<WarheadDefinition>()
                                          .Field("Damage", &FuzzWarhead::Damage)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class FuzzProjectile final : public ProjectileDefinition {
public:
    int32_t Speed = 0;
    std::unique_ptr<WorldEffect> Create(const ProjectileArgs&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FuzzProjectile>("FuzzProjectile")
                                          .Base<ProjectileDefinition>()
                                          .Field("Speed", &FuzzProjectile::Speed)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

const TypeRegistry& Registry() {
    static const TypeRegistry& registry = []() -> TypeRegistry& {
        static TypeRegistry made;
        made.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
        made.Add<FuzzWarhead>();
        made.Add<FuzzProjectile>();
        return made;
    }();
    return registry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<TextEntry> entries = ParseTextString(text, "fuzz", true);
        if (entries.empty()) return 0;
        const TextNode& node = entries[0].Node();
        WeaponDefinition weapon(Registry(), node);
        // Merging may drop repeated entries, never add any.
        std::size_t named = 0;
        bool projectile = false;
        for (const TextEntry& child : node.Children()) {
            if (WeaponDefinition::IsWarheadKey(child.Key().View())) ++named;
            if (child.Key().View() == WeaponDefinition::ProjectileKey) projectile = true;
        }
        Fuzzing::Check(weapon.warheads.size() <= named);
        for (const auto& warhead : weapon.warheads) Fuzzing::Check(dynamic_cast<FuzzWarhead*>(warhead.get()));
        if (weapon.projectile != nullptr) Fuzzing::Check(projectile);
    } catch (const Error& error) {
        Fuzzing::Expect<Fuzzing::DataTreeErrors>(error);
    }
    return 0;
}
