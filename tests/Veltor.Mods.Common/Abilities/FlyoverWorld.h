#pragma once

// A charge world on a 16 x 16 map (playable 1..14) for the abilities that
// send squads across it. A "squad-caster" carries the squad fly-over
// ability and a "drop-caster" the cargo drop; both stand at (2, 2) and
// belong to the viewer. "bomber" units fly at BomberHeight and are aimed
// through an attack event source; "cargo-plane" carriers hold and drop
// cargo; "spotter" entities write down where they were put; "crate" is
// plain cargo. The world shows sprites ("shell" sequences), so markers are
// made.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Abilities/CargoDropAbility.h"
#include "Veltor.Mods.Common/Abilities/CargoDropAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbility.h"
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbilityConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSource.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSourceConfig.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Effects/SpriteEffect.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponent.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponentConfig.h"

#include "../Combat/ShotWorld.h"
#include "ChargeWorld.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Keeps the cell it was put at.
class PlacedAt final : public Object {
public:
    explicit PlacedAt(std::optional<PackedCell> cell) : Cell(cell) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PlacedAt>("FlyoverTestPlacedAt");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::optional<PackedCell> Cell;
};

class PlacedAtConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        const LocationInit* at = context.Inits().Get<LocationInit>();
        return std::make_unique<PlacedAt>(at != nullptr ? std::optional<PackedCell>(at->Value()) : std::nullopt);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlacedAtConfig>("FlyoverTestPlacedAtConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The text of the ContentError with which a rule set of the descriptors is
// refused; none when it loads.
inline std::optional<std::string> RulesError(std::shared_ptr<RuleSet::DescriptorTable> descriptors) {
    auto none = std::make_shared<const RuleSet::Table>();
    try {
        RuleSet::Create(std::move(descriptors), none, none, none, none, nullptr,
                        std::make_shared<const RuleSet::RawTable>());
        return std::nullopt;
    } catch (const ContentError& e) {
        return std::string(e.what());
    }
}

struct FlyoverWorld {
    static constexpr int32_t BomberHeight = 2048;

    FlyoverWorld() {
        t.w.mapSize = 16;
        t.w.bounds = "1,1,14,14";
        t.w.worldParts.push_back([this] { return sprites.Part(); });
        squad = std::make_shared<SquadFlyoverAbilityConfig>();
        squad->MarkerImage = "shell";
        squad->MarkerSequence = "fly";
        squad->MarkerRingSequence = "idle";
        drop = std::make_shared<CargoDropAbilityConfig>();
        drop->CarrierType = "cargo-plane";
        drop->ArrivalNotification = "drop-arrived";
        drop->ArrivalText = "Supplies are here.";
        drop->MarkerImage = "shell";
        drop->MarkerSequence = "fly";
        flight = std::make_shared<AirMoverConfig>();
        flight->CruiseHeight = BomberHeight;
        flight->Speed = 256;
        source = std::make_shared<AttackEventSourceConfig>();
        // Unarmed, a unit is over its point when it stops facing it.
        source->AimTolerance = TurnAngle(64);
        hold = std::make_shared<CargoHoldConfig>();
        hold->Capacity = 100;
        dropOff = std::make_shared<EventSourceComponentConfig>();
    }

    // Builds the world after a test changed the configurations.
    void Start() {
        for (ConditionalComponentConfig* c : std::initializer_list<ConditionalComponentConfig*>{
                 squad.get(), drop.get(), flight.get(), source.get(), hold.get()})
            c->EvaluateDefaultCondition();
        auto standing = std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(2560, 2560, 0)); });
        t.w.AddDescriptor("squad-caster", {standing, squad});
        t.w.AddDescriptor("drop-caster", {standing, drop});
        t.w.AddDescriptor("bomber", {flight, source});
        t.w.AddDescriptor("cargo-plane", {flight, hold, dropOff});
        t.w.AddDescriptor("spotter", {std::make_shared<PlacedAtConfig>()});
        t.w.AddDescriptor("crate", {});
        t.Start();
    }

    SimulationWorld& World() { return t.World(); }
    void Tick(int times = 1) { t.Tick(times); }
    SimEntity& Caster(const std::string& type) { return t.Make(type, t.w.viewer); }
    SquadFlyoverAbility& SquadOf(SimEntity& e) { return e.Get<SquadFlyoverAbility>(); }
    CargoDropAbility& DropOf(SimEntity& e) { return e.Get<CargoDropAbility>(); }
    // The ability's command aimed at the cell, with the extra value.
    CommandRecord Command(const std::string& name, PackedCell cell, uint32_t extra) {
        CommandRecord c = t.Command(name, cell);
        c.SetExtraData(extra);
        return c;
    }
    // The entities of the type in the world, ascending ID.
    std::vector<SimEntity*> InWorld(const std::string& type) {
        std::vector<SimEntity*> all;
        for (const auto& [id, e] : World().EntitiesById())
            if (e->DescriptorName() == type) all.push_back(e.get());
        return all;
    }
    std::vector<const SpriteEffect*> Markers() {
        std::vector<const SpriteEffect*> all;
        for (const auto& effect : World().Effects())
            if (auto* m = dynamic_cast<const SpriteEffect*>(effect.get())) all.push_back(m);
        return all;
    }
    static std::vector<std::string> Chain(const SimEntity& e) {
        std::vector<std::string> chain;
        for (auto a = e.CurrentAction(); a != nullptr; a = a->NextAction()) chain.push_back(a->Type().Name());
        return chain;
    }

    ShotSequences sprites; // outlives the world
    ChargeWorld t;
    std::shared_ptr<SquadFlyoverAbilityConfig> squad;
    std::shared_ptr<CargoDropAbilityConfig> drop;
    std::shared_ptr<AirMoverConfig> flight;
    std::shared_ptr<AttackEventSourceConfig> source;
    std::shared_ptr<CargoHoldConfig> hold;
    std::shared_ptr<EventSourceComponentConfig> dropOff;
};

} // namespace Veltor::Common::Testing
