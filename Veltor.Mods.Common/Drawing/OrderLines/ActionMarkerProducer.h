#pragma once

// Yields the target markers of an entity's pending actions: for each action
// of its chain that is neither finished nor being cancelled, each marker the
// action offers whose target is still valid, as a sprite at the target's
// position below everything else (depth offset -511) in the component's
// palette.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Entities/EntityActionState.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor {
class SpriteFrame;
} // namespace Veltor

namespace Veltor::Common {

class ActionMarkerSource {
public:
    struct TargetMarker {
        std::shared_ptr<const SpriteFrame> Sprite;
        bool TargetValid = false;
        Int3Position Position;
    };
    struct PendingAction {
        EntityActionState State = EntityActionState::Queued;
        std::vector<TargetMarker> Markers;
    };

    virtual ~ActionMarkerSource() = default;
    // The entity's chain, first action first.
    virtual std::vector<PendingAction> Actions() const = 0;

protected:
    ActionMarkerSource() = default;
    ActionMarkerSource(const ActionMarkerSource&) = default;
    ActionMarkerSource& operator=(const ActionMarkerSource&) = default;
};

class ActionMarkerProducer final : public DrawItemProducer {
public:
    static constexpr int32_t MarkerDepthOffset = -511;

    // The source must outlive the walk.
    ActionMarkerProducer(const ActionMarkerSource& source, std::optional<PaletteReference> palette)
        : source_(&source), palette_(std::move(palette)) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<ActionMarkerProducer>(*source_, palette_);
    }
    RenderablePtr Produce(int32_t step) override;

private:
    const ActionMarkerSource* source_;
    std::optional<PaletteReference> palette_;
    // Read when the walk starts.
    std::optional<std::vector<ActionMarkerSource::PendingAction>> actions_;
    std::size_t action_ = 0;
    std::size_t marker_ = 0;
};

} // namespace Veltor::Common
