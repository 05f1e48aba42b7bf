#pragma once

// A charge world whose default input mode is the passive one, with one
// caster of a ready ability, for the aiming modes' tests.

#include "Veltor.Game/Application/PassiveInputMode.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryPackage.h"

#include "ChargeWorld.h"

#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {

class AimingWorld {
public:
    AimingWorld() {
        t.ability->BeginsReady = true;
        t.Start();
        registry_.AddModule(TypeRegistry::EngineModuleName, [](TypeRegistry& r) { r.Add<PassiveInputMode>(); });
        manifest_ = std::make_unique<ContentManifest>(
            "p",
            Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"
                                                               "DefaultInputMode: PassiveInputMode\n"}}),
            "manifest.yaml");
        creator_ = std::make_unique<ObjectCreator>(*manifest_, registry_);
        t.World().UseDefaultInputMode(*manifest_, *creator_);
        t.World().UseGameSettings(settings);
        t.Caster();
        t.Tick();
    }
    template <class F>
    void Unsynced(F&& f) {
        UnsyncedRegion::Run(false, &t.World(), std::forward<F>(f));
    }
    // Makes the world's input mode from what the factory gives.
    void Enter(const std::function<std::unique_ptr<CommandInputMode>()>& make) {
        Unsynced([&] { t.World().SetInputMode(make()); });
    }
    template <class M>
    M* Mode() {
        return dynamic_cast<M*>(t.World().InputMode());
    }
    // Every command the current mode gives for the input on the cell.
    std::vector<CommandRecord> Input(const PointerInput& input, PackedCell cell) {
        std::vector<CommandRecord> commands;
        auto* mode = Mode<CommandInputMode>();
        Unsynced([&] {
            for (const CommandRecord& c : mode->Order(t.World(), cell, Int2Pair{}, input)) commands.push_back(c);
        });
        return commands;
    }

    ChargeWorld t;
    GameSettings settings;

private:
    TypeRegistry registry_;
    std::unique_ptr<ContentManifest> manifest_;
    std::unique_ptr<ObjectCreator> creator_;
};

} // namespace Veltor::Common::Testing
