#pragma once

// The world entity's script component: once the world has loaded it builds
// the map's script context (the engine's global tables, then the script
// files), calls the scripts' WorldLoaded, and their Tick on every frame.
// A failing script is a fatal error of the match: it is logged, the
// scripts get no more calls and the game ends at the end of the frame.
// Game thread only.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class ScriptContext;
struct ScriptContextOptions;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ScriptComponentConfig;

class ScriptComponent final : public Object, public WorldLoadedListener, public TickingComponent {
public:
    explicit ScriptComponent(const ScriptComponentConfig& config);
    ~ScriptComponent() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    void WorldLoaded(SimulationWorld& world) override;
    void Tick(SimEntity& entity) override;

    // The context of the running scripts; null before the world has loaded,
    // for a map without scripts, and when the scripts could not be loaded.
    ScriptContext* Context() const noexcept { return context_.get(); }
    // Whether the map's scripts failed (also while loading).
    bool FatalErrorOccurred() const noexcept;
    // How the context reads files and writes its output (tools and tests);
    // the context's defaults otherwise. Before the world has loaded.
    void UseContextOptions(const ScriptContextOptions& options);

private:
    std::vector<std::string> scripts_;
    // The classes the context binds: the content's, as its object creator
    // knows them.
    TypeRegistry types_;
    std::unique_ptr<ScriptContextOptions> options_;
    std::unique_ptr<ScriptContext> context_;
    bool loadFailed_ = false;
};

} // namespace Veltor::Common
