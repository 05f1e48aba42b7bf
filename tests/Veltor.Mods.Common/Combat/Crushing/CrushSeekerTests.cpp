/*
 * Tests how a crush seeker picks a victim and sets off towards it, and how its config is loaded
 * and checked. SeekerScene makes a seeker and its victims from descriptors; most of its tests call
 * FindVictim directly, which leaves the search delay out of play. The flying test and
 * GroundSeekerTest drive IdleTick instead, because there the delay and the action that follows are
 * what matters. The small components at the top supply the traits a victim is judged by: crush
 * classes, cloak and apparent owner.
 */
#include "Veltor.Mods.Common/Combat/Crushing/CrushSeekerComponent.h"
#include "Veltor.Mods.Common/Interfaces/CloakSource.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Interfaces/Movement/ReachabilityExempt.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/CrushableSource.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CrushSeekerTests {

using namespace Testing;

// Crushed by crushers of any of its classes.
class TestCrushable final : public Object, public CrushableSource {
public:
    explicit TestCrushable(CrushClassSet classes) : classes_(classes) {}
    // One shared class is enough: a victim of "wheel" is crushed by a seeker of "wheel" and
    // "track". Neither entity is looked at.
    bool CanBeCrushedBy(const SimEntity&, const SimEntity&, CrushClassSet classes) const override {
        return classes.Overlaps(classes_);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestCrushable>("TestCrushable").Interface<CrushableSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    CrushClassSet classes_;
};

class TestCloak final : public Object, public CloakSource {
public:
    explicit TestCloak(bool enabled) : enabled_(enabled) {}
    bool IsCloakEnabled() const override { return enabled_; }
    // Hidden from everyone, its own side included, so an enabled cloak has no viewer for whom it
    // would not count.
    bool IsVisibleToParticipant(const SimEntity&, const ParticipantObject*) const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestCloak>("TestCloak").Interface<CloakSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool enabled_;
};

class Disguise final : public Object, public OwnerOverride {
public:
    // Keeps the address of the world's participant pointer, not its value: SeekerScene::Build sets
    // this up before the world starts, and the participant is read when ApparentOwner is asked.
    // The pointer it refers to must therefore outlive the component.
    explicit Disguise(ParticipantObject** apparent) : apparent_(apparent) {}
    bool IsActive() const override { return true; }
    ParticipantObject* ApparentOwner() const override { return *apparent_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Disguise>("CrushTestDisguise").Interface<OwnerOverride>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ParticipantObject** apparent_;
};

// What the marking configurations below make: nothing of its own.
class Marker final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Marker>("CrushTestMarker");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The config itself carries the ReachabilityExempt interface; the component it makes is an empty
// Marker. SeekerScene gives it to its seeker so that no connectivity service is needed there.
class Exempt final : public MadeBy, public ReachabilityExempt {
public:
    Exempt() : MadeBy([] { return std::make_unique<Marker>(); }) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Exempt>("CrushTestExempt").Base<MadeBy>().Interface<ReachabilityExempt>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Works like Exempt, with the config as the carrier of the trait: a seeker that has it looks past
// disguises to the real owner.
class SeesThrough final : public MadeBy, public RevealsOwnerOverrides {
public:
    SeesThrough() : MadeBy([] { return std::make_unique<Marker>(); }) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SeesThrough>("CrushTestSeesThrough").Base<MadeBy>().Interface<RevealsOwnerOverrides>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

std::shared_ptr<ComponentConfig> Made(MadeBy::Factory make) { return std::make_shared<MadeBy>(std::move(make)); }

const Int3Position SeekerAt(1536, 1536, 0);
// Moves along X alone, so the argument is also the distance from a seeker standing at SeekerAt.
Int3Position East(int32_t units) { return Int3Position(1536 + units, 1536, 0); }

// The defaults give a victim that passes each test of a default seeker: an enemy on the ground,
// 2048 units away, crushable by "wheel", neither cloaked nor disguised. A case then changes one
// property at a time.
struct VictimSpec {
    Int3Position at = East(2048);
    // "ally" and "own" are recognised; any other text means the enemy.
    std::string owner = "enemy";
    std::string crushedBy = "wheel";
    std::string disguisedAs{}; // "" none
    bool cloaked = false;
    // Replaces the Z of at, so a height written into at has no effect.
    int32_t height = 0;
};

// A crush seeker at SeekerAt that reaches everything, and victims of the
// specs.
class SeekerScene {
public:
    // The config is shared with the descriptor, so a test changes its fields through config_
    // before it calls Build.
    SeekerScene() : config_(std::make_shared<CrushSeekerConfig>()) { config_->CrushKinds = CrushClassSet{"wheel"}; }

    // A flying seeker starts over the map's cell (0, 0).
    std::vector<SimEntity*> Build(const std::vector<VictimSpec>& victims, bool seesThrough = false,
                                  bool flying = false) {
        std::vector<std::shared_ptr<ComponentConfig>> parts = {config_, std::make_shared<Exempt>()};
        // The part that gives the seeker its position goes in front of the seeker's own config. A
        // flying seeker gets the air mover instead of a Spot, so SeekerAt does not apply to it.
        parts.insert(parts.begin(), flying ? std::shared_ptr<ComponentConfig>(std::make_shared<AirMoverConfig>())
                                           : Made([] { return std::make_unique<Spot>(SeekerAt); }));
        if (seesThrough) parts.push_back(std::make_shared<SeesThrough>());
        w_.AddDescriptor("seeker", std::move(parts));
        for (size_t i = 0; i < victims.size(); ++i) {
            const VictimSpec& v = victims[i];
            Int3Position at = v.at;
            at.Z = v.height;
            std::vector<std::shared_ptr<ComponentConfig>> vparts = {Made([at] { return std::make_unique<Spot>(at); })};
            CrushClassSet classes{v.crushedBy};
            vparts.push_back(Made([classes] { return std::make_unique<TestCrushable>(classes); }));
            if (!v.disguisedAs.empty()) {
                // Any name other than "ally" that is not empty gives the enemy as apparent owner.
                ParticipantObject** apparent = v.disguisedAs == "ally" ? &w_.ally : &w_.enemy;
                vparts.push_back(Made([apparent] { return std::make_unique<Disguise>(apparent); }));
            }
            if (v.cloaked) vparts.push_back(Made([] { return std::make_unique<TestCloak>(true); }));
            w_.AddDescriptor(fmt::format("victim{}", i), std::move(vparts));
        }
        // All descriptors have to be in place by now; the units are made from them afterwards.
        w_.Start();
        seeker_ = w_.Described("seeker", w_.viewer);
        std::vector<SimEntity*> made;
        // Made in the order of the specs, so that element i of the result belongs to spec i.
        for (size_t i = 0; i < victims.size(); ++i) {
            ParticipantObject* owner = victims[i].owner == "ally"  ? w_.ally
                                       : victims[i].owner == "own" ? w_.viewer
                                                                   : w_.enemy;
            made.push_back(w_.Described(fmt::format("victim{}", i), owner));
        }
        return made;
    }
    CrushSeekerComponent& Seeker() const { return seeker_->Get<CrushSeekerComponent>(); }
    // Runs one search at once, whatever the delay stands at; null when no victim passes.
    SimEntity* Find() const { return Seeker().FindVictim(*seeker_); }

    std::shared_ptr<CrushSeekerConfig> config_;
    RulesWorld w_;
    SimEntity* seeker_ = nullptr;
};

TEST(CrushSeekerConfig, LoadsByNameAndRefusesAMaximumDelayBelowTheMinimum) {
    CrushSeekerConfig config;
    // The text has one top-level node, and its children fill the fields by name. The order of the
    // classes does not matter: "wheel, track" equals the set written as track, wheel below.
    for (const TextEntry& entry : ParseTextString("CrushSeeker:\n\tCrushKinds: wheel, track\n\tSeekRadius: 3072\n"
                                                  "\tMinSeekDelay: 4\n\tMaxSeekDelay: 6\n\tVictimRelations: 1\n",
                                                  "test", true))
        TypedObjectLoader::LoadFieldsFromTextNode(config, entry.Node());
    EXPECT_EQ(config.CrushKinds, (CrushClassSet{"track", "wheel"}));
    EXPECT_EQ(config.SeekRadius, WorldLength(3072));
    EXPECT_EQ(config.MinSeekDelay, 4);
    EXPECT_EQ(config.MaxSeekDelay, 6);
    EXPECT_EQ(config.VictimRelations, 1);

    // Builds a rule set with a single unit and otherwise empty tables, so that the two delays are
    // what decides between success and an error.
    auto load = [](int32_t minDelay, int32_t maxDelay) {
        auto seeker = std::make_shared<CrushSeekerConfig>();
        seeker->MinSeekDelay = minDelay;
        seeker->MaxSeekDelay = maxDelay;
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        table->Add("tank", EntityDescriptor::FromConfigs("tank", {seeker}));
        auto none = std::make_shared<const RuleSet::Table>();
        return RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    };
    // Equal delays are allowed; the maximum is refused only when it lies below the minimum.
    EXPECT_NE(load(5, 5), nullptr);
    // The failure line is reached only if load returns. The message must name the field and its
    // value, so that the author of the rules can find the entry.
    try {
        load(5, 4);
        ADD_FAILURE() << "4 below 5 was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("MaxSeekDelay is 4"), std::string::npos) << e.what();
    }
}

TEST(CrushSeeker, ThePickedVictimPassesEveryTest) {
    struct Case {
        const char* what;
        VictimSpec victim;
        bool seesThrough;
        bool found;
    };
    // Each row changes one thing against the first, so a wrong result points to one test of the
    // search. The radius is inclusive: 5120 units is found and 5121 is not. East(200) is near
    // enough but shares the seeker's cell, which rules it out.
    const std::vector<Case> cases = {
        {"an enemy in reach", {}, false, true},
        {"in the seeker's own cell", {East(200)}, false, false},
        {"outside the radius", {East(5121)}, false, false},
        {"exactly on the radius", {East(5120)}, false, true},
        {"above the ground", {.height = 100}, false, false},
        {"not crushable by the seeker's classes", {.crushedBy = "track"}, false, false},
        {"cloaked", {.cloaked = true}, false, false},
        {"an ally", {.owner = "ally"}, false, true}, // relations 7 include allies
        {"an enemy disguised as an ally", {.disguisedAs = "ally"}, false, true},
    };
    for (const Case& c : cases) {
        // A fresh world for each row keeps the victims of earlier rows out of the search.
        SeekerScene scene;
        std::vector<SimEntity*> victims = scene.Build({c.victim}, c.seesThrough);
        EXPECT_EQ(scene.Find(), c.found ? victims[0] : nullptr) << c.what;
    }
}

TEST(CrushSeeker, ADisguiseIsJudgedByItsApparentOwnerUnlessSeenThrough) {
    struct Case {
        std::string owner;
        std::string disguisedAs;
        bool seesThrough;
        bool found;
    };
    // Enemies only.
    const std::vector<Case> cases = {
        {"enemy", "ally", false, false}, // looks allied
        {"enemy", "ally", true, true},   // seen through
        {"ally", "enemy", false, false}, // a real ally stays one
        {"own", "enemy", false, false},
    };
    for (const Case& c : cases) {
        SeekerScene scene;
        // Set before Build, so the seeker is made with the narrower relation already in its
        // config.
        scene.config_->VictimRelations = 1;
        std::vector<SimEntity*> victims =
            scene.Build({{.owner = c.owner, .disguisedAs = c.disguisedAs}}, c.seesThrough);
        EXPECT_EQ(scene.Seeker().SeesThroughDisguise(), c.seesThrough);
        EXPECT_EQ(scene.Find(), c.found ? victims[0] : nullptr) << c.owner << " as " << c.disguisedAs;
    }
}

TEST(CrushSeeker, TheNearestVictimIsPicked) {
    SeekerScene scene;
    // The nearest stands in the middle of the list, so a search that simply took the first or the
    // last candidate would fail.
    std::vector<SimEntity*> victims = scene.Build({{East(4096)}, {East(2048)}, {East(3072)}});
    EXPECT_EQ(scene.Find(), victims[1]);
}

TEST(CrushSeeker, AFlyingSeekerGoesForTheVictimItself) {
    SeekerScene scene;
    // The inner braces make one victim with the default spec; the outer list is not empty.
    std::vector<SimEntity*> victims = scene.Build({{}}, false, true);
    CrushSeekerComponent& seeker = scene.Seeker();
    ASSERT_TRUE(seeker.FlyingMover());
    // The first delay is at most 14 ticks, so 20 idle ticks are enough for a search to take place.
    // The loop stops as soon as the seeker has an action, and the bound keeps a seeker that never
    // finds anything from hanging the test.
    for (int32_t i = 0; i < 20 && scene.seeker_->IsIdle(); ++i) seeker.IdleTick(*scene.seeker_);
    auto* landing = dynamic_cast<MoveAction*>(scene.seeker_->CurrentAction().get());
    ASSERT_NE(landing, nullptr);
    // The order aims at the victim as an entity, whereas the ground seeker at the end of the file
    // is sent to a cell.
    EXPECT_EQ(landing->Target().TargetEntity().get(), victims[0]);
}

// Every cell reaches every other.
class OneLand final : public Object, public PathConnectivityService {
public:
    bool AreCellsConnected(const TerrainMovementRules&, PackedCell, PackedCell) const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OneLand>("CrushTestLand").Interface<PathConnectivityService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A ground seeker of the helpers' ground world, with victims on cells.
class GroundSeekerTest : public ::testing::Test {
protected:
    // The units here are put together from components, without the Exempt config, so the world
    // gets a connectivity service that says yes to every pair of cells.
    GroundSeekerTest() : w_(false, false, {[] { return std::make_unique<OneLand>(); }}) {
        config_.CrushKinds = CrushClassSet{"wheel"};
    }
    // Each call adds another unit on cell (1, 1), so the seekers made in the delay loop stay in
    // the world beside the one tested later.
    SimEntity* Seeker() {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<CrushSeekerComponent>(config_));
        return w_.Unit(w_.viewer, PackedCell(1, 1), std::move(more));
    }
    SimEntity* Victim(PackedCell cell) {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<TestCrushable>(CrushClassSet{"wheel"}));
        SimEntity* victim = w_.Unit(w_.enemy, cell, std::move(more));
        // Entered in the world's index by hand as an occupant; Seeker() leaves this out for its
        // units.
        w_.index->AddOccupant(*victim, nullptr);
        return victim;
    }

    // Declared before the world and so destroyed after it, which keeps the config alive as long as
    // the units whose components were built from it.
    CrushSeekerConfig config_;
    GroundWorld w_;
};

TEST_F(GroundSeekerTest, TheFirstSearchWaitsThenEveryIdleTickSearchesUntilAVictimIsFound) {
    std::set<int32_t> firstDelays;
    // The first delay varies from seeker to seeker. Sixty of them are expected to show all five
    // values from 10 to 14 and nothing outside that range.
    for (int32_t i = 0; i < 60; ++i) firstDelays.insert(Seeker()->Get<CrushSeekerComponent>().SeekDelay());
    EXPECT_EQ(firstDelays, (std::set<int32_t>{10, 11, 12, 13, 14}));

    SimEntity* seeker = Seeker();
    CrushSeekerComponent& component = seeker->Get<CrushSeekerComponent>();
    const int32_t delay = component.SeekDelay();
    // Runs delay + 4 ticks, each of which lowers the delay by one: from 12, sixteen ticks lead to
    // -4. A search without a result does not reset the delay, so it goes on falling below zero.
    for (int32_t i = 0; i <= delay + 3; ++i) component.IdleTick(*seeker);
    EXPECT_EQ(component.SeekDelay(), -4); // still searching
    EXPECT_TRUE(seeker->IsIdle());

    SimEntity* victim = Victim(PackedCell(3, 1));
    // One tick is enough now, since the delay has already run out. Finding the victim gives the
    // seeker an action and draws a new delay from the same range as the first.
    component.IdleTick(*seeker);
    ASSERT_FALSE(seeker->IsIdle());
    EXPECT_GE(component.SeekDelay(), 10);
    EXPECT_LE(component.SeekDelay(), 14);
    auto* move = dynamic_cast<GroundMoveAction*>(seeker->CurrentAction().get());
    ASSERT_NE(move, nullptr);
    // The ground move leads to the cell the victim stands on, here (3, 1), two cells east of the
    // seeker.
    EXPECT_EQ(move->Destination(), victim->Location());
}

} // namespace CrushSeekerTests
} // namespace Veltor::Common
