/*
 * Tests a producer that has its units flown in by a carrier, from the planned route to the refund
 * when the producer is lost. The fixture builds a small rules world whose config, exit and rally
 * point may be changed until the factory is made. From then on frames set the pace: a produce call
 * is heard at once, the first tick puts the carrier in the world, and cancelling its first flight
 * lets the next tick run the arrival and hand over the unit. Listeners on the factory and on the
 * world entity share one log, so the order of events is compared as plain text.
 */
#include "Veltor.Mods.Common/Production/Delivery/CarrierDeliveryProduction.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/DeliveryListener.h"
#include "Veltor.Mods.Common/Production/Delivery/ProducerLink.h"
#include "Veltor.Mods.Common/Production/GatheringPointConfig.h"
#include "Veltor.Mods.Common/Production/ProductionListeners.h"

#include "../../Helpers/NoticeLog.h"
#include "../../Helpers/RulesWorld.h"
#include "../../Movement/TargetLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CarrierDeliveryProductionTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// Goes into the carrier's mover config as its cruise height. The tests expect it twice: where the
// carrier starts and where the delivered unit is handed over.
constexpr int32_t CarrierHeight = 2000;

// What a delivered unit was given, and which producer it was linked to.
class Delivered final : public Object, public ProducerLink {
public:
    // A value that was not passed in leaves its field empty, so a test can tell "never given" from
    // a given zero. An expected facing of 0 fails if no facing was handed over.
    explicit Delivered(const TypeIndexedSet& inits) {
        if (auto* v = inits.Get<LocationInit>()) Cell = v->Value();
        if (auto* v = inits.Get<CenterPositionInit>()) Position = v->Value();
        if (auto* v = inits.Get<FacingInit>()) Facing = v->Value().Angle();
        if (auto* v = inits.Get<ExitValueInit>()) ExitValue = v->Value();
    }
    void LinkProducer(SimEntity&, SimEntity& producer) override { Producer = &producer; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Delivered>("CarrierTestDelivered").Interface<ProducerLink>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::optional<PackedCell> Cell;
    std::optional<Int3Position> Position;
    std::optional<int32_t> Facing;
    std::optional<int32_t> ExitValue;
    SimEntity* Producer = nullptr;
};

// The record needs the values its entity is created with. MadeBy takes a function without
// arguments and cannot pass them on, so this config reads them from the context.
class DeliveredConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<Delivered>(context.Inits());
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DeliveredConfig>("CarrierTestDeliveredConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Writes down what the producer and the world hear.
class Ears final : public Object,
                   public DeliveryListener,
                   public OwnProductionListener,
                   public OtherProductionListener {
public:
    // The log is borrowed. The factory's and the world's Ears point at the same vector, which puts
    // their lines in one common order.
    explicit Ears(std::vector<std::string>& log) : log_(&log) {}
    void DeliveryDispatched(SimEntity&) override { log_->push_back("dispatched"); }
    void DeliveryArrived(SimEntity&) override { log_->push_back("arrived"); }
    void Produced(SimEntity&, SimEntity& produced, PackedCell cell) override {
        log_->push_back(fmt::format("own {} {},{}", produced.DescriptorName(), cell.X(), cell.Y()));
    }
    void ProducedBy(SimEntity& self, SimEntity&, SimEntity& produced, const std::string& type,
                    const TypeIndexedSet&) override {
        // The factory carries an Ears too, so the name check keeps the line to the world entity's
        // copy. The descriptor is tested for null first because the name is read through it.
        if (self.Descriptor() != nullptr && self.DescriptorName() == "world")
            log_->push_back("world " + produced.DescriptorName() + " " + type);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Ears>("CarrierTestEars")
                                          .Interface<DeliveryListener>()
                                          .Interface<OwnProductionListener>()
                                          .Interface<OtherProductionListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>* log_;
};

// A 32 x 32 map playable over x 2..21; the ally's factory stands at
// (5, 7), its owner holds an account. "jet" flies and links to its
// producer, "crate" does neither.
struct CarrierWorld {
    // Two part makers added by this class capture this and write to heard, so a CarrierWorld has
    // to stay where it was built and must not be copied or moved.
    CarrierWorld() {
        w.mapSize = 32;
        w.bounds = "2,1,20,20";
        config = std::make_shared<CarrierDeliveryProductionConfig>();
        config->ProducedTypes = {"vehicle"};
        config->ArrivalSpeech = "landed";
        config->ArrivalText = "Reinforcements are here.";
        auto flight = std::make_shared<AirMoverConfig>();
        flight->CruiseHeight = CarrierHeight;
        w.AddDescriptor("carrier", {flight});
        // The jet's own mover keeps its default cruise height; the height set above belongs to the
        // carrier alone.
        w.AddDescriptor("jet", {std::make_shared<DeliveredConfig>(), std::make_shared<AirMoverConfig>()});
        w.AddDescriptor("crate", {std::make_shared<MadeBy>([] {
                            // Received is declared further down. This compiles because the body of
                            // a member function sees the complete class.
                            TypeIndexedSet none;
                            return std::make_unique<Received>(none);
                        })});
        w.worldParts.push_back([] { return std::make_unique<Testing::NoticeLog>(); });
        w.worldParts.push_back([this] { return std::make_unique<Ears>(heard); });
    }
    // A plain record of a made entity.
    class Received final : public Object {
    public:
        explicit Received(const TypeIndexedSet&) {}
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Received>("CarrierTestCrate");
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }
    };

    // Starts the world and puts the factory in it. The exit, the rally point and changes to config
    // have to be set before this call, since the descriptor is assembled here; a null exit or
    // rally is simply left out. The account has to be in place before a refund can be checked.
    SimEntity& Factory() {
        std::vector<std::shared_ptr<ComponentConfig>> configs = {
            std::make_shared<MadeBy>(
                [] { return std::make_unique<Spot>(Int3Position(5 * 1024 + 512, 7 * 1024 + 512, 0)); }),
            std::make_shared<MadeBy>([this] { return std::make_unique<Ears>(heard); })};
        if (exit) configs.push_back(exit);
        if (rally) configs.push_back(rally);
        configs.push_back(config);
        w.AddDescriptor("factory", configs);
        w.Start();
        // The account is constructed with an entity, and this unit serves as that entity.
        SimEntity* holder = w.Unit(w.ally, Int3Position(1024, 1024, 0));
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ResourceAccount>(&accountConfig, *holder));
        // The plain pointer is taken before the vector is moved away. Moving a unique_ptr leaves
        // the object at its address, so the pointer still reaches the account afterwards.
        account = static_cast<ResourceAccount*>(parts.back().get());
        w.ally->BuildParticipantEntity(std::move(parts));
        // Starting from zero makes the balance equal to the sum of the refunds: 500 is one refund
        // of 500, and a second one would show as 1000.
        account->SetCash(0);
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.ally));
        // The fixture keeps a shared pointer, so the reference returned below stays usable after a
        // test has removed the factory from the world.
        factory = w.World().CreateEntity(true, "factory", inits);
        notices = &w.World().WorldEntity()->Get<Testing::NoticeLog>();
        return *factory;
    }
    // Needs Factory to have run, and a type that has a descriptor, because both lookups are
    // dereferenced unchecked. The result tells whether the producer took the order; the unit
    // itself comes frames later.
    bool Produce(const std::string& type = "jet", int32_t refund = 500) {
        TypeIndexedSet none;
        return factory->Get<CarrierDeliveryProduction>().Produce(
            *factory, *w.World().EntityDescriptors()->TryGetValue(type), "vehicle", none, refund);
    }
    // Entities that exist but are not in the world are passed over, so an empty result means that
    // nothing of this name is on the map.
    std::vector<SimEntity*> Named(const std::string& name) {
        std::vector<SimEntity*> all;
        for (const auto& [id, e] : w.World().EntitiesById())
            if (e->DescriptorName() == name && e->InWorld()) all.push_back(e.get());
        return all;
    }
    SimEntity& OnlyCarrier() {
        std::vector<SimEntity*> carriers = Named("carrier");
        // Throws instead of asserting: the fatal assertions of GoogleTest need a function
        // returning void, and there would be no carrier to return a reference to.
        if (carriers.size() != 1) throw InvalidOperationError(fmt::format("{} carriers", carriers.size()));
        return *carriers[0];
    }
    // Cancels the flight in: the next tick runs the arrival.
    void SkipFlightIn() {
        SimEntity& carrier = OnlyCarrier();
        // The flight in is the first action of the chain. The call therefore belongs after the
        // tick that creates the carrier and before that flight has ended; later it would cancel
        // some other action.
        carrier.CurrentAction()->Cancel(carrier, true);
    }
    // Lists the type names from the current action to the last queued one, so a single comparison
    // checks kinds, order and length.
    static std::vector<std::string> Chain(const SimEntity& e) {
        std::vector<std::string> chain;
        for (auto a = e.CurrentAction(); a != nullptr; a = a->NextAction()) chain.push_back(a->Type().Name());
        return chain;
    }

    RulesWorld w;
    std::vector<std::string> heard;
    ResourceAccountConfig accountConfig;
    // Borrowed from the ally's participant entity and null until Factory has run, as is notices
    // below, which points into the world entity.
    ResourceAccount* account = nullptr;
    Testing::NoticeLog* notices = nullptr;
    // The factory's descriptor shares this object, so the tests adjust it here before they call
    // Factory.
    std::shared_ptr<CarrierDeliveryProductionConfig> config;
    // Left null for a factory without an exit; the unit is then dropped on the factory's own cell,
    // (5, 7).
    std::shared_ptr<ExitPointConfig> exit;
    // Null means no rally point at all, which the tests keep apart from a rally point whose path
    // is empty.
    std::shared_ptr<GatheringPointConfig> rally;
    std::shared_ptr<SimEntity> factory;
};

// The entry cell lies one map width to the right of the drop cell and the leave cell five columns
// left of the low edge, both in the drop row. With bounds from x = 2 and 20 wide, a drop at 5
// gives 5 + 20 = 25 and 2 - 5 = -3. A drop cell inside the bounds thus has its entry past the high
// edge, unless the column limit cuts it short: 100 + 2048 = 2148 becomes 2047.
TEST(CarrierDeliveryProductionTest, TheRouteEntersAcrossTheMapAndLeavesFiveColumnsBeyondItsLowEdge) {
    struct Case {
        IntRect bounds;
        PackedCell drop;
        PackedCell entry;
        PackedCell leave;
    };
    const std::vector<Case> cases = {
        {{2, 1, 20, 20}, PackedCell(5, 7), PackedCell(25, 7), PackedCell(-3, 7)},
        {{2, 1, 20, 20}, PackedCell(18, 3), PackedCell(38, 3), PackedCell(-3, 3)},
        {{0, 0, 64, 64}, PackedCell(40, 9), PackedCell(104, 9), PackedCell(-5, 9)},
        // A wide map would carry the entry cell past the last column and
        // wrap it onto the far side: it stops at the last column instead.
        {{0, 0, 2048, 2048}, PackedCell(100, 5), PackedCell(2047, 5), PackedCell(-5, 5)},
    };
    for (const Case& c : cases) {
        const auto route = CarrierDeliveryProduction::PlanRoute(c.bounds, c.drop);
        EXPECT_EQ(route.DropCell, c.drop);
        EXPECT_EQ(route.EntryCell, c.entry) << c.drop.X();
        EXPECT_EQ(route.LeaveCell, c.leave) << c.drop.X();
    }
}

TEST(CarrierDeliveryProductionTest, ADisabledOrPausedProducerRefusesAndSendsNothing) {
    for (int variant = 0; variant < 2; ++variant) {
        CarrierWorld t;
        // No flag is granted in this world, so "on" is false and the producer is disabled, while
        // "!off" in the next variant is true and pauses it.
        if (variant == 0) t.config->Condition = std::make_shared<FlagExpression>("on");
        if (variant == 1) t.config->SecondFlagExpression = std::make_shared<FlagExpression>("!off");
        // Has to follow the assignments above, whose expressions it evaluates, and to come before
        // Factory, which creates the producer from this config.
        t.config->EvaluateDefaultConditions();
        t.Factory();
        EXPECT_FALSE(t.Produce()) << variant;
        // Carriers are created at the end of a frame. Without this tick the check for no carrier
        // would pass even if one had been queued.
        t.w.World().Tick();
        EXPECT_TRUE(t.Named("carrier").empty()) << variant;
        EXPECT_TRUE(t.heard.empty()) << variant;
    }
}

TEST(CarrierDeliveryProductionTest, TheCarrierStartsBeyondTheMapAtCruiseHeightAndFliesItsChain) {
    for (bool withExit : {false, true}) {
        CarrierWorld t;
        if (withExit) {
            t.exit = std::make_shared<ExitPointConfig>();
            t.exit->ExitCell = {1, 2};
        }
        t.Factory();
        ASSERT_TRUE(t.Produce());
        // The listener is told inside Produce, while the carrier is still waiting for the end of
        // the frame.
        EXPECT_EQ(t.heard, std::vector<std::string>{"dispatched"});
        EXPECT_TRUE(t.Named("carrier").empty()) << "sent at the end of the frame";
        t.w.World().Tick();
        SimEntity& carrier = t.OnlyCarrier();
        // The exit offset counts from the factory's cell: (5, 7) + (1, 2) = (6, 9). The whole
        // route moves with it, so the carrier starts at (26, 9) instead of (25, 7).
        const PackedCell drop = withExit ? PackedCell(6, 9) : PackedCell(5, 7);
        const GridMap& map = *t.w.World().Map();
        EXPECT_EQ(carrier.Owner(), t.w.ally);
        EXPECT_EQ(carrier.CenterPosition(),
                  map.CellCentre(PackedCell(drop.X() + 20, drop.Y())) + Int3Offset(0, 0, CarrierHeight));
        // Flight in, hand-over, flight out and removal are queued from the start. The carrier
        // needs no further orders and leaves even if its producer is lost on the way.
        EXPECT_EQ(CarrierWorld::Chain(carrier),
                  (std::vector<std::string>{"MoveWithinRangeAction", "CallbackAction", "MoveWithinRangeAction",
                                            "DisposeEntityAction"}));
        auto in = std::dynamic_pointer_cast<MoveWithinRangeAction>(carrier.CurrentAction());
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->Target().Cell(), drop) << withExit;
        // Two steps along the chain: past the hand-over callback to the flight out.
        auto out =
            std::dynamic_pointer_cast<MoveWithinRangeAction>(carrier.CurrentAction()->NextAction()->NextAction());
        ASSERT_NE(out, nullptr);
        // The low edge is x = 2, so the leave cell is at 2 - 5 = -3, in the drop row and outside
        // the map.
        EXPECT_EQ(out->Target().Cell(), PackedCell(-3, drop.Y()));
    }
}

// Loses the producer at the two moments when the delivery depends on it, the dispatch at the end
// of the frame and the arrival, in two ways each. The refund has to be paid by whichever step
// finds the producer gone, and by that step alone.
TEST(CarrierDeliveryProductionTest, AProducerGoneWhenTheCarrierIsSentOrArrivesRefundsOnceAndMakesNothing) {
    struct Case {
        const char* what;
        bool beforeDispatch;
        bool removed; // else destroyed in place
    };
    const std::vector<Case> cases = {
        {"removed before dispatch", true, true},
        {"destroyed before dispatch", true, false},
        {"removed in flight", false, true},
        {"destroyed in flight", false, false},
    };
    for (const Case& c : cases) {
        CarrierWorld t;
        SimEntity& factory = t.Factory();
        ASSERT_TRUE(t.Produce("jet", 500));
        // RemoveEntity takes the factory out of the world, whereas SetDestroyed marks it and
        // leaves it there. A check for one state alone would fail half of the cases.
        auto gone = [&] {
            if (c.removed)
                t.w.World().RemoveEntity(factory);
            else
                factory.SetDestroyed(true);
        };
        // Produce has already accepted the order, but the carrier is not made until the frame
        // ends, so the loss falls between the two.
        if (c.beforeDispatch) gone();
        t.w.World().Tick();
        if (c.beforeDispatch) {
            EXPECT_TRUE(t.Named("carrier").empty()) << c.what;
        } else {
            gone();
            // The factory is lost first and the flight cancelled afterwards, so the arrival in the
            // next tick already finds no producer.
            t.SkipFlightIn();
            t.w.World().Tick();
            // The empty carrier still flies off.
            EXPECT_EQ(CarrierWorld::Chain(t.OnlyCarrier()),
                      (std::vector<std::string>{"MoveWithinRangeAction", "DisposeEntityAction"}))
                << c.what;
        }
        // The extra frames give a second refund or a late unit time to show up before the counts
        // are read.
        for (int i = 0; i < 3; ++i) t.w.World().Tick();
        EXPECT_EQ(t.account->Cash(), 500) << c.what;
        EXPECT_TRUE(t.Named("jet").empty()) << c.what;
        // The dispatch was announced by Produce, before the loss, so that line stays in the log.
        // Neither an arrival nor a production may follow it.
        EXPECT_EQ(t.heard, std::vector<std::string>{"dispatched"}) << c.what;
        EXPECT_TRUE(t.notices->Heard.empty()) << c.what;
    }
}

TEST(CarrierDeliveryProductionTest, OnArrivalTheUnitIsHandedOverAtTheCarriersHeightAndFollowsTheRallyPath) {
    struct Case {
        const char* what;
        bool withExit;
        std::optional<std::vector<CellOffset>> rally;
        std::vector<PackedCell> path;
    };
    const std::vector<Case> cases = {
        {"no exit, no rally point", false, std::nullopt, {PackedCell(5, 7)}},
        {"an exit, an empty rally point", true, std::vector<CellOffset>{}, {PackedCell(6, 9)}},
        {"an exit and a rally path",
         true,
         std::vector<CellOffset>{{0, 4}, {3, 4}},
         {PackedCell(5, 11), PackedCell(8, 11)}},
    };
    for (const Case& c : cases) {
        CarrierWorld t;
        if (c.withExit) {
            t.exit = std::make_shared<ExitPointConfig>();
            t.exit->ExitCell = {1, 2};
            t.exit->Facing = TurnAngle(640);
            t.exit->ExitValue = 9;
        }
        if (c.rally) {
            t.rally = std::make_shared<GatheringPointConfig>();
            t.rally->PathOffsets = *c.rally;
        }
        SimEntity& factory = t.Factory();
        ASSERT_TRUE(t.Produce("jet", 500));
        t.w.World().Tick();
        t.SkipFlightIn();
        t.w.World().Tick(); // the arrival, then at the frame's end the hand-over
        EXPECT_EQ(t.notices->Heard,
                  (std::vector<std::string>{"Multi1 hears landed", "Multi1 reads Reinforcements are here."}))
            << c.what;
        std::vector<SimEntity*> jets = t.Named("jet");
        ASSERT_EQ(jets.size(), 1u) << c.what;
        SimEntity& jet = *jets[0];
        const Delivered& got = jet.Get<Delivered>();
        const PackedCell handOver = c.withExit ? PackedCell(6, 9) : PackedCell(5, 7);
        // An empty optional never equals a value, so this comparison and the three after it also
        // prove that the value was handed over at all.
        EXPECT_EQ(got.Cell, handOver) << c.what;
        EXPECT_EQ(got.Position, t.w.World().Map()->CellCentre(handOver) + Int3Offset(0, 0, CarrierHeight)) << c.what;
        EXPECT_EQ(got.Facing, c.withExit ? 640 : 0) << c.what;
        EXPECT_EQ(got.ExitValue, c.withExit ? 9 : 0) << c.what;
        EXPECT_EQ(got.Producer, &factory) << c.what;
        // A delivered unit is not refunded, so the balance is still zero.
        EXPECT_EQ(t.account->Cash(), 0) << c.what;

        std::vector<PackedCell> path;
        for (auto a = jet.CurrentAction(); a != nullptr; a = a->NextAction()) {
            // The unit may have other actions queued. Those of this type carry the rally path, and
            // their target lines are how the test reads the cells.
            if (a->Type().Name() != "ScanAndAttackAction") continue;
            for (const TargetLineNode& line : Testing::LinesOf(a, jet)) {
                // The cell is optional and is dereferenced in the next statement, so a line
                // without one has to end the test here.
                ASSERT_TRUE(line.Target.Cell().has_value());
                path.push_back(*line.Target.Cell());
                EXPECT_EQ(line.Colour, ArgbColor(0xFFFF4500));
            }
        }
        EXPECT_EQ(path, c.path) << c.what;
        // The arrival is announced before the unit exists. The factory then hears of its own
        // product, with the hand-over cell, and the world hears of it last, with the production
        // type.
        EXPECT_EQ(t.heard, (std::vector<std::string>{"dispatched", "arrived",
                                                     fmt::format("own jet {},{}", handOver.X(), handOver.Y()),
                                                     "world jet vehicle"}))
            << c.what;
    }
}

// The crate takes no producer link and cannot move, so the hand-over has to skip both steps
// without failing.
TEST(CarrierDeliveryProductionTest, AUnitWithoutAProducerLinkOrAMoverStillAppears) {
    CarrierWorld t;
    t.Factory();
    ASSERT_TRUE(t.Produce("crate"));
    t.w.World().Tick();
    t.SkipFlightIn();
    t.w.World().Tick();
    std::vector<SimEntity*> crates = t.Named("crate");
    ASSERT_EQ(crates.size(), 1u);
    // Without a mover there is nothing to send along the path, so the queue stays empty.
    EXPECT_EQ(crates[0]->CurrentAction(), nullptr);
}

// Loads a small rule set for each carrier name. The name has to match an entity type that has an
// air mover, and the error has to name both the carrier and the type whose rules ask for it.
TEST(CarrierDeliveryProductionTest, TheRulesMustNameACarrierThatFlies) {
    struct Case {
        const char* carrierName;
        const char* error; // none: loads
    };
    const std::vector<Case> cases = {
        {"Plane", nullptr},
        {"boat", "names the carrier 'boat', which cannot fly"},
        {"blimp", "names the carrier 'blimp', which is no entity type"},
    };
    for (const Case& c : cases) {
        auto config = std::make_shared<CarrierDeliveryProductionConfig>();
        // "Plane" is spelt with a capital while the table holds "plane". The check after loading
        // expects the config to carry the table's spelling.
        config->CarrierName = c.carrierName;
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        table->Add("plane", EntityDescriptor::FromConfigs("plane", {std::make_shared<AirMoverConfig>()}));
        // A type without any component, so it is found by name but has no air mover. "blimp" is
        // missing from the table altogether.
        table->Add("boat", EntityDescriptor::FromConfigs("boat", {}));
        table->Add("depot", EntityDescriptor::FromConfigs("depot", {config}));
        auto none = std::make_shared<const RuleSet::Table>();
        try {
            RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
            // Reached when loading raised no error, so a case that expects one fails here.
            EXPECT_EQ(c.error, nullptr) << c.carrierName;
            EXPECT_EQ(config->CarrierName, "plane");
        } catch (const ContentError& e) {
            // Has to come before the search for the text, which would otherwise be given a null
            // string.
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("depot"), std::string::npos) << e.what();
        }
    }
}

} // namespace CarrierDeliveryProductionTests
} // namespace Veltor::Common
