#pragma once

// A world without a map for the flag tests: a human of faction "north", a
// bot of type "hard" and faction "south", and a non-combatant of faction
// "north"; units made of the components a test gives.

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Installed first, it gives the entity its owner before the other
// components hear of the creation (as an owner init would).
class OwnerAtCreation final : public Object, public CreatedListener {
public:
    explicit OwnerAtCreation(ParticipantObject* owner) : owner_(owner) {}
    void Created(SimEntity& entity) override { entity.SetOwner(owner_); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<OwnerAtCreation>("FlagTestOwnerAtCreation").Interface<CreatedListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ParticipantObject* owner_;
};

// Participants: a human of faction "north", a bot of type "hard" and faction
// "south", and a non-combatant of faction "north".
struct FlagWorld {
    FlagWorld() {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        auto add = [&](const char* name, uint64_t mask, const char* faction, std::optional<std::string> bot,
                       bool nonCombatant) {
            ParticipantSetup setup;
            setup.InternalName = name;
            setup.OwnMask = mask;
            setup.FactionName = faction;
            setup.BotType = std::move(bot);
            setup.NonCombatant = nonCombatant;
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
            return all.back().get();
        };
        human = add("human", 1, "north", std::nullopt, false);
        bot = add("bot", 2, "south", "hard", false);
        neutral = add("neutral", 4, "north", std::nullopt, true);
        world.SetParticipants(std::move(all), human);
    }

    SimEntity& Unit(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> parts) {
        auto e = world.CreateEntityInWorld("unit", std::move(parts));
        if (owner != nullptr) e->ChangeOwner(owner);
        kept.push_back(e);
        return *e;
    }

    static int32_t Level(const SimEntity& entity, const char* flag = "mark") {
        const int32_t* level = entity.FlagLevels().Find(flag);
        return level == nullptr ? 0 : *level;
    }

    // An entity that has its owner when it is created.
    std::shared_ptr<SimEntity> Born(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> parts) {
        parts.insert(parts.begin(), std::make_unique<OwnerAtCreation>(owner));
        auto e = world.CreateEntityInWorld("unit", std::move(parts));
        kept.push_back(e);
        return e;
    }

    SimulationWorld world;
    ParticipantObject* human = nullptr;
    ParticipantObject* bot = nullptr;
    ParticipantObject* neutral = nullptr;
    std::vector<std::shared_ptr<SimEntity>> kept;
};

template <class... T>
std::vector<std::unique_ptr<Object>> FlagParts(std::unique_ptr<T>... parts) {
    std::vector<std::unique_ptr<Object>> all;
    (all.push_back(std::move(parts)), ...);
    return all;
}

template <class Config>
void SetCondition(Config& config, const char* expression) {
    config.Condition = std::make_shared<FlagExpression>(expression);
    static_cast<ConditionalComponentConfig&>(config).EvaluateDefaultCondition();
}

} // namespace Veltor::Common::Testing
