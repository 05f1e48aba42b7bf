/*
 * Exercises the rules that decide where structures may stand: single cells, whole footprints,
 * lines of segments, adjacency to named entities and range of providers. Worlds are filled with
 * configurations and descriptors first and started afterwards; the tests then place entities and
 * call the placement functions directly. Configurations are kept in shared pointers or fixture
 * members, so a test can change one between two calls and see the answer change in the same world.
 * Most expectations come in pairs that differ in one input, which shows what caused a refusal.
 */
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Mods.Common/Footprints/CellSharer.h"
#include "Veltor.Mods.Common/Footprints/LinePiece.h"
#include "Veltor.Mods.Common/MatchOptions/DualMatchOptionConfig.h"
#include "Veltor.Mods.Common/Placement/NamedComponent.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"
#include "Veltor.Mods.Common/Placement/PlacementProvider.h"
#include "Veltor.Mods.Common/Placement/PlacementRestriction.h"
#include "Veltor.Mods.Common/Placement/RuleOverrides.h"

#include "PlacementFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

namespace Veltor::Common {
namespace PlacementChecksTestsDetail {

using Testing::CentreOf;

} // namespace PlacementChecksTestsDetail

// GoogleTest finds this printer by argument-dependent lookup, so it sits in Veltor::Common and not
// in the detail namespace. A cell with a partner prints as "(3, 3, partner)". Which partner it is
// stays out of the text, so two cells that differ only in their non-null partner look alike in a
// failure message.
void PrintTo(const PlacementCell& c, std::ostream* out) {
    *out << "(" << c.Cell.X() << ", " << c.Cell.Y() << (c.Partner != nullptr ? ", partner)" : ")");
}

namespace PlacementChecksTestsDetail {

// Claims the cells it is given.
class ClaimedCells final : public Object, public PlacementRestriction {
public:
    // Both members must be set before a cell is reported as claimed: while claimant is null, a
    // listed cell returns the same null as a free one.
    const SimEntity* ClaimantAt(PackedCell cell) const override {
        return claimed.contains(cell.Bits()) ? claimant : nullptr;
    }
    // The description names PlacementRestriction as an interface in addition to the C++ base
    // class. It is built once, on the first call, and shared after that.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ClaimedCells>("ClaimedCells").Interface<PlacementRestriction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Holds PackedCell::Bits() values, the same key that ClaimantAt looks up.
    std::set<int32_t> claimed;
    const SimEntity* claimant = nullptr;
};

struct PlacementChecksTests : ::testing::Test {
    PlacementChecksTests() {
        // Tiles (2, i) are rock with ramp type i: (5, 5) is a ramp, (6, 6) flat rock.
        place.rules.cells.tileOf = [](int32_t u, int32_t v) {
            if (u == 5 && v == 5) return TerrainTileRef(2, 3);
            if (u == 6 && v == 6) return TerrainTileRef(2, 0);
            return TerrainTileRef(1, 0);
        };
        // The world receives a factory, not an instance, so the part exists only once the world is
        // built. That is why claims is fetched after Start.
        place.rules.worldParts.push_back([] { return std::make_unique<ClaimedCells>(); });
        // This name is accepted by the "sharing" builder below; "picky" accepts only "rock", and
        // "plain" has no sharing configuration at all.
        sharerConfig.SharingName = "tree";
        auto sharing = std::make_shared<CellSharingConfig>();
        sharing->SharingNames = {"tree"};
        place.rules.AddDescriptor("sharing", {sharing});
        auto other = std::make_shared<CellSharingConfig>();
        other->SharingNames = {"rock"};
        place.rules.AddDescriptor("picky", {other});
        place.rules.AddDescriptor("plain", {});
        place.Start();
        claims = place.World().WorldEntity()->GetOrDefault<ClaimedCells>();
    }
    // Reads config at the time of the call, so changes a test makes to terrain or flags apply to
    // the next check. A null builder name passes a null descriptor on; ignore is the entity whose
    // presence should not count.
    bool Buildable(int32_t x, int32_t y, const char* builder, const SimEntity* ignore = nullptr) {
        const EntityDescriptor* descriptor = builder != nullptr ? place.Descriptor(builder) : nullptr;
        return IsCellBuildable(place.World(), PackedCell(x, y), descriptor, *config, ignore);
    }
    SimEntity* UnitAt(int32_t x, int32_t y, std::vector<std::unique_ptr<Object>> more = {}) {
        return place.rules.Unit(place.rules.viewer, CentreOf(x, y), std::move(more));
    }

    Testing::PlacementWorld place;
    std::shared_ptr<FootprintComponentConfig> config = Testing::PlacementWorld::Footprint();
    CellSharerConfig sharerConfig;
    ClaimedCells* claims = nullptr;
};

TEST_F(PlacementChecksTests, CellTestReadsTheMapTerrainRampsAndOccupants) {
    EXPECT_FALSE(Buildable(0, 3, "plain")); // outside the playable area
    EXPECT_TRUE(Buildable(3, 3, "plain"));
    EXPECT_FALSE(Buildable(6, 6, "plain")); // rock is not buildable here
    // Only the terrain list changes here, so the earlier refusal of (6, 6) came from its terrain.
    // With rock now allowed, the refusal of (5, 5) below can come only from its ramp type, 3.
    config->BuildableTerrain = {"Grass", "Rock"};
    EXPECT_TRUE(Buildable(6, 6, "plain"));
    EXPECT_FALSE(Buildable(5, 5, "plain")); // a ramp never is

    SimEntity* unit = UnitAt(3, 3);
    EXPECT_FALSE(Buildable(3, 3, "plain"));
    // Without a builder there are no sharing names to compare, so the occupant blocks.
    EXPECT_FALSE(Buildable(3, 3, nullptr));
    EXPECT_TRUE(Buildable(3, 3, "plain", unit));
    // A unit carrying no sharing name blocks even a builder that shares.
    EXPECT_FALSE(Buildable(3, 3, "sharing"));
}

TEST_F(PlacementChecksTests, OccupiedCellsNeedAMatchingSharingName) {
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<CellSharer>(&sharerConfig));
    UnitAt(4, 4, std::move(parts));
    EXPECT_TRUE(Buildable(4, 4, "sharing"));
    EXPECT_FALSE(Buildable(4, 4, "picky"));
    EXPECT_FALSE(Buildable(4, 4, "plain"));

    // Listed by a footprint but with nobody standing there: no name to share.
    SimEntity* ghost = UnitAt(1, 1);
    // Enters the unit in the occupancy layer at (2, 4) while its own position stays at (1, 1), so
    // the layer and the position disagree.
    place.layer->AddAt(*ghost, PackedCell(2, 4));
    EXPECT_FALSE(Buildable(2, 4, "sharing"));
    // PlaceAnywhere does not lift occupancy in the single-cell test: (2, 4) stays refused, while
    // the empty (2, 5) is accepted.
    config->PlaceAnywhere = true;
    EXPECT_FALSE(Buildable(2, 4, "plain"));
    EXPECT_TRUE(Buildable(2, 5, "plain"));
}

TEST_F(PlacementChecksTests, WholeFootprintTestHonoursRestrictionsAndPlaceAnywhere) {
    // Covers two cells in a row. From (2, 2) these are (2, 2) and (3, 2); from (6, 2) they are (6,
    // 2) and (7, 2), and column 7 is past the playable area.
    auto wide = Testing::PlacementWorld::Footprint("xx", {2, 1});
    const EntityDescriptor* plain = place.Descriptor("plain");
    EXPECT_TRUE(CanPlaceFootprint(place.World(), PackedCell(2, 2), plain, *wide, nullptr));
    EXPECT_FALSE(CanPlaceFootprint(place.World(), PackedCell(6, 2), plain, *wide, nullptr)); // hangs over the edge
    // The claim lies on the second cell of the footprint, so a check of the top-left cell alone
    // would miss it.
    claims->claimed.insert(PackedCell(3, 2).Bits());
    claims->claimant = place.World().WorldEntity();
    EXPECT_FALSE(CanPlaceFootprint(place.World(), PackedCell(2, 2), plain, *wide, nullptr));
    wide->IgnorePlacementRestrictions = true;
    EXPECT_TRUE(CanPlaceFootprint(place.World(), PackedCell(2, 2), plain, *wide, nullptr));
    // With this flag even a top-left cell far off the map is accepted.
    wide->PlaceAnywhere = true;
    EXPECT_TRUE(CanPlaceFootprint(place.World(), PackedCell(-20, 40), plain, *wide, nullptr));
}

// Lines: a builder laid from (2, 3) towards nodes standing further along.
struct SegmentCellsTests : ::testing::Test {
    SegmentCellsTests() {
        auto line = std::make_shared<SegmentBuilderConfig>();
        line->NodeTypes = {"fence"};
        // The segment builder must stay at index 0, because the range test casts that element with
        // static_cast, which does not check the type.
        builderConfigs = {line, Testing::PlacementWorld::Footprint()};
        place.rules.AddDescriptor("fence", builderConfigs);
        nodeConfig.NodeTypes = {"fence"};
        otherNodeConfig.NodeTypes = {"wall"};
        place.Start();
    }
    // Nodes belong to the enemy while the tests build for the ally or the viewer, so a match
    // depends on NodeTypes and not on a common owner.
    SimEntity* NodeAt(int32_t x, int32_t y, const SegmentNode& config) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<LineNode>(&config));
        return place.rules.Unit(place.rules.enemy, CentreOf(x, y), std::move(parts));
    }
    // Copies the sequence into a vector so that order, cells and partners can be compared in one
    // step.
    std::vector<PlacementCell> Cells(const ParticipantObject* participant) {
        const EntityDescriptor* builder = place.Descriptor("fence");
        std::vector<PlacementCell> cells;
        for (const PlacementCell& c : EnumerateSegmentCells(
                 place.World(), PackedCell(2, 3), builder, builder->GetConfig<FootprintComponentConfig>(), participant))
            cells.push_back(c);
        return cells;
    }

    Testing::PlacementWorld place;
    std::vector<std::shared_ptr<ComponentConfig>> builderConfigs;
    SegmentNode nodeConfig;
    SegmentNode otherNodeConfig;
};

// The start cell comes first and has no partner; the cells between it and a node follow, each
// carrying that node. The node at (5, 3) gives (3, 3) and (4, 3), but not (5, 3) itself.
TEST_F(SegmentCellsTests, CellsRunUpToAMatchingNodeWithoutItsCell) {
    SimEntity* node = NodeAt(5, 3, nodeConfig);
    NodeAt(2, 4, nodeConfig); // adjacent: nothing between
    const std::vector<PlacementCell> expected{
        {PackedCell(2, 3), nullptr}, {PackedCell(3, 3), node}, {PackedCell(4, 3), node}};
    EXPECT_EQ(Cells(place.rules.ally), expected);

    // One sequence walked twice starts over.
    const EntityDescriptor* builder = place.Descriptor("fence");
    SegmentCellSequence sequence = EnumerateSegmentCells(
        place.World(), PackedCell(2, 3), builder, builder->GetConfig<FootprintComponentConfig>(), place.rules.ally);
    // Would fail on the second walk if the sequence kept its progress between loops instead of
    // beginning again at (2, 3).
    for (int walk = 0; walk < 2; ++walk) {
        std::vector<PlacementCell> cells;
        for (const PlacementCell& c : sequence) cells.push_back(c);
        EXPECT_EQ(cells, expected) << walk;
    }
}

TEST_F(SegmentCellsTests, ABlockedSeenCellWithoutANodeEndsTheDirection) {
    NodeAt(5, 3, nodeConfig);
    NodeAt(4, 3, otherNodeConfig); // a node of another kind blocks
    // Even the free cell (3, 3) is absent: cells of a direction are listed only if the probe
    // reaches a matching node.
    EXPECT_EQ(Cells(place.rules.ally), (std::vector<PlacementCell>{{PackedCell(2, 3), nullptr}}));
}

TEST_F(SegmentCellsTests, ABlockedCellTheParticipantHasNotExploredIsPassedOver) {
    SimEntity* node = NodeAt(5, 3, nodeConfig);
    NodeAt(4, 3, otherNodeConfig);
    // Only the node's own cell is explored. The blocker at (4, 3) is unknown to the viewer, so the
    // line runs through it as if it were free.
    const MapCoord explored[] = {{5, 3}};
    place.rules.visibility->ExploreCells(explored);
    place.rules.visibility->ResolveDirtyCells(*place.rules.viewer->ParticipantEntity());
    // Guards the premise: if (4, 3) were explored, the expectation below would test a different
    // rule.
    ASSERT_FALSE(place.rules.visibility->IsExplored(PackedCell(4, 3)));
    EXPECT_EQ(
        Cells(place.rules.viewer),
        (std::vector<PlacementCell>{{PackedCell(2, 3), nullptr}, {PackedCell(3, 3), node}, {PackedCell(4, 3), node}}));
}

// The node stands two cells away, so a longer range would list (3, 3). At range 1 only a
// neighbouring cell could be reached, and nothing lies between it and the start.
TEST_F(SegmentCellsTests, ARangeOfOneOrLessProbesNothing) {
    NodeAt(4, 3, nodeConfig);
    for (int32_t range : {0, 1}) {
        // The descriptor shares this configuration object, so the new range takes effect although
        // the world has already started.
        static_cast<SegmentBuilderConfig&>(*builderConfigs[0]).MaximumRange = range;
        EXPECT_EQ(Cells(place.rules.ally), (std::vector<PlacementCell>{{PackedCell(2, 3), nullptr}})) << range;
    }
}

// Adjacency and providers: a structure that must stand near a "yard".
struct AdjacencyTests : ::testing::Test {
    AdjacencyTests() {
        place.UsePlacementRules(true, true);
        requirement = std::make_shared<AdjacencyRequirementConfig>();
        requirement->QualifyingNames = {"yard"};
        requirement->Distance = 1;
        place.rules.AddDescriptor("shed", {requirement});
        yardName.Name = "yard";
        providerConfig = std::make_shared<PlacementProviderConfig>();
        // Three cells of 1024 units each.
        providerConfig->Range = WorldLength{3072};
        place.rules.AddDescriptor("tower", {Testing::PlacementWorld::Footprint(), providerConfig});
        place.Start();
    }
    void YardAt(int32_t x, int32_t y, ParticipantObject* owner) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<NamedComponent>(&yardName));
        place.rules.Unit(owner, CentreOf(x, y), std::move(parts));
    }
    // The footprint is passed separately, since the "shed" descriptor carries only the adjacency
    // requirement.
    bool Meets(int32_t x, int32_t y, const ParticipantObject* owner) {
        return MeetsAdjacencyRequirement(*config, place.World(), owner, place.Descriptor("shed"), PackedCell(x, y));
    }

    Testing::PlacementWorld place;
    std::shared_ptr<AdjacencyRequirementConfig> requirement;
    // Two cells side by side, the second one open. Both count for adjacency.
    std::shared_ptr<FootprintComponentConfig> config = Testing::PlacementWorld::Footprint("x=", {2, 1});
    NamedComponentConfig yardName;
    std::shared_ptr<PlacementProviderConfig> providerConfig;
};

TEST_F(AdjacencyTests, AQualifyingEntityMustStandWithinTheDistanceOfAFootprintCell) {
    YardAt(4, 4, place.rules.viewer);
    EXPECT_TRUE(Meets(2, 3, place.rules.viewer)); // (3, 3) touches (4, 4)
    // The footprint covers (1, 3) and (2, 3); the nearer cell is still two columns from the yard
    // at (4, 4), which exceeds a distance of 1.
    EXPECT_FALSE(Meets(1, 3, place.rules.viewer));
    EXPECT_TRUE(Meets(2, 3, place.rules.ally)); // allies count here
    EXPECT_FALSE(Meets(2, 3, place.rules.enemy));
    // At distance 0 a footprint cell must coincide with the yard's cell: (3, 3) and (4, 3) miss
    // it.
    requirement->Distance = 0;
    EXPECT_FALSE(Meets(3, 3, place.rules.viewer));
    EXPECT_TRUE(Meets(3, 4, place.rules.viewer)); // the open cell (4, 4) stands on it
}

TEST_F(AdjacencyTests, ProvidersInRangeOfOwnersAndAlliesCountWhereTheFootprintAsks) {
    YardAt(4, 4, place.rules.viewer);
    // The world's rules require providers from the start, yet the requirement applies only once
    // the footprint asks for it too.
    config->RequiresProviderInRange = true;
    EXPECT_FALSE(Meets(2, 3, place.rules.viewer)); // no provider yet
    // The tower's centre (1536, 1536) lies 2560 from the shed's (3072, 3584).
    SimEntity* tower = place.Place("tower", PackedCell(1, 1), place.rules.ally);
    PlacementProvider& provider = tower->Get<PlacementProvider>();
    EXPECT_EQ(FindProviderInRange(*config, place.World(), place.rules.viewer, PackedCell(2, 3)), &provider);
    EXPECT_TRUE(Meets(2, 3, place.rules.viewer));
    EXPECT_EQ(FindProviderInRange(*config, place.World(), place.rules.enemy, PackedCell(2, 3)), nullptr);
    // From (4, 5) the footprint's centre is (5120, 5632), about 5443 from the tower and so beyond
    // the range of 3072.
    EXPECT_EQ(FindProviderInRange(*config, place.World(), place.rules.viewer, PackedCell(4, 5)), nullptr);
    // The yard and the range are unchanged, so the refusal that follows comes from the provider
    // alone.
    provider.SetSecondConditionMet(true);
    EXPECT_FALSE(Meets(2, 3, place.rules.viewer));
}

// Without placement rules in the world's configuration, the match's
// placement options decide: the first lets allies count, the second makes
// structures need a provider in range.
TEST(PlacementOptionsTests, TheMatchsPlacementOptionsStandInForTheRules) {
    struct Case {
        bool allied, providers;
        bool ownFound, allyFound;
    };
    // The last case shows that counting allies has no effect by itself: with no provider required,
    // not even the owner finds one.
    for (const Case c : {Case{false, false, false, false}, Case{false, true, true, false}, Case{true, true, true, true},
                         Case{true, false, false, false}}) {
        // Options must be in place before Start, so every case builds a world of its own.
        Testing::PlacementWorld place;
        auto options = std::make_shared<DualMatchOptionConfig>();
        // A maps to AlliesCount and B to ProviderRequired, the reverse of the argument order of
        // UsePlacementRules.
        options->EnabledA = c.allied;
        options->EnabledB = c.providers;
        place.rules.worldRuleConfigs.push_back(options);
        auto providerConfig = std::make_shared<PlacementProviderConfig>();
        providerConfig->Range = WorldLength{3072};
        place.rules.AddDescriptor("tower", {Testing::PlacementWorld::Footprint(), providerConfig});
        place.Start();
        const PlacementRuleFlags flags = PlacementRuleFlagsOf(place.World());
        EXPECT_EQ(flags.AlliesCount, c.allied);
        EXPECT_EQ(flags.ProviderRequired, c.providers);
        std::shared_ptr<FootprintComponentConfig> shed = Testing::PlacementWorld::Footprint("x=", {2, 1});
        SimEntity* tower = place.Place("tower", PackedCell(1, 1), place.rules.ally);
        // The viewer asks about the ally's tower, so this succeeds only if allies count.
        EXPECT_EQ(FindProviderInRange(*shed, place.World(), place.rules.viewer, PackedCell(2, 3)) != nullptr,
                  c.allyFound)
            << c.allied << c.providers;
        // The tower's owner asks here, so the allied option plays no part.
        EXPECT_EQ(FindProviderInRange(*shed, place.World(), place.rules.ally, PackedCell(2, 3)) ==
                      &tower->Get<PlacementProvider>(),
                  c.ownFound)
            << c.allied << c.providers;
    }
}

TEST_F(AdjacencyTests, AnOwnerWhoseOverridesIgnoreAdjacencyNeedsNothingNear) {
    // No yard stands anywhere in this world, so only the overrides can turn the answer to true.
    EXPECT_FALSE(Meets(2, 3, place.rules.ally));
    auto overrides = std::make_unique<RuleOverrides>();
    overrides->Enabled = true;
    overrides->IgnoreAdjacency = true;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(overrides));
    place.rules.ally->BuildParticipantEntity(std::move(parts));
    EXPECT_TRUE(Meets(2, 3, place.rules.ally));
}

} // namespace PlacementChecksTestsDetail
} // namespace Veltor::Common
