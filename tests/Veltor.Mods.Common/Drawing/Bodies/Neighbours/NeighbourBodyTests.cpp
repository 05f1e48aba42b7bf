/*
 * Checks the bodies that pick what they show from their surroundings: one from which of its two
 * neighbours are dead, one from the kinds of its two neighbours, and one that shows a pool's fill
 * as a frame. NeighbourWorld puts each entity in a cell and claims that cell in the grid for the
 * neighbour lookups. The choice of sequence is settled when the world ticks, so the neighbour
 * tests place or kill first, tick, and then read the sequence name.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/AmountFrameBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/DeadNeighbourBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/NeighbourTypeBody.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace NeighbourBodyTests {

// Each outcome has a list with a different name, so the sequence shown tells which list was used.
// The type decides which neighbours a piece notifies, not which ones it watches.
std::shared_ptr<DeadNeighbourBodyConfig> Piece(const char* type) {
    auto config = std::make_shared<DeadNeighbourBodyConfig>();
    config->ConnectionType = type;
    config->Sequences = {"idle"};
    config->FirstDeadSequences = {"make"};
    config->SecondDeadSequences = {"lights"};
    config->BothDeadSequences = {"yawn"};
    config->FirstOffset = CellOffset(-1, 0);
    config->SecondOffset = CellOffset(1, 0);
    return config;
}

// Entities of the kind "unit" whose body is the configuration `next` names
// at their creation, each owning its cell in the world's cell owner grid.
struct NeighbourWorld {
    // The factory captures this and reads next when an entity is created, so a NeighbourWorld must
    // stay where it was built: a copy's factory would still read the old object.
    NeighbourWorld() {
        w.parts = {
            std::make_shared<Veltor::Testing::FactoryConfig>([this](EntityInitContext& c) { return next->Create(c); })};
        w.worldParts = {[](EntityInitContext& c) -> std::unique_ptr<Object> {
            return std::make_unique<CellOwnerGrid>(c.Entity().World());
        }};
        w.Start();
        grid = CellOwnerGrid::Of(w.World());
    }
    // Sets next before creating the entity, because the factory reads it during Unit, and sets the
    // cell before the claim. The caller keeps the configuration alive; next only points to it.
    std::shared_ptr<SimEntity> Place(PackedCell cell, const BodyAnimationConfig& body) {
        next = &body;
        std::shared_ptr<SimEntity> e = w.Unit();
        w.Spot(*e).cell = cell;
        const PackedCell cells[] = {cell};
        grid->ClaimCells(*e, cells);
        return e;
    }
    // Changes the reported damage state and nothing else: no notice goes out, so a test that wants
    // neighbours to react calls OnDamageStateChanged or NotifyNeighbours itself.
    void Kill(SimEntity& e) { w.Spot(e).damageState = 32; }
    void Tick() { w.World().Tick(); }
    static std::string Shown(const std::shared_ptr<SimEntity>& e) {
        return e->Get<BodyAnimation>().CurrentSequenceName();
    }

    const BodyAnimationConfig* next = nullptr;
    Veltor::Testing::SpriteOverlayWorld w;
    CellOwnerGrid* grid = nullptr;
};

TEST(DeadNeighbourBody, ShowsTheListItsDeadNeighboursCallFor) {
    struct Case {
        bool FirstDead;
        bool SecondDead;
        bool EmptyFirst;
        bool EmptyBoth;
        const char* Shown;
    };
    // An empty list falls through to the next candidate. With both dead and no list for both, the
    // first side's list is tried, giving make, then the second side's, giving lights; one dead
    // neighbour with an empty list leaves idle.
    const Case cases[] = {
        {false, false, false, false, "idle"},  {true, false, false, false, "make"},
        {false, true, false, false, "lights"}, {true, true, false, false, "yawn"},
        {true, false, true, false, "idle"},    {true, true, true, true, "lights"},
        {true, true, false, true, "make"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.FirstDead << c.SecondDead << c.EmptyFirst << c.EmptyBoth);
        NeighbourWorld f;
        auto piece = Piece("span");
        if (c.EmptyFirst) piece->FirstDeadSequences.clear();
        if (c.EmptyBoth) piece->BothDeadSequences.clear();
        auto left = f.Place(PackedCell(1, 2), *piece);
        auto middle = f.Place(PackedCell(2, 2), *piece);
        auto right = f.Place(PackedCell(3, 2), *piece);
        f.Tick();
        EXPECT_EQ(f.Shown(middle), "idle");
        if (c.FirstDead) f.Kill(*left);
        if (c.SecondDead) f.Kill(*right);
        // A piece whose state changed tells its neighbours of its type.
        for (const auto& e : {left, right}) e->Get<DeadNeighbourBody>().OnDamageStateChanged(*e);
        EXPECT_EQ(f.Shown(middle), "idle") << "at the end of the frame";
        f.Tick();
        EXPECT_EQ(f.Shown(middle), c.Shown);
    }
}

TEST(DeadNeighbourBody, ANeighbourOfAnotherTypeIsWatchedButNotToldAndZeroOffsetsSwitchSidesOff) {
    NeighbourWorld f;
    auto span = Piece("span");
    auto fence = Piece("fence");
    auto left = f.Place(PackedCell(1, 2), *fence);
    auto middle = f.Place(PackedCell(2, 2), *span);
    auto right = f.Place(PackedCell(3, 2), *span);
    f.Tick();
    // Marks both neighbours with a sequence that none of their lists holds, so a recalculation
    // shows as a change back to idle.
    for (const auto& e : {left, right}) e->Get<BodyAnimation>().PlayLooping(*e, "shoot");
    f.Kill(*left);
    middle->Get<DeadNeighbourBody>().NotifyNeighbours(*middle);
    middle->Get<DeadNeighbourBody>().UpdateSequence(*middle);
    f.Tick();
    EXPECT_EQ(f.Shown(middle), "make") << "the fence's death counts";
    EXPECT_EQ(f.Shown(left), "shoot") << "not told";
    EXPECT_EQ(f.Shown(right), "idle") << "told";

    // With both offsets zero there is no side to look at, so the death of the piece in the
    // adjoining cell leaves this one on idle.
    auto alone = Piece("span");
    alone->FirstOffset = CellOffset::Zero;
    alone->SecondOffset = CellOffset::Zero;
    auto blind = f.Place(PackedCell(2, 3), *alone);
    f.Kill(*middle);
    f.Tick();
    EXPECT_EQ(f.Shown(blind), "idle");
}

TEST(NeighbourTypeBody, ShowsTheListItsNeighboursKindsCallForOrKeepsItsSequence) {
    struct Case {
        const char* Type;
        bool Left;
        bool Right;
        bool ZeroOffsets;
        const char* Shown;
    };
    // The placed entities are all of kind unit, so a list naming tower matches neither neighbour.
    // No match, or two zero offsets, keeps the shoot that was started before the tick.
    const Case cases[] = {
        {"unit", true, true, false, "yawn"},    {"unit", true, false, false, "make"},
        {"unit", false, true, false, "lights"}, {"tower", true, true, false, "shoot"},
        {"unit", true, true, true, "shoot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Type << c.Left << c.Right << c.ZeroOffsets);
        NeighbourWorld f;
        auto body = std::make_shared<NeighbourTypeBodyConfig>();
        body->NeighbourTypes = {c.Type};
        body->FirstSequences = {"make"};
        body->SecondSequences = {"lights"};
        body->BothSequences = {"yawn"};
        if (!c.ZeroOffsets) {
            body->FirstOffset = CellOffset(-1, 0);
            body->SecondOffset = CellOffset(1, 0);
        }
        auto plain = std::make_shared<BodyAnimationConfig>();
        auto middle = f.Place(PackedCell(2, 2), *body);
        if (c.Left) f.Place(PackedCell(1, 2), *plain);
        if (c.Right) f.Place(PackedCell(3, 2), *plain);
        middle->Get<BodyAnimation>().PlayLooping(*middle, "shoot");
        f.Tick();
        EXPECT_EQ(f.Shown(middle), c.Shown);
    }
}

TEST(AmountFrameBody, ShowsThePoolsFillAndReturnsToItAfterAOneShot) {
    NeighbourWorld f;
    auto pool = std::make_shared<AmmoPoolConfig>();
    pool->RoundCapacity = 9;
    pool->StartingRounds = 0;
    auto body = std::make_shared<AmountFrameBodyConfig>();
    body->Sequence = "pips";
    f.w.parts = {pool, body};
    f.w.Start();
    std::shared_ptr<SimEntity> e = f.w.Unit();
    AmountFrameBody& amount = e->Get<AmountFrameBody>();
    f.w.TickSprites(*e);
    EXPECT_EQ(amount.CurrentSequenceName(), "pips");
    EXPECT_EQ(amount.Body().CurrentFrame(), 0);
    e->Get<AmmoPool>().SetRoundsLeft(9);
    // The rounds have changed just before the one-shot plays: three ticks bring pips back, and one
    // more brings the frame to 9 for 9 rounds of 9, as it was 0 for none.
    amount.PlayOnceThen(*e, "shoot", {});
    f.w.TickSprites(*e, 3);
    EXPECT_EQ(amount.CurrentSequenceName(), "pips");
    f.w.TickSprites(*e);
    EXPECT_EQ(amount.Body().CurrentFrame(), 9);

    f.w.parts = {body};
    f.w.Start();
    // Without a pool the body has no amount to show, and creating the entity fails; Start alone
    // does not.
    EXPECT_THROW(f.w.Unit(), ArgumentError);
    EXPECT_EQ(AmountFrameBodyConfig().BodyName, AmountFrameBodyConfig::DefaultAmountBodyName);
}

} // namespace NeighbourBodyTests
} // namespace Veltor::Common
