#pragma once

// The deploying of a computer participant, an AI module on the
// participant's own entity. On its first tick every idle deployer unpacks
// where it stands; then, every CheckInterval ticks, idle deployers first
// move to a cell near a random anchor building (a shuffled ring search)
// and unpack there. Each deploy order announces the deployer's cell as base
// and defense cell to the entity's position listeners. Without deployers
// and short of anchors, while a producer stands, it asks the unit builder
// for one. It keeps the base cell it was last told of and saves it.
//
// None of this is hashed: only the commands it queues reach the peers.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"

#include <optional>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class TextEntry;
class TextNode;
}

namespace Veltor::Common {

class AiDeployManagerConfig;
class FootprintComponentConfig;
class UnitRequestListener;

class AiDeployManager final : public AiModuleComponent, public SavedDataComponent, public EntityDisposingListener {
public:
    AiDeployManager(SimEntity& entity, const AiDeployManagerConfig& config);
    ~AiDeployManager() override;

    const AiDeployManagerConfig& Config() const noexcept { return *config_; }
    bool FirstTickPending() const noexcept { return firstTickPending_; }
    int32_t CheckCountdown() const noexcept { return Countdown().Value(); }
    const OwnedEntityIndex& DeployerIndex() const noexcept { return deployerIndex_; }
    const OwnedEntityIndex& AnchorIndex() const noexcept { return anchorIndex_; }
    const OwnedEntityIndex& ProducerIndex() const noexcept { return producerIndex_; }
    const std::vector<PositionListener*>& PositionListeners() const noexcept { return positionListeners_; }

    void BotAttached(BotController&) override {}
    void Tick(BotController& bot) override;
    void OnAttacked(BotController&, SimEntity&, const DamageEvent&) override {}
    // The deploy manager keeps no defense cell of its own.
    void DefenseCellChanged(PackedCell) override {}

    bool ShouldRequestDeployer() const;
    // Every idle deployer, in index order; elsewhere sends each to a found
    // cell first.
    void DeployAll(BotController& bot, bool elsewhere);
    void DeployUnit(BotController& bot, SimEntity& unit, bool elsewhere);
    // A deployer that does not unpack into a building deploys where it
    // stands through its deploy command, and tells no one of its cell.
    void DeployInPlace(BotController& bot, SimEntity& unit);
    // A cell near a random anchor (or the base cell) where the building's
    // footprint fits at the cell plus the offset.
    std::optional<PackedCell> FindDeployCell(const std::string& buildingType, CellOffset offset, bool nearAnchor);
    std::optional<PackedCell> FindPlacement(PackedCell centre, int32_t minDistance, int32_t maxDistance,
                                            const EntityDescriptor& building, const FootprintComponentConfig& footprint,
                                            CellOffset offset);

    std::optional<std::vector<TextEntry>> SaveState() const;
    // Nothing in a replay; the base cell, when present, is parsed before it
    // is taken (the data tree's parse error names the key).
    void LoadState(const TextNode& node);
    std::optional<std::vector<TextEntry>> SavedData(SimEntity&) override;
    void RestoreSavedData(SimEntity&, const TextNode& data) override { LoadState(data); }

    void Dispose();
    void Disposing(SimEntity&) override { Dispose(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    // The first check is drawn in OnEnabled from CheckInterval..2x instead.
    int32_t FirstCountdownInterval() const override { return 0; }

private:
    const AiDeployManagerConfig* config_;
    ParticipantObject* player_;
    OwnedEntityIndex deployerIndex_;
    OwnedEntityIndex anchorIndex_;
    OwnedEntityIndex producerIndex_;
    std::vector<PositionListener*> positionListeners_;
    std::vector<UnitRequestListener*> unitRequestListeners_;
    bool firstTickPending_ = true;
};

} // namespace Veltor::Common
