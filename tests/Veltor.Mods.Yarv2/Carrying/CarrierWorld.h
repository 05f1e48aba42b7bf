/*
 * Builds a small world in which carriers and passengers are created by name and then driven tick
 * by tick. The constructor describes the kinds and starts the world, then makes the movement rules
 * and the path finder, which the ground mover factory reads whenever an entity is made. A test may
 * still adjust the shared configuration members before it calls Make, and afterwards reads holds,
 * riders and notice logs through the static helpers. Entities stay owned by the kept list until
 * the destructor takes them down ahead of the services their movers were given.
 */
#pragma once

// What the carrying tests build on: a 16 x 16 ground world of the shared
// rules' tests with a ground carrier "truck", a flying carrier "copter"
// (at cruise height), a garrison building "bunker" that takes its
// occupants' owner, and passengers "rifle" (weight 1) and "heavy" (weight
// 2) that move on the ground, and a "crate" (weight 1) that can be carried
// but has no mover. Every entity stands on the cell of its LocationInit and
// notes what the carrying notices tell it.

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Interfaces/Movement/BlockingNotified.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/FreePositionConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntity.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntityConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHoldConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarryingNotices.h"
#include "Veltor.Mods.Yarv2/Carrying/OccupantOwnershipConfig.h"

#include "Veltor.Mods.Common/Movement/GroundWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2::Testing {

using Common::Testing::MadeBy;

// The notices an entity heard, in order, with what the hold and the
// passenger's component showed at that moment.
class NoticeLog final : public Object,
                        public PassengerEnteredNotice,
                        public CarrierLoadedNotice,
                        public CarrierUnloadedNotice,
                        public PassengerExitedNotice,
                        public PassengerEjectedNotice,
                        public Common::BlockingNotified {
public:
    // The passenger's own notices pass it first, the carrier's pass it second; every override
    // hands the passenger to Note, so entries compare alike whichever side heard them.
    void OnEntered(SimEntity& p, SimEntity&) override { Note("entered", p); }
    void OnPassengerEntered(SimEntity&, SimEntity& p) override { Note("loaded", p); }
    void OnPassengerLeft(SimEntity&, SimEntity& p) override { Note("unloaded", p); }
    void OnExited(SimEntity& p, SimEntity&) override { Note("exited", p); }
    void OnEjected(SimEntity& p) override { Note("ejected", p); }
    // Blocking is only counted and stays out of the heard list, so a test can compare that list
    // exactly without allowing for movement.
    void OnBlocking(SimEntity&, SimEntity&) override { ++blocked; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NoticeLog>("CarrierTestNoticeLog")
                                          .Interface<PassengerEnteredNotice>()
                                          .Interface<CarrierLoadedNotice>()
                                          .Interface<CarrierUnloadedNotice>()
                                          .Interface<PassengerExitedNotice>()
                                          .Interface<PassengerEjectedNotice>()
                                          .Interface<Common::BlockingNotified>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // "notice:carrier set?" for each notice.
    std::vector<std::string> heard;
    int blocked = 0;

private:
    // The suffix is read from the passenger's component at the moment of the call, which lets a
    // test pin down whether the carrier was set before or after a notice went out. A passenger
    // entering with its carrier already set gives "entered:in"; one without a CarriedEntity gives
    // ":out" as well.
    void Note(const char* what, SimEntity& p) {
        const CarriedEntity* carried = p.GetOrDefault<CarriedEntity>();
        heard.push_back(std::string(what) + (carried != nullptr && carried->Carrier() ? ":in" : ":out"));
    }
};

struct CarrierWorld : Common::Testing::RulesWorld {
    // A ground mover on the LocationInit's cell.
    class Body final : public ComponentConfig {
    public:
        // Only the address is stored here: the configurations are made while the world's
        // constructor is still running, when rules and pathFinder are still null. They are first
        // followed in Create, so no ground entity may be made before the constructor has built
        // both.
        explicit Body(CarrierWorld& world) : world_(&world) {}
        std::unique_ptr<Object> Create(EntityInitContext& context) const override {
            Common::GroundMoverStart start;
            // Without a LocationInit the mover keeps the default cell of GroundMoverStart.
            if (const auto* at = context.GetOrDefault<Common::LocationInit>()) start.Cell = at->Value();
            return std::make_unique<Common::GroundMover>(world_->moverConfig, *world_->rules, world_->occupancy,
                                                         world_->pathFinder.get(), start);
        }
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Body>("CarrierTestBody").Base<ComponentConfig>();
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }

    private:
        CarrierWorld* world_;
    };

    // A flyer at cruise height over the LocationInit's cell.
    class Flyer final : public ComponentConfig {
    public:
        explicit Flyer(CarrierWorld& world) : world_(&world) {}
        std::unique_ptr<Object> Create(EntityInitContext& context) const override {
            const auto* at = context.GetOrDefault<Common::LocationInit>();
            const PackedCell cell = at != nullptr ? at->Value() : PackedCell(0, 0);
            Common::AirMoverStart start;
            // A cell is 1024 units wide and 512 reaches its middle, so cell (6, 6) gives x = y = 6
            // * 1024 + 512 = 6656, with the cruise height as z. The flyer thus starts in the air
            // and needs no take-off.
            start.Position = Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, world_->airConfig.CruiseHeight);
            return std::make_unique<Common::AirMover>(world_->airConfig, start);
        }
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Flyer>("CarrierTestFlyer").Base<ComponentConfig>();
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }

    private:
        CarrierWorld* world_;
    };

    // The extras join the truck's and the rifle's configurations.
    explicit CarrierWorld(std::vector<std::shared_ptr<ComponentConfig>> truckExtras = {},
                          std::vector<std::shared_ptr<ComponentConfig>> rifleExtras = {}) {
        mapSize = 16;
        bounds = "1,1,14,14";
        // Truck, copter and bunker share this one configuration object, so a change to it reaches
        // all three kinds. With a limit of 4, two rifles and a heavy (1 + 1 + 2) add up to a full
        // hold.
        holdConfig->AcceptedTypes = {"infantry"};
        holdConfig->MaxWeight = 4;
        rifleConfig->CarryType = "infantry";
        heavyConfig->CarryType = "infantry";
        heavyConfig->Weight = 2;
        auto body = [this] { return std::make_shared<Body>(*this); };
        // Wraps a factory function as a configuration, for components that need no settings of
        // their own.
        auto part = [](MadeBy::Factory make) { return std::make_shared<MadeBy>(std::move(make)); };
        auto sight = [] { return std::make_unique<Common::Testing::Sight>(); };
        auto log = [] { return std::make_unique<NoticeLog>(); };
        std::vector<std::shared_ptr<ComponentConfig>> truck{body(), part(sight), part(log), holdConfig};
        // The extras follow the hold in the component list. They are shared pointers, so a test
        // that keeps its own copy still reaches the same configuration.
        truck.insert(truck.end(), truckExtras.begin(), truckExtras.end());
        AddDescriptor("truck", std::move(truck));
        AddDescriptor("copter", {std::make_shared<Flyer>(*this), part(sight), part(log), holdConfig});
        AddDescriptor("bunker", {body(), part(sight), part(log), holdConfig, ownershipConfig});
        std::vector<std::shared_ptr<ComponentConfig>> rifle{body(), part(sight), part(log), rifleConfig};
        rifle.insert(rifle.end(), rifleExtras.begin(), rifleExtras.end());
        AddDescriptor("rifle", std::move(rifle));
        AddDescriptor("heavy", {body(), part(sight), part(log), heavyConfig});
        // A plain ground mover with neither a hold nor a rider component, for standing in the way.
        AddDescriptor("blocker", {body(), part(sight), part(log)});
        crateConfig->CarryType = "infantry";
        // The crate gets its place from this configuration instead of a Body, which is what leaves
        // it without a mover.
        cratePlace->AllowedTerrain = {"Clear"};
        AddDescriptor("crate", {cratePlace, part(sight), part(log), crateConfig});
        Start();
        // The costs are entered before the rules are built from this configuration, and the rules
        // need the map, so all of this has to follow Start().
        config.TerrainCosts.Add("Clear", Common::TerrainCostEntry{100, 100});
        rules = std::make_unique<Common::TerrainMovementRules>(config, *World().Map(),
                                                               std::vector<std::string>{"Clear", "Rock"});
        rules->WorldLoaded(occupancy);
        pathFinder = std::make_unique<Common::PathFinderService>(*World().Map(), occupancy);
        moverConfig.Speed = 256;
        airConfig.LandableTerrainTypes = {"Clear"};
        airConfig.Speed = 128;
        airConfig.CanHover = true;
        airConfig.VerticalTakeOff = true;
    }
    // The kept list belongs to the base class and would outlive this class's members, leaving
    // movers alive after the rules and path finder they were given. It is therefore emptied here
    // first. Riders inside a hold are already out of the world, hence the InWorld check.
    ~CarrierWorld() {
        for (auto& e : kept)
            if (e->InWorld()) World().RemoveEntity(*e);
        for (auto& e : kept) e->ReleaseActions();
        kept.clear();
        pathFinder.reset();
        rules.reset();
    }

    // The reference stays good for as long as the kept list, or another shared pointer, owns the
    // entity. Extra inits are added after the owner and the location.
    SimEntity& Make(const std::string& name, ParticipantObject* owner, PackedCell cell,
                    std::vector<std::shared_ptr<Object>> extraInits = {}) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        inits.Add(std::make_shared<Common::LocationInit>(cell));
        for (auto& init : extraInits) inits.Add(std::move(init));
        auto e = World().CreateEntity(true, name, inits);
        kept.push_back(e);
        return *e;
    }
    void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) World().Tick();
    }
    static CarrierHold& HoldOf(const SimEntity& e) { return e.Get<CarrierHold>(); }
    static CarriedEntity& RiderOf(const SimEntity& e) { return e.Get<CarriedEntity>(); }
    static NoticeLog& LogOf(const SimEntity& e) { return e.Get<NoticeLog>(); }
    // A flag that was never granted has no entry and reads as 0, the same as one whose level is
    // zero.
    static int32_t Level(const SimEntity& e, const std::string& flag) {
        const int32_t* level = e.FlagLevels().Find(flag);
        return level != nullptr ? *level : 0;
    }

    std::shared_ptr<CarrierHoldConfig> holdConfig = std::make_shared<CarrierHoldConfig>();
    std::shared_ptr<CarriedEntityConfig> rifleConfig = std::make_shared<CarriedEntityConfig>();
    std::shared_ptr<CarriedEntityConfig> heavyConfig = std::make_shared<CarriedEntityConfig>();
    std::shared_ptr<CarriedEntityConfig> crateConfig = std::make_shared<CarriedEntityConfig>();
    std::shared_ptr<Common::FreePositionConfig> cratePlace = std::make_shared<Common::FreePositionConfig>();
    std::shared_ptr<OccupantOwnershipConfig> ownershipConfig = std::make_shared<OccupantOwnershipConfig>();
    Common::TerrainMovementRulesConfig config;
    // Handed to each mover as it is created, so a test that wants other values sets them before
    // Make.
    Common::GroundMoverConfig moverConfig;
    Common::AirMoverConfig airConfig;
    // One map for all ground movers, also given to the rules and the path finder, so that they
    // work from the same occupancy.
    Common::Testing::TestOccupancyMap occupancy;
    std::unique_ptr<Common::TerrainMovementRules> rules;
    std::unique_ptr<Common::PathFinderService> pathFinder;
};

} // namespace Veltor::Yarv2::Testing
