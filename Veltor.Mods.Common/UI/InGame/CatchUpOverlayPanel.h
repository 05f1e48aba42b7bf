#pragma once

// The overlay shown while the match's manager replays frames to catch up
// with a saved game or a running match: its progress bar (ProgressId)
// shows the network frame against the catch-up target, and Escape leaves
// the match for the menus. The engine's catch-up screen flag is raised
// while an overlay exists.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Veltor {
struct KeyboardInput;
class SimulationWorld;
class WidgetNode;
class WorldCommandManager;
} // namespace Veltor

namespace Veltor::Common {

class CatchUpOverlayPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view ProgressId = "CATCHUP_PROGRESS";
    // The key handler list the Escape handler joins, when the widget is
    // not one itself.
    static constexpr std::string_view KeysId = "CATCHUP_KEYS";

    // leave: what Escape runs; none: the engine's (the local game, the
    // windows closed, the shell map). NullReferenceError for a world
    // without a command manager, or without the bar or the key listener.
    CatchUpOverlayPanel(WidgetNode& widget, SimulationWorld& world, std::function<void()> leave = {});
    // Over the manager itself, which must outlive the overlay.
    CatchUpOverlayPanel(WidgetNode& widget, const WorldCommandManager& manager, std::function<void()> leave);
    ~CatchUpOverlayPanel() override;

    static std::unique_ptr<CatchUpOverlayPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<CatchUpOverlayPanel>(widget, world);
    }

    // network frame x 100 / catch-up target; 0 while the target is not
    // positive.
    static int32_t Progress(const WorldCommandManager& manager);
    // An Escape press leaves and is taken; every other input is not.
    bool HandleKey(const KeyboardInput& input);

    static bool Shown() noexcept;

    using WidgetLogic::Dispose;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    std::function<void()> leave_;
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
