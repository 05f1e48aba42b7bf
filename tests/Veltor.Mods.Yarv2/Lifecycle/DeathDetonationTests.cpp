/*
 * Kills entities that carry DeathDetonation and reads the logs of two weapons to see whether,
 * where, with which weapon and in whose name they went off. Blast holds the shared config, which a
 * test adjusts after building the fixture and before it makes its victim. Load, Link and Firepower
 * are stand-alone parts with fixed answers, added to a victim or its source as a case needs.
 * Chance cases first bring the world's shared random generator to a known roll, so the order of
 * creating, skipping and killing matters.
 */
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Combat/Reactions/BlastLoadSource.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Yarv2/Lifecycle/CreatorLink.h"
#include "Veltor.Mods.Yarv2/Lifecycle/CreatorLinkConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathDetonation.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathDetonationConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/LinkedEntity.h"

#include "Veltor.Mods.Common/Combat/ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Yarv2 {
namespace DeathDetonationTests {

using Common::Testing::HealthyUnit;
using Common::Testing::LoggedWeapon;
using Common::Testing::MadeBy;
using Common::Testing::RulesWorld;
using Common::Testing::SkipToRoll;

class Load final : public Object, public Common::BlastLoadSource {
public:
    explicit Load(bool empty) : empty_(empty) {}
    bool IsLoadEmpty() const override { return empty_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Load>("DeathDetonationTestLoad").Interface<Common::BlastLoadSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool empty_;
};

class Link final : public Object, public LinkedEntity {
public:
    // Does not own the entity and keeps returning it after its death, so passing over a dead
    // source is left to the detonation code.
    explicit Link(SimEntity* linked) : linked_(linked) {}
    SimEntity* Linked() const override { return linked_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Link>("DeathDetonationTestLink").Interface<LinkedEntity>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimEntity* linked_;
};

class Firepower final : public Object, public Common::DamageModifierSource {
public:
    // A percentage, so 150 stands for one and a half times the damage and 80 for four fifths.
    explicit Firepower(int32_t percent) : percent_(percent) {}
    int32_t DamagePercent() const override { return percent_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Firepower>("DeathDetonationTestFirepower").Interface<Common::DamageModifierSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t percent_;
};

// A footprint that also makes the entity's position component.
class PlacedFootprint final : public Common::FootprintComponentConfig {
public:
    // Gives the entity its position at (2048, 2048), the corner of cell (2, 2), since 2 * 1024 =
    // 2048. The init context is not used.
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        return std::make_unique<Common::Testing::Spot>(Int3Position(2048, 2048, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PlacedFootprint>("DeathDetonationTestFootprint")
                                          .Base<Common::FootprintComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Victims with the detonation at (2560, 2560); a "wreck" of a 2 x 2
// footprint on cell (2, 2); a "drone" that knows its creator.
struct Blast {
    Blast() {
        health.HitPoints = 400;
        // Both weapons are handed over as raw pointers and stay owned by the fixture. The two
        // separate logs are what lets a test tell the normal blast from the one for an empty load.
        config->SetBlastWeaponDefinition(main.Weapon.get());
        config->SetEmptyBlastWeaponDefinition(alternate.Weapon.get());
        auto footprint = std::make_shared<PlacedFootprint>();
        footprint->Cells = Common::FootprintCellMap();
        // Adds the offsets row by row: (0, 0), (1, 0), (0, 1), (1, 1). The footprint test expects
        // its hits in the same order.
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 2; ++x) footprint->Cells.Add(CellOffset(x, y), Common::FootprintCellKind::Solid);
        // Each entity gets its own Health from this maker. The lambda captures the fixture's
        // address, so a Blast has to stay where it was built.
        auto hitPoints =
            std::make_shared<MadeBy>([this] { return std::make_unique<Common::Health>(&health, nullptr); });
        // The config is shared and not copied here, so a change a test makes to it after the
        // constructor also reaches the wreck and the drone.
        w.AddDescriptor("wreck", {footprint, hitPoints, config});
        w.AddDescriptor("drone", {std::make_shared<MadeBy>([] {
                                      return std::make_unique<Common::Testing::Spot>(Int3Position(2560, 2560, 0));
                                  }),
                                  hitPoints, std::make_shared<CreatorLinkConfig>(), config});
        w.Start();
        enemy = w.Unit(w.enemy, Int3Position(4096, 4096, 0));
    }
    // The detonation part is made straight from the config instead of through a descriptor, which
    // lets each case add its own further parts behind it.
    SimEntity* Victim(std::vector<std::unique_ptr<Object>> more = {}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<DeathDetonation>(config.get()));
        for (auto& m : more) parts.push_back(std::move(m));
        return HealthyUnit(w, w.viewer, Int3Position(2560, 2560, 0), health, std::move(parts));
    }
    SimEntity* Drone(SimEntity& creator) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        inits.Add(std::make_shared<Common::ParentEntityInit>(creator));
        SimEntity* drone = w.File(w.World().CreateEntity(true, "drone", inits), w.viewer);
        w.World().Tick(); // the creator is known from the end of the first frame
        return drone;
    }
    // 1000 damage against 400 hit points kills in one blow. The record carries no damage kinds, so
    // a detonation that asks for some needs another way to die.
    void Kill(SimEntity* victim) { victim->ApplyDamage(enemy, DamageRecord({}, 1000)); }

    RulesWorld w;
    Common::HealthConfig health;
    std::shared_ptr<DeathDetonationConfig> config = std::make_shared<DeathDetonationConfig>();
    LoggedWeapon main;
    LoggedWeapon alternate;
    SimEntity* enemy = nullptr;
};

TEST(DeathDetonation, TheChanceDetonatesBelowItsValueSoZeroNeverAndHundredAlways) {
    struct Case {
        int32_t chance;
        int32_t roll;
        bool detonates;
    };
    // The test is roll < chance: 49 < 50 detonates and 50 < 50 does not. So even a roll of 0 fails
    // against 0, and the top roll of 99 passes against 100.
    const Case cases[] = {{0, 0, false}, {0, 99, false}, {100, 99, true}, {50, 49, true}, {50, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << ", roll " << c.roll);
        Blast b;
        b.config->BlastPercent = c.chance;
        SimEntity* victim = b.Victim();
        // Comes after the victim is made and right before the kill, because any draw in between
        // would use up the prepared roll.
        SkipToRoll(b.w.World().SharedRandom(), c.roll);
        b.Kill(victim);
        ASSERT_EQ(b.main.Log->Hits.size(), c.detonates ? 1u : 0u);
        if (c.detonates) {
            EXPECT_EQ(b.main.Log->Hits[0].Target.CenterPosition(), Int3Position(2560, 2560, 0));
        }
    }
}

TEST(DeathDetonation, LoadSourcesDrawOnceForTheLoadedChanceBeforeTheyAreAsked) {
    struct Case {
        const char* name;
        std::vector<bool> empties;
        int32_t loadedChance;
        int32_t roll;
        bool main;
    };
    // With sources present the main weapon needs two things: roll < loaded chance, and at least
    // one source that is not empty. 59 < 60 with a load gives the main weapon, 60 < 60 the
    // alternate. With no sources the main weapon is chosen without a roll.
    const Case cases[] = {
        {"no sources", {}, 0, 99, true},
        {"below the chance, loaded", {false}, 60, 59, true},
        {"at the chance", {false}, 60, 60, false},
        {"chance 0", {false}, 0, 0, false},
        {"chance 100, all empty", {true, true}, 100, 99, false},
        {"chance 100, one loaded", {true, false}, 100, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blast b;
        b.config->FullLoadPercent = c.loadedChance;
        std::vector<std::unique_ptr<Object>> loads;
        for (bool empty : c.empties) loads.push_back(std::make_unique<Load>(empty));
        SimEntity* victim = b.Victim(std::move(loads));
        MtRandom& shared = b.w.World().SharedRandom();
        SkipToRoll(shared, c.roll);
        // Read after SkipToRoll, which works on the same generator, so that just the draws made by
        // ChooseWeapon are counted.
        const int32_t before = shared.TotalCount();
        const WeaponDefinition* chosen = victim->Get<DeathDetonation>().ChooseWeapon(*victim);
        // One draw happens even at chance 0 or 100 and with several sources. The number of draws
        // thus depends on whether there are sources, not on their state, which keeps the shared
        // random sequence in step.
        EXPECT_EQ(shared.TotalCount(), before + (c.empties.empty() ? 0 : 1));
        EXPECT_EQ(chosen, c.main ? b.main.Weapon.get() : b.alternate.Weapon.get());
    }
}

TEST(DeathDetonation, ALiveLinkedEntityOrElseALiveCreatorIsTheSourceAndTheDeadAreSkipped) {
    struct Case {
        const char* name;
        bool viaLink; // a linked victim, else a drone made by its creator
        bool sourceDead;
    };
    const Case cases[] = {
        {"a live link", true, false},
        {"a dead link", true, true},
        {"a live creator", false, false},
        {"a dead creator", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blast b;
        b.config->CreditLinkedSource = true;
        // This unit gets no detonation part of its own, so its death cannot set off a blast that
        // would be mistaken for the victim's.
        SimEntity* other = HealthyUnit(b.w, b.w.viewer, Int3Position(1024, 1024, 0), b.health);
        SimEntity* victim = nullptr;
        if (c.viaLink) {
            std::vector<std::unique_ptr<Object>> more;
            more.push_back(std::make_unique<Link>(other));
            victim = b.Victim(std::move(more));
        } else {
            victim = b.Drone(*other);
            // Makes sure that the creator is really known. Otherwise the case of the dead creator
            // would pass just because there was no creator to skip.
            ASSERT_EQ(victim->Get<CreatorLink>().Creator(), other);
        }
        if (c.sourceDead) b.Kill(other);
        // Empties the log after the source may have died, so that the single hit expected below
        // belongs to the victim.
        b.main.Log->Hits.clear();
        b.Kill(victim);
        ASSERT_EQ(b.main.Log->Hits.size(), 1u);
        // With a dead source the credit falls back to the victim itself; the blast is not lost.
        EXPECT_EQ(b.main.Log->Hits[0].Args.firer.get(), c.sourceDead ? victim : other);
    }
}

TEST(DeathDetonation, FirepowerModifiersOfTheFirerApplyOnlyWhenAsked) {
    for (bool use : {false, true}) {
        SCOPED_TRACE(use ? "used" : "not used");
        Blast b;
        b.config->UseFirepowerModifiers = use;
        // The modifiers sit on the linked entity and not on the victim, so they can only be found
        // if that entity is credited as the firer.
        b.config->CreditLinkedSource = true;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Firepower>(150));
        parts.push_back(std::make_unique<Firepower>(80));
        SimEntity* linked = HealthyUnit(b.w, b.w.viewer, Int3Position(1024, 1024, 0), b.health, std::move(parts));
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<Link>(linked));
        b.Kill(b.Victim(std::move(more)));
        ASSERT_EQ(b.main.Log->Hits.size(), 1u);
        // The percentages are passed on as a list in the order of the parts, not multiplied into
        // one value: 150 and 80, not 120.
        EXPECT_EQ(*b.main.Log->Hits[0].Args.damageModifiers,
                  use ? std::vector<int32_t>({150, 80}) : std::vector<int32_t>());
    }
}

TEST(DeathDetonation, TheThresholdKillLandsAtFrameEndWithTheKindsUnlessTheEntityLeftFirst) {
    struct Case {
        const char* name;
        int32_t damage;
        bool leaves;
        bool dies;
    };
    // Maximum 400 and a threshold of 25 %: 99 left dies, 100 left lives.
    const Case cases[] = {{"below", 301, false, true}, {"at", 300, false, false}, {"left the world", 301, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blast b;
        b.config->KillBelowPercent = 25;
        // The blast now asks for "fire". The later hit in the log therefore shows that the
        // threshold kill carried this kind, as a death without it would not match.
        b.config->BlastDamageKinds = DamageKindSet({"fire"});
        SimEntity* victim = b.Victim();
        victim->ApplyDamage(b.enemy, DamageRecord(DamageKindSet({"fire"}), c.damage));
        // The damage alone leaves the victim alive in each case; the threshold kill waits for the
        // end of the frame, which gives the entity time to leave the world first.
        EXPECT_FALSE(victim->IsDead());
        if (c.leaves) b.w.World().RemoveEntity(*victim);
        b.w.World().Tick();
        EXPECT_EQ(victim->IsDead(), c.dies);
        EXPECT_EQ(b.main.Log->Hits.size(), c.dies ? 1u : 0u) << "the kill carries the kinds the blast asks for";
    }
}

TEST(DeathDetonation, APlacementOnTheFootprintHitsEveryCellCentre) {
    Blast b;
    // Switches from a single hit at the entity's centre to one hit for each footprint cell.
    b.config->BlastAtCentre = false;
    SimEntity* wreck = b.w.Described("wreck", b.w.viewer);
    b.Kill(wreck);
    std::vector<Int3Position> at;
    for (const auto& hit : b.main.Log->Hits) at.push_back(hit.Target.CenterPosition());
    const GridMap& map = *b.w.World().Map();
    // The offsets are added to the wreck's cell (2, 2), which gives (2, 2) to (3, 3). Comparing
    // vectors fixes the order and the number of hits as well as the places.
    EXPECT_EQ(at, (std::vector<Int3Position>{map.CellCentre(PackedCell(2, 2)), map.CellCentre(PackedCell(3, 2)),
                                             map.CellCentre(PackedCell(2, 3)), map.CellCentre(PackedCell(3, 3))}));
}

} // namespace DeathDetonationTests
} // namespace Veltor::Yarv2
