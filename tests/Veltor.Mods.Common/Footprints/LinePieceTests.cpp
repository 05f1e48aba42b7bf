/*
 * Exercises the tie between the pieces of a line and the nodes they were built from. The fixture
 * registers two kinds of node and one kind of piece, then starts the world; the tests place nodes,
 * create pieces that name those nodes as parents, and read back the set of pieces a node holds.
 * Whether a piece dies with a node is decided by PiecesFollowNode on the node's own configuration,
 * since the same "wall" piece dies with a "tower" and survives a "post".
 */
#include "Veltor.Mods.Common/Footprints/LineParentNodesInit.h"
#include "Veltor.Mods.Common/Footprints/LinePiece.h"

#include "../Placement/PlacementFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace LinePieceTestsDetail {

// Remembers who killed its entity.
class KillRecord final : public Object, public KilledListener {
public:
    void Killed(SimEntity&, SimEntity* attacker) override { attackers.push_back(attacker); }
    static const TypeInfo& StaticType() {
        // KilledListener is declared as an interface here as well as inherited in C++, so the type
        // description matches the class.
        static const TypeInfo& info = TypeInfo::Describe<KillRecord>("KillRecord").Interface<KilledListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<SimEntity*> attackers;
};

class KillRecordConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<KillRecord>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<KillRecordConfig>("KillRecordConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct LinePieceTests : ::testing::Test {
    LinePieceTests() {
        // The one setting that differs between the two node kinds; "post" and "wall" keep the
        // configuration's default.
        auto following = std::make_shared<SegmentBuilderConfig>();
        following->PiecesFollowNode = true;
        place.rules.AddDescriptor("tower", {Testing::PlacementWorld::Footprint(), following});
        place.rules.AddDescriptor("post",
                                  {Testing::PlacementWorld::Footprint(), std::make_shared<SegmentBuilderConfig>()});
        place.rules.AddDescriptor("wall",
                                  {Testing::PlacementWorld::Footprint(), std::make_shared<SegmentBuilderConfig>(),
                                   std::make_shared<KillRecordConfig>()});
        place.Start();
    }
    // Builds a "wall" at column x of row 2, one row below the nodes, which stand on row 1. With no
    // parents the init is left out altogether, which is how a loose piece is made.
    SimEntity* Piece(std::vector<SimEntity*> parents, int32_t x) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(PackedCell(x, 2)));
        inits.Add(std::make_shared<OwnerInit>(*place.rules.viewer));
        if (!parents.empty()) inits.Add(std::make_shared<LineParentNodesInit>(std::move(parents)));
        auto e = place.World().CreateEntityInWorld("wall", inits);
        // Keeps a shared owner, so the raw pointer handed back can still be read after the entity
        // is removed or disposed.
        place.rules.kept.push_back(e);
        return e.get();
    }
    std::size_t PiecesOf(SimEntity* node) {
        // A node may have no set at all, given as null, and that counts as zero pieces.
        const std::set<SimEntity*>* pieces = node->Get<LinePiece>().Pieces();
        return pieces == nullptr ? 0 : pieces->size();
    }
    Testing::PlacementWorld place;
};

TEST_F(LinePieceTests, PiecesAnnounceThemselvesToLiveParents) {
    SimEntity* a = place.Place("tower", PackedCell(1, 1), place.rules.viewer);
    SimEntity* b = place.Place("post", PackedCell(5, 1), place.rules.viewer);
    SimEntity* loose = Piece({}, 4);
    EXPECT_TRUE(loose->Get<LinePiece>().ParentNodes().empty());
    SimEntity* p = Piece({a, b}, 2);
    Piece({a, b}, 3);
    EXPECT_EQ(PiecesOf(a), 2u);
    EXPECT_EQ(PiecesOf(b), 2u);

    place.World().RemoveEntity(*p);
    EXPECT_EQ(PiecesOf(a), 1u);
    EXPECT_EQ(PiecesOf(b), 1u);
    SimEntity* q = Piece({a, b}, 4);
    EXPECT_EQ(PiecesOf(b), 2u);
    // Removing q takes it off a, going from 2 to 1, but b keeps its entry and stays at 2. The flag
    // is cleared again before the counts are read.
    b->SetDestroyed(true); // a destroyed parent is not told
    place.World().RemoveEntity(*q);
    b->SetDestroyed(false);
    EXPECT_EQ(PiecesOf(a), 1u);
    EXPECT_EQ(PiecesOf(b), 2u);
}

TEST_F(LinePieceTests, PiecesDieWithTheirNodeOnlyWhenTheyFollowIt) {
    SimEntity* tower = place.Place("tower", PackedCell(1, 1), place.rules.viewer);
    SimEntity* post = place.Place("post", PackedCell(5, 1), place.rules.viewer);
    SimEntity* ofTower = Piece({tower}, 2);
    SimEntity* ofPost = Piece({post}, 4);
    SimEntity* attacker = place.rules.Unit(place.rules.enemy, Testing::CentreOf(6, 6));

    // The listener is called directly, so the node itself is not killed and the piece's fate
    // depends on this call alone.
    post->Get<LinePiece>().Killed(*post, attacker);
    EXPECT_FALSE(ofPost->Disposed());
    tower->Get<LinePiece>().Killed(*tower, attacker);
    EXPECT_TRUE(ofTower->Disposed());
    // The piece is killed in the attacker's name and exactly once, not merely removed.
    EXPECT_EQ(ofTower->Get<KillRecord>().attackers, std::vector<SimEntity*>{attacker});
}

TEST_F(LinePieceTests, AFollowedNodeTakesItsPiecesAlongWhenItLeaves) {
    SimEntity* tower = place.Place("tower", PackedCell(1, 1), place.rules.viewer);
    SimEntity* piece = Piece({tower}, 2);
    // No kill takes place here: leaving the world is enough to take the piece along.
    place.World().RemoveEntity(*tower);
    EXPECT_TRUE(piece->Disposed());
}

} // namespace LinePieceTestsDetail
} // namespace Veltor::Common
