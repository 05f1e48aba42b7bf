// The deploy manager: deploying in place on the first tick, the ring search
// near an anchor later, the deployer request, the first check's draw and
// the saved base cell.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/AI/AiSavedStateKeys.h"
#include "Veltor.Mods.Common/AI/MapRing.h"
#include "Veltor.Mods.Common/AI/Modules/AiDeployManager.h"
#include "Veltor.Mods.Common/AI/Modules/AiDeployManagerConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilder.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilderConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionComponent.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionComponentConfig.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/DeployCommandSource.h"

#include "../../Placement/PlacementFixture.h"
#include "../BotWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AiDeployManagerTests {

using Testing::MadeBy;
using Testing::Spot;

// A unit that deploys where it stands by a command of its own, in the
// state the test sets.
class StandDeploy final : public Object, public DeployCommandSource, public DeployStateSource {
public:
    static constexpr const char* CommandName = "StandDeploy";
    // Tests write to this between checks. It is the one thing about the component that changes, so
    // any difference in what the manager orders comes from here.
    int32_t state = DeployStateSource::Undeployed;

    // Never refuses, whatever the entity or flag, so only CurrentDeployState can hold the manager
    // back.
    bool CanDeploy(const SimEntity&, bool) const override { return true; }
    // Passes the caller's queued flag straight into the record, which lets a test read back how
    // the manager asked for it.
    std::optional<CommandRecord> DeployCommand(SimEntity& entity, bool queued) const override {
        return CommandRecord::CreateBasic(CommandName, entity.shared_from_this(), queued);
    }
    int32_t CurrentDeployState() const override { return state; }
    // The description is built once, on the first call, and names both interfaces, so the type is
    // known as a command source and as a state source as well as by its own class.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StandDeploy>("StandDeploy")
                                          .Interface<DeployCommandSource>()
                                          .Interface<DeployStateSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A 24 x 24 map (playable 1..22): the bot owns "mcv"s that unpack into a
// one-cell "yard" one cell to the right, "yard" anchors the base and
// "plant" may make a new mcv. A second module on the bot's entity hears
// the cells it is told.
struct DeployWorld {
    // The tune callback may change the manager's config before the world exists. The buildable
    // argument is the terrain a yard needs: the tests that pass "Lava" rely on no cell of the map
    // fitting one.
    explicit DeployWorld(const std::function<void(AiDeployManagerConfig&)>& tune = {},
                         const std::string& buildable = "Grass") {
        auto config = std::make_shared<AiDeployManagerConfig>();
        config->DeployerTypes = {"mcv"};
        config->AnchorTypes = {"yard"};
        config->ProducerTypes = {"plant"};
        // An empty std::function throws when called, hence the test. The call comes after the type
        // lists are filled, so a test can replace them, and before the condition is evaluated, so
        // that step sees the tuned config.
        if (tune) tune(*config);
        config->EvaluateDefaultCondition();
        auto builder = std::make_shared<AiUnitBuilderConfig>();
        builder->EvaluateDefaultCondition();
        std::vector<std::shared_ptr<ComponentConfig>> player = {Testing::ControllerOf("normal"), config, builder,
                                                                Testing::ModuleEvery(1000)};
        // The factories below capture this and read the position only when an entity is made. A
        // DeployWorld must therefore stay where it was built: a moved or copied one would leave
        // them reading the old object.
        world = std::make_unique<Testing::BotWorld>(std::move(player), false, [&](Testing::RulesWorld& w) {
            w.mapSize = 24;
            w.bounds = "1,1,22,22";
            w.worldRuleConfigs.push_back(std::make_shared<FootprintOccupancyLayerConfig>());
            auto footprint = Testing::PlacementWorld::Footprint();
            // Replaces the fixture's terrain list outright, so the yard can stand on this one kind
            // and no other.
            footprint->BuildableTerrain = {buildable};
            w.AddDescriptor("yard", {footprint});
            auto unpack = std::make_shared<FootprintActionComponentConfig>();
            unpack->TargetDescriptor = "yard";
            // The yard's cell is the mcv's plus this offset: an mcv at (5, 6) unpacks into a yard
            // at (6, 6). The cell announced to the modules can thus be told apart from the yard's.
            unpack->Offset = CellOffset(1, 0);
            unpack->EvaluateDefaultCondition();
            w.AddDescriptor("mcv", {std::make_shared<MadeBy>([this] { return std::make_unique<Spot>(at); }), unpack});
            // Has no footprint action, only the deploy command of its own, so the manager has to
            // take the other route for it.
            w.AddDescriptor("walker", {std::make_shared<MadeBy>([this] { return std::make_unique<Spot>(at); }),
                                       std::make_shared<MadeBy>([] { return std::make_unique<StandDeploy>(); })});
            w.AddDescriptor("plant", {std::make_shared<MadeBy>([this] { return std::make_unique<Spot>(at); })});
        });
    }
    // Creates an entity for the bot, whose player is the world's "enemy", and puts it in the
    // occupant index. The returned pointer owns nothing.
    SimEntity* Make(const std::string& name, PackedCell cell) {
        // Must be set before the entity is created, because the Spot factories read it then. A
        // cell is 1024 units wide and the half cell gives its centre: cell (5, 6) becomes (5632,
        // 6656).
        at = Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0);
        TypeIndexedSet values;
        values.Add(std::make_shared<OwnerInit>(*world->w.enemy));
        // Buildings stand on their footprint's top-left cell.
        values.Add(std::make_shared<LocationInit>(cell));
        auto e = world->World().CreateEntityInWorld(name, values);
        // Keeps a reference in the world, so the raw pointer handed back stays valid after the
        // local handle is gone.
        world->w.kept.push_back(e);
        world->w.index->AddOccupant(*e, nullptr);
        return e.get();
    }
    AiDeployManager& Module() { return world->botEntity->Get<AiDeployManager>(); }
    Testing::CountingModule& Listener() { return world->botEntity->Get<Testing::CountingModule>(); }
    AiUnitBuilder& Builder() { return world->botEntity->Get<AiUnitBuilder>(); }
    // Dereferences the active bot without a check, so the bot must already be running.
    BotController& Bot() { return *world->Active(); }
    std::vector<CommandRecord>& Issued() { return world->commands.Issued; }
    // Runs ticks of the module alone up to and including its next check.
    void RunCheck() {
        // One tick comes before the loop's test because the countdown equals the interval right
        // after a check; the loop alone would then end without ticking at all.
        Module().Tick(Bot());
        while (Module().CheckCountdown() != Module().Config().CheckInterval) Module().Tick(Bot());
    }

    // Where the next entity will stand. Declared before the world so that it is destroyed after
    // it, as the world's factories read it.
    Int3Position at;
    std::unique_ptr<Testing::BotWorld> world;
};

// On the first tick the manager skips both the countdown and the search for a cell: it issues a
// single transform command with no move ahead of it.
TEST(DeployManager, TheFirstTickDeploysIdleDeployersWhereTheyStandAndAnnouncesTheirCell) {
    DeployWorld d;
    SimEntity* mcv = d.Make("mcv", PackedCell(5, 6));
    d.Module().Tick(d.Bot());
    EXPECT_FALSE(d.Module().FirstTickPending());
    // An assertion that stops the test, since the lines below index into the list.
    ASSERT_EQ(d.Issued().size(), 1u);
    EXPECT_EQ(d.Issued()[0].Name(), FootprintActionComponent::TransformCommandName);
    EXPECT_EQ(d.Issued()[0].Subject().get(), mcv);
    EXPECT_TRUE(d.Issued()[0].Queued());
    // The manager hears its own announcement too. The cell is the mcv's own, not (6, 6) where the
    // yard will stand.
    EXPECT_EQ(d.Module().BaseCell(), PackedCell(5, 6));
    EXPECT_EQ(d.Listener().BaseCell(), PackedCell(5, 6));
    EXPECT_EQ(d.Listener().DefenseCell(), PackedCell(5, 6));
    // The deploy manager keeps no defense cell.
    EXPECT_EQ(d.Module().DefenseCell(), PackedCell::Zero);
}

TEST(DeployManager, AUnitWithADeployCommandDeploysWhereItIdlesOnlyWhenUndeployedAndAnnouncesNothing) {
    DeployWorld d([](AiDeployManagerConfig& c) { c.DeployerTypes = {"walker"}; });
    // Gives the manager an anchor to search around, so the absence of a move later on is not
    // merely for want of one.
    d.Make("yard", PackedCell(10, 10));
    SimEntity* walker = d.Make("walker", PackedCell(5, 6));
    StandDeploy& deploy = walker->Get<StandDeploy>();
    d.Module().Tick(d.Bot());
    ASSERT_EQ(d.Issued().size(), 1u);
    EXPECT_EQ(d.Issued()[0].Name(), StandDeploy::CommandName);
    EXPECT_EQ(d.Issued()[0].Subject().get(), walker);
    EXPECT_TRUE(d.Issued()[0].Queued());
    // Neither base nor defense moves to where a unit happens to deploy.
    EXPECT_EQ(d.Module().BaseCell(), PackedCell::Zero);
    EXPECT_EQ(d.Listener().BaseCell(), PackedCell::Zero);
    EXPECT_EQ(d.Listener().DefenseCell(), PackedCell::Zero);

    // Deployed or on its way it is left alone; undeployed again it is told
    // again, in place: no move first.
    for (int32_t state : {DeployStateSource::Deployed, 1}) {
        deploy.state = state;
        // The count stays at the one command of the first tick, so this check added nothing.
        d.RunCheck();
        EXPECT_EQ(d.Issued().size(), 1u) << state;
    }
    deploy.state = DeployStateSource::Undeployed;
    d.RunCheck();
    ASSERT_EQ(d.Issued().size(), 2u);
    EXPECT_EQ(d.Issued()[1].Name(), StandDeploy::CommandName);
}

TEST(DeployManager, LaterDeployersMoveToAFittingRingCellNearAnAnchorFirst) {
    DeployWorld d;
    // Uses up the first tick while there is nothing to deploy. An mcv made before it would be
    // deployed in place and never reach the ring search.
    d.Module().Tick(d.Bot());
    const PackedCell anchor(10, 10);
    d.Make("yard", anchor);
    SimEntity* mcv = d.Make("mcv", PackedCell(3, 3));
    d.RunCheck();
    // The order matters: the move comes first and the transform is queued behind it, so the mcv
    // unpacks only on arrival.
    ASSERT_EQ(d.Issued().size(), 2u);
    const CommandRecord& move = d.Issued()[0];
    EXPECT_EQ(move.Name(), CommandNames::Move);
    EXPECT_EQ(move.Subject().get(), mcv);
    EXPECT_TRUE(move.Queued());
    ASSERT_TRUE(move.Target().Cell().has_value());
    // Which cell of the ring is picked is left open; the test asks only that it lies between 2 and
    // 20 cells from the anchor.
    const std::vector<PackedCell> ring = MapRingCells(*d.world->World().Map(), anchor, 2, 20);
    EXPECT_NE(std::find(ring.begin(), ring.end(), *move.Target().Cell()), ring.end());
    EXPECT_EQ(d.Issued()[1].Name(), FootprintActionComponent::TransformCommandName);
    // The announced cell is where the deployer stands when ordered.
    EXPECT_EQ(d.Listener().BaseCell(), PackedCell(3, 3));
}

TEST(DeployManager, WithoutAFittingCellTheDeployerStaysAndNothingIsAnnounced) {
    DeployWorld d({}, "Lava");
    // Spends the in-place deployment before the mcv exists, so that both checks below have to look
    // for a fitting cell.
    d.Module().Tick(d.Bot());
    d.Make("mcv", PackedCell(4, 4));
    // The second check shows that a failed search is not followed by a fallback order the next
    // time round.
    for (int check = 0; check < 2; ++check) {
        d.RunCheck();
        EXPECT_TRUE(d.Issued().empty());
        EXPECT_EQ(d.Listener().BaseCell(), PackedCell::Zero);
    }
}

TEST(DeployManager, ADeployerIsRequestedOnlyWithoutOneShortOfAnchorsAndWithAProducer) {
    struct Case {
        const char* name;
        bool producer, anchor, deployer;
        std::vector<std::string> requests;
    };
    const std::vector<Case> cases = {
        {"producer only", true, false, false, {"mcv"}},
        {"no producer", false, false, false, {}},
        {"anchor stands", true, true, false, {}},
        {"deployer busy elsewhere", true, false, true, {}},
    };
    for (const Case& c : cases) {
        // With no cell fit for a yard, the mcv of the last row gets no order and remains a
        // deployer that counts against the request.
        DeployWorld d({}, "Lava");
        d.Module().Tick(d.Bot());
        if (c.producer) d.Make("plant", PackedCell(8, 8));
        if (c.anchor) d.Make("yard", PackedCell(12, 12));
        if (c.deployer) d.Make("mcv", PackedCell(4, 4));
        // The request must come from a regular check: the first tick ran before any of the row's
        // entities existed.
        d.RunCheck();
        EXPECT_EQ(d.Builder().Requests(), c.requests) << c.name;
        // A pending request is not repeated.
        d.RunCheck();
        EXPECT_EQ(d.Builder().Requests(), c.requests) << c.name;
    }
}

TEST(DeployManager, TheFirstCheckIsDrawnFromOneToTwoIntervalsAndNegativeIntervalsHoldAtZero) {
    DeployWorld usual;
    // With an interval of 20 the draw runs from one full interval to one short of two: 20 to 39.
    EXPECT_GE(usual.Module().CheckCountdown(), 20);
    EXPECT_LE(usual.Module().CheckCountdown(), 39);
    for (int32_t interval : {-5, 0}) {
        // The lambda captures the loop variable by reference, which is fine because the
        // constructor calls it before returning.
        DeployWorld d([&](AiDeployManagerConfig& c) { c.CheckInterval = interval; });
        EXPECT_EQ(d.Module().CheckCountdown(), 0) << interval;
        // Every tick checks then.
        d.Make("plant", PackedCell(8, 8));
        // A single tick is enough as the countdown already stands at 0. It is also the first tick,
        // so the request shows that a check runs on that tick as well.
        d.Module().Tick(d.Bot());
        EXPECT_EQ(d.Builder().Requests(), std::vector<std::string>{"mcv"}) << interval;
    }
}

TEST(DeployManager, TheBaseCellIsSavedWhileEnabledAndLoadedOutsideReplays) {
    DeployWorld d;
    AiDeployManager& module = d.Module();
    // Sets the cell through the same notification the other modules use.
    module.BaseCellChanged(PackedCell(3, 4));
    const std::optional<std::vector<TextEntry>> saved = module.SaveState();
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), 1u);
    EXPECT_EQ((*saved)[0].Key().View(), SavedBaseCellKey);

    // Clears the cell first, so that finding (3, 4) afterwards can only be the work of LoadState.
    module.BaseCellChanged(PackedCell::Zero);
    module.LoadState(TextNode(SharedText(), *saved));
    EXPECT_EQ(module.BaseCell(), PackedCell(3, 4));

    const std::vector<TextEntry> bad = ParseTextString("BaseCell: nowhere\n", "saved.yaml", true);
    try {
        module.LoadState(TextNode(SharedText(), bad));
        // Records a failure without leaving the test, so the checks after the handler still run.
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        // The message has to name the offending key, so that a broken save can be traced to its
        // entry.
        EXPECT_NE(std::string(e.what()).find("BaseCell"), std::string::npos) << e.what();
    }
    // A value that fails to parse must leave the earlier cell in place, not a half-read or zero
    // one.
    EXPECT_EQ(module.BaseCell(), PackedCell(3, 4));

    // During a replay the saved cell is ignored: the text is valid and says (1, 1), yet the cell
    // stays (3, 4).
    d.world->commands.Replay = true;
    module.LoadState(TextNode(SharedText(), ParseTextString("BaseCell: 1,1\n", "saved.yaml", true)));
    EXPECT_EQ(module.BaseCell(), PackedCell(3, 4));
}

} // namespace AiDeployManagerTests
} // namespace Veltor::Common
