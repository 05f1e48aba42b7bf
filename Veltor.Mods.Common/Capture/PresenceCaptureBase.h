#pragma once

// The owner of an entity follows the entities that stand in its area:
// entities whose PresenceCapturerConfig shares a claim tag with the
// configuration count, in the order they came in, and the first of them
// decides. When the first's owner differs, the entity goes over to it at
// the end of the frame; when the area empties it falls back to the owner
// it was made with (unless KeepWhenEmpty). With RequireUncontested the area
// captures only while everyone inside is allied with the first, and a
// captured entity falls back at once when that stops. With CaptureOnce the
// area is given up after the first capture. The variants place the area
// with the world's triggers; the base keeps the list and decides.
//
// While an owner change is applied (the entity leaves and enters the world
// under its new owner), and for the rest of that world tick, the area and
// the list are kept as they are and the triggers' reports are ignored.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Capture/PresenceCaptureConfigBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class PresenceCaptureBase : public Object,
                            public AddedToWorldListener,
                            public RemovedFromWorldListener,
                            public TickingComponent,
                            public OverlayProvider {
public:
    static constexpr int32_t NoTrigger = -1;

    ParticipantObject* InitialOwner() const noexcept { return initialOwner_; }
    const PresenceCaptureConfigBase& Config() const noexcept { return *config_; }
    SimEntity& Entity() const noexcept { return *entity_; }
    // The counted entities in the area, in the order they came in.
    std::vector<SimEntity*> Inside() const;
    int32_t TriggerId() const noexcept { return triggerId_; }
    Int3Position LastPosition() const noexcept { return lastPosition_; }
    bool Suspended() const;

    // The owner is not the one the entity was made with.
    bool IsCaptured() const;
    // Whether the entity counts in the area.
    bool Qualifies(const SimEntity& other) const;

    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    // Moves the area after the entity when its centre changed.
    void Tick(SimEntity& entity) override;
    // The triggers' callbacks.
    void OnEntered(SimEntity& other);
    void OnExited(SimEntity& other);

    bool Partitioned() const override { return false; }
    // The area while the entity is in the world and DrawArea is set.
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Takes the entity's owner as it is now as the first owner.
    PresenceCaptureBase(SimEntity& entity, const PresenceCaptureConfigBase& config);

    virtual RenderablePtr AreaRenderable(const SimEntity& entity) const = 0;
    virtual void UpdateArea(SimEntity& entity) = 0;
    virtual void RemoveArea(SimEntity& entity, int32_t id) = 0;
    virtual int32_t AddArea(SimEntity& entity) = 0;

    // Callbacks for the triggers that do nothing once the entity is gone.
    std::function<void(SimEntity&)> EnterCallback();
    std::function<void(SimEntity&)> ExitCallback();

private:
    void Reevaluate();
    // The source is the entity taking it over, or the first owner's own
    // entity for a fall-back.
    void QueueOwnerChange(SimEntity& source, ParticipantObject* newOwner);
    void ApplyOwnerChange(SimEntity& source, ParticipantObject* newOwner);

    ParticipantObject* initialOwner_;
    const PresenceCaptureConfigBase* config_;
    SimEntity* entity_;
    std::vector<std::weak_ptr<SimEntity>> inside_;
    int32_t triggerId_ = NoTrigger;
    Int3Position lastPosition_;
    // Set while an owner change is applied; it lapses when the world tick
    // after suspendedFrame_ begins, unless suspendedForGood_ holds.
    bool suspended_ = false;
    bool suspendedForGood_ = false;
    int32_t suspendedFrame_ = 0;
};

} // namespace Veltor::Common
