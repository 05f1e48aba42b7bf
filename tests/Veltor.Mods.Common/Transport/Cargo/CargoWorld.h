/*
 * Sets up a simulation in which holds and passengers run as real components, so that a test mostly
 * makes entities and ticks. The constructor fills shared configuration objects, registers the
 * descriptors that use them, starts the world and then creates the movement services. Body and
 * Flyer keep a pointer to the fixture and read its members when an entity is created, which is why
 * descriptors can be registered before those services exist. Make() keeps a reference to each
 * entity, so it stays alive after it has left the world, as a loaded passenger does. The
 * destructor lets go of the entities before the services they were given.
 */
#pragma once

// A ground world with transports and passengers built from descriptors: a
// "transport" and a "jeep" carry (both with the hold configuration below),
// "infantry" and "heavy" ride (weights 1 and 2 unless a test changes them),
// a "chopper" flies and carries, a "crate" rides without a place of its own, a "dropper" hovers and drops
// its passengers near a target. Units stand on the cell of
// their LocationInit and hear of their killing and of what blocks them.

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Interfaces/Movement/BlockingNotified.h"
#include "Veltor.Mods.Common/Interfaces/KilledListener.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponentConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerComponent.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerWeightConfig.h"

#include "../../Movement/GroundWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// What a unit hears: by whom it was killed, and who found it in the way.
class UnitNotes : public Object, public KilledListener, public BlockingNotified {
public:
    // Stores the attacker pointer as it comes, without ownership; one entry is added for each
    // call, so the size also counts the notifications.
    void Killed(SimEntity&, SimEntity* attacker) override { killedBy.push_back(attacker); }
    void OnBlocking(SimEntity& self, SimEntity& moving) override {
        // Both lists grow together: blocked[i] found this unit in the way in frame blockedAt[i].
        blocked.push_back(&moving);
        blockedAt.push_back(self.World().FrameNumber());
    }
    static const TypeInfo& StaticType() {
        // The interfaces are named to the type system here as well as inherited above. The local
        // static makes the description run once, on first use.
        static const TypeInfo& info = TypeInfo::Describe<UnitNotes>("CargoTestUnitNotes")
                                          .Interface<KilledListener>()
                                          .Interface<BlockingNotified>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<SimEntity*> killedBy;
    std::vector<SimEntity*> blocked;
    std::vector<int32_t> blockedAt;
};

// Cannot be copied or moved, because it owns unique pointers and declares a destructor. That suits
// the raw pointers to it held by the configurations.
struct CargoWorld : RulesWorld {
    // A ground mover on the LocationInit's cell.
    class Body final : public ComponentConfig {
    public:
        explicit Body(CargoWorld& world) : world_(&world) {}
        std::unique_ptr<Object> Create(EntityInitContext& context) const override {
            GroundMoverStart start;
            // Without a LocationInit the mover keeps the default cell of GroundMoverStart.
            if (const LocationInit* at = context.GetOrDefault<LocationInit>()) start.Cell = at->Value();
            // Dereferences the rules and takes the path finder as a raw pointer, so an entity with
            // this part can be created only after the constructor has built both, and must be let
            // go before they are reset.
            return std::make_unique<GroundMover>(world_->moverConfig, *world_->rules, world_->occupancy,
                                                 world_->pathFinder.get(), start);
        }
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Body>("CargoTestBody").Base<ComponentConfig>();
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }

    private:
        CargoWorld* world_;
    };

    // Stands at the centre of the LocationInit's cell, at a height, off the
    // ground movers' occupancy (as a flyer is).
    class Hover final : public ComponentConfig {
    public:
        explicit Hover(int32_t height) : height_(height) {}
        std::unique_ptr<Object> Create(EntityInitContext& context) const override {
            const LocationInit* at = context.GetOrDefault<LocationInit>();
            // A missing LocationInit falls back to cell (0, 0), whose centre is (512, 512).
            const PackedCell cell = at != nullptr ? at->Value() : PackedCell(0, 0);
            // A cell is 1024 units wide and the extra 512 reaches its middle: cell (3, 3) gives 3
            // * 1024 + 512 = 3584 on both axes.
            return std::make_unique<Spot>(Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, height_));
        }
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Hover>("CargoTestHover").Base<ComponentConfig>();
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }

    private:
        int32_t height_;
    };

    // A flyer at cruise height over the LocationInit's cell.
    class Flyer final : public ComponentConfig {
    public:
        explicit Flyer(CargoWorld& world) : world_(&world) {}
        std::unique_ptr<Object> Create(EntityInitContext& context) const override {
            const LocationInit* at = context.GetOrDefault<LocationInit>();
            const PackedCell cell = at != nullptr ? at->Value() : PackedCell(0, 0);
            AirMoverStart start;
            // The cruise height is read at creation, so a test that wants another one must set
            // airConfig before it calls Make().
            start.Position = Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, world_->airConfig.CruiseHeight);
            return std::make_unique<AirMover>(world_->airConfig, start);
        }
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Flyer>("CargoTestFlyer").Base<ComponentConfig>();
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }

    private:
        CargoWorld* world_;
    };

    // The extras join the transport's and the infantry's configurations.
    // The viewer's and the world entity's extras join those entities.
    explicit CargoWorld(std::vector<std::shared_ptr<ComponentConfig>> transportExtras = {},
                        std::vector<std::shared_ptr<ComponentConfig>> infantryExtras = {},
                        std::vector<MadeBy::Factory> viewerExtras = {}, std::vector<MadeBy::Factory> worldExtras = {}) {
        // The extras have to be in place before Start() below.
        viewerParts = std::move(viewerExtras);
        worldParts = std::move(worldExtras);
        holdConfig->AcceptedCargoTypes = {"Infantry"};
        // With the weights below this holds four infantry, two heavies, or one heavy and two
        // infantry.
        holdConfig->Capacity = 4;
        passengerConfig->CargoKind = "Infantry";
        heavyConfig->CargoKind = "Infantry";
        heavyConfig->Weight = 2;
        crateConfig->CargoKind = "Infantry";
        // Each call makes a new configuration, so descriptors do not share a Body, while the hold
        // and passenger configurations are shared pointers to the members.
        auto body = [this] { return std::make_shared<Body>(*this); };
        auto part = [](MadeBy::Factory make) { return std::make_shared<MadeBy>(std::move(make)); };
        auto sight = [] { return std::make_unique<Sight>(); };
        auto notes = [] { return std::make_unique<UnitNotes>(); };
        // The extras are appended after the hold configuration, so they come last in the
        // descriptor; the jeep gets none and stays a plain carrier to compare with.
        std::vector<std::shared_ptr<ComponentConfig>> transport{body(), part(sight), part(notes), holdConfig};
        transport.insert(transport.end(), transportExtras.begin(), transportExtras.end());
        AddDescriptor("transport", std::move(transport));
        AddDescriptor("jeep", {body(), part(sight), part(notes), holdConfig});
        std::vector<std::shared_ptr<ComponentConfig>> infantry{body(), part(sight), part(notes), passengerConfig};
        infantry.insert(infantry.end(), infantryExtras.begin(), infantryExtras.end());
        AddDescriptor("infantry", std::move(infantry));
        AddDescriptor("heavy", {body(), part(sight), part(notes), heavyConfig});
        // Has neither a mover nor sight, so it can ride but takes no cell in the ground occupancy.
        AddDescriptor("crate", {part(notes), crateConfig});
        AddDescriptor("blocker", {body(), part(sight), part(notes)});
        AddDescriptor("chopper", {std::make_shared<Flyer>(*this), part(sight), part(notes), holdConfig});
        AddDescriptor("dropper", {std::make_shared<Hover>(DropperHeight), part(notes), holdConfig, dropConfig});
        // Descriptors are registered before this call, and World().Map() is used only after it.
        Start();
        // Only Clear is given a cost; Rock is named to the rules below but has no entry here.
        config.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        rules =
            std::make_unique<TerrainMovementRules>(config, *World().Map(), std::vector<std::string>{"Clear", "Rock"});
        // Ties the rules to the same occupancy map that the path finder and each Body use, so that
        // all of them see the same units on a cell.
        rules->WorldLoaded(occupancy);
        pathFinder = std::make_unique<PathFinderService>(*World().Map(), occupancy);
        // These values are set after Start() but before any Make(), which is when the movers are
        // handed their configurations.
        moverConfig.Speed = 256;
        airConfig.LandableTerrainTypes = {"Grass"};
        airConfig.Speed = 128;
        airConfig.CanHover = true;
        airConfig.VerticalTakeOff = true;
    }
    // Entities go first, while the occupancy, rules and path finder that their movers were given
    // still exist. The base class with its world is destroyed only after this body and the
    // members.
    ~CargoWorld() {
        // Passengers still in a hold, and units a test has already removed, are not in the world
        // and are skipped here.
        for (auto& e : kept)
            if (e->InWorld()) World().RemoveEntity(*e);
        for (auto& e : kept) e->ReleaseActions();
        kept.clear();
        pathFinder.reset();
        rules.reset();
    }

    // An entity of the descriptor for the owner on the cell, in the world.
    SimEntity& Make(const std::string& name, ParticipantObject* owner, PackedCell cell,
                    std::vector<std::shared_ptr<Object>> extraInits = {}) {
        TypeIndexedSet inits;
        // The owner is dereferenced, so it must not be null.
        inits.Add(std::make_shared<OwnerInit>(*owner));
        inits.Add(std::make_shared<LocationInit>(cell));
        for (auto& init : extraInits) inits.Add(std::move(init));
        auto e = World().CreateEntity(true, name, inits);
        // This reference keeps the returned entity valid until the fixture is destroyed, even if a
        // test removes it from the world or loads it.
        kept.push_back(e);
        return *e;
    }
    void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) World().Tick();
    }
    // These three are for entities whose descriptor has the part; tests that expect a part to be
    // absent ask the entity or the passenger component instead.
    static CargoHold& HoldOf(const SimEntity& e) { return e.Get<CargoHold>(); }
    static PassengerComponent& PassengerOf(const SimEntity& e) { return e.Get<PassengerComponent>(); }
    static UnitNotes& NotesOf(const SimEntity& e) { return e.Get<UnitNotes>(); }
    int32_t Level(const SimEntity& e, const std::string& flag) const {
        // A flag with no entry reads as level 0, so a flag never raised and one at level zero look
        // the same to a test.
        const int32_t* level = e.FlagLevels().Find(flag);
        return level != nullptr ? *level : 0;
    }

    static constexpr int32_t DropperHeight = 2048;
    // The descriptors hold these same objects. A test can therefore change a field after
    // construction and before Make(), but a change to holdConfig reaches the transport, jeep,
    // chopper and dropper alike.
    std::shared_ptr<CargoHoldConfig> holdConfig = std::make_shared<CargoHoldConfig>();
    std::shared_ptr<EventSourceComponentConfig> dropConfig = std::make_shared<EventSourceComponentConfig>();
    std::shared_ptr<PassengerWeightConfig> passengerConfig = std::make_shared<PassengerWeightConfig>();
    std::shared_ptr<PassengerWeightConfig> heavyConfig = std::make_shared<PassengerWeightConfig>();
    std::shared_ptr<PassengerWeightConfig> crateConfig = std::make_shared<PassengerWeightConfig>();
    TerrainMovementRulesConfig config;
    GroundMoverConfig moverConfig;
    AirMoverConfig airConfig;
    TestOccupancyMap occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> pathFinder;
};

} // namespace Veltor::Common::Testing
