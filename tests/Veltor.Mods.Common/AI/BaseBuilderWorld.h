#pragma once

// A world for the base-building module's tests, benchmark and fuzz target:
// the queue world's participants carry a bot controller and the base
// module, and the bot owns a factory whose queue serves "Building".

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/Modules/AiBaseModule.h"
#include "Veltor.Mods.Common/AI/Modules/AiBaseModuleConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AiQueueBuilder.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Production/PlacementVariantsConfig.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"

#include "../Placement/PlacementFixture.h"
#include "../Production/QueueWorld.h"
#include "BotWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// The queue world's players carry a bot controller and the base module; the
// bot (the enemy) gets a factory whose queue serves the "Building" type,
// where "silo" (price 100, 5 frames) is the only building.
struct BuilderWorld {
    explicit BuilderWorld(const std::function<void(AiBaseModuleConfig&)>& tune = {},
                          const std::function<void(QueueWorld&)>& before = {}) {
        AddBotClient(commands);
        q.w.commands = &commands;
        q.queueConfig->QueueKind = "Building";
        q.spawnerConfig->ProducedTypes = {"Building"};
        auto producible = std::make_shared<ProducibleConfig>();
        producible->QueueTypes = {"Building"};
        producible->BuildDuration = 5;
        auto price = std::make_shared<PriceConfig>();
        price->Cost = 100;
        q.w.AddDescriptor("silo", {producible, price, std::make_shared<StructureConfig>()});
        auto config = std::make_shared<AiBaseModuleConfig>();
        config->DefenseQueueTypes.clear();
        config->ShareByName.Add("silo", 100);
        if (tune) tune(*config);
        config->EvaluateDefaultCondition();
        q.playerExtras = {ControllerOf("normal"), config};
        q.w.worldRuleConfigs.push_back(std::make_shared<FootprintOccupancyLayerConfig>());
        if (before) before(q);
        q.Start();
        q.w.World().SeedLocalRandom(3);
        factory = q.Make("factory", q.w.enemy);
        queue = &factory->Get<ProductionQueue>();
        q.Registry(q.w.enemy).Update();
        q.Account(q.w.enemy).SetCash(10000);
        // The queue turns active on its first tick.
        // The bot decided in that tick as well: it decides again on the
        // test's first tick.
        q.Tick();
        commands.Issued.clear();
        // Rules may name no build queue at all: then there is no builder.
        if (!Module().Builders().empty()) Builder().SetWaitTicks(0);
    }
    void Order(const std::string& name) {
        CommandRecord record = CommandRecord::CreateBasic(std::string(ProductionQueue::StartCommand), factory, false);
        record.SetTargetText(name);
        record.SetExtraData(1);
        factory->DeliverCommand(record);
    }
    ~BuilderWorld() { commands.Issued.clear(); }
    SimEntity& Own() { return *q.w.enemy->ParticipantEntity(); }
    AiBaseModule& Module() { return Own().Get<AiBaseModule>(); }
    BotController& Bot() { return ActiveBotOn(Own()); }
    AiQueueBuilder& Builder() { return *Module().Builders().front(); }
    std::vector<std::string> Issued() {
        std::vector<std::string> names;
        for (const CommandRecord& c : commands.Issued) names.push_back(c.Name() + ":" + c.TargetText().value_or(""));
        commands.Issued.clear();
        return names;
    }

    IssuedCommands commands;
    QueueWorld q;
    std::shared_ptr<SimEntity> factory;
    ProductionQueue* queue = nullptr;
};

// A 24 x 24 map (playable 1..22) for footprints: "hall" stands on 2 x 2
// cells and has a one-cell variant "hall-east" that faces east; "post" is
// a one-cell building of any use.
inline void BigMap(QueueWorld& q) {
    q.w.mapSize = 24;
    q.w.bounds = "1,1,22,22";
}

inline std::shared_ptr<ProducibleConfig> BuildingType(QueueWorld& q, const std::string& name,
                                                      std::vector<std::shared_ptr<ComponentConfig>> more) {
    auto producible = std::make_shared<ProducibleConfig>();
    producible->QueueTypes = {"Building"};
    producible->BuildDuration = 2;
    more.insert(more.begin(), producible);
    more.push_back(std::make_shared<StructureConfig>());
    q.w.AddDescriptor(name, std::move(more));
    return producible;
}

inline std::shared_ptr<SupplyContributionComponentConfig> Supply(int32_t amount) {
    auto supply = std::make_shared<SupplyContributionComponentConfig>();
    supply->Amount = amount;
    supply->EvaluateDefaultCondition();
    return supply;
}

inline void Halls(QueueWorld& q) {
    BigMap(q);
    auto variants = std::make_shared<PlacementVariantsConfig>();
    variants->Variants = {"hall-east"};
    variants->Facings = {TurnAngle(768), TurnAngle(256)};
    BuildingType(q, "hall", {PlacementWorld::Footprint("xxxx", {2, 2}), variants});
    BuildingType(q, "hall-east", {PlacementWorld::Footprint()});
    BuildingType(q, "post", {PlacementWorld::Footprint()});
}

inline SimEntity* PlaceAt(BuilderWorld& world, const std::string& name, PackedCell cell, ParticipantObject* owner) {
    TypeIndexedSet inits;
    inits.Add(std::make_shared<LocationInit>(cell));
    inits.Add(std::make_shared<OwnerInit>(*owner));
    auto e = world.q.w.World().CreateEntityInWorld(name, inits);
    world.q.w.kept.push_back(e);
    return e.get();
}

} // namespace Veltor::Common::Testing
