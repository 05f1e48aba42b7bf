// Arbitrary bytes as data-tree text of hit points, experience levels, kill
// experience and a hit-shape field: the "Health", "ExperienceLevels" and
// "KillExperience" entries load into their configurations, a "Shape" entry
// through the hit-shape loader. Loading may refuse the text with the
// data-tree errors (the hit-shape loader with a ContentError, a level key
// given twice with the map's ArgumentError); then a
// victim and a killer made of the configurations trade hits, heals, kills,
// revivals and gains chosen by the input's bytes. Nothing may raise there
// but the refusal of a negative gain, the hit points stay within 0 and the
// maximum once they have changed, and levels and points never fall.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/KillExperience.h"
#include "Veltor.Mods.Common/Geometry/HitShapeField.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "FuzzSupport.h"
#include "TwoSides.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

const TypeRegistry& Types() {
    static const TypeRegistry& types = []() -> const TypeRegistry& {
        static TypeRegistry registry;
        registry.AddModule("Veltor.Mods.Common", &Common::RegisterTypes);
        return registry;
    }();
    return types;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    HealthConfig health;
    ExperienceLevelsConfig levels;
    KillExperienceConfig worth;
    std::unique_ptr<HitShape> shape;
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError>>;
    const bool loaded = Fuzzing::Attempt<LoadErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "Health") TypedObjectLoader::LoadFieldsFromTextNode(health, entry.Node());
            if (key == "ExperienceLevels") TypedObjectLoader::LoadFieldsFromTextNode(levels, entry.Node());
            if (key == "KillExperience") TypedObjectLoader::LoadFieldsFromTextNode(worth, entry.Node());
            if (key == "Shape") shape = LoadHitShapeField(Types(), entry.Node());
        }
    });
    if (!loaded) return 0;
    if (levels.Levels.Count() > 16) return 0; // a level per tick is enough to walk

    SimulationWorld world;
    const auto sides = Fuzzing::SetTwoHostileSides(world);
    ParticipantObject* red = sides.first;
    ParticipantObject* blue = sides.second;

    Fuzzing::ByteReader input{data, size};
    const uint8_t startByte = input.Byte();
    std::optional<HealthInit> init;
    if (startByte & 1) init.emplace(static_cast<int32_t>(startByte) - 64, (startByte & 2) != 0);
    std::vector<std::unique_ptr<Object>> victimParts;
    victimParts.push_back(std::make_unique<Health>(&health, init ? &*init : nullptr));
    victimParts.push_back(std::make_unique<KillExperience>(&worth));
    std::shared_ptr<SimEntity> victim = world.CreateEntityInWorld("victim", std::move(victimParts));
    victim->ChangeOwner(blue);
    std::vector<std::unique_ptr<Object>> killerParts;
    killerParts.push_back(std::make_unique<ExperienceLevels>(&levels, input.Int32()));
    std::shared_ptr<SimEntity> killer = world.CreateEntityInWorld("killer", std::move(killerParts));
    killer->ChangeOwner(red);

    Health& hp = victim->Get<Health>();
    hp.SetDestroyOnDeath(false);
    ExperienceLevels& experience = killer->Get<ExperienceLevels>();
    bool changed = false;
    for (int step = 0; step < 64 && input.More(); ++step) {
        const int32_t level = experience.Level();
        const int32_t points = experience.Points();
        const uint8_t op = input.Byte();
        switch (op & 7) {
        case 0:
        case 1:
            victim->ApplyDamage(killer.get(), DamageRecord({}, input.Int32()), (op & 8) != 0);
            changed = true;
            break;
        case 2:
            hp.Kill(*victim, killer.get(), {});
            changed = true;
            break;
        case 3: {
            // A revival of a living victim leaves its hit points as they
            // were, which a starting percentage above 100 put past the
            // maximum.
            const bool wasDead = hp.IsDead();
            hp.Revive(*victim, killer.get());
            changed = changed || (wasDead && !hp.IsDead());
            break;
        }
        case 4: {
            const int32_t amount = input.Int32();
            const bool refused = !Fuzzing::Attempt<Fuzzing::ErrorKinds<ArgumentOutOfRangeError>>(
                [&] { experience.GainPoints(amount, (op & 8) != 0); });
            Fuzzing::Check(refused == (amount < 0));
            break;
        }
        case 5: experience.GainLevels(input.Byte() - 8, true); break;
        case 6: hp.Tick(*victim); break;
        default: break;
        }
        if (changed) Fuzzing::Check(hp.HitPoints() >= 0 && hp.HitPoints() <= hp.MaxHitPoints());
        Fuzzing::Check(experience.Level() >= level && experience.Points() >= points);
    }
    return 0;
}
