#pragma once

// The squad manager of a computer participant, an AI module on the
// participant's own entity. It takes the participant's new units over (the
// Air and ListedGround types into their one squad each, the rest into the
// idle pool), forms main attacks out of the pool, decides raids on enemy
// base entities, answers attacks on protected units with a guard squad, and
// ticks every squad once per cycle of SquadTickInterval ticks, a share of
// them each tick.
//
// The lists keep the order units and squads came in; every draw is from the
// world's local generator. None of this state is hashed: only the commands
// the squads queue reach the other peers. Squads are shared with the tick
// queue, so a squad dropped from the list while it waits for its turn is
// still there to be passed over.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/AiModuleCountdown.h"
#include "Veltor.Mods.Common/AI/AiTargetingContext.h"
#include "Veltor.Mods.Common/AI/NamedEntityIndex.h"
#include "Veltor.Mods.Common/AI/Squads/AiSquadSelections.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquadManager.h"
#include "Veltor.Mods.Common/AI/Squads/EntityOffsetPair.h"
#include "Veltor.Mods.Common/AI/Squads/SquadKind.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltor {
class TextEntry;
class TextNode;
}

namespace Veltor::Common {

class AiSquadManagerConfig;
class BotSquad;
class IdleUnitListener;

class AiSquadManager final : public AiModuleComponent,
                             public BotSquadManager,
                             public SavedDataComponent,
                             public EntityDisposingListener {
public:
    using UnitList = std::vector<std::shared_ptr<SimEntity>>;
    using UnitSet = OrderedMap<const SimEntity*, std::shared_ptr<SimEntity>>;
    using SquadList = std::vector<std::shared_ptr<BotSquad>>;

    // The saved state's keys, and the value of the squads entry.
    static constexpr std::string_view SquadsKey = "Squads";
    static constexpr std::string_view SquadsValue = "SquadList";
    static constexpr std::string_view IdleUnitsKey = "IdleUnits";
    static constexpr std::string_view KnownUnitsKey = "KnownUnits";
    static constexpr std::string_view RaidCountdownKey = "RaidCountdown";
    static constexpr std::string_view NewUnitsCountdownKey = "NewUnitsCountdown";
    static constexpr std::string_view SquadTickCountdownKey = "SquadTickCountdown";
    static constexpr std::string_view MainAttackCountdownKey = "MainAttackCountdown";

    AiSquadManager(SimEntity& entity, const AiSquadManagerConfig& config);
    ~AiSquadManager() override;

    const AiSquadManagerConfig& SquadConfig() const override { return *config_; }
    const AiTargetingContext& TargetingContext() const override { return context_; }
    // The participant the module plays for; null while the entity had no owner.
    ParticipantObject* Player() const noexcept { return context_.Player; }
    // Null until the bot activates the module.
    BotController* Bot() const noexcept { return bot_; }
    const UnitList& IdleUnits() const noexcept { return idleUnits_; }
    const UnitSet& KnownUnits() const noexcept { return knownUnits_; }
    bool IsKnown(const SimEntity& unit) const { return knownUnits_.Contains(&unit); }
    const SquadList& Squads() const noexcept { return squads_; }
    const std::deque<std::shared_ptr<BotSquad>>& SquadTickQueue() const noexcept { return squadTickQueue_; }
    const NamedEntityIndex& BaseEntityIndex() const noexcept { return baseEntityIndex_; }
    const std::vector<PositionListener*>& PositionListeners() const noexcept { return positionListeners_; }
    const std::vector<IdleUnitListener*>& IdleUnitListeners() const noexcept { return idleUnitListeners_; }
    int32_t RaidCountdown() const noexcept { return raidCountdown_.Value(); }
    int32_t NewUnitsCountdown() const noexcept { return newUnitsCountdown_.Value(); }
    int32_t SquadTickCountdown() const noexcept { return squadTickCountdown_.Value(); }
    int32_t MainAttackCountdown() const noexcept { return mainAttackCountdown_.Value(); }

    // The frame's calls: the bot is stored when it activates the module,
    // each tick runs RunTick.
    void BotAttached(BotController& bot) override { bot_ = &bot; }
    void Tick(BotController& bot) override { RunTick(bot); }
    // Only an attack by a valid enemy on an own unit of a protected type is
    // answered: the position listeners hear the attacker's cell as the
    // defense cell, then the guard is sent.
    void OnAttacked(BotController& bot, SimEntity& damaged, const DamageEvent& damage) override;
    // The defense cell is for the other modules; this one keeps none.
    void DefenseCellChanged(PackedCell) override {}

    // One tick of the module: gone units leave the squads (empty squads
    // go) and the lists, the idle-unit listeners are told, then the raid
    // decision, the share of the squad cycle, the search for new units and
    // the main attack, each on its own countdown.
    void RunTick(BotController& bot);

    // None, owned by another participant, dead, or out of the world.
    bool IsUnitGone(const SimEntity* unit) const;
    // Owned by the player, of a type that is not excluded, and not known yet.
    bool IsNewUnit(const SimEntity& unit) const;
    // Owned by the player, of a type that is not protected, and armed.
    bool IsGuardCandidate(const SimEntity& unit) const;
    bool IsOwnEntity(const SimEntity& entity) const;

    // Every unit of the player that can take orders and is new, in ID order:
    // Air types into the Air squad, else ListedGround types into that squad,
    // else into the idle units; all of them become known.
    void TakeOverNewUnits(BotController& bot);
    // A new MainAttack squad once the idle units reach MainAttackMinimum
    // plus a draw below MainAttackRandomExtra: the first idle units, up to
    // MaximumSquadSize when that is above 0, leave the pool for it.
    void FormMainAttack(BotController& bot);
    // Known armed units that are doing nothing and belong to no type squad
    // set out on a raid against the first enemy base entity whose defenders
    // the raid decision thinks they can beat. An existing Raid squad takes
    // the new units and keeps its target.
    void TryRaid(BotController& bot);
    // Keeps the guard squad's target while it is valid for its leader,
    // otherwise aims it at the attacker; a guard without members recruits
    // the armed units near a base cell that can reach the attacker.
    void DefendAgainst(BotController& bot, SimEntity& attacker);

    PackedCell RandomBaseCell() override;
    void ReleaseSquadUnits(BotSquad& squad) override;

    // Removes the squads' gone members, then the squads left without any.
    void CleanSquads();
    BotSquad* FirstSquadOfKind(SquadKind kind) const;
    BotSquad& CreateSquad(BotController& bot, SquadKind kind, const EntityOffsetPair& target);
    // How many pool units a raid may take: 0 for an empty pool, the whole
    // pool without a limit, else what the squad's members leave of it.
    static int32_t CappedTake(int32_t poolSize, int32_t memberCount, int32_t maximumSquadSize) noexcept;

    // Nothing while the module is disabled; otherwise the squads, the base
    // cell, the IDs of the idle and the known units still here, and the four
    // countdowns.
    std::optional<std::vector<TextEntry>> SaveState() const;
    // Nothing in a replay. Each key present sets its field; without the
    // squads key the squads stay. Every value is parsed before anything
    // changes: one that does not parse raises the data tree's parse error
    // naming its key. IDs whose entities are gone are passed over.
    // InvalidOperationError for saved squads before a bot is attached.
    void LoadState(SimEntity& entity, const TextNode& node);
    std::optional<std::vector<TextEntry>> SavedData(SimEntity&) override;
    void RestoreSavedData(SimEntity& entity, const TextNode& data) override { LoadState(entity, data); }

    // The base entity index stops following the world.
    void Dispose();
    void Disposing(SimEntity&) override { Dispose(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    // Draws the first countdowns: the raid near RaidInterval (within a
    // twentieth of it), the others below their intervals.
    void OnEnabled(SimEntity& entity) override;
    // The manager runs four countdowns of its own.
    int32_t FirstCountdownInterval() const override { return 0; }

private:
    void TellIdleUnits();
    void RemoveGoneUnits();
    void TickSquadShare();
    std::vector<SimEntity*> RaidPool() const;

    const AiSquadManagerConfig* config_;
    AiTargetingContext context_;
    AiSquadRules rules_;
    UnitList idleUnits_;
    UnitSet knownUnits_;
    SquadList squads_;
    std::deque<std::shared_ptr<BotSquad>> squadTickQueue_;
    NamedEntityIndex baseEntityIndex_;
    BotController* bot_ = nullptr;
    std::vector<PositionListener*> positionListeners_;
    std::vector<IdleUnitListener*> idleUnitListeners_;
    AiModuleCountdown raidCountdown_;
    AiModuleCountdown newUnitsCountdown_;
    AiModuleCountdown squadTickCountdown_;
    AiModuleCountdown mainAttackCountdown_;
};

} // namespace Veltor::Common
