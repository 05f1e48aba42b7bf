#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Spans/CellClaimComponent.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGridConfig.h"
#include "Veltor.Mods.Common/Spans/SectionRepairSequencer.h"
#include "Veltor.Mods.Common/Spans/SpanPiece.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common::Testing {
namespace SectionRepairSequencerTests {

using Log = std::vector<std::string>;

// A piece that writes "<frame> repair|demolish <x>,<y>" and becomes whole
// or down.
class TestPiece final : public Object, public SpanPiece {
public:
    TestPiece(SimulationWorld& world, Log& log, std::string kind, std::vector<CellOffset> links, int32_t state)
        : state(state), world_(&world), log_(&log), kind_(std::move(kind)), links_(std::move(links)) {}

    void Repair(SimEntity*) override {
        // Logs and sets state 1 whatever the state was before, so a repair of a piece that is
        // already whole also shows in the log.
        Write("repair");
        state = 1;
    }
    void Demolish(SimEntity*, DamageKindSet) override {
        Write("demolish");
        state = 32;
    }
    const std::string& Kind() const override { return kind_; }
    int32_t DamageState() const override { return state; }
    bool IsInWorld() const override { return inWorld; }
    const std::vector<CellOffset>& LinkOffsets() const override { return links_; }
    PackedCell Location() const override { return at; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestPiece>("SpanTestPiece").Interface<SpanPiece>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Not set by the constructor: SpanRules::Piece fills it once the entity has a location, before
    // the cell is claimed.
    PackedCell at;
    int32_t state;
    // A switch for the tests, separate from the entity: setting it to false makes the piece report
    // that it has left while its entity still exists.
    bool inWorld = true;

private:
    void Write(const char* what) {
        // The frame is read at the moment of the call, so an entry fixes the timing of a repair as
        // well as its order.
        log_->push_back(fmt::format("{} {} {},{}", world_->FrameNumber(), what, at.X(), at.Y()));
    }
    SimulationWorld* world_;
    Log* log_;
    std::string kind_;
    std::vector<CellOffset> links_;
};

// Answers the same percentage for every attacker and damage record; the demolition test puts it on
// the control entity, not on a piece.
class Percent final : public Object, public DamageModifier {
public:
    explicit Percent(int32_t percent) : percent_(percent) {}
    int32_t DamagePercent(SimEntity*, const DamageRecord&) override { return percent_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Percent>("SpanTestPercent").Interface<DamageModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t percent_;
};

// Links to the left and right neighbour, so pieces in a row form a chain: (3,2) leads to (4,2),
// which leads to (5,2).
const std::vector<CellOffset> Sides{CellOffset(-1, 0), CellOffset(1, 0)};

struct SpanRules {
    // Passing false leaves the world unstarted, so that a derived fixture can add its descriptors
    // before it calls Begin() itself.
    explicit SpanRules(bool begin = true) {
        rules.mapSize = 16;
        rules.bounds = "1,1,14,14";
        rules.worldRuleConfigs.push_back(std::make_shared<CellOwnerGridConfig>());
        // Relative to the control entity: from (2,2) the only start cell is (3,2).
        config.StartOffsets = {CellOffset(1, 0)};
        if (begin) Begin();
    }
    void Begin() {
        rules.Start();
        // The world entity is there only after Start(), so grid stays null until Begin() has run,
        // and Piece() needs it.
        grid = rules.World().WorldEntity()->GetOrDefault<CellOwnerGrid>();
    }
    // The centre of a cell 1024 units wide: (3,2) gives (3584, 2560, 0).
    static Int3Position At(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

    TestPiece& Piece(int32_t x, int32_t y, int32_t state = 1, std::vector<CellOffset> links = Sides,
                     std::string kind = "span.piece") {
        auto piece = std::make_unique<TestPiece>(rules.World(), log, std::move(kind), std::move(links), state);
        // Taken before the pointer is moved into parts; the move hands over ownership but leaves
        // the object in place, so the reference stays good.
        TestPiece& p = *piece;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(piece));
        SimEntity* e = rules.Unit(rules.viewer, At(x, y), std::move(parts));
        p.at = e->Location();
        grid->ClaimCells(*e, std::vector<PackedCell>{p.at});
        return p;
    }
    // The control entity at (2,2), its groups built.
    SectionRepairSequencer& Control(std::vector<std::unique_ptr<Object>> more = {}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<SectionRepairSequencer>(&config));
        for (auto& m : more) parts.push_back(std::move(m));
        control = rules.Unit(rules.viewer, At(2, 2), std::move(parts));
        rules.World().Tick();
        return control->Get<SectionRepairSequencer>();
    }
    void Ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) rules.World().Tick();
    }
    int32_t Frame() { return rules.World().FrameNumber(); }

    RulesWorld rules;
    CellOwnerGrid* grid = nullptr;
    SectionRepairSequencerConfig config;
    SimEntity* control = nullptr;
    Log log;
};

using Cells = std::vector<PackedCell>;

TEST(SectionRepairSequencerTest, NoPieceOnTheStartCellsBuildsNothing) {
    SpanRules s;
    s.Piece(5, 2, 32); // not on a start cell
    auto& seq = s.Control();
    EXPECT_TRUE(seq.Groups().empty());
    // Without groups the combined state reads as whole, even though the unreached piece at (5,2)
    // is at 32.
    EXPECT_EQ(seq.CombinedDamageState(), 1);
    EXPECT_FALSE(seq.RepairPending());
    seq.Start(nullptr);
    s.Ticks(50);
    EXPECT_TRUE(s.log.empty());
}

TEST(SectionRepairSequencerTest, GroupsAreTheLayersOfTheWalk) {
    SpanRules s;
    s.Piece(3, 2, 1, {CellOffset(1, -1), CellOffset(1, 1)});
    s.Piece(4, 1, 1, {CellOffset(-1, 1), CellOffset(1, 1)});
    s.Piece(4, 3, 1, {CellOffset(-1, -1), CellOffset(1, -1)});
    // (4,1) plus (1,1) and (4,3) plus (1,-1) both give (5,2), yet the cell may appear in one group
    // only.
    s.Piece(5, 2, 4, {CellOffset(-1, 1), CellOffset(1, 0)}); // reached from both
    s.Piece(6, 2, 32, Sides, "rock");                        // not a span piece: the walk ends
    s.Piece(7, 2, 32);
    auto& seq = s.Control();
    const std::vector<Cells> expected{
        {PackedCell(3, 2, 0)}, {PackedCell(4, 1, 0), PackedCell(4, 3, 0)}, {PackedCell(5, 2, 0)}};
    EXPECT_EQ(seq.Groups(), expected);
    // States 1 and 4 combine to 4, not 5; the 32 at (7,2) does not count because the walk stopped
    // at (6,2).
    EXPECT_EQ(seq.CombinedDamageState(), 4);
    EXPECT_FALSE(seq.RepairPending());
}

TEST(SectionRepairSequencerTest, RepairPassWaitsTheIntervalBetweenDamagedGroups) {
    SpanRules s;
    s.Piece(3, 2, 1); // whole: passed over at once
    s.Piece(4, 2, 8);
    s.Piece(5, 2, 32);
    s.Piece(6, 2, 2);
    auto& seq = s.Control();
    // Read before Start(), since the first repair falls in that same frame and not in the next
    // tick.
    const int32_t start = s.Frame();
    seq.Start(nullptr);
    EXPECT_TRUE(seq.RepairPending());
    s.Ticks(60);
    // The whole piece at (3,2) costs no waiting time. The damaged ones follow at 0, 20 and 40
    // frames, so 60 ticks cover the full pass.
    EXPECT_EQ(s.log, (Log{fmt::format("{} repair 4,2", start), fmt::format("{} repair 5,2", start + 20),
                          fmt::format("{} repair 6,2", start + 40)}));
    EXPECT_FALSE(seq.RepairPending());
    EXPECT_EQ(seq.CombinedDamageState(), 1);
}

TEST(SectionRepairSequencerTest, IntervalZeroDoesEveryPieceAtOnce) {
    SpanRules s;
    s.config.RepairInterval = 0;
    s.config.DemolishInterval = 0;
    s.Piece(3, 2, 8);
    s.Piece(4, 2, 1);
    auto& seq = s.Control();
    seq.Start(nullptr);
    EXPECT_FALSE(seq.RepairPending());
    // Here the whole piece at (4,2) is repaired too: with an interval of zero, whole groups are
    // not passed over as they are in a timed pass.
    EXPECT_EQ(s.log, (Log{fmt::format("{} repair 3,2", s.Frame()), fmt::format("{} repair 4,2", s.Frame())}));
    s.log.clear();
    seq.ScheduleDemolition(*s.control, nullptr, 3, {});
    s.Ticks(3);
    // A delay of 3 takes effect within the third tick, and both pieces go down in that one frame.
    EXPECT_EQ(s.log, (Log{fmt::format("{} demolish 3,2", s.Frame()), fmt::format("{} demolish 4,2", s.Frame())}));
}

TEST(SectionRepairSequencerTest, DemolitionPassesDownGroupsAndHonoursModifiers) {
    {
        SpanRules s;
        s.config.DemolishInterval = 5;
        s.Piece(3, 2, 1);
        s.Piece(4, 2, 32);
        s.Piece(5, 2, 1);
        auto& seq = s.Control();
        seq.ScheduleDemolition(*s.control, nullptr, 2, {});
        s.Ticks(2);
        // The delay of 2 has just run out, so this is the frame of the first demolition.
        const int32_t first = s.Frame();
        s.Ticks(20);
        // The group at (4,2) is already down and uses up no interval: (5,2) follows 5 frames after
        // (3,2), not 10.
        EXPECT_EQ(s.log, (Log{fmt::format("{} demolish 3,2", first), fmt::format("{} demolish 5,2", first + 5)}));
        EXPECT_FALSE(seq.DemolitionPending());
    }
    for (int32_t percent : {0, 50}) {
        SpanRules s;
        s.Piece(3, 2, 1);
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<Percent>(percent));
        auto& seq = s.Control(std::move(more));
        seq.ScheduleDemolition(*s.control, nullptr, 1, {});
        s.Ticks(3);
        // At 0 percent nothing is demolished; at 50 the piece still gets its one full demolition.
        // The streamed percent names the failing case.
        EXPECT_EQ(s.log.size(), percent == 0 ? 0u : 1u) << percent;
    }
}

TEST(SectionRepairSequencerTest, DepartedPiecesAreLookedUpAgain) {
    SpanRules s;
    TestPiece& old = s.Piece(3, 2, 8);
    TestPiece& gone = s.Piece(4, 2, 8);
    auto& seq = s.Control();
    const PackedCell first(3, 2, 0), second(4, 2, 0);
    // The first piece is replaced on its cell; the second leaves it empty.
    old.inWorld = false;
    gone.inWorld = false;
    // The old claim has to be given up by hand, because clearing inWorld does not touch the grid;
    // the replacement then claims the same cell.
    s.grid->ReleaseCells(*s.grid->EntitiesAt(first), std::vector<PackedCell>{first});
    s.grid->ReleaseCells(*s.grid->EntitiesAt(second), std::vector<PackedCell>{second});
    TestPiece& replacement = s.Piece(3, 2, 16);
    s.Ticks(1);
    EXPECT_EQ(seq.PieceAt(first), &replacement);
    EXPECT_EQ(seq.PieceAt(second), nullptr);
    // Only the replacement's 16 counts: the 8 of the departed pieces is gone and the empty cell
    // adds nothing.
    EXPECT_EQ(seq.CombinedDamageState(), 16);
    seq.Start(nullptr);
    // The group whose cell is now empty is passed over without a log entry.
    EXPECT_EQ(s.log, (Log{fmt::format("{} repair 3,2", s.Frame())}));
}

} // namespace SectionRepairSequencerTests
} // namespace Veltor::Common::Testing

namespace Veltor::Common::Testing {
namespace SectionRepairSequencerTests {

// A placeholder "slab" at (3,2) that a repair turns into a "deck".
struct PlaceholderRules : SpanRules {
    static std::shared_ptr<FootprintComponentConfig> OpenCell() {
        auto footprint = std::make_shared<FootprintComponentConfig>();
        footprint->Cells = FootprintCellMap();
        footprint->Cells.Add(CellOffset(0, 0), FootprintCellKind::Open);
        return footprint;
    }
    static std::shared_ptr<CellClaimComponentConfig> Claim(int32_t state, std::string replacement) {
        auto claim = std::make_shared<CellClaimComponentConfig>();
        claim->FixedDamageState = state;
        claim->ReplacementType = std::move(replacement);
        return claim;
    }
    explicit PlaceholderRules(std::string replacement) : SpanRules(false) {
        rules.AddDescriptor("slab", {OpenCell(), Claim(32, std::move(replacement))});
        rules.AddDescriptor("deck", {OpenCell(), Claim(1, "")});
        Begin();
    }
    // Unlike Piece(), this makes no ClaimCells call: the descriptor's claim component files the
    // slab in the grid. The kept list holds a shared pointer, so the returned raw pointer stays
    // valid after the entity is replaced.
    SimEntity* Slab() {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(PackedCell(3, 2, 0)));
        inits.Add(std::make_shared<OwnerInit>(*rules.viewer));
        auto e = rules.World().CreateEntityInWorld("slab", inits);
        rules.kept.push_back(e);
        return e.get();
    }
};

TEST(CellClaimComponentTest, RepairReplacesThePlaceholderAndTheSequencerFollows) {
    PlaceholderRules s("deck");
    SimEntity* slab = s.Slab();
    const PackedCell cell(3, 2, 0);
    EXPECT_EQ(s.grid->EntitiesAt(cell), slab);
    auto& seq = s.Control();
    ASSERT_EQ(seq.GroupCount(), 1);
    EXPECT_EQ(seq.CombinedDamageState(), 32);
    seq.Start(nullptr);
    EXPECT_EQ(s.grid->EntitiesAt(cell), slab); // replaced at the end of the frame
    s.Ticks(1);
    SimEntity* deck = s.grid->EntitiesAt(cell);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->DescriptorName(), "deck");
    // The deck takes over the owner the slab was created with.
    EXPECT_EQ(deck->Owner(), s.rules.viewer);
    s.Ticks(1);
    // The groups were built while the slab stood here, so the sequencer has to find the new entity
    // on the cell, and the combined state falls from 32 to 1.
    EXPECT_EQ(seq.PieceAt(cell), deck->GetOrDefault<SpanPiece>());
    EXPECT_EQ(seq.CombinedDamageState(), 1);
}

TEST(CellClaimComponentTest, WithoutReplacementRepairAndDemolitionDoNothing) {
    PlaceholderRules s("");
    SimEntity* slab = s.Slab();
    auto& piece = slab->Get<CellClaimComponent>();
    // Called directly on the component, with no sequencer in between.
    piece.Repair(nullptr);
    piece.Demolish(nullptr, {});
    // A replacement would show after one tick, as in the test above, so two are enough to see that
    // none comes.
    s.Ticks(2);
    EXPECT_TRUE(slab->InWorld());
    EXPECT_EQ(s.grid->EntitiesAt(PackedCell(3, 2, 0)), slab);
    EXPECT_EQ(piece.DamageState(), 32);
}

} // namespace SectionRepairSequencerTests
} // namespace Veltor::Common::Testing
