#pragma once

// A small production setting for the palette tests: the ally is the local
// participant. "factory" has a vehicle producer and its own vehicle queue,
// "plant" a vehicle producer only, "crate" neither; the ally's and the
// enemy's own entities carry a prerequisite registry, an account and a
// vehicle queue that uses their producers anywhere. "tank" (palette order
// 2) and "jeep" (palette order 1) are vehicles; the world entity keeps the
// local selection.

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistryConfig.h"
#include "Veltor.Mods.Common/Production/ProducerQueueConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

struct ProductionPaletteWorld {
    ProductionPaletteWorld() {
        w.worldParts.push_back([] { return std::make_unique<SelectionSet>(); });
        queueConfig->QueueKind = "vehicle";
        playerQueueConfig->QueueKind = "vehicle";
        spawnerConfig->ProducedTypes = {"vehicle"};
    }

    void Start() {
        Vehicle("tank", 2);
        Vehicle("jeep", 1);
        w.AddDescriptor("player", {registryConfig, accountConfig, playerQueueConfig});
        w.AddDescriptor("factory", {Placed(), spawnerConfig, queueConfig});
        w.AddDescriptor("plant", {Placed(), spawnerConfig});
        w.AddDescriptor("crate", {Placed()});
        w.Start();
        w.World().SetLocalParticipant(w.ally);
        for (ParticipantObject* p : {w.ally, w.enemy}) p->BuildParticipantEntity();
    }
    void Vehicle(const std::string& name, int32_t order) {
        auto producible = std::make_shared<ProducibleConfig>();
        producible->QueueTypes = {"vehicle"};
        producible->PaletteOrder = order;
        w.AddDescriptor(name, {producible});
    }
    static std::shared_ptr<ComponentConfig> Placed() {
        return std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(3 * 1024, 3 * 1024, 0)); });
    }
    SimEntity* Make(const std::string& name, ParticipantObject* owner) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        auto e = w.World().CreateEntity(true, name, inits);
        w.kept.push_back(e);
        return e.get();
    }
    // Lets the queues take their state and the registries report.
    void Settle() {
        w.World().Tick();
        for (ParticipantObject* p : {w.ally, w.enemy}) p->ParticipantEntity()->Get<PrerequisiteRegistry>().Update();
        w.World().Tick();
    }
    SelectionSet& Selection() { return w.World().WorldEntity()->Get<SelectionSet>(); }
    static ProductionQueue& OwnQueue(ParticipantObject* p) { return p->ParticipantEntity()->Get<ProductionQueue>(); }

    std::shared_ptr<ProductionQueueConfig> queueConfig = std::make_shared<ProductionQueueConfig>();
    std::shared_ptr<ProducerQueueConfig> playerQueueConfig = std::make_shared<ProducerQueueConfig>();
    std::shared_ptr<ProductionExitSpawnerConfig> spawnerConfig = std::make_shared<ProductionExitSpawnerConfig>();
    std::shared_ptr<PrerequisiteRegistryConfig> registryConfig = std::make_shared<PrerequisiteRegistryConfig>();
    std::shared_ptr<ResourceAccountConfig> accountConfig = std::make_shared<ResourceAccountConfig>();
    RulesWorld w;
};

} // namespace Veltor::Common::Testing
