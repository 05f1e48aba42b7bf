/*
 * Sets up a bot player whose squad manager can be driven step by step and whose effects can be
 * read back from recorders. The world builds the player's components in a fixed order, describes
 * the unit kinds and then installs idle states that write into its own list. The factories for
 * those states belong to SquadStateMachine and not to one world, so the world created last
 * receives the records, and a world that is destroyed clears them. Tests place units, call the
 * manager and compare the lists it returns, in order, with the entities they made.
 */
#pragma once

// What the squad manager tests build on: the bot world with a squad manager
// on the bot's entity between a cell recorder and an idle-unit recorder,
// unit kinds that take orders and reach everywhere (armed "rifle", "jet"
// and "tank" of one speed, unarmed "truck"), a base kind "yard" without a mover, and
// idle states that record which squad they were ticked for.

#include "Veltor.Mods.Common/AI/Squads/AiSquadManager.h"
#include "Veltor.Mods.Common/AI/Squads/AiSquadManagerConfig.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquad.h"
#include "Veltor.Mods.Common/AI/Squads/IdleUnitListener.h"
#include "Veltor.Mods.Common/AI/Squads/SquadState.h"
#include "Veltor.Mods.Common/AI/Squads/SquadStateMachine.h"
#include "Veltor.Mods.Common/Interfaces/Movement/ReachabilityExempt.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

#include "../Combat/AttackWorld.h"
#include "BotWorld.h"
#include "FuzzyUnits.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Takes orders, so the manager sees a unit; it goes nowhere.
class StandingMover final : public Object, public EntityMover {
public:
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength, WorldLength,
                                                  std::optional<Int3Position>, std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StandingMover>("SquadTestMover").Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The mover of a kind that reaches every cell.
class ReachingMover final : public MadeBy, public ReachabilityExempt {
public:
    // The exemption sits on this config, while the StandingMover made from it for an entity
    // carries none.
    ReachingMover() : MadeBy([] { return std::make_unique<StandingMover>(); }) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ReachingMover>("SquadTestReachingMover").Base<MadeBy>().Interface<ReachabilityExempt>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class IdleRecorder final : public Object, public IdleUnitListener {
public:
    void IdleUnitsUpdated(const std::vector<std::shared_ptr<SimEntity>>& idleUnits) override {
        // Adds one number for each report, so a test can check how often the manager reported as
        // well as how many units it named.
        Counts.push_back(static_cast<int32_t>(idleUnits.size()));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<IdleRecorder>("SquadTestIdleRecorder").Interface<IdleUnitListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<int32_t> Counts;
};

// Keeps the cells in the order they were reported, repeats included; an empty list proves that no
// report was made.
class CellRecorder final : public Object, public PositionListener {
public:
    void BaseCellChanged(PackedCell cell) override { BaseCells.push_back(cell); }
    void DefenseCellChanged(PackedCell cell) override { DefenseCells.push_back(cell); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CellRecorder>("SquadTestCellRecorder").Interface<PositionListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<PackedCell> BaseCells, DefenseCells;
};

// Writes the squad it is ticked for into the list.
class RecordingState final : public SquadState {
public:
    // The list belongs to the caller and must live at least as long as the state.
    explicit RecordingState(std::vector<const BotSquad*>& ticked) : ticked_(&ticked) {}
    void Enter(BotSquad&) override {}
    // Stores the address as an identity. The squad may be gone by the time the test compares it,
    // so the pointer must not be followed.
    void Tick(BotSquad& squad) override { ticked_->push_back(&squad); }
    void Leave(BotSquad&) override {}

private:
    std::vector<const BotSquad*>* ticked_;
};

// A weapon of three cells against ground targets.
inline std::shared_ptr<WeaponMountConfig> GroundGun() {
    auto weapon = HittingWeapon(3);
    // Set before the mount takes the weapon, as the pointer is moved away on the next line.
    weapon->validTargets = TargetTypeSet{"Ground"};
    return MountOf(std::move(weapon));
}

inline std::shared_ptr<ComponentConfig> FireAt() {
    auto attack = std::make_shared<FireAtConfig>();
    attack->EvaluateDefaultConditions();
    return attack;
}

// The lists are set first, so tune can replace them. The condition is evaluated last, so a
// Condition set by tune is the one that takes effect.
inline std::shared_ptr<AiSquadManagerConfig> SquadRules(const std::function<void(AiSquadManagerConfig&)>& tune = {}) {
    auto config = std::make_shared<AiSquadManagerConfig>();
    config->AirUnitTypes = {"jet"};
    config->DedicatedUnitTypes = {"tank"};
    config->BaseEntityTypes = {"yard"};
    config->ProtectedUnitTypes = {"yard"};
    if (tune) tune(*config);
    config->EvaluateDefaultCondition();
    return config;
}

struct SquadManagerWorld {
    explicit SquadManagerWorld(std::shared_ptr<AiSquadManagerConfig> rules = SquadRules())
        : config(rules), bot(PlayerConfigs(std::move(rules)), false, [](RulesWorld& w) {
              for (const char* armed : {"rifle", "jet", "tank"})
                  AddArmedKind(w, armed, Int3Position(2048, 2048, 0),
                               {GroundGun(), FireAt(), std::make_shared<ReachingMover>(),
                                std::make_shared<SpeedOnlyMover>(100)});
              // Has a mover and so takes orders, but no weapon; it serves as the unit that is
              // known and idle yet unfit to raid.
              AddArmedKind(w, "truck", Int3Position(2048, 2048, 0), {std::make_shared<ReachingMover>()});
              AddArmedKind(w, "yard", Int3Position(2048, 2048, 0), {});
          }) {
        using Idle = SquadStateMachine::IdleState;
        // The lambda holds this, so the world must stay at its address while the factories are
        // set. They are installed after bot is built, when the list they write to exists too.
        for (Idle state : {Idle::Ground, Idle::Air, Idle::Guard})
            SquadStateMachine::SetIdleStateFactory(state, [this] { return std::make_unique<RecordingState>(ticked); });
    }
    // Without this reset a squad formed later in another test could write into the list of a
    // destroyed world.
    ~SquadManagerWorld() {
        for (auto state : {SquadStateMachine::IdleState::Ground, SquadStateMachine::IdleState::Air,
                           SquadStateMachine::IdleState::Guard})
            SquadStateMachine::SetIdleStateFactory(state, {});
    }

    // The position of the entries is part of the setup: the manager collects its listeners in
    // component order, with the cell recorder ahead of itself.
    static std::vector<std::shared_ptr<ComponentConfig>> PlayerConfigs(std::shared_ptr<AiSquadManagerConfig> rules) {
        return {ControllerOf("normal"), Made([] { return std::make_unique<CellRecorder>(); }), std::move(rules),
                Made([] { return std::make_unique<IdleRecorder>(); })};
    }

    RulesWorld& W() { return bot.w; }
    SimulationWorld& World() { return bot.World(); }
    BotController& Bot() { return *bot.Active(); }
    AiSquadManager& Manager() { return bot.botEntity->Get<AiSquadManager>(); }
    IdleRecorder& Idle() { return bot.botEntity->Get<IdleRecorder>(); }
    CellRecorder& Cells() { return bot.botEntity->Get<CellRecorder>(); }

    // A unit of the kind for the owner (the bot's own by default) at the
    // position.
    SimEntity* Unit(const std::string& kind, Int3Position at = Int3Position(2048, 2048, 0),
                    ParticipantObject* owner = nullptr) {
        SimEntity* e = W().Described(kind, owner != nullptr ? owner : W().enemy);
        // The entity is created at the spot of its kind and then put in place by writing the
        // component, so no move order is involved.
        e->Get<Spot>().at = at;
        return e;
    }
    std::vector<SimEntity*> Units(int32_t count, const std::string& kind = "rifle") {
        std::vector<SimEntity*> made;
        for (int32_t i = 0; i < count; ++i) made.push_back(Unit(kind));
        return made;
    }
    // Gives the members in the squad's own order, which tests compare with the order the units
    // were made in.
    std::vector<SimEntity*> Members(const BotSquad& squad) const {
        std::vector<SimEntity*> members;
        for (const auto& [key, member] : squad.Members()) members.push_back(member.get());
        return members;
    }
    std::vector<SimEntity*> IdleList() {
        std::vector<SimEntity*> idle;
        for (const auto& unit : Manager().IdleUnits()) idle.push_back(unit.get());
        return idle;
    }
    std::vector<SimEntity*> KnownList() {
        std::vector<SimEntity*> known;
        for (const auto& [key, unit] : Manager().KnownUnits()) known.push_back(unit.get());
        return known;
    }

    // Must stay declared before bot. Members are initialised in this order, so the pointer is
    // copied here before it is moved into the bot's configs; the other way round it would be null.
    std::shared_ptr<AiSquadManagerConfig> config;
    BotWorld bot;
    std::vector<const BotSquad*> ticked;
};

} // namespace Veltor::Common::Testing
