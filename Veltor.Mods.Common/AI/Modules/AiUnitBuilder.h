#pragma once

// The unit production of a computer participant, an AI module on the
// participant's own entity. Every CheckInterval ticks (unless too many units
// stand, cash is short or another module pauses unit production) it builds
// the oldest unit another module requested, then visits the next queue type
// the participant has queues of and orders one unit there, chosen so that
// the army approaches the configured shares. It keeps the idle-unit count
// the squad manager reports and saves its requests.
//
// None of this is hashed: only the commands it queues reach the peers.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/Modules/UnitRequestListener.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"
#include "Veltor.Mods.Common/AI/Squads/IdleUnitListener.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class TextEntry;
class TextNode;
}

namespace Veltor::Common {

class AiUnitBuilderConfig;
class ProductionQueue;
class ResourceAccount;
class UnitProductionPause;

class AiUnitBuilder final : public AiModuleComponent,
                            public IdleUnitListener,
                            public UnitRequestListener,
                            public SavedDataComponent,
                            public EntityDisposingListener {
public:
    static constexpr std::string_view RequestsKey = "UnitRequests";
    static constexpr std::string_view IdleCountKey = "IdleUnitCount";

    using QueueLookup = OrderedMap<std::string, std::vector<ProductionQueue*>>;

    AiUnitBuilder(SimEntity& entity, const AiUnitBuilderConfig& config);
    ~AiUnitBuilder() override;

    const AiUnitBuilderConfig& Config() const noexcept { return *config_; }
    const std::vector<std::string>& Requests() const noexcept { return requests_; }
    int32_t IdleUnitCount() const noexcept { return idleUnitCount_; }
    int32_t QueueIndex() const noexcept { return queueIndex_; }
    int32_t TickCount() const noexcept { return tickCount_; }
    const std::vector<UnitProductionPause*>& PauseSources() const noexcept { return pauseSources_; }

    // Takes the pause sources and the account from the participant's entity.
    void BotAttached(BotController& bot) override;
    void Tick(BotController& bot) override;
    void OnAttacked(BotController&, SimEntity&, const DamageEvent&) override {}
    void IdleUnitsUpdated(const std::vector<std::shared_ptr<SimEntity>>& idleUnits) override;

    void RequestUnit(BotController& bot, const std::string& name) override;
    int32_t RequestedCount(BotController& bot, const std::string& name) const override;
    // The owner's positioned entities of the descriptor name.
    int32_t CountOwned(const std::string& name) const;

    void BuildRequestedUnit(BotController& bot, const std::string& name, const QueueLookup& lookup);
    void BuildRandomUnit(BotController& bot, std::span<ProductionQueue* const> queues);
    const EntityDescriptor* ChooseUnitToBuild(const ProductionQueue& queue);
    // Aircraft that rearm at hosts only while the hosts outnumber them.
    bool HostCapacityAllows(const EntityDescriptor& descriptor) const;

    std::optional<std::vector<TextEntry>> SaveState() const;
    // Nothing in a replay; each key present replaces its value, both parsed
    // before anything changes (the data tree's parse error names the key).
    void LoadState(const TextNode& node);
    std::optional<std::vector<TextEntry>> SavedData(SimEntity&) override;
    void RestoreSavedData(SimEntity&, const TextNode& data) override { LoadState(data); }

    void Dispose() { ownedUnits_.Dispose(); }
    void Disposing(SimEntity&) override { Dispose(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    int32_t FirstCountdownInterval() const override { return 0; }

private:
    std::vector<SimEntity*> LiveOwnedUnits() const;

    const AiUnitBuilderConfig* config_;
    ParticipantObject* owner_;
    std::vector<std::string> requests_;
    OwnedEntityIndex ownedUnits_;
    std::vector<UnitProductionPause*> pauseSources_;
    ResourceAccount* account_ = nullptr;
    int32_t idleUnitCount_ = 0;
    int32_t queueIndex_ = 0;
    int32_t tickCount_ = 0;
};

} // namespace Veltor::Common
