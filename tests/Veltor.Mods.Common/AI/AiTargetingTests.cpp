#include "Veltor.Mods.Common/AI/AiTargeting.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/ReachabilityExempt.h"

#include "../Combat/AttackWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace {

using namespace Testing;

TEST(AiTargetingTests, DiagonalScaling) {
    const std::pair<int32_t, int32_t> cases[] = {{5120, 3620}, {1000, 707}, {0, 0}, {1, 0}, {2, 1}, {-1000, -707}};
    for (auto [range, diagonal] : cases) EXPECT_EQ(AiTargeting::DiagonalOf(WorldLength(range)), diagonal) << range;
}

TEST(AiTargetingTests, ApproachOffsetsComeCentreAxesThenDiagonals) {
    std::array<Int3Offset, 9> o = AiTargeting::ApproachOffsets(WorldLength(5120));
    const std::array<Int3Offset, 9> expected = {
        Int3Offset(0, 0, 0),      Int3Offset(5120, 0, 0),    Int3Offset(-5120, 0, 0),
        Int3Offset(0, 5120, 0),   Int3Offset(0, -5120, 0),   Int3Offset(3620, 3620, 0),
        Int3Offset(-3620, 3620, 0), Int3Offset(-3620, -3620, 0), Int3Offset(3620, -3620, 0)};
    EXPECT_EQ(o, expected);
    EXPECT_EQ(o[1].LengthSquared(), 26214400);
    EXPECT_EQ(o[5].LengthSquared(), 26208800);

    for (Int3Offset zero : AiTargeting::ApproachOffsets(WorldLength(0))) EXPECT_EQ(zero, Int3Offset(0, 0, 0));
    std::array<Int3Offset, 9> one = AiTargeting::ApproachOffsets(WorldLength(1));
    for (size_t i = 5; i < 9; ++i) EXPECT_EQ(one[i], Int3Offset(0, 0, 0)) << i;
}

TEST(AiTargetingTests, ClosestOffsetKeepsTheSmallestAndTheFirstOfEquals) {
    const std::vector<Int3Offset> axisAndDiagonal = {Int3Offset(5120, 0, 0), Int3Offset(3620, 3620, 0)};
    EXPECT_EQ(AiTargeting::ClosestOffset(axisAndDiagonal), Int3Offset(3620, 3620, 0));
    const std::vector<Int3Offset> equal = {Int3Offset(0, 5, 0), Int3Offset(5, 0, 0), Int3Offset(-5, 0, 0)};
    EXPECT_EQ(AiTargeting::ClosestOffset(equal), Int3Offset(0, 5, 0));
    EXPECT_THROW(AiTargeting::ClosestOffset({}), ArgumentError);
}

// Marks a kind as moving freely, so that every standing point counts.
class FreeMover final : public MadeBy, public ReachabilityExempt {
public:
    FreeMover() : MadeBy([] { return std::make_unique<AttackRecorder>(); }) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FreeMover>("AiFreeMover").Base<MadeBy>().Interface<ReachabilityExempt>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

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
        if (!enabledBy.empty()) attack->Condition = std::make_shared<FlagExpression>(enabledBy);
        attack->EvaluateDefaultConditions();
        mounts.push_back(attack);
        mounts.push_back(std::make_shared<FreeMover>());
        AddArmedKind(w_, name, Int3Position(1536, 1536, 0), std::move(mounts));
    }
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
    ASSERT_TRUE(unarmed->Get<FireAtComponent>().IsDisabled());

    std::vector<CandidatePositions> listed;
    for (const CandidatePositions& entry : AiTargeting::UnitsThatCanAttack({flak, gunner, unarmed, pacifist}, *target))
        listed.push_back(entry);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Candidate, gunner);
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
    auto test = [skipped](SimEntity& candidate) { return &candidate != skipped; };

    std::vector<OffsetPair> pairs = AiTargeting::FilterCandidates(candidates, *gunner, test);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(AiTargeting::PairEntity(pairs[0]), first);
    EXPECT_EQ(AiTargeting::PairEntity(pairs[1]), other);
    EXPECT_EQ(pairs[0].Offset, Int3Offset(0, 0, 0)); // a free mover reaches the centre

    SimEntity* flak = w_.Described("flak", w_.viewer);
    EXPECT_TRUE(AiTargeting::FilterCandidates(candidates, *flak, test).empty());
}

} // namespace
} // namespace Veltor::Common
