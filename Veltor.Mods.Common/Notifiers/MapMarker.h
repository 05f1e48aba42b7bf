#pragma once

// Marks the target of the marker command for the entity's side: one marker
// effect at a time in the world (a new command replaces the old marker),
// the notification for a viewer allied to the owner, and one highlight at
// a time in the world's highlight list. The effect comes from a command and
// is the same on every peer; the highlight is the local player's view.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Notifiers/MapMarkerConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class WorldEffect;
}

namespace Veltor::Common {

class TimedHighlight;
class TimedHighlightList;

class MapMarker : public Object, public CreatedListener, public CommandReceiver {
public:
    explicit MapMarker(const MapMarkerConfig& config) : config_(&config) {}

    const MapMarkerConfig& Config() const noexcept { return *config_; }
    // The marker now in the world, or null (also once it ran out).
    const WorldEffect* CurrentMarker(const SimulationWorld& world) const;
    // The highlight now shown, or null.
    const TimedHighlight* CurrentHighlight() const noexcept { return currentHighlight_.get(); }

    void Created(SimEntity& entity) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void PlaceMarker(SimEntity& entity, Int3Position at);

    const MapMarkerConfig* config_;
    TimedHighlightList* highlights_ = nullptr;
    const WorldEffect* currentMarker_ = nullptr;
    std::shared_ptr<TimedHighlight> currentHighlight_;
};

} // namespace Veltor::Common
