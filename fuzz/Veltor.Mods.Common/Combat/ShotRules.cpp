// Arbitrary bytes as the rules of shots: every top-level "HitShape" entry
// is loaded and initialised as a hit shape and asked for a few distances;
// the first other entry is loaded as a weapon of the shared rules'
// projectiles and warheads. At load only the data-tree errors may come out.
// A weapon with a projectile (instant, ballistic, bomb, line flash, helix
// beam ...) with its warheads (damage, resources, marks, owner, flags,
// clusters, whose weapon is looked up among the weapons as the rules do:
// here the one weapon) then fires at a moving victim past a bystander and a wall that
// blocks shots, from a muzzle that sways, on a small world for 200 ticks, and nothing may come out of those ticks but
// the overflow of a damage product outside 32 bits, which the percentage
// arithmetic raises by design.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Geometry/HitShape.h"
#include "Veltor.Mods.Common/Interfaces/ProjectileBlocking.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "FuzzSupport.h"
#include "SharedRulesRegistry.h"
#include "Veltor.Mods.Common/Combat/CombatWorld.h"
#include "Veltor.Mods.Common/Combat/Warheads/ClusterImpact.h"
#include "Veltor.Mods.Common/Combat/ImpactLayers.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

const TypeRegistry& Registry() { return Fuzzing::SharedRulesRegistry(); }

void AskDistances(const HitShape& shape) {
    const Int3Position points[] = {{0, 0, 0}, {5000, -3000, 200}, {-70000, 1, -9000}, {123, 456, 789}};
    const IntRotation turns[] = {IntRotation(), IntRotation::FromYaw(TurnAngle(300))};
    for (const Int3Position& p : points)
        for (const IntRotation& r : turns) shape.DistanceFromEdge(p, Int3Position(100, 100, 0), r);
}

// Blocks every shot up to 500 high.
class Wall : public Object, public ProjectileBlocking {
public:
    WorldLength BlockingHeight() const override { return WorldLength(500); }
    int32_t BlockedRelations() const override { return 7; }
    bool IsBlockingEnabled() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Wall>("FuzzWall").Interface<ProjectileBlocking>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

void Shoot(const WeaponDefinition& weapon) {
    Common::Testing::RulesWorld w;
    Common::Testing::VictimKind victim;
    victim.at = Int3Position(4500, 1536, 0);
    Common::Testing::VictimKind bystander;
    bystander.at = Int3Position(4700, 1700, 0);
    bystander.bodyRadius = -1;
    Common::Testing::AddVictimKind(w, "victim", victim);
    Common::Testing::AddVictimKind(w, "bystander", bystander);
    // Resource and mark warheads find their layers, and the grass takes both marks.
    auto field = std::make_shared<ResourceFieldLayerConfig>();
    for (auto [name, index] : {std::pair<const char*, uint8_t>{"ore", 1}, {"gems", 2}}) {
        ResourceKindDefinition kind;
        kind.KindIndex = index;
        kind.TerrainKind = "Grass";
        kind.AllowedTerrain = {"Grass"};
        kind.DensityLimit = 12;
        field->ResourceKinds.Add(name, kind);
    }
    w.worldRuleConfigs.push_back(std::make_shared<FootprintOccupancyLayerConfig>());
    w.worldRuleConfigs.push_back(field);
    w.worldParts.push_back([] { return std::make_unique<Common::Testing::Marks>("Crater"); });
    w.worldParts.push_back([] { return std::make_unique<Common::Testing::Marks>("Scorch"); });
    w.Start();
    w.content->TileSet().acceptedMarks[0] = {"Crater", "Scorch"};
    SimEntity* target = w.Described("victim", w.enemy);
    w.Described("bystander", w.ally);
    std::vector<std::unique_ptr<Object>> wall;
    wall.push_back(std::make_unique<Wall>());
    w.Unit(w.enemy, Int3Position(3000, 1700, 0), std::move(wall));
    SimEntity* firer = w.Unit(w.viewer, Int3Position(1536, 1536, 0));
    for (int tick = 0; tick < 200; ++tick) {
        target->Get<Common::Testing::Spot>().at = Int3Position(4500 - tick * 7, 1536 + tick * 3, (tick % 9) * 40);
        ProjectileArgs args;
        args.Weapon = &weapon;
        args.Firer = firer->shared_from_this();
        args.Target = CommandTarget::Entity(target->shared_from_this());
        args.Source = Int3Position(1536, 1536, 0);
        args.PassiveTarget = Int3Position(4500, 1536 + tick, 0);
        args.Facing = TurnAngle(tick * 5);
        args.CurrentSource = [tick] { return Int3Position(1536 + tick % 13, 1536, 0); };
        args.CurrentFacing = [tick] { return TurnAngle(tick * 5 + 3); };
        try {
            w.World().AddEffect(weapon.projectile->Create(args));
            w.World().Tick();
        } catch (const OverflowError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<WeaponDefinition> weapon;
    std::string weaponName;
    try {
        const std::vector<TextEntry> entries = ParseTextString(text, "fuzz", true);
        for (const TextEntry& entry : entries) {
            if (entry.Key().View() == "HitShape") {
                std::unique_ptr<HitShape> shape = LoadHitShape(Registry(), entry);
                AskDistances(*shape);
            } else if (weapon == nullptr) {
                weapon = std::make_shared<WeaponDefinition>(Registry(), entry.Node());
                weaponName = AsciiLowerCase(entry.Key().View());
            }
        }
    } catch (const Error& error) {
        Fuzzing::Expect<Fuzzing::DataTreeErrors>(error);
        return 0;
    }
    // As the loaded rules do: a cluster warhead's weapon is found among the
    // weapons (here the one weapon), or the rules are refused.
    if (weapon != nullptr) {
        ClusterImpact::WeaponTable weapons;
        weapons.Set(weaponName, weapon);
        for (const auto& warhead : weapon->warheads)
            if (auto* cluster = dynamic_cast<ClusterImpact*>(warhead.get()))
                if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { cluster->ResolveWeapon(weapons); }))
                    return 0;
    }
    // A relative inaccuracy needs a weapon range to scale by.
    if (weapon != nullptr && weapon->projectile != nullptr && weapon->Range.Length > 0) Shoot(*weapon);
    return 0;
}
