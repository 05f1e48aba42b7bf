#pragma once

// Builds a world's user interface, a component of the world entity. When
// the world has loaded it opens the world's window and loads the root
// widget of the world's kind under the user-interface root; while a saved
// game is being caught up the root stays hidden (not drawn, ticked or given
// input) and the interface is not reset. The reveal shows the root and,
// unless a replay is playing, unpauses the world and runs the click action
// of the root's start child outside the synchronised simulation.
//
// Decided: the reveal comes at once after loading when nothing is being
// caught up, else when the catch-up ends. Without a widget loader (a world
// played headless) it builds nothing.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class WorldUiLoaderConfig;

class WorldUiLoader final : public Object,
                            public WorldLoadedListener,
                            public CatchUpEndListener,
                            public EntityDisposingListener {
public:
    // The argument under which the world's window finds its world.
    static constexpr std::string_view WorldArgument = "world";
    // The presenter (WorldRenderer*) of the world, given to the root with
    // the world when it shows that world.
    static constexpr std::string_view RendererArgument = "worldRenderer";
    // The frame command manager that runs the world, when one does.
    static constexpr std::string_view ManagerArgument = "orderManager";
    // The root's child whose click action the reveal runs.
    static constexpr std::string_view StartChildId = "WORLD_START";

    explicit WorldUiLoader(const WorldUiLoaderConfig& config) : config_(config) {}

    void WorldLoaded(SimulationWorld& world) override;
    void CatchUpEnded(SimulationWorld& world) override { RevealRootWidget(world); }
    // The world's interface goes with the world, while what its panels
    // subscribed to is still there to let go of.
    void Disposing(SimEntity& entity) override;

    // Resets the interface when configured, then opens the world's window.
    void OpenWorldWindow(SimulationWorld& world);
    void LoadRootWidget(SimulationWorld& world);
    // InvalidOperationError before the root widget was loaded.
    void RevealRootWidget(SimulationWorld& world);

    const std::shared_ptr<WidgetNode>& RootWidget() const noexcept { return rootWidget_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WorldUiLoaderConfig& config_;
    std::shared_ptr<WidgetNode> rootWidget_;
};

} // namespace Veltor::Common
