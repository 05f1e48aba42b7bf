#pragma once

// A world without a map for the health and experience tests: two
// participants that are enemies of each other ("red" and "blue"), each with
// an entity of its own made of the components a test gives, and units built
// from a Health and any further components. Every listener call is written
// to one shared log.

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

using Log = std::vector<std::string>;

// Writes "<name> <call> <amount> <previous>-><new>" for every call, and
// answers its percentage (counting the questions).
class Listener final : public Object,
                       public DamageModifier,
                       public DamageListener,
                       public DamageStateListener,
                       public DamageDealtListener,
                       public DeathListener {
public:
    Listener(std::string name, Log& log, int32_t percent = 100)
        : name_(std::move(name)), log_(&log), percent_(percent) {}

    int32_t DamagePercent(SimEntity*, const DamageRecord&) override {
        ++Asked;
        return percent_;
    }
    void OnDamaged(SimEntity&, const DamageEvent& e) override { Write("damaged", e); }
    void OnDamageStateChanged(SimEntity&, const DamageEvent& e) override { Write("state", e); }
    void OnDamageDealt(SimEntity&, SimEntity&, const DamageEvent& e) override { Write("dealt", e); }
    void OnKilled(SimEntity&, const DamageEvent& e) override {
        Write("killed", e);
        if (OnDeath) OnDeath();
    }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Listener>("HealthTestListener")
                                          .Interface<DamageModifier>()
                                          .Interface<DamageListener>()
                                          .Interface<DamageStateListener>()
                                          .Interface<DamageDealtListener>()
                                          .Interface<DeathListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    int Asked = 0;
    std::function<void()> OnDeath;

private:
    void Write(const char* call, const DamageEvent& e) {
        log_->push_back(fmt::format("{} {} {} {}->{}", name_, call, e.Damage.Amount(),
                                    static_cast<int32_t>(e.PreviousState), static_cast<int32_t>(e.NewState)));
    }
    std::string name_;
    Log* log_;
    int32_t percent_;
};

struct HealthWorld {
    HealthWorld() {
        ParticipantSetup redSetup;
        redSetup.InternalName = "red";
        redSetup.OwnMask = 1;
        ParticipantSetup blueSetup;
        blueSetup.InternalName = "blue";
        blueSetup.OwnMask = 2;
        std::vector<std::unique_ptr<ParticipantObject>> all;
        all.push_back(std::make_unique<ParticipantObject>(world, redSetup));
        all.push_back(std::make_unique<ParticipantObject>(world, blueSetup));
        red = all[0].get();
        blue = all[1].get();
        red->SetHostileMask(2);
        blue->SetHostileMask(1);
        world.SetParticipants(std::move(all), red);
    }

    // Builds the participant's own entity (once per participant).
    SimEntity& Own(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> parts = {}) {
        return owner->BuildParticipantEntity(std::move(parts));
    }
    // A unit of the owner: a Health of the configuration (and init), then
    // the further components.
    SimEntity* Unit(ParticipantObject* owner, const HealthConfig& config,
                    std::vector<std::unique_ptr<Object>> more = {}, const HealthInit* init = nullptr) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Health>(&config, init));
        for (auto& m : more) parts.push_back(std::move(m));
        auto e = world.CreateEntityInWorld("unit", std::move(parts));
        if (owner != nullptr) e->ChangeOwner(owner);
        kept.push_back(e);
        return e.get();
    }
    static Health& HealthOf(SimEntity* e) { return e->Get<Health>(); }
    static HealthConfig Config(int32_t hitPoints) {
        HealthConfig c;
        c.HitPoints = hitPoints;
        return c;
    }

    SimulationWorld world;
    ParticipantObject* red = nullptr;
    ParticipantObject* blue = nullptr;
    std::vector<std::shared_ptr<SimEntity>> kept;
};

template <class... T>
std::vector<std::unique_ptr<Object>> Parts(std::unique_ptr<T>... parts) {
    std::vector<std::unique_ptr<Object>> all;
    (all.push_back(std::move(parts)), ...);
    return all;
}

} // namespace Veltor::Common::Testing
