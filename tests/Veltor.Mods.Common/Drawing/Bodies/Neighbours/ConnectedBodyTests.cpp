/*
 * Checks how wall-like pieces join their neighbours: the sides they join on form a bit mask, and
 * that mask is the frame they draw. WallWorld places pieces in a cell index, each with the body
 * configuration it is given. Removing a piece marks its neighbours dirty, and masks are worked out
 * on a tick, so tests tick the world before reading Adjacency() and again before reading Frame().
 * A preview takes its mask from the cell table in its inits instead of from placed pieces.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/ConnectedBody.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NeighbourTypesInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/ProgressBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace ConnectedBodyTests {

// A progress source that every piece carries; only progress bodies read it.
class PieceProgress final : public Object, public ProgressCellSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PieceProgress>("ConnectedBodyTestProgress").Interface<ProgressCellSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<PackedCell> ProgressCells() const override { return {}; }
    int32_t MaximumCount() const override { return 1; }
    int32_t CurrentCount() const override { return 0; }
};

std::shared_ptr<ConnectedBodyConfig> Piece(const char* type) {
    auto config = std::make_shared<ConnectedBodyConfig>();
    config->Sequence = "joints";
    config->ConnectionType = type;
    return config;
}

// Pieces of the kind "unit" whose body is the configuration `next` names at
// their creation, placed at cells of the world's cell index.
struct WallWorld {
    WallWorld() {
        // The second factory reads `next` when a unit is made, not here, so one kind of unit can
        // carry different bodies. It holds `this`, so the world object must stay where it was
        // built.
        w.parts = {
            std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<PieceProgress>()),
            std::make_shared<Veltor::Testing::FactoryConfig>([this](EntityInitContext& c) { return next->Create(c); })};
        w.worldParts = {Veltor::Testing::Makes<Common::Testing::ListIndex>()};
        w.Start();
        index = w.World().WorldEntity()->GetOrDefault<Common::Testing::ListIndex>();
    }
    // Without a body the piece is a wall. `next` must be set before w.Unit() creates the body, and
    // the cell before the piece enters the index, where neighbours look for it.
    std::shared_ptr<SimEntity> Place(PackedCell cell, const BodyAnimationConfig* body = nullptr) {
        next = body != nullptr ? body : wall.get();
        std::shared_ptr<SimEntity> e = w.Unit();
        w.Spot(*e).cell = cell;
        index->AddOccupant(*e, nullptr);
        return e;
    }
    // The piece is taken out of the index by hand, so that later lookups cannot reach it; the
    // caller's shared pointer keeps `e` alive meanwhile.
    void Remove(SimEntity& e) {
        w.World().RemoveEntity(e);
        std::erase(index->Entities, &e);
    }
    void Tick() { w.World().Tick(); }
    static ConnectedBody& Body(const std::shared_ptr<SimEntity>& e) { return e->Get<ConnectedBody>(); }
    static int32_t Frame(const std::shared_ptr<SimEntity>& e) { return Body(e).Body().CurrentFrame(); }

    // Declared before `w` and therefore destroyed after it, as `next` points at these without
    // owning them.
    std::shared_ptr<ConnectedBodyConfig> wall = Piece("wall");
    std::shared_ptr<ConnectedBodyConfig> fence = Piece("fence");
    const BodyAnimationConfig* next = nullptr;
    Veltor::Testing::SpriteOverlayWorld w;
    Common::Testing::ListIndex* index = nullptr;
};

TEST(ConnectedBody, NeighboursInARowOrAColumnShowTheSidesTheyJoinOn) {
    struct Case {
        PackedCell Second;
        int32_t First;
        int32_t SecondFrame;
    };
    // Side neighbours join from both ends, each on the side facing the other. A diagonal neighbour
    // or one two cells away leaves the mask at 0.
    const Case cases[] = {
        {PackedCell(3, 2), ConnectedBody::Right, ConnectedBody::Left},
        {PackedCell(2, 3), ConnectedBody::Below, ConnectedBody::Above},
        {PackedCell(3, 3), 0, 0},
        {PackedCell(4, 2), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Second.X() << "," << c.Second.Y());
        WallWorld f;
        auto first = f.Place(PackedCell(2, 2));
        auto second = f.Place(c.Second);
        f.Tick();
        EXPECT_EQ(f.Body(first).Adjacency(), c.First);
        EXPECT_EQ(f.Body(second).Adjacency(), c.SecondFrame);
        // The second tick lets the animation pick up the frame for the mask found in the first.
        f.Tick();
        EXPECT_EQ(f.Frame(first), c.First);
        EXPECT_EQ(f.Frame(second), c.SecondFrame);
        EXPECT_FALSE(f.Body(first).Dirty());
    }
}

TEST(ConnectedBody, APieceOfAnotherTypeChangesNothingAndAProgressBodyJoinsFromItsListedOffsets) {
    WallWorld f;
    auto progress = std::make_shared<ProgressBodyConfig>();
    progress->ConnectionType = "wall";
    // From the progress body's cell to the asking piece's.
    progress->ConnectableOffsets = {CellOffset(-1, 0)};
    auto middle = f.Place(PackedCell(2, 2));
    f.Place(PackedCell(2, 1), f.fence.get());
    // (3,2) + (-1,0) = (2,2) reaches the middle piece, so this one joins. The same offset from
    // (2,3) gives (1,3), and the fence is of another type, so neither adds a bit.
    f.Place(PackedCell(3, 2), progress.get());
    f.Place(PackedCell(2, 3), progress.get());
    f.Tick();
    EXPECT_EQ(f.Body(middle).Adjacency(), ConnectedBody::Right);
}

TEST(ConnectedBody, RemovingTheMiddleOfThreeLeavesTheOuterTwoUnjoinedAfterTheNextTick) {
    WallWorld f;
    auto left = f.Place(PackedCell(1, 2));
    auto middle = f.Place(PackedCell(2, 2));
    auto right = f.Place(PackedCell(3, 2));
    f.Tick();
    // Right is 2 and Left is 8, so the middle piece, joined on both sides, has 2 + 8 = 10.
    EXPECT_EQ(f.Body(left).Adjacency(), 2);
    EXPECT_EQ(f.Body(middle).Adjacency(), 10);
    EXPECT_EQ(f.Body(right).Adjacency(), 8);
    f.Remove(*middle);
    EXPECT_TRUE(f.Body(left).Dirty());
    EXPECT_TRUE(f.Body(right).Dirty());
    f.Tick();
    EXPECT_EQ(f.Body(left).Adjacency(), 0);
    EXPECT_EQ(f.Body(right).Adjacency(), 0);
}

TEST(ConnectedBody, DamageSwitchesTheMaskFramesToTheirVariantOnlyWhileEnabled) {
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        WallWorld f;
        f.wall->Condition = std::make_shared<FlagExpression>("!off");
        f.wall->EvaluateDefaultConditions();
        auto piece = f.Place(PackedCell(2, 2));
        f.Place(PackedCell(3, 2));
        f.Tick();
        f.Tick();
        int32_t token = 0;
        if (disabled) token = piece->GrantFlag("off");
        ASSERT_EQ(f.Body(piece).IsDisabled(), disabled);
        f.w.Spot(*piece).damageState = 8;
        f.Body(piece).OnDamageStateChanged(*piece);
        EXPECT_EQ(f.Body(piece).CurrentSequenceName(), disabled ? "joints" : "heavy-joints");
        // The variant draws the same mask, so the frame must still be Right in both runs.
        f.Tick();
        EXPECT_EQ(f.Frame(piece), ConnectedBody::Right);
        if (token != 0) piece->RevokeFlag(token);
    }
}

TEST(ConnectedBody, APreviewTakesItsMaskFromTheKindsPreviewedAroundIt) {
    WallWorld f;
    // The neighbour table below holds kind names, so these kinds must exist before a name can lead
    // to a connection type.
    f.w.moreKinds = [&](Veltor::Testing::DescriptorTable& rules) {
        rules.AddConfigs("wallpiece", {f.wall});
        rules.AddConfigs("fencepiece", {f.fence});
    };
    f.w.Start();
    auto kind = f.w.PreviewKind();
    auto values = [&](bool location, bool table) {
        TypeIndexedSet inits;
        if (location) inits.Add(std::make_shared<LocationInit>(PackedCell(4, 4)));
        NeighbourTypesInit::TypesByCell around;
        // Several names can share a cell, and one that joins is enough: the wall piece counts
        // although a name not added above and a fence come first.
        around.Set(PackedCell(4, 3), {"nothing", "fencepiece", "wallpiece"});
        around.Set(PackedCell(5, 4), {"fencepiece"});
        around.Set(PackedCell(4, 5), {"wallpiece"});
        around.Set(PackedCell(5, 5), {"wallpiece"});
        if (table) inits.Add(std::make_shared<NeighbourTypesInit>(std::move(around)));
        return EntityPreviewValues(*kind, f.w.Renderer(), inits);
    };
    // Above through its second name, below; the fence and the diagonal
    // piece do not join.
    EXPECT_EQ(f.wall->PreviewMask(values(true, true)), ConnectedBody::Above | ConnectedBody::Below);
    // Without its own location the piece cannot tell which cells are around it, and without the
    // table it knows no neighbours; both give an empty mask.
    EXPECT_EQ(f.wall->PreviewMask(values(false, true)), 0);
    EXPECT_EQ(f.wall->PreviewMask(values(true, false)), 0);

    std::vector<PreviewSprite> sprites;
    EntityPreviewValues shown = values(true, true);
    for (const PreviewSprite& s : f.wall->EnumeratePreviewSprites(shown, "tank", nullptr, nullptr))
        sprites.push_back(s);
    ASSERT_EQ(sprites.size(), 1u);
    // The frame is read after a tick of the animation; Above and Below together make 5.
    sprites[0].Animation->Tick();
    EXPECT_EQ(sprites[0].Animation->CurrentFrame(), 5);
}

TEST(ConnectedBody, LoadsItsConnectionTypeFromRulesText) {
    ConnectedBodyConfig config;
    EXPECT_EQ(config.ConnectionTypeOf(), ConnectedBodyConfig::DefaultConnectionType);
    TypedObjectLoader::LoadFieldsFromTextNode(config, Veltor::Testing::RulesNode({"ConnectionType: fence"}));
    EXPECT_EQ(config.ConnectionTypeOf(), "fence");
}

} // namespace ConnectedBodyTests
} // namespace Veltor::Common
