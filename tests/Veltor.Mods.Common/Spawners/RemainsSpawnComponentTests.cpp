/*
 * Tests what an entity leaves behind when it is killed: which kind of remains, who owns them,
 * where they stand, and when nothing is left at all. RemainsWorld registers the kinds "wreck" and
 * "husk" with a Recorder, which writes the init values of each new entity of those kinds into the
 * list made. A test sets the configuration, builds a victim with Unit and an attacker with Killer,
 * and passes both to Kill. Kill reports the death, destroys the victim and ticks, after which the
 * length and content of made give the answer.
 */
#include "Veltor.Mods.Common/Spawners/RemainsSpawnComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Data/EffectiveOwnerInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOption.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOptionConfig.h"
#include "Veltor.Mods.Common/Spawners/RemainsSpawnInterfaces.h"

#include "../Combat/ReactionWorld.h"
#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace RemainsSpawnComponentTests {

// What the remains were made with.
struct Made {
    // Null pointers, empty optionals and a parent of 0 stand for values that were not passed, so a
    // test can also check that something was left out.
    std::string kind;
    ParticipantObject* owner = nullptr;
    ParticipantObject* effectiveOwner = nullptr;
    std::optional<PackedCell> cell;
    std::optional<Int3Position> centre;
    std::string faction;
    uint32_t parent = 0;
    bool noBuildUp = false;
    std::optional<int32_t> exit;
};

// A configuration of the remains' kinds that writes down the values each
// new entity is made with.
class Recorder final : public ComponentConfig {
public:
    // The list is held by pointer so that Create, which is const, can still append to it. One list
    // is shared by both kinds, and kind tells their entries apart.
    Recorder(std::string kind, std::vector<Made>& made) : kind_(std::move(kind)), made_(&made) {}
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        const TypeIndexedSet& inits = context.Inits();
        Made m;
        m.kind = kind_;
        if (const auto* o = inits.Get<OwnerInit>()) m.owner = o->Owner();
        if (const auto* o = inits.Get<EffectiveOwnerInit>()) m.effectiveOwner = o->Owner();
        if (const auto* l = inits.Get<LocationInit>()) m.cell = l->Value();
        if (const auto* c = inits.Get<CenterPositionInit>()) m.centre = c->Value();
        if (const auto* f = inits.Get<FactionInit>()) m.faction = f->Value();
        if (const auto* p = inits.Get<ParentEntityInit>()) m.parent = p->ParentId;
        if (const auto* e = inits.Get<ExitValueInit>()) m.exit = e->Value();
        m.noBuildUp = inits.Contains<NoBuildUpInit>();
        made_->push_back(m);
        // Gives the remains a position in the world, taken from the centre they were made with, or
        // the origin when none was passed.
        return std::make_unique<Testing::Spot>(m.centre.value_or(Int3Position{}));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Recorder>("RemainsTestRecorder").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string kind_;
    std::vector<Made>* made_;
};

// A part of the dead entity that adds a value and asks for another kind.
class Reshaper final : public Object, public RemainsInitModifier, public RemainsReplacement {
public:
    // Left empty, it asks for no other kind and the configured SpawnName stands.
    std::optional<std::string> replacement;
    void ModifyRemainsInits(SimEntity&, TypeIndexedSet& inits) override {
        // An arbitrary mark that the component itself is not asked for, so finding 7 in the record
        // proves that the modifier ran.
        inits.Add(std::make_shared<ExitValueInit>(7));
    }
    std::optional<std::string> RemainsReplacementName(SimEntity&) override { return replacement; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Reshaper>("RemainsTestReshaper")
                                          .Interface<RemainsInitModifier>()
                                          .Interface<RemainsReplacement>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Shows another participant as the apparent owner. Made with null it is present but inactive, so
// one class covers both the disguised and the undisguised rows.
class Disguise final : public Object, public OwnerOverride {
public:
    explicit Disguise(ParticipantObject* as) : as(as) {}
    bool IsActive() const override { return as != nullptr; }
    ParticipantObject* ApparentOwner() const override { return as; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Disguise>("RemainsTestDisguise").Interface<OwnerOverride>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    ParticipantObject* as;
};

struct RemainsWorld {
    // option: the match option the world entity holds, or none.
    explicit RemainsWorld(const MatchOptionConfig* option = nullptr) {
        // The tests that expect remains rely on this name unless a part of the dead entity
        // replaces it.
        config.SpawnName = "wreck";
        w.AddDescriptor("wreck", {std::make_shared<Recorder>("wreck", made)});
        w.AddDescriptor("husk", {std::make_shared<Recorder>("husk", made)});
        // World parts have to be listed before Start. The factory keeps only the pointer, so the
        // option must outlive this object; the test that uses it declares the option first.
        if (option != nullptr) w.worldParts.push_back([option] { return std::make_unique<MatchOption>(option); });
        w.Start();
    }
    // A unit of the owner at cell 3,3 with the remains and the parts.
    SimEntity* Unit(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> parts = {}) {
        // Added after the caller's parts. The configuration is passed along here, so tests finish
        // changing it before they call Unit.
        parts.push_back(std::make_unique<RemainsSpawnComponent>(config, "steel"));
        return w.Unit(owner, {3 * 1024 + 512, 3 * 1024 + 512, 0}, std::move(parts));
    }
    // Stands away from the victim and carries no parts. The tests need it for its owner, and for
    // there being an attacker at all.
    SimEntity* Killer(ParticipantObject* owner) { return w.Unit(owner, {5 * 1024, 5 * 1024, 0}); }
    // The death by the attacker (none for a null one) and the removal after it.
    void Kill(SimEntity* unit, SimEntity* attacker, DamageKindSet kinds = {}) {
        DamageEvent event;
        event.Damage = DamageRecord(kinds, 100);
        event.Attacker = attacker;
        // The component is told of the death directly, so the kinds and the attacker are exactly
        // those of the case and no health or weapon rules take part.
        unit->Get<RemainsSpawnComponent>().OnKilled(*unit, event);
        unit->Destroy();
        // The remains are made as part of the removal, so made must not be read before this tick
        // has run.
        w.World().Tick();
    }

    Testing::RulesWorld w;
    RemainsSpawnComponentConfig config;
    std::vector<Made> made;
};

TEST(RemainsSpawnTest, TheRemainsStandAtTheDeadEntitysCellWithItsValues) {
    RemainsWorld r;
    // Moves the cell from (3, 3) to (4, 2). The centre passed along stays that of the dead entity,
    // (3584, 3584, 0), so the two values differ on purpose in the checks below.
    r.config.Offset = {1, -1};
    SimEntity* unit = r.Unit(r.w.viewer);
    // Taken before the death, as the entity should not be asked for its ID once it has been
    // removed.
    const uint32_t id = unit->ID();
    r.Kill(unit, r.Killer(r.w.enemy));
    ASSERT_EQ(r.made.size(), 1u);
    const Made& m = r.made[0];
    EXPECT_EQ(m.kind, "wreck");
    EXPECT_EQ(m.owner, r.w.viewer);
    EXPECT_EQ(m.effectiveOwner, nullptr);
    EXPECT_EQ(m.cell, PackedCell(4, 2, 0));
    EXPECT_EQ(m.centre, (Int3Position{3 * 1024 + 512, 3 * 1024 + 512, 0}));
    EXPECT_EQ(m.faction, "steel");
    EXPECT_EQ(m.parent, id);
    EXPECT_TRUE(m.noBuildUp);
}

// A draw r of 0..99 spawns when it is below the chance: 0 never spawns and
// 100 always does.
TEST(RemainsSpawnTest, TheDrawMustBeBelowTheChance) {
    struct Case {
        int32_t chance;
        int32_t draw;
        bool spawns;
    };
    // The pairs 50/49 and 50/50 sit on either side of the limit. 100 is tried with the highest
    // draw and 0 with the lowest, where an off-by-one comparison would show.
    const Case cases[] = {{100, 99, true}, {0, 0, false}, {50, 49, true}, {50, 50, false}, {1, 0, true}};
    for (const Case& c : cases) {
        RemainsWorld r;
        r.config.Chance = c.chance;
        SimEntity* unit = r.Unit(r.w.viewer);
        SimEntity* killer = r.Killer(r.w.enemy);
        // Sets up the next roll after both entities exist, so a draw taken while making them
        // cannot use up the prepared one.
        Testing::SkipToRoll(r.w.World().SharedRandom(), c.draw);
        r.Kill(unit, killer);
        EXPECT_EQ(r.made.size(), c.spawns ? 1u : 0u) << "chance " << c.chance << ", draw " << c.draw;
    }
}

TEST(RemainsSpawnTest, ADeathThatDoesNotQualifyLeavesNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> qualifying;
        std::vector<std::string> kinds;
        bool attacker;
        bool spawns;
    };
    // One qualifying kind among several is enough, and an empty list accepts every kind. A death
    // without an attacker leaves nothing even when the list is empty.
    const Case cases[] = {
        {"qualifying kind", {"remainsfire"}, {"remainsfire", "remainscold"}, true, true},
        {"other kind", {"remainsfire"}, {"remainscold"}, true, false},
        {"no kinds asked", {}, {"remainscold"}, true, true},
        {"no attacker", {}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemainsWorld r;
        r.config.DamageTypes = DamageKindSet(c.qualifying);
        SimEntity* unit = r.Unit(r.w.viewer);
        r.Kill(unit, c.attacker ? r.Killer(r.w.enemy) : nullptr, DamageKindSet(c.kinds));
        EXPECT_EQ(r.made.size(), c.spawns ? 1u : 0u);
    }
}

TEST(RemainsSpawnTest, TheOwnerRuleChoosesWhoOwnsTheRemains) {
    struct Case {
        const char* name;
        int32_t rule;
        const char* named;
        bool ownerLost;
        bool afterLoss;
        int owner;     // -1 no remains, 0 the viewer, 1 the ally, 2 the enemy
        int effective; // -1 none, else as above
    };
    // Rule 0 takes the dead entity's owner, 1 the killer's and 2 the named one. Once the owner has
    // lost, rule 0 hands the remains to the named owner and keeps the loser as effective owner. An
    // empty name leaves them with the loser, and a name nobody has leaves no remains. With
    // SpawnAfterLoss off, a loss alone is enough to prevent them.
    const Case cases[] = {
        {"dead entity's owner", 0, "Multi1", false, true, 0, -1},
        {"killer's owner, an enemy", 1, "Multi1", false, true, 2, -1},
        {"named owner", 2, "Multi1", false, true, 1, -1},
        {"named owner missing", 2, "Nobody", false, true, -1, -1},
        {"after a loss the named owner takes them", 0, "Multi1", true, true, 1, 0},
        {"after a loss, no named owner", 0, "", true, true, 0, -1},
        {"after a loss, named owner missing", 0, "Nobody", true, true, -1, -1},
        {"not after a loss", 0, "Multi1", true, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemainsWorld r;
        r.config.OwnerRule = c.rule;
        r.config.NamedOwner = c.named;
        r.config.SpawnAfterLoss = c.afterLoss;
        // The order matches the numbers used in the table: 0, 1 and 2.
        ParticipantObject* participants[] = {r.w.viewer, r.w.ally, r.w.enemy};
        SimEntity* unit = r.Unit(r.w.viewer);
        SimEntity* killer = r.Killer(r.w.enemy);
        // The loss comes after the unit was made and before it dies, so it is the outcome at the
        // time of death that decides.
        if (c.ownerLost) r.w.viewer->SetOutcome(2);
        r.Kill(unit, killer);
        if (c.owner < 0) {
            EXPECT_TRUE(r.made.empty());
            continue;
        }
        ASSERT_EQ(r.made.size(), 1u);
        EXPECT_EQ(r.made[0].owner, participants[c.owner]);
        EXPECT_EQ(r.made[0].effectiveOwner, c.effective < 0 ? nullptr : participants[c.effective]);
    }
}

TEST(RemainsSpawnTest, AnActiveOwnerOverrideOrTheOwnOwnerRuleGivesTheEffectiveOwner) {
    struct Case {
        bool disguised;
        bool ownAsEffective;
        int effective; // -1 none, 0 the viewer, 1 the ally
    };
    // An active disguise wins over OwnOwnerAsEffective: in the last row both apply and the ally is
    // expected, not the viewer. With neither, no effective owner is passed at all.
    const Case cases[] = {{false, false, -1}, {false, true, 0}, {true, false, 1}, {true, true, 1}};
    for (const Case& c : cases) {
        RemainsWorld r;
        r.config.OwnOwnerAsEffective = c.ownAsEffective;
        std::vector<std::unique_ptr<Object>> parts;
        // The part is added in every row, so the undisguised rows also show that an inactive
        // override is ignored.
        parts.push_back(std::make_unique<Disguise>(c.disguised ? r.w.ally : nullptr));
        SimEntity* unit = r.Unit(r.w.viewer, std::move(parts));
        r.Kill(unit, r.Killer(r.w.enemy));
        ASSERT_EQ(r.made.size(), 1u);
        ParticipantObject* participants[] = {r.w.viewer, r.w.ally};
        EXPECT_EQ(r.made[0].effectiveOwner, c.effective < 0 ? nullptr : participants[c.effective])
            << c.disguised << c.ownAsEffective;
    }
}

TEST(RemainsSpawnTest, TheDeadEntitysPartsAddValuesAndMayNameAnotherKind) {
    for (bool replaced : {false, true}) {
        RemainsWorld r;
        // Turned off to show that the value is then left out; the first test covers the default,
        // where it is present.
        r.config.NoBuildUp = false;
        auto reshaper = std::make_unique<Reshaper>();
        if (replaced) reshaper->replacement = "husk";
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(reshaper));
        SimEntity* unit = r.Unit(r.w.viewer, std::move(parts));
        r.Kill(unit, r.Killer(r.w.enemy));
        ASSERT_EQ(r.made.size(), 1u);
        EXPECT_EQ(r.made[0].kind, replaced ? "husk" : "wreck");
        // Expected in both passes, so the added values reach the remains whether or not their kind
        // was replaced.
        EXPECT_EQ(r.made[0].exit, 7);
        EXPECT_FALSE(r.made[0].noBuildUp);
    }
}

TEST(RemainsSpawnTest, RemainsThatFollowTheMatchOptionSpawnOnlyWhileItIsOn) {
    for (bool on : {false, true}) {
        // Declared before the world, which keeps a pointer to it and so must be destroyed first.
        MatchOptionConfig option;
        option.Enabled = on;
        RemainsWorld r(&option);
        r.config.RequiresMatchOption = true;
        SimEntity* unit = r.Unit(r.w.viewer);
        // Asked while the unit is still alive, before any death, so the switch can be read without
        // a spawn.
        EXPECT_EQ(unit->Get<RemainsSpawnComponent>().SpawnEnabled(), on);
        r.Kill(unit, r.Killer(r.w.enemy));
        EXPECT_EQ(r.made.size(), on ? 1u : 0u);
    }
}

TEST(RemainsSpawnTest, TheRulesRefuseAKindTheyLack) {
    auto config = std::make_shared<RemainsSpawnComponentConfig>();
    config->SpawnName = "Nothing";
    EXPECT_THROW(Testing::RulesWithWeapons({}, {config}), ContentError);
    config->SpawnName = "Unit";
    // The same configuration object is loaded again after the refusal, now with a kind that the
    // rules have.
    EXPECT_NO_THROW(Testing::RulesWithWeapons({}, {config}));
    // Loading writes the name back in lower case, so "Unit" is found under "unit" and later
    // lookups use the stored form.
    EXPECT_EQ(config->SpawnName, "unit");
}

} // namespace RemainsSpawnComponentTests
} // namespace Veltor::Common
