/*
 * Checks the targeters an AirMover offers and above all the terrain one, which turns a click on
 * the ground into a move or a landing. Asking a rule leaves its command name and queued flag on
 * the rule object, so the tests read them right after AskRule and before the next ask.
 * TargeterWorld supplies rock in column 0 to set landable ground against ground that is not. A
 * final test covers the callback that tells whether a cell is taken by an entity other than two
 * given ones.
 */
#include "Veltor.Mods.Common/Movement/Air/AirMoveTargeter.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/CellOccupiedByOther.h"
#include "Veltor.Mods.Common/Orders/CommandKindRestriction.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include "AirTestWorld.h"
#include "../../Orders/AskRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace AirMoveTargeterTests {

using Testing::AirTestWorld;

// Added to a flyer as an extra part, it forbids the move command and lets every other kind
// through.
class DenyMoves final : public Object, public CommandKindRestriction {
public:
    bool AllowsCommandKind(std::string_view kind) const override { return kind != AirMover::MoveCommand; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DenyMoves>("AirTargeterTestDenyMoves").Interface<CommandKindRestriction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Rock in column 0, grass elsewhere; flyers land on grass.
struct TargeterWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~TargeterWorld() { ReleaseWorld(); }
    TargeterWorld()
        : AirTestWorld(16, [](int32_t x, int32_t) { return x == 0 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0); }) {
        config.Repulsable = false;
        config.CruiseHeight = 600;
        config.LandableTerrainTypes = {"Grass"};
    }
    // Aims at the ground of a cell, as opposed to an entity standing there.
    CommandTarget At(PackedCell cell) const { return CommandTarget::Cell(*world->Map(), cell, 0); }
    // As a member of the derived struct it is destroyed before the AirTestWorld base, which is why
    // the destructor releases the world first.
    AirMoverConfig config;
};

TEST(AirMoverTargeters, ThreeByFallingPriorityWithTheTerrainTargeterLast) {
    TargeterWorld w;
    SimEntity& e = w.AddFlyer(w.config, w.Above(PackedCell(4, 4), 600), TurnAngle(0));
    const std::vector<std::shared_ptr<CommandTargetRule>> targeters = AirMover::Of(e)->CommandTargeters();
    // Stops the test before the fixed indices below could read past the end.
    ASSERT_EQ(targeters.size(), 3u);
    EXPECT_EQ(targeters[0]->Priority(), 6);
    EXPECT_EQ(targeters[1]->Priority(), 5);
    EXPECT_EQ(targeters[2]->Priority(), 4);
    EXPECT_EQ(targeters[0]->CommandName(), AirMover::ForcedDockCommand);
    EXPECT_EQ(targeters[1]->CommandName(), AirMover::DockCommand);
    EXPECT_EQ(targeters[2]->CommandName(), AirMover::MoveCommand);
    // The input modes find the mover among the entity's command issuers and
    // get the same rules from it.
    std::vector<CommandIssuer*> issuers;
    for (CommandIssuer& issuer : e.All<CommandIssuer>()) issuers.push_back(&issuer);
    ASSERT_EQ(issuers.size(), 1u);
    std::vector<std::shared_ptr<CommandTargetRule>> offered;
    for (std::shared_ptr<CommandTargetRule> rule : issuers[0]->GetTargetRules(e)) offered.push_back(std::move(rule));
    // Comparing shared pointers compares addresses, so both routes must hand out the very same
    // rule objects and not equal copies. What one ask leaves on a rule is therefore visible to
    // whoever holds it.
    EXPECT_EQ(offered, targeters);
}

TEST(AirMoverTargeters, AForcedClickOnLandableGroundLandsWithTheMoveCursor) {
    TargeterWorld w;
    SimEntity& e = w.AddFlyer(w.config, w.Above(PackedCell(4, 4), 600), TurnAngle(0));
    CommandTargetRule& terrain = *AirMover::Of(e)->CommandTargeters().at(2);
    const int32_t force = CommandTargetRule::ForceAltModifier, queue = CommandTargetRule::QueueModifier;
    struct Case {
        const char* what;
        CommandTarget target;
        int32_t modifiers;
        std::string_view command;
        std::string cursor;
        bool queued;
    };
    // One rule object answers all the rows in this order. Force gives a landing only where the
    // flyer can land; on rock it falls back to a plain move with the normal cursor, and off the
    // map to a move with the blocked cursor.
    const Case cases[] = {
        {"forced onto grass", w.At(PackedCell(8, 8)), force, AirMover::LandCommand, w.config.Cursor, false},
        // The landing of a forced look does not stick to the next one.
        {"the same click unforced", w.At(PackedCell(8, 8)), queue, AirMover::MoveCommand, w.config.Cursor, true},
        {"forced onto rock", w.At(PackedCell(0, 8)), force, AirMover::MoveCommand, w.config.Cursor, false},
        {"off the map", CommandTarget::Position(Int3Position(-9000, 2048, 0)), force, AirMover::MoveCommand,
         w.config.BlockedCursor, false},
    };
    for (const Case& c : cases) {
        std::string cursor;
        // Even the click off the map is accepted, as the rule reports a blocked destination
        // through the cursor and not by refusing.
        ASSERT_TRUE(Testing::AskRule(terrain, e, c.target, c.modifiers, cursor)) << c.what;
        EXPECT_EQ(terrain.CommandName(), c.command) << c.what;
        EXPECT_EQ(cursor, c.cursor) << c.what;
        EXPECT_EQ(terrain.IsQueued(), c.queued) << c.what;
    }
    // The same cell gives both answers, so here the modifier alone decides.
    EXPECT_TRUE(AirMoveTargeter::EntityTargetTest(e, w.At(PackedCell(8, 8)), force));
    EXPECT_FALSE(AirMoveTargeter::EntityTargetTest(e, w.At(PackedCell(8, 8)), 0));
}

TEST(AirMoverTargeters, ARestrictedFlyerIsShownTheBlockedCursor) {
    TargeterWorld w;
    std::vector<std::unique_ptr<Object>> extra;
    extra.push_back(std::make_unique<DenyMoves>());
    SimEntity& e = w.AddFlyer(w.config, w.Above(PackedCell(4, 4), 600), TurnAngle(0), std::move(extra));
    std::string cursor;
    // The rule still accepts the click on good grass; the restriction shows only in the cursor.
    ASSERT_TRUE(Testing::AskRule(*AirMover::Of(e)->CommandTargeters().at(2), e, w.At(PackedCell(8, 8)), 0, cursor));
    EXPECT_EQ(cursor, w.config.BlockedCursor);
}

TEST(AirMoverCallbacks, ACellCountsAsTakenOnlyByAThirdEntity) {
    TargeterWorld w;
    SimEntity& flyer = w.AddFlyer(w.config, w.Above(PackedCell(4, 4), 0), TurnAngle(0));
    SimEntity& partner = w.AddFlyer(w.config, w.Above(PackedCell(4, 4), 0), TurnAngle(0));
    // Neither of the two flyers given here counts as an occupant, though both stand on (4, 4).
    const IsCellOccupiedByOther test{w.world.get(), &flyer, &partner};
    EXPECT_FALSE(test(w.Above(PackedCell(4, 4), 300)));
    EXPECT_FALSE(test(w.Above(PackedCell(6, 6), 0)));
    // The callback keeps a pointer to the world and looks again at each call, so it notices this
    // third flyer without being rebuilt.
    w.AddFlyer(w.config, w.Above(PackedCell(4, 4), 0), TurnAngle(0));
    EXPECT_TRUE(test(w.Above(PackedCell(4, 4), 0)));
    // A default-made callback has no world to search, and calling it must throw instead of
    // following a null pointer.
    EXPECT_THROW(IsCellOccupiedByOther{}(Int3Position(0, 0, 0)), NullReferenceError);
}

} // namespace AirMoveTargeterTests
} // namespace Veltor::Common
