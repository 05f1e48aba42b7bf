/*
 * Checks how computer-controlled units pick what to attack and where to stand: nine points around
 * a target at weapon range, the filter that pairs candidates with their shortest reachable offset,
 * and the choice of the closest enemy. The first tests feed plain numbers to the offset
 * arithmetic. AiListingTest then uses freely moving and flying units, so terrain plays no part,
 * while AiEnemyTargetingTest adds a split map, relations and visibility. Both fixtures register
 * their kinds first, then start the world, and create entities from those kinds afterwards.
 */
#include "Veltor.Mods.Common/AI/AiTargeting.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/AiTargetExclusion.h"
#include "Veltor.Mods.Common/Interfaces/Movement/MovementRulesSource.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Interfaces/Movement/ReachabilityExempt.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "../Combat/AttackWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace AiTargetingTests {

using namespace Testing;

TEST(AiTargetingTests, DiagonalScaling) {
    // Each expected value is the range divided by the square root of two, cut toward zero: 5120
    // gives 3620.39 and so 3620. The negative case tells cutting from flooring, which would give
    // -708.
    const std::pair<int32_t, int32_t> cases[] = {{5120, 3620}, {1000, 707}, {0, 0}, {1, 0}, {2, 1}, {-1000, -707}};
    for (auto [range, diagonal] : cases) EXPECT_EQ(AiTargeting::DiagonalOf(WorldLength(range)), diagonal) << range;
}

TEST(AiTargetingTests, ApproachOffsetsComeCentreAxesThenDiagonals) {
    std::array<Int3Offset, 9> o = AiTargeting::ApproachOffsets(WorldLength(5120));
    // The position in the array is part of the contract: ties between equally long offsets go to
    // the earlier one, so reordering the diagonals would change which approach a unit takes.
    const std::array<Int3Offset, 9> expected = {
        Int3Offset(0, 0, 0),        Int3Offset(5120, 0, 0),      Int3Offset(-5120, 0, 0),
        Int3Offset(0, 5120, 0),     Int3Offset(0, -5120, 0),     Int3Offset(3620, 3620, 0),
        Int3Offset(-3620, 3620, 0), Int3Offset(-3620, -3620, 0), Int3Offset(3620, -3620, 0)};
    EXPECT_EQ(o, expected);
    EXPECT_EQ(o[1].LengthSquared(), 26214400);
    // Twice 3620 squared. Cutting the diagonal makes it slightly shorter than the axis offset's
    // 26214400, so at this range a reachable diagonal beats a reachable axis point.
    EXPECT_EQ(o[5].LengthSquared(), 26208800);

    for (Int3Offset zero : AiTargeting::ApproachOffsets(WorldLength(0))) EXPECT_EQ(zero, Int3Offset(0, 0, 0));
    // At range 1 the diagonal is cut to 0, so the last four offsets fall back onto the centre
    // while the axis ones keep their length.
    std::array<Int3Offset, 9> one = AiTargeting::ApproachOffsets(WorldLength(1));
    for (size_t i = 5; i < 9; ++i) EXPECT_EQ(one[i], Int3Offset(0, 0, 0)) << i;
}

TEST(AiTargetingTests, ClosestOffsetKeepsTheSmallestAndTheFirstOfEquals) {
    const std::vector<Int3Offset> axisAndDiagonal = {Int3Offset(5120, 0, 0), Int3Offset(3620, 3620, 0)};
    EXPECT_EQ(AiTargeting::ClosestOffset(axisAndDiagonal), Int3Offset(3620, 3620, 0));
    // All three have length 5, so only their order can decide; a comparison that accepted equals
    // would return the last one.
    const std::vector<Int3Offset> equal = {Int3Offset(0, 5, 0), Int3Offset(5, 0, 0), Int3Offset(-5, 0, 0)};
    EXPECT_EQ(AiTargeting::ClosestOffset(equal), Int3Offset(0, 5, 0));
    // An empty list has no closest offset and is an error, not a zero offset, which would read as
    // standing on the target.
    EXPECT_THROW(AiTargeting::ClosestOffset({}), ArgumentError);
}

// Marks a kind as moving freely, so that every standing point counts.
class FreeMover final : public MadeBy, public ReachabilityExempt {
public:
    // The exemption is an interface of this config itself; the component it makes is an ordinary
    // AttackRecorder.
    FreeMover() : MadeBy([] { return std::make_unique<AttackRecorder>(); }) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FreeMover>("AiFreeMover").Base<MadeBy>().Interface<ReachabilityExempt>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Replaces the weapon's valid targets, so that the types given here alone decide what it may hit.
std::shared_ptr<WeaponDefinition> WeaponVersus(int32_t cells, TargetTypeSet types) {
    auto weapon = HittingWeapon(cells);
    weapon->validTargets = std::move(types);
    return weapon;
}

class AiListingTest : public ::testing::Test {
protected:
    const Int3Position TargetAt{4096, 4096, 0};

    // A freely moving kind with one attack component over the mounts.
    void AddGunner(const std::string& name, std::vector<std::shared_ptr<ComponentConfig>> mounts,
                   const std::string& enabledBy = "") {
        auto attack = std::make_shared<FireAtConfig>();
        // An empty name leaves the attack unconditional. The condition is set before the defaults
        // are evaluated, so that the evaluation sees it.
        if (!enabledBy.empty()) attack->Condition = std::make_shared<FlagExpression>(enabledBy);
        attack->EvaluateDefaultConditions();
        mounts.push_back(attack);
        mounts.push_back(std::make_shared<FreeMover>());
        AddArmedKind(w_, name, Int3Position(1536, 1536, 0), std::move(mounts));
    }
    // Each kind fails or passes for one reason: "gunner" has two ranges, of which the larger must
    // count, "flak" hits only air, "unarmed" waits for a flag that nothing here grants, and
    // "pacifist" has no attack. Tests that need another kind add it before calling this.
    void Start() {
        AddGunner("gunner", {MountOf(WeaponVersus(3, {"Ground"})), MountOf(WeaponVersus(5, {"Ground"}))});
        AddGunner("flak", {MountOf(WeaponVersus(9, {"Air"}))});
        AddGunner("unarmed", {MountOf(WeaponVersus(9, {"Ground"}))}, "armed");
        AddArmedKind(w_, "pacifist", Int3Position(1536, 1536, 0), {std::make_shared<FreeMover>()});
        AddArmedKind(w_, "target", TargetAt, {std::make_shared<FreeMover>()});
        w_.Start();
    }
    RulesWorld w_;
};

TEST_F(AiListingTest, OnlyUnitsThatCanTargetAreListedWithTheirLargestRange) {
    Start();
    SimEntity* flak = w_.Described("flak", w_.viewer);
    SimEntity* gunner = w_.Described("gunner", w_.viewer);
    SimEntity* unarmed = w_.Described("unarmed", w_.viewer);
    SimEntity* pacifist = w_.Described("pacifist", w_.viewer);
    SimEntity* target = w_.Described("target", w_.enemy);
    // Without this the test could pass for the wrong reason: "unarmed" has the longest ground
    // weapon and must be left out because its attack is disabled.
    ASSERT_TRUE(unarmed->Get<FireAtComponent>().IsDisabled());

    std::vector<CandidatePositions> listed;
    for (const CandidatePositions& entry : AiTargeting::UnitsThatCanAttack({flak, gunner, unarmed, pacifist}, *target))
        listed.push_back(entry);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Candidate, gunner);
    // The gunner's weapons reach 3 and 5 cells, so the points lie 5 * 1024 = 5120 from the target,
    // not 3072.
    const std::array<Int3Offset, 9> offsets = AiTargeting::ApproachOffsets(WorldLength(5 * 1024));
    ASSERT_EQ(listed[0].Positions.size(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(listed[0].Positions[i], TargetAt + offsets[i]) << i;
}

TEST_F(AiListingTest, CandidatesPassTheTestAndGetTheirClosestReachableOffset) {
    Start();
    SimEntity* gunner = w_.Described("gunner", w_.viewer);
    SimEntity* first = w_.Described("target", w_.enemy);
    SimEntity* skipped = w_.Described("target", w_.enemy);
    SimEntity* other = w_.Described("pacifist", w_.enemy);
    std::vector<SimEntity*> candidates = {first, skipped, other};
    // Compares addresses, because "first" and "skipped" are of the same kind and owner and differ
    // in identity alone.
    auto test = [skipped](SimEntity& candidate) { return &candidate != skipped; };

    std::vector<EntityOffsetPair> pairs;
    for (const EntityOffsetPair& pair : AiTargeting::FilterCandidates(candidates, *gunner, test)) pairs.push_back(pair);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].Entity.get(), first);
    EXPECT_EQ(pairs[1].Entity.get(), other);
    EXPECT_EQ(pairs[0].Offset, Int3Offset(0, 0, 0)); // a free mover reaches the centre

    // The flak's weapon hits no ground target, so it has no range to approach with and the result
    // is empty even though two candidates pass the test.
    SimEntity* flak = w_.Described("flak", w_.viewer);
    auto none = AiTargeting::FilterCandidates(candidates, *flak, test);
    EXPECT_TRUE(none.begin() == none.end());
}

// A flyer needs no path: an armed one lists every target it can hit, as the
// computers' air squads ask of theirs.
TEST_F(AiListingTest, AFlyerReachesItsCandidates) {
    auto attack = std::make_shared<FireAtConfig>();
    attack->EvaluateDefaultConditions();
    // This kind has no FreeMover; being a flyer is what must exempt it from the path check.
    AddArmedKind(w_, "flyer", Int3Position(1536, 1536, 0),
                 {MountOf(WeaponVersus(3, {"Ground"})), attack, std::make_shared<AirMoverConfig>()});
    Start();
    SimEntity* flyer = w_.Described("flyer", w_.viewer);
    SimEntity* target = w_.Described("target", w_.enemy);
    ASSERT_NE(AirMover::Of(*flyer), nullptr);
    std::vector<SimEntity*> candidates = {target};
    std::vector<EntityOffsetPair> pairs;
    // A null test filters nothing out.
    for (const EntityOffsetPair& pair : AiTargeting::FilterCandidates(candidates, *flyer, nullptr))
        pairs.push_back(pair);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].Entity.get(), target);
}

// Cells with X >= 5 are an island that the ground cannot reach.
class IslandGround final : public Object, public PathConnectivityService {
public:
    // Two cells are connected when they lie on the same side of X = 5, so island cells do reach
    // each other. The movement rules are ignored.
    bool AreCellsConnected(const TerrainMovementRules&, PackedCell from, PackedCell to) const override {
        return (from.X() >= 5) == (to.X() >= 5);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<IslandGround>("AiIslandGround").Interface<PathConnectivityService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class GroundWheels final : public Object, public MovementRulesSource {
public:
    // Takes the address of a pointer because the kind is registered before the rules exist. The
    // pointer must be set before the first call of MovementRules, which follows it anew each time.
    explicit GroundWheels(const TerrainMovementRules* const* rules) : rules_(rules) {}
    const TerrainMovementRules& MovementRules() const override { return **rules_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<GroundWheels>("AiGroundWheels").Interface<MovementRulesSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TerrainMovementRules* const* rules_;
};

// Hides or shows its entity to everyone.
class Veil final : public Object, public VisibilityModifier {
public:
    explicit Veil(bool shows) : shows_(shows) {}
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return shows_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Veil>("AiVeil").Interface<VisibilityModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool shows_;
};

// A 16 x 16 map whose cells from X = 5 on are an island; the viewer is the
// AI, the enemy its opponent. Gunners carry a 3-cell weapon against ground
// targets: r = 3072 and d = 2172.
class AiEnemyTargetingTest : public ::testing::Test {
protected:
    // The order matters: kinds and world parts go in before the start, the movement rules need the
    // started world's map, and rulesPointer_ is filled before a test creates its first gunner.
    AiEnemyTargetingTest() {
        w_.mapSize = 16;
        w_.bounds = "1,1,14,14";
        w_.worldParts.push_back([] { return std::make_unique<IslandGround>(); });
        const TerrainMovementRules* const* rules = &rulesPointer_;
        AddArmedKind(w_, "gunner", Int3Position(0, 0, 0),
                     {MountOf(WeaponVersus(3, {"Ground"})), std::make_shared<FireAtConfig>(),
                      Made([rules] { return std::make_unique<GroundWheels>(rules); })});
        // Armed like the gunner but without movement rules or an exemption, so no standing point
        // is reachable for it.
        AddArmedKind(w_, "turret", Int3Position(0, 0, 0),
                     {MountOf(WeaponVersus(3, {"Ground"})), std::make_shared<FireAtConfig>()});
        AddArmedKind(w_, "target", Int3Position(0, 0, 0), {});
        AddArmedKind(w_, "decoy", Int3Position(0, 0, 0), {std::make_shared<AiTargetExclusionConfig>()});
        AddArmedKind(w_, "hidden", Int3Position(0, 0, 0), {Made([] { return std::make_unique<Veil>(false); })});
        // One modifier hides and the other shows; the cases below expect the entity to count as
        // visible.
        AddArmedKind(
            w_, "glimpsed", Int3Position(0, 0, 0),
            {Made([] { return std::make_unique<Veil>(false); }), Made([] { return std::make_unique<Veil>(true); })});
        // Carries a position and nothing else, so it offers no target type.
        w_.AddDescriptor("shapeless", {Made([] { return std::make_unique<Spot>(Int3Position(0, 0, 0)); })});
        w_.Start();
        rules_ = std::make_unique<TerrainMovementRules>(rulesConfig_, *w_.World().Map(), std::vector<std::string>{});
        rulesPointer_ = rules_.get();
        // The ignored target types start empty; a test that needs some copies the context.
        context_ = {w_.viewer, &w_.World(), {}};
    }
    // Cells are 1024 wide, so cell (3, 3) has its centre at (3584, 3584).
    static Int3Position Centre(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }
    // Kinds are registered at the origin, so the entity is moved after creation. Its Spot is
    // shared by later reads, which lets tests move it again.
    SimEntity* At(const std::string& kind, ParticipantObject* owner, Int3Position at) {
        SimEntity* e = w_.Described(kind, owner);
        e->Get<Spot>().at = at;
        return e;
    }
    // Walks the result before returning, while the candidates passed by value are still alive.
    std::vector<EntityOffsetPair> Filter(std::vector<SimEntity*> candidates, SimEntity& unit) {
        std::vector<EntityOffsetPair> pairs;
        for (const EntityOffsetPair& p : AiTargeting::FilterCandidates(context_, candidates, unit)) pairs.push_back(p);
        return pairs;
    }

    RulesWorld w_;
    TerrainMovementRulesConfig rulesConfig_;
    std::unique_ptr<TerrainMovementRules> rules_;
    const TerrainMovementRules* rulesPointer_ = nullptr;
    AiTargetingContext context_;
};

TEST_F(AiEnemyTargetingTest, OnlyVisibleEnemiesOfSomeUnignoredTargetTypeAreValid) {
    struct Case {
        const char* Kind;
        // A pointer to member lets the table name an owner without an instance; it is resolved
        // against w_ in the loop.
        ParticipantObject* RulesWorld::*Owner;
        bool Valid;
    };
    const Case cases[] = {
        {"target", &RulesWorld::enemy, true},     {"target", &RulesWorld::ally, false},
        {"target", &RulesWorld::viewer, false},   {"decoy", &RulesWorld::enemy, false},
        {"shapeless", &RulesWorld::enemy, false}, {"hidden", &RulesWorld::enemy, false},
        {"glimpsed", &RulesWorld::enemy, true},
    };
    for (const Case& c : cases) {
        SimEntity* e = At(c.Kind, w_.*c.Owner, Centre(3, 3));
        EXPECT_EQ(AiTargeting::IsValidEnemyTarget(context_, e), c.Valid) << c.Kind;
    }
    EXPECT_FALSE(AiTargeting::IsValidEnemyTarget(context_, nullptr));

    SimEntity* enemy = At("target", w_.enemy, Centre(3, 3));
    // A copy keeps the ignored type out of context_, which the later checks still use.
    AiTargetingContext ignoring = context_;
    ignoring.IgnoredTargetTypes = TargetTypeSet{"Ground"};
    EXPECT_FALSE(AiTargeting::IsValidEnemyTarget(ignoring, enemy));
    // Same entity and unchanged context, so the lost hit points alone make it invalid.
    enemy->Get<RecordingHealth>().HitPoints = 0;
    EXPECT_FALSE(AiTargeting::IsValidEnemyTarget(context_, enemy));

    // Neither allied nor hostile: neutral, whatever its visibility.
    SimEntity* neutral = At("target", w_.enemy, Centre(3, 3));
    // Clears the viewer's hostility toward everyone, so this check has to come last.
    w_.viewer->SetHostileMask(0);
    EXPECT_FALSE(AiTargeting::IsValidEnemyTarget(context_, neutral));
}

TEST_F(AiEnemyTargetingTest, ACandidateGetsItsShortestReachableApproach) {
    SimEntity* gunner = At("gunner", w_.viewer, Centre(2, 2));
    SimEntity* mainland = At("target", w_.enemy, Centre(3, 3));
    // At x = 6656, both 6656 - 3072 = 3584 (cell 3) and 6656 - 2172 = 4484 (cell 4) are on the
    // mainland. The diagonal wins, as 2 * 2172 squared is 9435168 against 9437184 for the axis.
    SimEntity* shore = At("target", w_.enemy, Centre(6, 6));               // x - d on the mainland
    // 7500 - 2172 = 5328 is still cell 5 and so island, while 7500 - 3072 = 4428 is cell 4.
    SimEntity* reef = At("target", w_.enemy, Int3Position(7500, 6656, 0)); // only x - r on the mainland
    // Even 12800 - 3072 = 9728 is only cell 9, so this candidate is dropped.
    SimEntity* deep = At("target", w_.enemy, Centre(12, 6));               // nothing in reach
    SimEntity* friendly = At("target", w_.ally, Centre(3, 3));
    std::vector<EntityOffsetPair> pairs = Filter({mainland, friendly, shore, reef, deep}, *gunner);
    // The candidates' order is kept. For the shore both westward diagonals are reachable and
    // equally long, so the earlier one, with positive y, is expected.
    const std::vector<EntityOffsetPair> expected = {{mainland->shared_from_this(), Int3Offset(0, 0, 0)},
                                                    {shore->shared_from_this(), Int3Offset(-2172, 2172, 0)},
                                                    {reef->shared_from_this(), Int3Offset(-3072, 0, 0)}};
    EXPECT_EQ(pairs, expected);

    SimEntity* turret = At("turret", w_.viewer, Centre(2, 2));
    // Even the mainland target is dropped, although its centre would do for the gunner.
    EXPECT_TRUE(Filter({mainland, shore}, *turret).empty());
    EXPECT_TRUE(AiTargeting::ChooseClosest(context_, std::vector<SimEntity*>{mainland}, *turret).IsEmpty());
}

// Validity is settled when the filter is called, but the offset is worked out during iteration.
// Callers that hold on to the result see old choices with fresh positions.
TEST_F(AiEnemyTargetingTest, CandidatesAreChosenAtTheCallAndApproachesWhenWalked) {
    SimEntity* gunner = At("gunner", w_.viewer, Centre(2, 2));
    SimEntity* target = At("target", w_.enemy, Centre(3, 3));
    std::vector<SimEntity*> candidates = {target};
    auto pairs = AiTargeting::FilterCandidates(context_, candidates, *gunner);
    // The target turns neutral and moves to the island's shore before the walk.
    w_.viewer->SetHostileMask(0);
    target->Get<Spot>().at = Centre(6, 6);
    std::vector<EntityOffsetPair> walked;
    for (const EntityOffsetPair& p : pairs) walked.push_back(p);
    ASSERT_EQ(walked.size(), 1u);
    // The offset fits the new position; the old one at (3, 3) would have given zero.
    EXPECT_EQ(walked[0].Offset, Int3Offset(-2172, 2172, 0));
}

TEST_F(AiEnemyTargetingTest, TheClosestEnemyIsTheNearestCandidateAndTheFirstOfEquals) {
    SimEntity* gunner = At("gunner", w_.viewer, Centre(2, 2));
    // With nothing to choose from, the result is a default pair and not an error.
    EXPECT_EQ(AiTargeting::ChooseClosest(context_, {}, *gunner), EntityOffsetPair{});
    EXPECT_EQ(AiTargeting::ClosestEnemyTo(context_, *gunner), EntityOffsetPair{});

    // 2048 away, while the two near ones are both 1024 away. It comes first in the list, so taking
    // the first candidate would fail.
    SimEntity* far = At("target", w_.enemy, Centre(2, 4));
    SimEntity* nearA = At("target", w_.enemy, Centre(3, 2));
    SimEntity* nearB = At("target", w_.enemy, Centre(1, 2));
    // Stands on the gunner's own spot at distance 0, so it would win if allies counted.
    At("target", w_.ally, Centre(2, 2));
    const std::vector<SimEntity*> candidates = {far, nearA, nearB};
    EXPECT_EQ(AiTargeting::ChooseClosest(context_, candidates, *gunner).Entity.get(), nearA);
    EXPECT_EQ(AiTargeting::ClosestEnemyTo(context_, *gunner).Entity.get(), nearA);
    // The range includes its edge: nearA is exactly 1024 away.
    EXPECT_EQ(AiTargeting::ClosestEnemyWithin(context_, *gunner, WorldLength(1024)).Entity.get(), nearA);
    const std::vector<SimEntity*> onlyFar = {far};
    EXPECT_EQ(AiTargeting::ChooseClosest(context_, onlyFar, *gunner).Entity.get(), far);
    // With both near ones gone, the remaining enemy at 2048 is outside 1024 but exactly on the
    // edge of 2048.
    nearA->Get<Spot>().at = Centre(12, 12);
    nearB->Get<Spot>().at = Centre(12, 12);
    EXPECT_TRUE(AiTargeting::ClosestEnemyWithin(context_, *gunner, WorldLength(1024)).IsEmpty());
    EXPECT_EQ(AiTargeting::ClosestEnemyWithin(context_, *gunner, WorldLength(2048)).Entity.get(), far);
}

} // namespace AiTargetingTests
} // namespace Veltor::Common
