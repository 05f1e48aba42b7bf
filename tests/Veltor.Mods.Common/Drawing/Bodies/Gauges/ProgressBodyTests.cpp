/*
 * Tests a body that turns a pair of counts into a frame of its sequence and, if configured,
 * switches to a completion sequence when the counts meet. TestProgress supplies the counts and the
 * covered cells from plain fields, and TestConnector counts how often it is marked dirty. The
 * fixture builds a unit from both plus the body; a test edits the config before Make, changes the
 * counts afterwards, and then ticks the SpriteBody or calls ProgressChanged to let the body react.
 * Connections, previews and loading from rules text are checked as well.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/ProgressBody.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ProgressBodyTests {

class TestProgress final : public Object, public ProgressCellSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestProgress>("ProgressBodyTestProgress").Interface<ProgressCellSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<PackedCell> ProgressCells() const override { return cells; }
    int32_t MaximumCount() const override { return maximum; }
    int32_t CurrentCount() const override { return current; }
    std::vector<PackedCell> cells{PackedCell(1, 1)};
    int32_t maximum = 7;
    int32_t current = 0;
};

class TestConnector final : public Object, public CellConnector {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestConnector>("ProgressBodyTestConnector").Interface<CellConnector>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool CanConnectFrom(const SimEntity&, PackedCell, std::string_view, CellOffset&) const override { return false; }
    void MarkDirty() override { ++marked; }
    int marked = 0;
};

struct ProgressFixture {
    ProgressFixture() {
        body->Sequence = "build";
        // Order matters: the body needs a progress source already present when it is created, so
        // TestProgress stands ahead of it. The list shares the config pointer, so changes made to
        // body before Make reach the unit.
        w.parts = {std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<TestProgress>()), body,
                   std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<TestConnector>())};
        w.worldParts = {Veltor::Testing::Makes<Common::Testing::ListIndex>()};
    }
    // Starts the world and then builds the unit. A test that has to start the world itself builds
    // its units through w and sets unit by hand.
    SimEntity& Make() {
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    ProgressBody& Body() { return unit->Get<ProgressBody>(); }
    TestProgress& Progress() { return unit->Get<TestProgress>(); }
    bool Showing(const char* name) { return Body().Body().CurrentSequence() == Body().Body().GetSequence(name); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) unit->Get<SpriteBody>().Tick(*unit);
    }

    std::shared_ptr<ProgressBodyConfig> body = std::make_shared<ProgressBodyConfig>();
    Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(ProgressBody, ShowsTheProgressAsTheFrameOfItsSequence) {
    struct Case {
        int32_t Current;
        int32_t Maximum;
        int32_t Frame;
    };
    // (8 - 1) * current / maximum, held within the sequence.
    const Case cases[] = {{3, 7, 3}, {0, 7, 0}, {7, 7, 7}, {1, 2, 3}, {9, 7, 7}, {-1, 7, 0}, {5, 0, 0}};
    ProgressFixture f;
    f.Make();
    EXPECT_TRUE(f.Showing("build"));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Current << "/" << c.Maximum);
        f.Progress().current = c.Current;
        f.Progress().maximum = c.Maximum;
        f.Ticks(1);
        // Whole-number division drops the remainder: 1 of 2 gives 7 * 1 / 2 = 3. Counts of 9 of 7
        // and -1 of 7 are held at frames 7 and 0, and a maximum of 0 gives frame 0.
        EXPECT_EQ(f.Body().FrameIndex(), c.Frame);
        EXPECT_EQ(f.Body().Body().CurrentFrame(), c.Frame);
    }
}

TEST(ProgressBody, LoopsTheCompletionSequenceOnceTheCountsMeetOnlyWhenOneIsConfigured) {
    for (bool withComplete : {true, false}) {
        SCOPED_TRACE(withComplete);
        ProgressFixture f;
        if (withComplete) f.body->CompleteSequence = "built";
        SimEntity& unit = f.Make();
        f.Progress().current = 7;
        f.Body().ProgressChanged(unit);
        // Without a completion sequence, equal counts do not make the body complete; it stays on
        // build and holds the last frame, 7 * 7 / 7 = 7.
        EXPECT_EQ(f.Body().Complete(), withComplete);
        EXPECT_TRUE(f.Showing(withComplete ? "built" : "build"));
        f.Ticks(1);
        if (!withComplete) {
            EXPECT_EQ(f.Body().Body().CurrentFrame(), 7);
        }
        // Completion can be undone: at 3 of 7 the body returns to build, at frame 7 * 3 / 7 = 3.
        f.Progress().current = 3;
        f.Body().ProgressChanged(unit);
        EXPECT_FALSE(f.Body().Complete());
        f.Ticks(1);
        EXPECT_TRUE(f.Showing("build"));
        EXPECT_EQ(f.Body().Body().CurrentFrame(), 3);
    }
}

TEST(ProgressBody, APausedBodyLoopsTheCompletionSequenceOnlyWhenThereIsOne) {
    for (bool withComplete : {true, false}) {
        SCOPED_TRACE(withComplete);
        ProgressFixture f;
        if (withComplete) f.body->CompleteSequence = "built";
        // No "working" flag is granted, so the expression holds and the unit starts paused.
        f.body->SecondFlagExpression = std::make_shared<FlagExpression>("!working");
        f.body->EvaluateDefaultConditions();
        f.Make();
        ASSERT_TRUE(f.Body().IsPaused());
        // Progress is still 0 of 7 here, so the completion sequence is chosen because of the pause
        // and not the counts.
        EXPECT_TRUE(f.Showing(withComplete ? "built" : "build"));
    }
}

TEST(ProgressBody, AcceptsConnectionsOfItsTypeFromTheListedOffsetsAndReportsTheOffset) {
    struct Case {
        PackedCell Cell;
        const char* Type;
        bool Accepted;
        CellOffset Offset;
    };
    // The offset runs from (1, 1) to the asking cell: (2, 1) gives (1, 0), which is listed, while
    // (1, 2) gives (0, 1), which is not.
    const Case cases[] = {
        {PackedCell(2, 1), "wall", true, CellOffset(1, 0)},
        {PackedCell(2, 1), "fence", false, CellOffset(1, 0)},
        {PackedCell(1, 2), "wall", false, CellOffset(0, 1)},
    };
    ProgressFixture f;
    f.body->ConnectableOffsets = {CellOffset(1, 0), CellOffset(-1, 0)};
    SimEntity& unit = f.Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        // Starts at a value no case expects, which proves that the offset is written even when the
        // connection is refused.
        CellOffset offset(99, 99);
        EXPECT_EQ(f.Body().CanConnectFrom(unit, c.Cell, c.Type, offset), c.Accepted);
        EXPECT_EQ(offset, c.Offset);
    }
    EXPECT_EQ(f.Body().ConnectionType(), ProgressBodyConfig::DefaultConnectionType);
}

TEST(ProgressBody, TellsTheConnectorsOnAndAroundItsCellsToLookAgain) {
    ProgressFixture f;
    f.w.Start();
    auto& index = *f.w.World().WorldEntity()->GetOrDefault<Common::Testing::ListIndex>();
    // Moves a new unit to its cell and then enters it in the index by hand. The index takes a raw
    // pointer, so the caller has to keep the returned shared pointer alive.
    auto placed = [&](PackedCell cell) {
        std::shared_ptr<SimEntity> e = f.w.Unit();
        f.w.Spot(*e).cell = cell;
        index.Entities.push_back(e.get());
        return e;
    };
    // The body covers (0, 0) and (1, 0), at the map's edge.
    auto on = placed(PackedCell(1, 0));
    auto beside = placed(PackedCell(2, 0));
    auto below = placed(PackedCell(0, 1));
    auto apart = placed(PackedCell(3, 3));
    f.unit = on;
    f.Progress().cells = {PackedCell(0, 0), PackedCell(1, 0)};
    // Clears any marks left from building the units, so the counts below come from Refresh alone.
    for (const auto& e : {on, beside, below, apart}) e->Get<TestConnector>().marked = 0;
    f.Body().Refresh(*on);
    // (1, 0) is both a covered cell and a neighbour of the covered (0, 0), yet its connector is
    // told once.
    EXPECT_EQ(on->Get<TestConnector>().marked, 1) << "each cell once";
    EXPECT_EQ(beside->Get<TestConnector>().marked, 1);
    EXPECT_EQ(below->Get<TestConnector>().marked, 1);
    EXPECT_EQ(apart->Get<TestConnector>().marked, 0);
}

TEST(ProgressBody, NeedsAProgressSourceBeforeIt) {
    ProgressFixture f;
    f.w.parts = {f.body};
    EXPECT_THROW(f.Make(), ArgumentError);
}

TEST(ProgressBody, PreviewsTheFirstFrameAndLoadsFromRulesText) {
    ProgressFixture f;
    f.w.Start();
    auto kind = f.w.PreviewKind();
    EntityPreviewValues values(*kind, f.w.Renderer(), TypeIndexedSet{});
    std::vector<PreviewSprite> sprites;
    for (const PreviewSprite& s : f.body->EnumeratePreviewSprites(values, "tank", values.MakeFacingFunction(), nullptr))
        sprites.push_back(s);
    ASSERT_EQ(sprites.size(), 1u);
    // A tick must not move the preview on: it stays at the first frame of build.
    sprites[0].Animation->Tick();
    EXPECT_EQ(sprites[0].Animation->CurrentSequence(), sprites[0].Animation->GetSequence("build"));
    EXPECT_EQ(sprites[0].Animation->CurrentFrame(), 0);

    ProgressBodyConfig config;
    // The flat list of four numbers is read in pairs, giving two offsets.
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, Veltor::Testing::RulesNode({"Sequence: build", "CompleteSequence: built",
                                            "ConnectableOffsets: 1,0, -1,0", "ConnectionType: fence"}));
    EXPECT_EQ(config.CompleteSequence, "built");
    EXPECT_EQ(config.ConnectableOffsets, (std::vector<CellOffset>{CellOffset(1, 0), CellOffset(-1, 0)}));
    EXPECT_EQ(config.ConnectionType, "fence");
}

} // namespace ProgressBodyTests
} // namespace Veltor::Common
