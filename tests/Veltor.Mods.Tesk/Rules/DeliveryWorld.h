#pragma once

// A world for the support abilities that deliver and launch: the cell-
// targeted ability world (the viewer's caster at cell 2,2 of an 8x8 map with
// bounds 1,1..6,6), a notice log, and the rules the abilities name:
// - "pod" flies in and lands on Grass (the whole map unless a test sets
//   rock cells), "rockpod" lands on Rock, "nowhere" on no terrain of the map,
//   and "picky" lands on Grass but its positioning refuses every cell;
// - "beacon" is a marker that stands on its cell;
// - the weapon "blast" reports "boom.wav" and logs every impact.
// The configuration's rules are loaded at Start.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/EntityInitContext.h"
#include "Veltor.Game/Simulation/ImpactArgs.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/WarheadDefinition.h"
#include "Veltor.Game/Simulation/WeaponDefinition.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/CellEntryCheck.h"

#include "../../Veltor.Mods.Common/Abilities/TargetedAbilityWorld.h"
#include "../../Veltor.Mods.Common/Helpers/NoticeLog.h"
#include "../../Veltor.Mods.Common/Helpers/OfferedSequences.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {

using Common::Testing::CellMiddle;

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
class PickyMover final : public Common::AirMover, public Common::CellEntryCheck {
public:
    using AirMover::AirMover;
    bool CanEnterCell(PackedCell, const SimEntity*, int32_t) const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PickyMover>("DeliveryTestPickyMover").Base<AirMover>().Interface<CellEntryCheck>();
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
struct DeliveryWorld : Common::Testing::TargetedAbilityWorld<Config> {
    using Base = Common::Testing::TargetedAbilityWorld<Config>;

    static std::shared_ptr<Common::AirMoverConfig> Flyer(std::set<std::string> landable,
                                                         std::shared_ptr<Common::AirMoverConfig> config = nullptr) {
        if (config == nullptr) config = std::make_shared<Common::AirMoverConfig>();
        config->LandableTerrainTypes = std::move(landable);
        config->CruiseHeight = 900;
        config->EvaluateDefaultConditions();
        return config;
    }

    // With sprites: the world shows DeliverySequences.
    explicit DeliveryWorld(bool shown = false) {
        this->config->OwnSideUseSpeech = "own use";
        this->w.worldParts.push_back([] { return std::make_unique<Common::Testing::NoticeLog>(); });
        if (shown) this->w.worldParts.push_back([this] { return sequences.Part(); });
        this->w.AddDescriptor("pod", {Flyer({"Grass"})});
        this->w.AddDescriptor("rockpod", {Flyer({"Rock"})});
        this->w.AddDescriptor("nowhere", {Flyer({"Water"})});
        this->w.AddDescriptor("picky", {Flyer({"Grass"}, std::make_shared<PickyMoverConfig>())});
        this->w.AddDescriptor("beacon", {std::make_shared<StandingMarker>()});
        auto weapon = std::make_shared<WeaponDefinition>();
        weapon->Report = {"boom.wav"};
        auto log = std::make_shared<DeliveryImpactLog>();
        impacts = log.get();
        weapon->warheads.push_back(log);
        weapons.Set("blast", weapon);
    }

    // A rule set of the descriptors added so far and the weapons.
    const RuleSet& Rules() {
        auto table = std::make_shared<RuleSet::DescriptorTable>(this->w.table);
        auto none = std::make_shared<const RuleSet::Table>();
        rules = RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>(),
                                std::make_shared<const RuleSet::WeaponTable>(weapons));
        return *rules;
    }
    // Loads the configuration's rules, then builds the world with the
    // caster.
    void Start() {
        this->config->RuleSetLoaded(Rules(), RuleSetHookOwner{"caster"});
        Base::Start();
    }

    Common::Testing::NoticeLog& Notices() {
        return this->World().WorldEntity()->template Get<Common::Testing::NoticeLog>();
    }
    // The ability carried out at the cell, then one tick.
    void CarryOutAt(PackedCell cell) {
        auto& ability = this->caster->template Get<Common::ChargedAbility>();
        ability.CarryOut(*this->caster, this->Command(cell), *this->manager);
        this->World().Tick();
    }
    // The entities of the descriptor in the world.
    std::vector<SimEntity*> InWorld(const std::string& descriptor) {
        std::vector<SimEntity*> found;
        for (const auto& [id, e] : this->World().EntitiesById())
            if (e->DescriptorName() == descriptor) found.push_back(e.get());
        return found;
    }
    template <class T>
    std::vector<T*> Effects() {
        std::vector<T*> found;
        for (const auto& effect : this->World().Effects())
            if (auto* e = dynamic_cast<T*>(effect.get())) found.push_back(e);
        return found;
    }

    DeliverySequences sequences;
    RuleSet::WeaponTable weapons;
    std::shared_ptr<const RuleSet> rules;
    DeliveryImpactLog* impacts = nullptr;
};

} // namespace Veltor::Tesk::Testing
