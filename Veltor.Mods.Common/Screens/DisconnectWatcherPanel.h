#pragma once

// Watches the connection of a networked match on every tick. The first
// time it drops, the connection-failed window opens (at the next logic
// step) with only its quit button, which leaves the match; a panel reports
// one drop at most. A local game or a replay is never watched.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class FrameCommandManager;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class DisconnectWatcherPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view ManagerArgument = "orderManager";

    DisconnectWatcherPanel(WidgetNode& widget, SimulationWorld& world, FrameCommandManager& manager);
    ~DisconnectWatcherPanel() override;
    DisconnectWatcherPanel(const DisconnectWatcherPanel&) = delete;
    DisconnectWatcherPanel& operator=(const DisconnectWatcherPanel&) = delete;

    static std::unique_ptr<DisconnectWatcherPanel> Create(WidgetNode& widget, SimulationWorld& world,
                                                          FrameCommandManager& manager) {
        return std::make_unique<DisconnectWatcherPanel>(widget, world, manager);
    }

    // The watch step.
    void Tick() override;

    bool Handled() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct Capture;

private:
    std::shared_ptr<Capture> capture_;
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
