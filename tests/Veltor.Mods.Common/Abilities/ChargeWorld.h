#pragma once

// A rules world whose viewer ("Multi0", the local participant) carries a
// prerequisite registry, developer options and a ChargeTimerManager, and
// whose world entity keeps timed highlights, the selection and a log of the
// notices. "caster" entities stand where the test says and carry one
// ability of a shared configuration and a listener that writes down what
// it hears; "radar" entities offer the prerequisite "radar".

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityListener.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "Veltor.Mods.Common/Helpers/NoticeLog.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include "PlainAbility.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Writes "<entity id> ready" and "<entity id> carried out" into a shared log.
class AbilityEars final : public Object, public ChargedAbilityListener {
public:
    explicit AbilityEars(std::vector<std::string>& log) : log_(&log) {}
    void Ready(SimEntity& e) override { log_->push_back(std::to_string(e.ID()) + " ready"); }
    void CarriedOut(SimEntity& e) override { log_->push_back(std::to_string(e.ID()) + " carried out"); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<AbilityEars>("TestAbilityEars").Interface<ChargedAbilityListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>* log_;
};

struct ChargeWorld {
    // The ability charges for 250 ticks and tells its notices by name.
    ChargeWorld() {
        ability = std::make_shared<PlainAbilityConfig>();
        ability->ChargeTicks = 250;
        ability->ChargeStartSpeech = "charging";
        ability->ReadySpeech = "ready";
        ability->AimingSpeech = "aiming";
        ability->CreatedSpeech = "created";
        ability->OwnSideUseSpeech = "own use";
        ability->OtherSideUseSpeech = "other use";
        w.worldParts.push_back([] { return std::make_unique<NoticeLog>(); });
        w.worldParts.push_back([] { return std::make_unique<TimedHighlightList>(); });
        w.worldParts.push_back([] { return std::make_unique<SelectionSet>(); });
        w.viewerParts.push_back([this] { return std::make_unique<PrerequisiteRegistry>(w.World()); });
        w.viewerParts.push_back([] { return std::make_unique<DeveloperOptions>(false); });
        w.viewerParts.push_back([this] { return std::make_unique<ChargeTimerManager>(w.World()); });
    }

    // Adds the descriptors (after the test changed the configuration) and
    // builds the world.
    void Start() {
        ability->EvaluateDefaultConditions();
        w.AddDescriptor("caster", {std::make_shared<MadeBy>([this] { return std::make_unique<Spot>(nextAt); }), ability,
                                   std::make_shared<MadeBy>([this] { return std::make_unique<AbilityEars>(heard); })});
        w.AddDescriptor("radar", {std::make_shared<PrerequisiteSourceConfig>()});
        w.Start();
        manager = &w.viewer->ParticipantEntity()->Get<ChargeTimerManager>();
        debug = &w.viewer->ParticipantEntity()->Get<DeveloperOptions>();
        notices = &w.World().WorldEntity()->Get<NoticeLog>();
        highlights = &w.World().WorldEntity()->Get<TimedHighlightList>();
    }

    SimulationWorld& World() { return w.World(); }
    PrerequisiteRegistry& Registry() { return w.viewer->ParticipantEntity()->Get<PrerequisiteRegistry>(); }
    // An entity of the descriptor for the owner, in the world.
    SimEntity& Make(const std::string& descriptor, ParticipantObject* owner, Int3Position at = {}) {
        nextAt = at;
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        auto e = w.World().CreateEntity(true, descriptor, inits);
        w.kept.push_back(e);
        return *e;
    }
    SimEntity& Caster(Int3Position at = {}) { return Make("caster", w.viewer, at); }
    ChargedAbility& AbilityOf(SimEntity& e) { return e.Get<ChargedAbility>(); }
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) w.World().Tick();
    }
    // The one timer of the shared configuration's command name.
    ChargeTimer* Timer() { return manager->TimerFor(ability->CommandName); }
    // The ability command of the key aimed at the cell, for the viewer.
    CommandRecord Command(const std::string& key, PackedCell cell) {
        return CommandRecord::CreateWithTarget(key, w.viewer->ParticipantEntity()->shared_from_this(),
                                               CommandTarget::Cell(*w.World().Map(), cell, 0), false);
    }
    std::vector<std::string> TakeNotices() { return std::exchange(notices->Heard, {}); }
    std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }

    RulesWorld w;
    std::shared_ptr<PlainAbilityConfig> ability;
    Int3Position nextAt;
    std::vector<std::string> heard;
    ChargeTimerManager* manager = nullptr;
    DeveloperOptions* debug = nullptr;
    NoticeLog* notices = nullptr;
    TimedHighlightList* highlights = nullptr;
};

} // namespace Veltor::Common::Testing
