#pragma once

// A cargo world for the cell relocation's tests: a transport with a cooldown
// of 30 ticks, a counter of 3, a cell relocation and a follow-up log, and
// infantry with logs of their own. The viewer has explored the whole map
// unless a test says otherwise. With input, the world's default input mode
// is the passive one, so that modes can be entered and left.

#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CountGatedAction.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CounterComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/RelocationFollowUp.h"

#include "TestSupport/Worlds/PassiveDefaultInput.h"

#include "Veltor.Mods.Common/Transport/Cargo/CargoWorld.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Veltor::Tesk::Testing {

using Common::Testing::CargoWorld;
using Common::Testing::MadeBy;

// Records every hand-over to its entity.
class FollowUpLog final : public Object, public RelocationFollowUp {
public:
    struct Call {
        SimEntity* Entity;
        SimEntity* Source;
        Object* First;
        Object* Second;
    };
    void FollowUp(SimEntity& entity, SimEntity& source, Object* first, Object* second) override {
        calls.push_back({&entity, &source, first, second});
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FollowUpLog>("RelocationTestFollowUpLog").Interface<RelocationFollowUp>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<Call> calls;
};

// A transport with a cooldown of 30 ticks, a counter of 3 and a follow-up
// log; infantry with logs of their own. The viewer has explored the whole
// map unless a test says otherwise.
struct RelocationWorld {
    static std::shared_ptr<CooldownComponentConfig> MakeCooldown() {
        auto config = std::make_shared<CooldownComponentConfig>();
        config->Cooldown = 30;
        config->EvaluateDefaultConditions();
        return config;
    }
    static std::shared_ptr<CounterComponentConfig> MakeCounter() {
        auto config = std::make_shared<CounterComponentConfig>();
        config->Count = 3;
        return config;
    }
    static std::shared_ptr<MadeBy> MakeLog() {
        return std::make_shared<MadeBy>([] { return std::make_unique<FollowUpLog>(); });
    }

    static std::shared_ptr<EntityCellTargetComponentConfig> MakeRelocation() {
        auto config = std::make_shared<EntityCellTargetComponentConfig>();
        config->RangeCircleCells = 4;
        config->EvaluateDefaultCondition();
        return config;
    }

    explicit RelocationWorld(bool explored = true) : w({cooldown, counter, relocation, MakeLog()}, {MakeLog()}) {
        if (explored) w.visibility->ExploreAll();
    }

    // Gives the world a passive default input mode and the settings.
    void EnableInput() { input_.Use(w.World(), settings); }
    template <class F>
    void Unsynced(F&& f) {
        UnsyncedRegion::Run(false, &w.World(), std::forward<F>(f));
    }
    void Enter(std::unique_ptr<Common::CommandInputMode> mode) {
        Unsynced([&] { w.World().SetInputMode(std::move(mode)); });
    }
    template <class M>
    M* Mode() {
        return dynamic_cast<M*>(w.World().InputMode());
    }
    // Every command the current mode gives for the input on the cell.
    std::vector<CommandRecord> Input(const PointerInput& input, PackedCell cell) {
        std::vector<CommandRecord> commands;
        auto* mode = Mode<Common::CommandInputMode>();
        Unsynced([&] {
            for (const CommandRecord& c : mode->Order(w.World(), cell, Int2Pair{}, input)) commands.push_back(c);
        });
        return commands;
    }

    std::shared_ptr<CountGatedAction> Relocate(SimEntity& entity, SimEntity* source, CountGatedAction::Settings s) {
        auto action = std::make_shared<CountGatedAction>(
            *w.World().Map(), source != nullptr ? source->shared_from_this() : nullptr, std::move(s));
        entity.QueueAction(false, action);
        return action;
    }
    // Explores every cell of the map but the given ones.
    void ExploreAllBut(const std::vector<PackedCell>& hidden) {
        std::vector<MapCoord> cells;
        for (int32_t x = 0; x < 8; ++x)
            for (int32_t y = 0; y < 8; ++y)
                if (std::find(hidden.begin(), hidden.end(), PackedCell(x, y)) == hidden.end())
                    cells.push_back(PackedCell(x, y).ToMapCoord(*w.World().Map()));
        w.visibility->ExploreCells(cells);
    }
    static FollowUpLog& LogOf(const SimEntity& e) { return e.Get<FollowUpLog>(); }

    std::shared_ptr<CooldownComponentConfig> cooldown = MakeCooldown();
    std::shared_ptr<CounterComponentConfig> counter = MakeCounter();
    std::shared_ptr<EntityCellTargetComponentConfig> relocation = MakeRelocation();
    GameSettings settings;

private:
    Veltor::Testing::PassiveDefaultInput input_;

public:
    CargoWorld w;
};

} // namespace Veltor::Tesk::Testing
