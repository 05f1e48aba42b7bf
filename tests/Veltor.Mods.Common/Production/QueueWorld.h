/*
 * Builds the small world that the queue tests share and gives them short calls to order, tick and
 * read results. Its configuration objects exist from construction on, so a test edits them and
 * adds types first and then calls Start, which turns them into descriptors, starts the world,
 * makes the participant entities and last the factory. The pointers to owner, factory, queue and
 * notices are null until then, so the other helpers have to wait for Start. Commands go through
 * the factory entity, not straight to the queue.
 */
#pragma once

// A factory of the ally at (3, 3) with a vehicle producer and a vehicle
// production queue. The ally and the enemy own participant entities with a
// prerequisite registry, a resource account, a supply balance and debug
// privileges; notices are written down. "tank" costs 100 and takes 3
// frames unless a test adds other types first.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponentConfig.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistryConfig.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"

#include "../Helpers/NoticeLog.h"
#include "../Helpers/RulesWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// A supply the test makes short or not.
struct SetSupply final : SupplySource {
    bool Short = false;
    int32_t Supply() const override { return Short ? 0 : 10; }
    int32_t Demand() const override { return 5; }
};

struct QueueWorld {
    QueueWorld() {
        // World parts have to be listed before Start starts the world; Start later fetches this
        // log from the world entity.
        w.worldParts.push_back([] { return std::make_unique<NoticeLog>(); });
        queueConfig->QueueKind = "vehicle";
        queueConfig->DoneVoice = "Ready";
        queueConfig->DoneLine = "Unit ready.";
        queueConfig->StuckVoice = "Blocked";
        queueConfig->StuckLine = "Unable to build.";
        queueConfig->CapVoice = "Full";
        queueConfig->CapLine = "Queue full.";
        queueConfig->AcceptVoice = "Building";
        queueConfig->AcceptLine = "Building.";
        spawnerConfig->ProducedTypes = {"vehicle"};
    }
    // The notification log and the settings are shared by the whole process, so they are reset
    // here to keep one test from affecting the next. The settings are touched only if UnlockAll
    // set them up.
    ~QueueWorld() {
        NotificationLog::Reset();
        if (debugLines) ResetSettingsForTesting();
    }

    // A producible type of the vehicle queue; a cost below 0 gives no
    // PriceConfig.
    std::shared_ptr<ProducibleConfig> Type(const std::string& name, int32_t cost, int32_t duration,
                                           std::vector<std::shared_ptr<ComponentConfig>> more = {}) {
        auto producible = std::make_shared<ProducibleConfig>();
        producible->QueueTypes = {"vehicle"};
        producible->BuildDuration = duration;
        // The descriptor and the caller share this object, so a test can still set BuildLimit or
        // Prerequisites on the returned pointer before it calls Start.
        more.insert(more.begin(), producible);
        if (cost >= 0) {
            auto price = std::make_shared<PriceConfig>();
            price->Cost = cost;
            more.push_back(price);
        }
        w.AddDescriptor(name, std::move(more));
        return producible;
    }

    // Builds the world and the factory (with its producer unless told
    // otherwise), then lets the owner's registry report.
    SimEntity& Start(bool withProducer = true) {
        // A test that adds its own tank before Start keeps it; adding the default as well would
        // define the name twice.
        if (!w.table.Contains("tank")) Type("tank", 100, 3);
        std::vector<std::shared_ptr<ComponentConfig>> playerParts = {registryConfig, accountConfig, balanceConfig,
                                                                     debugConfig};
        playerParts.insert(playerParts.end(), playerExtras.begin(), playerExtras.end());
        // Both participants get their entity from this one descriptor, so whatever is in
        // playerExtras ends up on the enemy's entity too.
        w.AddDescriptor("player", playerParts);
        // The position is 3 * 1024 + 512 = 3584 on both axes, the middle of cell 3 when a cell
        // spans 1024 units.
        std::vector<std::shared_ptr<ComponentConfig>> factoryParts = {std::make_shared<MadeBy>(
            [] { return std::make_unique<Spot>(Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0)); })};
        factoryParts.insert(factoryParts.end(), factoryExtras.begin(), factoryExtras.end());
        if (withProducer) factoryParts.push_back(spawnerConfig);
        factoryParts.push_back(queueConfig);
        w.AddDescriptor("factory", factoryParts);
        w.Start();
        owner = w.ally;
        other = w.enemy;
        // The participant entities come before the factory, because its queue signs up with the
        // owner's registry and pays from the owner's account.
        for (ParticipantObject* p : {owner, other}) {
            p->BuildParticipantEntity();
            Account(p).SetCash(10000);
        }
        notices = w.World().WorldEntity()->GetOrDefault<NoticeLog>();
        factory = Make("factory", owner);
        queue = &factory->Get<ProductionQueue>();
        // Called by hand because Start runs no tick; tests order right after Start and need the
        // unlocked types to be known by then.
        Registry(owner).Update();
        return *factory;
    }
    // The extra reference in w.kept keeps the entity alive after it is removed from the world, so
    // a test can still look at it. Participant p must not be null.
    std::shared_ptr<SimEntity> Make(const std::string& descriptor, ParticipantObject* p) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*p));
        auto e = w.World().CreateEntity(true, descriptor, inits);
        w.kept.push_back(e);
        return e;
    }

    // Dereferences the lookup without a check, as the two helpers below do: the participant entity
    // has to be built, which Start does for owner and other.
    ResourceAccount& Account(ParticipantObject* p) { return *p->ParticipantEntity()->GetOrDefault<ResourceAccount>(); }
    PrerequisiteRegistry& Registry(ParticipantObject* p) {
        return *p->ParticipantEntity()->GetOrDefault<PrerequisiteRegistry>();
    }
    DebugPrivilegeComponent& Debug(ParticipantObject* p) {
        return *p->ParticipantEntity()->GetOrDefault<DebugPrivilegeComponent>();
    }
    // The owner's debug privileges on, with unlock-all (announced, as every
    // debug command is).
    void UnlockAll() {
        // Settings and texts are set up once per fixture, however often this is called. The flag
        // also tells the destructor to reset the settings. The texts are needed because the
        // command below is announced.
        if (!debugLines) {
            debugLines = true;
            ResetSettingsForTesting();
            InitializeSettings(LaunchArguments());
            const std::vector<std::string> manifest = {"debug.ftl"};
            Localization::Shared().Initialize("en", manifest, lines);
        }
        DebugPrivilegeComponent& debug = Debug(owner);
        debug.SetEnabled(true);
        SimEntity& own = *owner->ParticipantEntity();
        // Handed straight to the component instead of being delivered to the entity. The
        // privileges are switched on first, so that the command is not refused.
        debug.OnCommand(own,
                        CommandRecord::CreateBasic(std::string(DebugPrivilegeComponent::ToggleAnyProducerGroupCommand),
                                                   own.shared_from_this(), false));
    }

    // The queued flag is off by default here but on in Order, so a start command sent through Send
    // goes right behind the head, while one from Order joins the end.
    void Send(std::string_view command, const std::string& target, uint32_t extra, bool queued = false) {
        CommandRecord record = CommandRecord::CreateBasic(std::string(command), factory, queued);
        record.SetTargetText(target);
        record.SetExtraData(extra);
        factory->DeliverCommand(record);
    }
    void Order(const std::string& target, uint32_t count = 1, bool queued = true) {
        Send(ProductionQueue::StartCommand, target, count, queued);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) w.World().Tick();
    }
    // The queued names, a repeating item marked with "*".
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const ProductionItem& item : queue->QueuedItems())
            names.push_back(item.Name() + (item.Looping() ? "*" : ""));
        return names;
    }
    // The name must have been added before Start; the result of the lookup is dereferenced
    // unchecked.
    const EntityDescriptor& Descriptor(const std::string& name) {
        return *w.World().EntityDescriptors()->TryGetValue(name);
    }
    // Leaves out resources held in storage, which the account keeps apart from cash.
    int32_t Cash() { return Account(owner).Cash(); }
    // Takes the notices out of the log, so each call returns just those since the last one and a
    // second call in a row gives an empty list.
    std::vector<std::string> Heard() { return std::exchange(notices->Heard, {}); }

    ::Veltor::Testing::MemoryFileSystem lines{
        {"debug.ftl", "notification-debug-command = { $player } used { $command }\n"}};
    bool debugLines = false;
    // Shared with the descriptors that Start builds, not copied into them. A derived fixture may
    // put another configuration here in its constructor.
    std::shared_ptr<ProductionQueueConfig> queueConfig = std::make_shared<ProductionQueueConfig>();
    std::shared_ptr<ProductionExitSpawnerConfig> spawnerConfig = std::make_shared<ProductionExitSpawnerConfig>();
    std::shared_ptr<PrerequisiteRegistryConfig> registryConfig = std::make_shared<PrerequisiteRegistryConfig>();
    std::shared_ptr<ResourceAccountConfig> accountConfig = std::make_shared<ResourceAccountConfig>();
    std::shared_ptr<SupplyBalanceComponentConfig> balanceConfig = std::make_shared<SupplyBalanceComponentConfig>();
    std::shared_ptr<DebugPrivilegeComponentConfig> debugConfig = std::make_shared<DebugPrivilegeComponentConfig>();
    // Further configurations of the factory, before its producer and queue.
    std::vector<std::shared_ptr<ComponentConfig>> factoryExtras;
    // Further configurations of the participants' own entities.
    std::vector<std::shared_ptr<ComponentConfig>> playerExtras;
    // Declared before factory, so on destruction the factory reference is released while the world
    // still exists.
    RulesWorld w;
    ParticipantObject* owner = nullptr;
    ParticipantObject* other = nullptr;
    NoticeLog* notices = nullptr;
    std::shared_ptr<SimEntity> factory;
    // Points into a component of the factory and owns nothing; the shared pointer above keeps it
    // valid even when the factory has left the world.
    ProductionQueue* queue = nullptr;
};

} // namespace Veltor::Common::Testing
