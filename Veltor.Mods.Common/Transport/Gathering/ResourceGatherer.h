#pragma once

// The component of an entity that gathers resources from map cells into
// its storages and unloads them at berth hosts (a harvester). It is a berth
// client of its entity's handler switch: it uses hosts whose kinds meet its
// own, of its owner (or, queued, of an ally), and only while it holds
// something unless forced. Berthed, it unloads UnloadAmount units of one
// resource every UnloadDelay ticks and lets the entity leave once it is
// empty; after leaving such a host it gathers again.
//
// The gather command (at an explored cell with a resource it takes) starts
// the gathering loop from the nearest cell it can enter and claim. Without
// a mover it offers no rule, gives no feedback and ignores the command.
// EmptyFlag is held while every storage is empty.

#include "Veltor.Mods.Common/Interfaces/ResourceStorage.h"
#include "Veltor.Mods.Common/Movement/SpeedModifierSource.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Orders/ExploredCellTargeter.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthClientBase.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGathererConfig.h"

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"

#include <optional>
#include <vector>

namespace Veltor::Common {

class EntityMover;
class ResourceAcceptor;
class ResourceClaimLayer;
class ResourceLayer;

class ResourceGatherer final : public ConditionalComponentOf<ResourceGathererConfig, BerthClientBase>,
                               public CommandIssuer,
                               public CommandReceiver,
                               public ExploredCellCommand,
                               public SpeedModifierSource,
                               public EntityDisposingListener,
                               public SyncedComponent {
public:
    static constexpr std::string_view GatherCommandName = ExploredCellTargeter::Command;

    explicit ResourceGatherer(const ResourceGathererConfig* config);
    // What the entity carries in its storages and the ticks left of the
    // unloading step, folded for the synchronisation hash.
    int32_t CarriedSyncValue() const;
    // The entity's gatherer; NullReferenceError naming the entity without one.
    static ResourceGatherer& Require(SimEntity& entity);

    EntityMover* Mover() const noexcept { return mover_; }
    // The world entity's layers, null where the world has none.
    ResourceLayer* Resources() const noexcept { return resources_; }
    ResourceClaimLayer* Claims() const noexcept { return claims_; }
    const std::vector<ResourceStorage*>& Storages() const noexcept { return storages_; }
    ResourceAcceptor* HostAcceptor() const noexcept { return hostAcceptor_; }
    int32_t EmptyToken() const noexcept { return emptyToken_; }
    int32_t UnloadCountdown() const noexcept { return unloadCountdown_; }

    // No storage takes more of the type. A gatherer takes from a field only
    // what one of its storages has room for.
    bool IsFullFor(const std::string& type) const;
    // Full for every resource it gathers (without any named, every storage
    // at its capacity): a storage that refuses those kinds leaves no room
    // for them.
    bool IsFull() const;
    bool IsEmpty() const;
    // The mean fill of the storages of capacity 1 or more, in percent
    // (each truncated); 0 without such a storage.
    int32_t FillPercent() const;
    int32_t SpeedPercent() const;
    int32_t SpeedPercentage() const override { return SpeedPercent(); }
    void UpdateEmptyFlag(SimEntity& entity);
    // Offers the gathered resources to the storages in order; what no
    // storage took comes back (entries of 0 left out).
    ResourceAmounts FillStorages(SimEntity& entity, ResourceAmounts offered);
    // One unit of the type into the first storage with room for it; false
    // when none took it.
    bool AcceptResource(SimEntity& entity, const std::string& type) {
        return FillStorages(entity, {{type, 1}}).empty();
    }
    // On the ground layer, with a resource that the gatherer takes.
    bool CanGatherCell(PackedCell cell) const;
    // CanGatherCell, and some storage has room for the cell's resource.
    bool CanTakeFromCell(PackedCell cell) const;
    // The mover may enter it and the claim layer lets this entity claim it.
    bool CanStartAt(const SimEntity& entity, PackedCell cell) const;

    // Berth client.
    BerthKindSet ClientKinds() const override { return Config().GathererKinds; }
    bool CanUseKinds(BerthKindSet hostKinds, bool forced) const override;
    bool CanBerthAt(const SimEntity& hostEntity, const BerthHost& host, bool forced, bool queued) const override;
    bool WouldBerthAt(const SimEntity& hostEntity, const BerthHost& host, bool forced, bool queued) const override;
    void OnBerthStarted(SimEntity& entity, SimEntity& hostEntity, BerthHost& host) override;
    bool AllowsLeave(SimEntity& entity, SimEntity& hostEntity, BerthHost&) override {
        return UnloadStep(entity, hostEntity);
    }
    void OnBerthEnded(SimEntity& entity, SimEntity& hostEntity, BerthHost& host) override;
    // One tick of unloading; true once nothing is left to unload.
    bool UnloadStep(SimEntity& entity, SimEntity& hostEntity);

    // Commands.
    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }
    // ExploredCellCommand: the gather cursor over a cell with a resource it takes.
    std::optional<std::string> CursorForCell(const SimEntity& entity, PackedCell cell) const override;

    void Disposing(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    bool BerthOwnerTest(const SimEntity& hostEntity, bool alliesToo) const;

    EntityMover* mover_ = nullptr;
    ResourceLayer* resources_ = nullptr;
    ResourceClaimLayer* claims_ = nullptr;
    std::vector<ResourceStorage*> storages_;
    ResourceAcceptor* hostAcceptor_ = nullptr;
    int32_t emptyToken_ = NoFlagToken;
    int32_t unloadCountdown_ = 0;
};

} // namespace Veltor::Common
