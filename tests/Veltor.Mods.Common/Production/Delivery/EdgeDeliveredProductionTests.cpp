/*
 * Tests a producer whose goods come in from the map edge on a carrier. One small fixture asks the
 * component for its route directly, without a factory; the other runs whole deliveries with a
 * factory, an owner's account and listeners that share one log. A delivery is announced inside the
 * produce call, its carrier is made when the frame ends, and its queued actions then do the rest.
 * If the producer is gone at the start or at the hand-over, the price goes back to the owner and
 * no item is made.
 */
#include "Veltor.Mods.Common/Production/Delivery/EdgeDeliveredProduction.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Production/Delivery/EdgeDeliveryListener.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace EdgeDeliveredProductionTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// Shared by the factory's Watcher and the world's Notices, so delivery events and player messages
// stand in the order in which they happened.
struct Heard {
    std::vector<std::string> Lines;
};

class Watcher final : public Object, public EdgeDeliveryListener {
public:
    explicit Watcher(Heard& heard) : heard_(heard) {}
    void DeliveryComing(SimEntity&) override { heard_.Lines.push_back("coming"); }
    void DeliveryArrived(SimEntity&) override { heard_.Lines.push_back("arrived"); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Watcher>("EdgeTestWatcher").Interface<EdgeDeliveryListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Heard& heard_;
};

// Stands in for the world's message output. Each line starts with the participant's name, so a
// message sent to the wrong one fails the comparison: a speech notice reads
// "Multi1:Speech:ReinforcementsArrived", a text "Multi1:" and the text. The last argument of a
// notification is not recorded.
class Notices final : public Object, public ParticipantNotices {
public:
    explicit Notices(Heard& heard) : heard_(heard) {}
    void PlayNotification(const ParticipantObject& p, std::string_view channel, std::string_view name,
                          std::string_view) override {
        heard_.Lines.push_back(p.InternalName() + ":" + std::string(channel) + ":" + std::string(name));
    }
    void ShowTextNotification(const ParticipantObject& p, std::string_view text) override {
        heard_.Lines.push_back(p.InternalName() + ":" + std::string(text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Notices>("EdgeTestNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Heard& heard_;
};

// An empty marker. It is the tank's one component, so counting Items counts delivered tanks.
class Item final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Item>("EdgeTestItem");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A 64 x 64 map with all of it playable.
struct RouteMap {
    RouteMap() {
        w.mapSize = 64;
        w.bounds = "0,0,64,64";
        w.Start();
    }
    // Builds the component on its own, with no entity around it, which suffices because the route
    // is worked out from the config, the map and the two cells. The config is a local variable and
    // the component gets its address, so the component must not outlive this call; the route is
    // returned by value.
    EdgeDeliveredProduction::Route Plan(bool behindHome, PackedCell producer, PackedCell home) {
        EdgeDeliveredProductionConfig config;
        config.EnterBehindHome = behindHome;
        // An arbitrary angle that the tests can recognise when a route takes its facing from the
        // config.
        config.Facing = TurnAngle(300);
        EdgeDeliveredProduction component(&config, std::nullopt);
        return component.PlanRoute(*w.World().Map(), producer, home);
    }
    RulesWorld w;
};

// The two producers share row 20 but stand in columns 5 and 40, and the routes have to be equal.
// With bounds from 0 and 64 wide, the carrier starts at x = 0 + 64 = 64, one column past the last,
// and leaves at x = 0.
TEST(EdgeDeliveredProductionTest, TheRouteAcrossTheMapDependsOnlyOnTheRow) {
    RouteMap m;
    const auto a = m.Plan(false, PackedCell(5, 20), PackedCell(1, 1));
    const auto b = m.Plan(false, PackedCell(40, 20), PackedCell(1, 1));
    const GridMap& map = *m.w.World().Map();
    const IntRect& bounds = map.Bounds();
    EXPECT_EQ(a.StartCell, b.StartCell);
    EXPECT_EQ(a.ExitCell, b.ExitCell);
    EXPECT_EQ(a.StartCell, PackedCell(bounds.X + bounds.Width, 20));
    EXPECT_EQ(a.ExitCell, PackedCell(bounds.X, 20));
    EXPECT_EQ(a.Facing.Angle(), 300);
}

TEST(EdgeDeliveredProductionTest, BehindTheHomeTheCarrierComesFromBeyondIt) {
    RouteMap m;
    const PackedCell home(42, 32); // ten cells right of the centre
    const auto route = m.Plan(true, PackedCell(45, 30), home);
    // The centre is (32, 32), so the home lies (10, 0) away from it. 8192 is 64 * 64 + 64 * 64 and
    // 400 is 4 * 10 * 10. The root is about 4.5 and is cut to 4, which puts the start at 42 + 4 *
    // 10 = 82, well outside the map, in the home's row.
    EXPECT_EQ(route.StartCell, PackedCell(82, 32)); // s = sqrt(8192 / 400) = 4
    EXPECT_EQ(route.ExitCell, route.StartCell);
    // On this route the config's angle is not used. The carrier faces from its start towards the
    // producer, along (-37, -2).
    EXPECT_EQ(route.Facing, Int3Offset(45 - 82, 30 - 32, 0).Yaw());
    // A home on the centre gives no line: the route across the map is taken.
    const auto centred = m.Plan(true, PackedCell(45, 30), PackedCell(32, 32));
    // The distance from the centre would be zero here, and the scale would divide by it. The row
    // is now the producer's, 30, and the facing is again the configured 300.
    EXPECT_EQ(centred.StartCell, PackedCell(64, 30));
    EXPECT_EQ(centred.ExitCell, PackedCell(0, 30));
    EXPECT_EQ(centred.Facing.Angle(), 300);
}

// A factory of the ally at (3, 3) whose owner holds an account.
struct DeliveryWorld {
    // The part maker for the notices captures this, as does the one for the Watcher in Factory, so
    // the fixture must not be copied or moved.
    DeliveryWorld() {
        config = std::make_shared<EdgeDeliveredProductionConfig>();
        config->ProducedTypes = {"vehicle"};
        config->CarrierKind = "carrier";
        config->ArrivalNotice = "Reinforcements have arrived.";
        w.AddDescriptor("carrier", {std::make_shared<AirMoverConfig>()});
        w.AddDescriptor("tank", {std::make_shared<MadeBy>([] { return std::make_unique<Item>(); })});
        w.worldParts.push_back([this] { return std::make_unique<Notices>(heard); });
    }
    // Starts the world, so the config has to be final before this call. The factory stands in the
    // centre of cell (3, 3), since 3 * 1024 + 512 = 3584, and has an exit one column to its right.
    SimEntity& Factory() {
        auto exit = std::make_shared<ExitPointConfig>();
        exit->ExitCell = {1, 0};
        w.AddDescriptor("factory",
                        {std::make_shared<MadeBy>(
                             [] { return std::make_unique<Spot>(Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0)); }),
                         std::make_shared<MadeBy>([this] { return std::make_unique<Watcher>(heard); }), exit, config});
        w.Start();
        SimEntity* holder = w.Unit(w.ally, Int3Position(1024, 1024, 0));
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ResourceAccount>(&accountConfig, *holder));
        // Taken before the vector is moved into the participant entity; the account keeps its
        // address through the move.
        account = static_cast<ResourceAccount*>(parts.back().get());
        w.ally->BuildParticipantEntity(std::move(parts));
        account->SetCash(0);
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.ally));
        // The shared pointer kept here lets a test go on using the reference after RemoveEntity.
        factory = w.World().CreateEntity(true, "factory", inits);
        return *factory;
    }
    bool Produce(int32_t refund = 500) {
        TypeIndexedSet none;
        return factory->Get<EdgeDeliveredProduction>().Produce(
            *factory, *w.World().EntityDescriptors()->TryGetValue("tank"), "vehicle", none, refund);
    }
    // Counts carriers whether or not they are in the world, so an empty result means that none was
    // made at all.
    std::vector<SimEntity*> Carriers() {
        std::vector<SimEntity*> all;
        for (const auto& [id, e] : w.World().EntitiesById())
            if (e->DescriptorName() == "carrier") all.push_back(e.get());
        return all;
    }
    // Asks the component store instead of going by entity name, so an item is found whichever
    // entity holds it.
    size_t Items() {
        size_t count = 0;
        for (const auto& [entity, item] : w.World().Components().All<Item>()) count += item != nullptr ? 1 : 0;
        return count;
    }

    RulesWorld w;
    Heard heard;
    ResourceAccountConfig accountConfig;
    ResourceAccount* account = nullptr;
    std::shared_ptr<EdgeDeliveredProductionConfig> config;
    std::shared_ptr<SimEntity> factory;
};

TEST(EdgeDeliveredProductionTest, ADisabledOrPausedProducerRefusesAndQueuesNothing) {
    for (int variant = 0; variant < 2; ++variant) {
        DeliveryWorld t;
        if (variant == 0) t.config->Condition = std::make_shared<FlagExpression>("on");
        if (variant == 1) {
            t.config->SecondFlagExpression = std::make_shared<FlagExpression>("!off");
            t.config->EvaluateDefaultConditions();
        }
        t.Factory();
        EXPECT_FALSE(t.Produce()) << variant;
        // A carrier would not be made before the end of the frame, so the check for none has to
        // wait for a tick.
        t.w.World().Tick();
        EXPECT_TRUE(t.Carriers().empty()) << variant;
        EXPECT_TRUE(t.heard.Lines.empty()) << variant;
    }
}

// The waits are left out of the chain when their delay is zero, instead of being queued with no
// ticks to wait. Both delays get the same value, so the test fixes where the waits stand, not
// which setting feeds which wait.
TEST(EdgeDeliveredProductionTest, TheCarrierIsSentWithItsWholeChain) {
    for (int32_t delay : {0, 5}) {
        DeliveryWorld t;
        t.config->ArrivalDelay = delay;
        t.config->DepartureDelay = delay;
        t.Factory();
        ASSERT_TRUE(t.Produce());
        EXPECT_EQ(t.heard.Lines, std::vector<std::string>{"coming"});
        EXPECT_TRUE(t.Carriers().empty()) << "made at the end of the frame";
        t.w.World().Tick();
        ASSERT_EQ(t.Carriers().size(), 1u);
        SimEntity& carrier = *t.Carriers()[0];
        EXPECT_EQ(carrier.Owner(), t.w.ally);
        std::vector<std::string> chain;
        for (auto a = carrier.CurrentAction(); a != nullptr; a = a->NextAction()) chain.push_back(a->Type().Name());
        std::vector<std::string> expected = {"MoveAction", "CallbackAction", "AirTargetAction", "DisposeEntityAction"};
        if (delay > 0) {
            // The second position counts the entry inserted first. The list becomes move, wait,
            // callback, wait, flight out, disposal: one wait before the hand-over and one after
            // it.
            expected.insert(expected.begin() + 1, "WaitTicksAction");
            expected.insert(expected.begin() + 3, "WaitTicksAction");
        }
        EXPECT_EQ(chain, expected) << delay;
    }
}

TEST(EdgeDeliveredProductionTest, AProducerGoneBeforeTheCarrierStartsRefundsAndMakesNothing) {
    DeliveryWorld t;
    SimEntity& factory = t.Factory();
    ASSERT_TRUE(t.Produce(500));
    // Falls between the accepted order and the end of the frame, when the carrier would be made.
    // The order was taken, so the price has to be paid back even though nothing ever flew.
    t.w.World().RemoveEntity(factory);
    t.w.World().Tick();
    EXPECT_TRUE(t.Carriers().empty());
    EXPECT_EQ(t.account->Cash(), 500);
    EXPECT_EQ(t.Items(), 0u);
}

TEST(EdgeDeliveredProductionTest, OnArrivalTheItemIsProducedOrRefundedWhenTheProducerIsGone) {
    for (bool gone : {false, true}) {
        DeliveryWorld t;
        SimEntity& factory = t.Factory();
        ASSERT_TRUE(t.Produce(500));
        t.w.World().Tick();
        ASSERT_EQ(t.Carriers().size(), 1u);
        SimEntity& carrier = *t.Carriers()[0];
        // Skip the flight: the hand-over is next.
        carrier.CurrentAction()->Cancel(carrier, true);
        // The flight is already cancelled but the hand-over has not run yet, so it is the callback
        // that finds the producer gone.
        if (gone) t.w.World().RemoveEntity(factory);
        // Two ticks give the hand-over, and the item it asks for, time to finish before the counts
        // are taken.
        t.w.World().Tick();
        t.w.World().Tick();
        if (gone) {
            EXPECT_EQ(t.account->Cash(), 500);
            EXPECT_EQ(t.Items(), 0u);
            EXPECT_EQ(t.heard.Lines, std::vector<std::string>{"coming"});
        } else {
            EXPECT_EQ(t.account->Cash(), 0);
            EXPECT_EQ(t.Items(), 1u);
            // The factory's listener hears of the arrival before the owner gets the speech and
            // then the text. The speech name is not set by the fixture, so it is the config's
            // default.
            EXPECT_EQ(t.heard.Lines,
                      (std::vector<std::string>{"coming", "arrived", "Multi1:Speech:ReinforcementsArrived",
                                                "Multi1:Reinforcements have arrived."}));
        }
    }
}

} // namespace EdgeDeliveredProductionTests
} // namespace Veltor::Common
