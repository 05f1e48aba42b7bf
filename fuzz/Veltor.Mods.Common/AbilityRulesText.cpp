// Arbitrary bytes as data-tree text of the cell-targeted charged abilities:
// "Grant" (the area flag grant), "Spawn" (the entity spawn) and "Launch"
// (the projectile launch). The text loads into the configurations or is
// refused with the data-tree errors; a rule set made of them, with the
// entity type "camera" and the weapon "missile", loads or is refused with a
// ContentError (an unknown entity or weapon, a trail without sequences, a
// flight or reveal timing the effects would refuse). Nothing else may
// raise.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Abilities/AreaFlagGrantAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/EntitySpawnAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/ProjectileLaunchAbilityConfig.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

using namespace Veltor;
using namespace Veltor::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto grant = std::make_shared<AreaFlagGrantAbilityConfig>();
    auto spawn = std::make_shared<EntitySpawnAbilityConfig>();
    auto launch = std::make_shared<ProjectileLaunchAbilityConfig>();
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "Grant") TypedObjectLoader::LoadFieldsFromTextNode(*grant, entry.Node());
            if (key == "Spawn") TypedObjectLoader::LoadFieldsFromTextNode(*spawn, entry.Node());
            if (key == "Launch") TypedObjectLoader::LoadFieldsFromTextNode(*launch, entry.Node());
        }
    });
    if (!loaded) return 0;

    auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
    descriptors->Add("camera", EntityDescriptor::FromConfigs("camera", {}));
    descriptors->Add("silo", EntityDescriptor::FromConfigs("silo", {grant, spawn, launch}));
    auto weapons = std::make_shared<RuleSet::WeaponTable>();
    weapons->Add("missile", std::make_shared<WeaponDefinition>());
    auto none = std::make_shared<const RuleSet::Table>();
    Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
        RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>(),
                        weapons);
    });
    return 0;
}
