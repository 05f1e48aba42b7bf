#pragma once

// Visual feedback on the target of a command, a component of the world
// entity. A command the rules give a marker sequence plays that marker once
// at the target's centre; otherwise an entity target flashes (an overlay or
// a tint, made at the end of the frame), a ground target shows the ground
// marker, and a frozen image flashes at once. It keeps no state between
// calls: what it shows are world effects that end by themselves.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/World/CommandTargetFlashConfig.h"

#include <functional>
#include <string>
#include <string_view>

namespace Veltor {
class CommandTarget;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class CommandTargetFlash final : public Object {
public:
    // (world, position, image, sequence, palette): shows a marker animation.
    using MarkerSpawner =
        std::function<void(SimulationWorld&, Int3Position, const std::string&, const std::string&, const std::string&)>;

    // Markers through SpawnMarkerEffect. The configuration must outlive
    // the component.
    explicit CommandTargetFlash(const CommandTargetFlashConfig& config);
    // ArgumentNullError for an empty spawner.
    CommandTargetFlash(const CommandTargetFlashConfig& config, MarkerSpawner spawnMarker);

    const CommandTargetFlashConfig& Config() const noexcept { return *config_; }

    // Shows the feedback for the command on the target; true when something
    // was shown or queued, false for a target of no kind.
    bool ShowFor(SimulationWorld& world, std::string_view command, const CommandTarget& target) const;

    // Queues a one-shot animation of the image's sequence at the position,
    // made at the end of the frame. Nothing is made in a world that shows
    // no sequences (a server's).
    static void SpawnMarkerEffect(SimulationWorld& world, Int3Position position, const std::string& image,
                                  const std::string& sequence, const std::string& palette);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const CommandTargetFlashConfig* config_;
    MarkerSpawner spawnMarker_;
};

} // namespace Veltor::Common
