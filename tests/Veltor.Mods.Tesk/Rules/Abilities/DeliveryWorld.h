#pragma once

// A world for the support abilities that deliver and launch: the viewer
// ("Multi0", the local participant) carries a ChargeTimerManager, its
// "caster" stands at cell 2,2 of an 8x8 map with bounds 1,1..6,6 and carries
// the ability of the shared configuration (ready at once, charging for 250
// ticks); the world entity keeps a notice log; and the rules the abilities
// name are there:
// - "pod" flies in and lands on Grass (the whole map unless a test sets
//   rock cells), "rockpod" lands on Rock, "nowhere" on no terrain of the map,
//   and "picky" lands on Grass but its positioning refuses every cell;
// - "beacon" is a marker that stands on its cell;
// - the weapon "blast" reports "boom.wav" and logs every impact.
// The configuration's rules are loaded at Start.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/CellEntryCheck.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"

#include "Veltor.Mods.Common/Helpers/NoticeLog.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/Helpers/OfferedSequences.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {

// The centre of a cell of the test map (1024 units a cell).
inline Int3Position CellMiddle(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

// Every impact of the weapon, with the frame it came on.
class DeliveryImpactLog final : public WarheadDefinition {
public:
    struct Hit {
        CommandTarget Target;
        SimEntity* Firer = nullptr;
        int32_t Frame = 0;
    };
    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override {
        Hits.push_back({target, args.firer.get(), args.firer != nullptr ? args.firer->World().FrameNumber() : -1});
    }
    std::vector<Hit> Hits;
};

// A flyer whose positioning refuses every cell.
class PickyMover final : public Common::AirMover {
public:
    using AirMover::AirMover;
    bool CanEnterCell(PackedCell, const SimEntity*, int32_t) const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PickyMover>("DeliveryTestPickyMover").Base<AirMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class PickyMoverConfig final : public Common::AirMoverConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        auto made = AirMoverConfig::Create(context);
        auto& mover = dynamic_cast<Common::AirMover&>(*made);
        Common::AirMoverStart start;
        start.Position = mover.CenterPosition();
        return std::make_unique<PickyMover>(*this, start);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PickyMoverConfig>("DeliveryTestPickyMoverConfig").Base<AirMoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A marker that stands where its LocationInit says.
class StandingMarker final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        const Common::LocationInit* at = context.GetOrDefault<Common::LocationInit>();
        const PackedCell cell = at != nullptr ? at->Value() : PackedCell(0, 0);
        return std::make_unique<Common::Testing::Spot>(CellMiddle(cell.X(), cell.Y()));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<StandingMarker>("DeliveryTestStandingMarker").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// "smoke" has the sequence "a" of two frames.
class DeliverySequences : public Common::Testing::OfferedSequences {
public:
    DeliverySequences() : OfferedSequences("smoke:\n    a:\n        Length: 2\n") {}
};

template <class Config>
struct DeliveryWorld {

    static std::shared_ptr<Common::AirMoverConfig> Flyer(std::set<std::string> landable,
                                                         std::shared_ptr<Common::AirMoverConfig> config = nullptr) {
        if (config == nullptr) config = std::make_shared<Common::AirMoverConfig>();
        config->LandableTerrainTypes = std::move(landable);
        config->CruiseHeight = 900;
        config->EvaluateDefaultConditions();
        return config;
    }

    // With sprites: the world shows DeliverySequences.
    explicit DeliveryWorld(bool shown = false) : config(std::make_shared<Config>()) {
        config->BeginsReady = true;
        config->ChargeTicks = 250;
        config->OwnSideUseSpeech = "own use";
        w.viewerParts.push_back([this] { return std::make_unique<Common::ChargeTimerManager>(w.World()); });
        w.worldParts.push_back([] { return std::make_unique<Common::Testing::NoticeLog>(); });
        if (shown) w.worldParts.push_back([this] { return sequences.Part(); });
        w.AddDescriptor("pod", {Flyer({"Grass"})});
        w.AddDescriptor("rockpod", {Flyer({"Rock"})});
        w.AddDescriptor("nowhere", {Flyer({"Water"})});
        w.AddDescriptor("picky", {Flyer({"Grass"}, std::make_shared<PickyMoverConfig>())});
        w.AddDescriptor("beacon", {std::make_shared<StandingMarker>()});
        auto weapon = std::make_shared<WeaponDefinition>();
        weapon->Report = {"boom.wav"};
        auto log = std::make_shared<DeliveryImpactLog>();
        impacts = log.get();
        weapon->warheads.push_back(log);
        weapons.Set("blast", weapon);
    }

    // A rule set of the descriptors added so far and the weapons.
    const RuleSet& Rules() {
        auto table = std::make_shared<RuleSet::DescriptorTable>(w.table);
        auto none = std::make_shared<const RuleSet::Table>();
        rules = RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>(),
                                std::make_shared<const RuleSet::WeaponTable>(weapons));
        return *rules;
    }
    // Loads the configuration's rules, then builds the world with the
    // caster at the position, carrying the configuration and any more.
    void Start(Int3Position casterAt = CellMiddle(2, 2), std::vector<std::shared_ptr<ComponentConfig>> more = {}) {
        config->RuleSetLoaded(Rules(), RuleSetHookOwner{"caster"});
        config->EvaluateDefaultConditions();
        std::vector<std::shared_ptr<ComponentConfig>> parts = {
            std::make_shared<Common::Testing::MadeBy>(
                [casterAt] { return std::make_unique<Common::Testing::Spot>(casterAt); }),
            config};
        for (auto& m : more) parts.push_back(std::move(m));
        w.AddDescriptor("caster", std::move(parts));
        w.Start();
        manager = &w.viewer->ParticipantEntity()->template Get<Common::ChargeTimerManager>();
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        caster = World().CreateEntity(true, "caster", inits);
        w.kept.push_back(caster);
        World().Tick();
    }
    SimulationWorld& World() { return w.World(); }
    // The ability's command aimed at the cell, for the viewer.
    CommandRecord Command(PackedCell cell) {
        return CommandRecord::CreateWithTarget(config->CommandName, w.viewer->ParticipantEntity()->shared_from_this(),
                                               CommandTarget::Cell(*World().Map(), cell, 0), false);
    }

    Common::Testing::NoticeLog& Notices() { return World().WorldEntity()->template Get<Common::Testing::NoticeLog>(); }
    // The ability carried out at the cell, then one tick.
    void CarryOutAt(PackedCell cell) {
        auto& ability = caster->template Get<Common::ChargedAbility>();
        ability.CarryOut(*caster, Command(cell), *manager);
        World().Tick();
    }
    // The entities of the descriptor in the world.
    std::vector<SimEntity*> InWorld(const std::string& descriptor) {
        std::vector<SimEntity*> found;
        for (const auto& [id, e] : World().EntitiesById())
            if (e->DescriptorName() == descriptor) found.push_back(e.get());
        return found;
    }
    template <class T>
    std::vector<T*> Effects() {
        std::vector<T*> found;
        for (const auto& effect : World().Effects())
            if (auto* e = dynamic_cast<T*>(effect.get())) found.push_back(e);
        return found;
    }

    Common::Testing::RulesWorld w;
    std::shared_ptr<Config> config;
    std::shared_ptr<SimEntity> caster;
    Common::ChargeTimerManager* manager = nullptr;
    DeliverySequences sequences;
    RuleSet::WeaponTable weapons;
    std::shared_ptr<const RuleSet> rules;
    DeliveryImpactLog* impacts = nullptr;
};

} // namespace Veltor::Tesk::Testing
