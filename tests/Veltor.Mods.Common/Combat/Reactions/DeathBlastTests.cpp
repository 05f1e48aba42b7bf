/*
 * Kills units that carry a death blast and reads from two logging weapons whether a blast went
 * off, with which weapon, where and in whose name. Chance is controlled by moving the world's
 * shared generator forward until its next draw is the wanted roll, so that step has to come
 * directly before the call that draws. Other tests cover the damage kinds, the kill below a hit
 * point threshold at the end of a frame, and blasts spread over a footprint. The last one loads
 * rules to see weapon names resolved and a missing requirement reported.
 */
#include "Veltor.Mods.Common/Combat/Reactions/DeathBlast.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Reactions/BlastLoadSource.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "../ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {
namespace DeathBlastTests {

// A part with a fixed answer to whether its load is empty. Several on one unit let a test mix
// loaded and empty sources.
class Load final : public Object, public BlastLoadSource {
public:
    explicit Load(bool empty) : empty_(empty) {}
    bool IsLoadEmpty() const override { return empty_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Load>("DeathBlastTestLoad").Interface<BlastLoadSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool empty_;
};

// Records the attacker named in the death event. It keeps a pointer to the caller's vector, so the
// test can read the result after the unit has taken over the part.
class KillLog final : public Object, public DeathListener {
public:
    explicit KillLog(std::vector<SimEntity*>& killers) : killers_(&killers) {}
    void OnKilled(SimEntity&, const DamageEvent& event) override { killers_->push_back(event.Attacker); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<KillLog>("DeathBlastTestKillLog").Interface<DeathListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<SimEntity*>* killers_;
};

// A footprint that also makes the entity's position component.
class PlacedFootprint final : public FootprintComponentConfig {
public:
    // Returns a position component in place of a footprint's own, at (2048, 2048), the corner of
    // cell (2, 2), while the cells stay readable from the configuration.
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        return std::make_unique<Spot>(Int3Position(2048, 2048, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlacedFootprint>("DeathBlastTestFootprint").Base<FootprintComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct BlastWorld {
    // With a "depot" of a 2 x 2 footprint standing on cell (2, 2).
    explicit BlastWorld(bool depot = false) {
        health.HitPoints = 400;
        // Sets the definitions directly, so no weapon table is needed. Separate logs for the full
        // and the empty weapon show which of them went off.
        config->SetBlastWeaponDefinition(full.Weapon.get());
        config->SetEmptyBlastWeaponDefinition(empty.Weapon.get());
        if (depot) {
            auto footprint = std::make_shared<PlacedFootprint>();
            footprint->Cells = FootprintCellMap();
            // Fills the cells row by row, x before y, the order in which the off-centre test
            // expects its impacts.
            for (int32_t y = 0; y < 2; ++y)
                for (int32_t x = 0; x < 2; ++x) footprint->Cells.Add(CellOffset(x, y), FootprintCellKind::Solid);
            // Captures this to reach the health configuration, so a BlastWorld with a depot must
            // stay where it was built.
            auto hitPoints = std::make_shared<MadeBy>([this] { return std::make_unique<Health>(&health, nullptr); });
            w.AddDescriptor("depot", {footprint, hitPoints, config});
        }
        w.Start();
        enemy = w.Unit(w.enemy, Int3Position(4096, 4096, 0));
    }
    // The unit has 400 hit points at (2560, 2560, 0). Extra parts go in behind the blast
    // component, which is how loads and kill logs are attached.
    SimEntity* Victim(std::vector<std::unique_ptr<Object>> more = {}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<DeathBlast>(config.get()));
        for (auto& m : more) parts.push_back(std::move(m));
        return HealthyUnit(w, w.viewer, Int3Position(2560, 2560, 0), health, std::move(parts));
    }
    // One blow of 1000 exceeds the 400 hit points, so the unit dies at once.
    void Kill(SimEntity* victim) { victim->ApplyDamage(enemy, DamageRecord({}, 1000)); }

    RulesWorld w;
    HealthConfig health;
    std::shared_ptr<DeathBlastConfig> config = std::make_shared<DeathBlastConfig>();
    LoggedWeapon full;
    LoggedWeapon empty;
    SimEntity* enemy = nullptr;
};

TEST(DeathBlastTests, TheBlastRollDecidesWhetherItGoesOff) {
    struct Case {
        int32_t BlastPercent;
        int32_t Roll;
        bool Blasts;
    };
    // A blast goes off when the roll is not above the percentage: 50 passes at 50 percent and 51
    // fails. A chance of 0 therefore still blasts on a roll of 0.
    const Case cases[] = {{100, 99, true}, {0, 0, true}, {0, 1, false}, {50, 50, true}, {50, 51, false}};
    for (const Case& c : cases) {
        BlastWorld b;
        b.config->BlastPercent = c.BlastPercent;
        SimEntity* victim = b.Victim();
        // Comes after the victim is built and just before the kill. Any draw in between would use
        // up the roll and leave the blast with the one after it.
        SkipToRoll(b.w.World().SharedRandom(), c.Roll);
        b.Kill(victim);
        ASSERT_EQ(b.full.Log->Hits.size(), c.Blasts ? 1u : 0u) << c.BlastPercent << " " << c.Roll;
        if (c.Blasts) {
            EXPECT_EQ(b.full.Log->Hits[0].Target.CenterPosition(), Int3Position(2560, 2560, 0));
            // Without CreditAttacker the dying unit itself is the firer.
            EXPECT_EQ(b.full.Log->Hits[0].Args.firer.get(), victim);
        }
    }
}

TEST(DeathBlastTests, LoadSourcesAndTheLoadRollChooseTheWeapon) {
    struct Case {
        const char* Name;
        std::vector<bool> Sources; // empty or not
        int32_t FullLoadPercent;
        int32_t LoadRoll;
        bool Full;
    };
    // One loaded source is enough for the full weapon if the roll is not above the chance, so 60
    // passes at 60 and 61 does not. If all sources are empty, even a chance of 100 gives the empty
    // weapon. With no sources the full weapon is chosen whatever the chance.
    const Case cases[] = {
        {"no sources", {}, 0, 99, true},
        {"one loaded, roll within", {true, false}, 60, 60, true},
        {"all empty", {true, true}, 100, 0, false},
        {"roll above the chance", {false}, 60, 61, false},
        {"chance 100 never forces empty", {false}, 100, 99, true},
    };
    for (const Case& c : cases) {
        BlastWorld b;
        b.config->FullLoadPercent = c.FullLoadPercent;
        std::vector<std::unique_ptr<Object>> loads;
        for (bool isEmpty : c.Sources) loads.push_back(std::make_unique<Load>(isEmpty));
        SimEntity* victim = b.Victim(std::move(loads));
        MtRandom& shared = b.w.World().SharedRandom();
        SkipToRoll(shared, c.LoadRoll);
        const int32_t before = shared.TotalCount();
        // Asks a living unit directly, so the blast roll of a death does not take the prepared
        // value first.
        const WeaponDefinition* chosen = victim->Get<DeathBlast>().ChooseWeapon(*victim);
        // A unit with load sources draws exactly once, even if all are empty, and one without
        // draws nothing. The count matters because the generator is shared: an extra draw would
        // shift the rolls that follow.
        if (!c.Sources.empty())
            EXPECT_EQ(shared.TotalCount(), before + 1) << c.Name;
        else
            EXPECT_EQ(shared.TotalCount(), before) << c.Name;
        EXPECT_EQ(chosen, c.Full ? b.full.Weapon.get() : b.empty.Weapon.get()) << c.Name;
    }
}

TEST(DeathBlastTests, BlastDamageKindsFilterTheKillingBlow) {
    for (bool matching : {true, false}) {
        BlastWorld b;
        b.config->BlastDamageKinds = DamageKindSet({"fire"});
        SimEntity* victim = b.Victim();
        // The blow that kills carries the kind. The unit dies in both rounds, but the blast
        // follows only the listed one.
        victim->ApplyDamage(b.enemy, DamageRecord(DamageKindSet({matching ? "fire" : "bullet"}), 1000));
        EXPECT_EQ(b.full.Log->Hits.size(), matching ? 1u : 0u);
    }
}

TEST(DeathBlastTests, CreditAttackerMakesTheAttackerTheFirer) {
    BlastWorld b;
    b.config->CreditAttacker = true;
    b.config->BlastOffset = Int3Offset(10, 20, 30);
    b.Kill(b.Victim());
    ASSERT_EQ(b.full.Log->Hits.size(), 1u);
    EXPECT_EQ(b.full.Log->Hits[0].Args.firer.get(), b.enemy);
    // The offset is added to the unit's position: 2560 + 10, 2560 + 20 and 0 + 30.
    EXPECT_EQ(b.full.Log->Hits[0].Target.CenterPosition(), Int3Position(2570, 2580, 30));
}

TEST(DeathBlastTests, KillBelowPercentKillsAtTheEndOfTheFrame) {
    struct Case {
        int32_t Damage;
        bool CreditAttacker;
        bool Dies;
    };
    // Maximum 400, threshold 25 %: 99 left dies, 100 left lives.
    const Case cases[] = {{301, false, true}, {300, false, false}, {301, true, true}};
    // A quarter of 400 is 100, and the remaining hit points have to be below that, not equal to
    // it.
    for (const Case& c : cases) {
        BlastWorld b;
        b.config->KillBelowPercent = 25;
        b.config->CreditAttacker = c.CreditAttacker;
        std::vector<SimEntity*> killers;
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<KillLog>(killers));
        SimEntity* victim = b.Victim(std::move(more));
        victim->ApplyDamage(b.enemy, DamageRecord({}, c.Damage));
        // The blow itself leaves the unit alive in all cases. The kill waits for the world's tick,
        // so code that runs between the two still sees a living unit.
        EXPECT_FALSE(victim->IsDead()) << c.Damage;
        b.w.World().Tick();
        EXPECT_EQ(victim->IsDead(), c.Dies) << c.Damage;
        if (c.Dies) {
            // The follow-up kill is put down to the unit itself unless the attacker is to be
            // credited. Comparing the whole vector also shows that the unit died once.
            EXPECT_EQ(killers, std::vector<SimEntity*>{c.CreditAttacker ? b.enemy : victim}) << c.Damage;
            EXPECT_EQ(b.full.Log->Hits.size(), 1u);
        }
    }
}

TEST(DeathBlastTests, OffCentreBlastsHitEveryFootprintCell) {
    BlastWorld b(true);
    b.config->BlastAtCentre = false;
    SimEntity* depot = b.w.Described("depot", b.w.viewer);
    b.Kill(depot);
    std::vector<Int3Position> at;
    for (const auto& hit : b.full.Log->Hits) at.push_back(hit.Target.CenterPosition());
    const GridMap& map = *b.w.World().Map();
    // The 2 x 2 footprint stands on cell (2, 2), so the blasts fall on the centres of columns and
    // rows 2 and 3. The comparison covers their order too.
    EXPECT_EQ(at, (std::vector<Int3Position>{map.CellCentre(PackedCell(2, 2)), map.CellCentre(PackedCell(3, 2)),
                                             map.CellCentre(PackedCell(2, 3)), map.CellCentre(PackedCell(3, 3))}));
}

TEST(DeathBlastTests, TheRulesResolveTheWeaponsAndDemandHitPoints) {
    LoggedWeapon boom;
    auto config = std::make_shared<DeathBlastConfig>();
    config->BlastWeapon = "Boom";
    config->EmptyBlastWeapon = "";
    // A plain try block is used because the message is checked as well: it has to mention the hit
    // points that the descriptor lacks.
    try {
        RulesWithWeapons({{"boom", boom.Weapon}}, {config});
        ADD_FAILURE() << "a blast without hit points loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("hit points"), std::string::npos) << e.what();
    }
    // Leaves the blast out of the descriptor, so these rules load and the names can be resolved by
    // hand against their weapon table.
    auto rules = RulesWithWeapons({{"boom", boom.Weapon}}, {});
    config->ResolveWeapons(*rules);
    // The configuration says Boom and the table holds boom, so the lookup does not depend on case.
    EXPECT_EQ(config->BlastWeaponDefinition(), boom.Weapon.get());
    EXPECT_EQ(config->EmptyBlastWeaponDefinition(), nullptr);
    config->EmptyBlastWeapon = "Fizzle";
    // No weapon of that name is in the table, and an unknown name is an error, not a blast without
    // a weapon.
    EXPECT_THROW(config->ResolveWeapons(*rules), ContentError);
}

} // namespace DeathBlastTests
} // namespace Veltor::Common::Testing
