// Arbitrary bytes as the rules of a guided missile: the first top-level
// entry is loaded as a weapon of the shared rules (only the data-tree
// errors, the rules checks' ContentError among them, may come out). A
// guided missile then flies twice, in two worlds built alike, for 300 ticks
// over hills against a target that moves at random, past jammers, and
// nothing may come out of those ticks. Both runs must end with the shared
// generator in the same state.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/MissileJammer.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "FuzzSupport.h"
#include "SharedRulesRegistry.h"
#include "Veltor.Mods.Common/Combat/CombatWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

const TypeRegistry& Registry() { return Fuzzing::SharedRulesRegistry(); }

class FuzzJammer : public Object, public MissileJammer {
public:
    FuzzJammer(int32_t range, int32_t relations, int32_t chance)
        : range_(range), relations_(relations), chance_(chance) {}
    WorldLength JammingRange() const override { return WorldLength(range_); }
    int32_t JammedRelations() const override { return relations_; }
    int32_t JammingChance() const override { return chance_; }
    bool IsJammerDisabled() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FuzzJammer>("FuzzJammer").Interface<MissileJammer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t range_, relations_, chance_;
};

// The generator's state at the end: values drawn and the last one.
std::pair<int32_t, int32_t> Fly(const WeaponDefinition& weapon, uint32_t motionSeed) {
    Common::Testing::RulesWorld w;
    w.shapeRules = "MaximumTerrainHeight: 4\n";
    w.cells.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>((u * 3 + v * 5) % 4); };
    Common::Testing::VictimKind victim;
    victim.at = Int3Position(5000, 3000, 0);
    Common::Testing::AddVictimKind(w, "victim", victim);
    w.Start();
    SimEntity* target = w.Described("victim", w.enemy);
    SimEntity* firer = w.Unit(w.viewer, Int3Position(1536, 1536, 0));
    for (int i = 0; i < 3; ++i) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<FuzzJammer>(1500 + i * 1000, i == 2 ? 6 : 1, 30 + i * 20));
        w.Unit(i == 1 ? w.ally : w.enemy, Int3Position(2000 + i * 1500, 2500, 0), std::move(parts));
    }
    ProjectileArgs args;
    args.Weapon = &weapon;
    args.Firer = firer->shared_from_this();
    args.Target = CommandTarget::Entity(target->shared_from_this());
    args.Source = Int3Position(1536, 1536, 300);
    args.PassiveTarget = victim.at;
    args.Facing = TurnAngle(700);
    MtRandom motion(motionSeed);
    w.World().AddEffect(weapon.projectile->Create(args));
    for (int tick = 0; tick < 300; ++tick) {
        Int3Position& at = target->Get<Common::Testing::Spot>().at;
        at = at + Int3Offset(motion.Next(-60, 61), motion.Next(-60, 61), 0);
        w.World().Tick();
    }
    return {w.World().SharedRandom().TotalCount(), w.World().SharedRandom().Last()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<WeaponDefinition> weapon;
    try {
        const std::vector<TextEntry> entries = ParseTextString(text, "fuzz", true);
        if (entries.empty()) return 0;
        weapon = std::make_unique<WeaponDefinition>(Registry(), entries.front().Node());
    } catch (const Error& error) {
        Fuzzing::Expect<Fuzzing::DataTreeErrors>(error);
        return 0;
    }
    const auto* missile = dynamic_cast<const GuidedMissileProjectileConfig*>(weapon->projectile.get());
    // A relative inaccuracy needs a range to scale by; a contrail holds as
    // many points as its length asks for.
    if (missile == nullptr || weapon->Range.Length <= 0 || missile->ContrailLength > 4096) return 0;
    weapon->warheads.clear();
    const uint32_t seed = static_cast<uint32_t>(size) * 2654435761u;
    Fuzzing::Check(Fly(*weapon, seed) == Fly(*weapon, seed));
    return 0;
}
