#pragma once

// A rules world for the cell-targeted abilities: the viewer ("Multi0", the
// local participant) carries a prerequisite registry, developer options and
// a ChargeTimerManager; the world entity keeps the selection; the default
// input mode is the passive one. "caster" entities stand where the test
// says and carry one ability of the shared configuration, which starts
// ready and charges for 250 ticks. Further descriptors go in before Start.

#include "Veltor.Game/Application/PassiveInputMode.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "TestSupport/Content/MemoryPackage.h"

#include "../Helpers/RulesWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {

// The centre of a cell of the test map (1024 units a cell).
inline Int3Position CellMiddle(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

// One pointer event an aiming mode is given, and what must come of it: one
// aimed command or none, and whether the mode ends.
struct AimingCase {
    const char* Name;
    PointerEventKind Kind;
    PointerButtons Button;
    PackedCell Cell;
    bool Commands;
    bool Ends;
};

template <class Config>
struct TargetedAbilityWorld {
    TargetedAbilityWorld() : config(std::make_shared<Config>()) {
        config->BeginsReady = true;
        config->ChargeTicks = 250;
        w.worldParts.push_back([] { return std::make_unique<SelectionSet>(); });
        w.viewerParts.push_back([this] { return std::make_unique<PrerequisiteRegistry>(w.World()); });
        w.viewerParts.push_back([] { return std::make_unique<DeveloperOptions>(false); });
        w.viewerParts.push_back([this] { return std::make_unique<ChargeTimerManager>(w.World()); });
    }

    // Adds the caster (after the test changed the configuration), builds the
    // world and makes one caster of the viewer at the position.
    void Start(Int3Position casterAt = CellMiddle(2, 2), std::vector<std::shared_ptr<ComponentConfig>> more = {}) {
        config->EvaluateDefaultConditions();
        std::vector<std::shared_ptr<ComponentConfig>> parts = {
            std::make_shared<MadeBy>([this] { return std::make_unique<Spot>(nextAt); }), config};
        for (auto& m : more) parts.push_back(std::move(m));
        w.AddDescriptor("caster", std::move(parts));
        w.Start();
        manager = &w.viewer->ParticipantEntity()->Get<ChargeTimerManager>();
        registry_.AddModule(TypeRegistry::EngineModuleName, [](TypeRegistry& r) { r.Add<PassiveInputMode>(); });
        manifest_ = std::make_unique<ContentManifest>(
            "p",
            ::Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"
                                                                 "DefaultInputMode: PassiveInputMode\n"}}),
            "manifest.yaml");
        creator_ = std::make_unique<ObjectCreator>(*manifest_, registry_);
        World().UseDefaultInputMode(*manifest_, *creator_);
        World().UseGameSettings(settings);
        nextAt = casterAt;
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        caster = World().CreateEntity(true, "caster", inits);
        w.kept.push_back(caster);
        World().Tick();
    }

    SimulationWorld& World() { return w.World(); }
    template <class F>
    void Unsynced(F&& f) {
        UnsyncedRegion::Run(false, &World(), std::forward<F>(f));
    }
    void Enter(const std::function<std::unique_ptr<CommandInputMode>()>& make) {
        Unsynced([&] { World().SetInputMode(make()); });
    }
    template <class M>
    M* Mode() {
        return dynamic_cast<M*>(World().InputMode());
    }
    // Every command the current mode gives for the input on the cell.
    std::vector<CommandRecord> Input(PointerEventKind kind, PointerButtons button, PackedCell cell) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = button;
        std::vector<CommandRecord> commands;
        auto* mode = Mode<CommandInputMode>();
        Unsynced([&] {
            for (const CommandRecord& c : mode->Order(World(), cell, Int2Pair{}, input)) commands.push_back(c);
        });
        return commands;
    }
    // Gives the case's event to the current mode and checks the outcome: an
    // aimed command is the configuration's, of the viewer's own entity, at
    // the cell (sub-cell 0), not queued and silent.
    void CheckAiming(const AimingCase& c) {
        const std::vector<CommandRecord> commands = Input(c.Kind, c.Button, c.Cell);
        EXPECT_EQ(Mode<CommandInputMode>() == nullptr, c.Ends) << c.Name;
        ASSERT_EQ(commands.size(), c.Commands ? 1u : 0u) << c.Name;
        if (!c.Commands) return;
        const CommandRecord& command = commands.front();
        EXPECT_EQ(command.Name(), config->CommandName) << c.Name;
        EXPECT_EQ(command.Subject().get(), w.viewer->ParticipantEntity()) << c.Name;
        EXPECT_EQ(command.Target().Cell(), c.Cell) << c.Name;
        EXPECT_EQ(command.Target().SubCell(), 0) << c.Name;
        EXPECT_FALSE(command.Queued()) << c.Name;
        EXPECT_TRUE(command.Silent()) << c.Name;
    }
    // The ability's command aimed at the cell, for the viewer.
    CommandRecord Command(PackedCell cell) {
        return CommandRecord::CreateWithTarget(config->CommandName, w.viewer->ParticipantEntity()->shared_from_this(),
                                               CommandTarget::Cell(*World().Map(), cell, 0), false);
    }

    RulesWorld w;
    std::shared_ptr<Config> config;
    GameSettings settings;
    Int3Position nextAt;
    std::shared_ptr<SimEntity> caster;
    ChargeTimerManager* manager = nullptr;

private:
    TypeRegistry registry_;
    std::unique_ptr<ContentManifest> manifest_;
    std::unique_ptr<ObjectCreator> creator_;
};

} // namespace Veltor::Common::Testing
