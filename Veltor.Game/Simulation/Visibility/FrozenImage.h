#pragma once

// What one participant (the viewer) last saw of an entity: its footprint
// cells that the viewer had explored, its centre, owner, target positions
// and damage state. The viewer is shown the image while none of its
// footprint cells is visible; once the viewer sees the area again and the
// entity is gone, the viewer's FrozenImageLayer drops the image. The rules
// component that freezes entities makes images, refreshes them and gives
// them their appearance.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Map/ProjectedMapCoord.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {

class FrozenImage;
class ParticipantObject;
class SimEntity;
class VisibilityLayer;

// Told when an image starts or stops being shown.
class FrozenImageListener {
public:
    virtual ~FrozenImageListener() = default;
    virtual void ShownChanged(FrozenImage& image) = 0;
};

class FrozenImage {
public:
    // Frames a flash lasts.
    static constexpr int32_t FlashDuration = 5;

    // The footprint keeps the cells the viewer has explored, in their
    // order. ArgumentError naming the entity and every cell with its
    // explored state when the viewer has explored none of them;
    // InvalidOperationError when the viewer has no participant entity with
    // a visibility layer. The listener may be null.
    FrozenImage(std::shared_ptr<SimEntity> entity, FrozenImageListener* listener,
                std::span<const ProjectedMapCoord> cells, ParticipantObject& viewer, bool needsRefresh);
    ~FrozenImage();
    FrozenImage(const FrozenImage&) = delete;
    FrozenImage& operator=(const FrozenImage&) = delete;

    // The entity's ID.
    uint32_t ID() const noexcept { return id_; }
    const std::shared_ptr<SimEntity>& Entity() const noexcept { return entity_; }
    // The entity, or null once it is dead.
    SimEntity* LiveEntity() const;
    ParticipantObject& Viewer() const noexcept { return *viewer_; }
    const std::vector<ProjectedMapCoord>& Footprint() const noexcept { return footprint_; }
    Int3Position CenterPosition() const noexcept { return centre_; }
    const std::vector<Int3Position>& TargetPositions() const noexcept { return targetPositions_; }

    // The owner as last refreshed; an image is valid while it has one.
    ParticipantObject* Owner() const noexcept { return owner_; }
    void SetOwner(ParticipantObject* owner) noexcept { owner_ = owner; }
    bool IsValid() const noexcept { return owner_ != nullptr; }
    void Invalidate() noexcept { owner_ = nullptr; }
    int32_t DamageState() const noexcept { return damageState_; }
    void SetDamageState(int32_t value) noexcept { damageState_ = value; }
    // The target types of the entity's enabled sources, as last refreshed.
    TargetTypeSet TargetTypes() const noexcept { return targetTypes_; }
    void SetTargetTypes(TargetTypeSet value) noexcept { targetTypes_ = value; }

    // Takes the entity's owner, target types, target positions and damage
    // state.
    void Refresh();
    // Hidden when one of the entity's visibility modifiers (as the entity
    // had them when the image was made) hides it from the viewer.
    void UpdateHiddenByModifiers();
    // Shown while no footprint cell is visible to the viewer, shrouded while
    // none is even explored; tells the listener when Shown changes.
    void UpdateVisibility();
    // One frame: the flash runs down, and a marked visibility update runs.
    void Tick();

    bool Shown() const noexcept { return shown_; }
    void SetShown(bool value) noexcept { shown_ = value; }
    bool HiddenByModifiers() const noexcept { return hiddenByModifiers_; }
    void SetHiddenByModifiers(bool value) noexcept { hiddenByModifiers_ = value; }
    bool Shrouded() const noexcept { return shrouded_; }
    void SetShrouded(bool value) noexcept { shrouded_ = value; }
    // Set when the image becomes shown; the freezing component clears it.
    bool NeedsRefresh() const noexcept { return needsRefresh_; }
    void SetNeedsRefresh(bool value) noexcept { needsRefresh_ = value; }
    bool NeedsVisibilityUpdate() const noexcept { return needsVisibilityUpdate_; }
    void SetNeedsVisibilityUpdate(bool value) noexcept { needsVisibilityUpdate_ = value; }

    // Flashes the image in the colour's tint at that alpha.
    void Flash(ArgbColor colour, float alpha);
    // Flashes the image in a tint (red, green, blue in 0..1), alpha unchanged.
    void Flash(std::array<float, 3> tint);
    int32_t FlashTicks() const noexcept { return flashTicks_; }
    void RunDownFlash() noexcept {
        if (flashTicks_ > 0) --flashTicks_;
    }
    // The flash copies show on frames with an even, positive count.
    bool FlashVisible() const noexcept { return flashTicks_ > 0 && flashTicks_ % 2 == 0; }
    std::array<float, 3> FlashTint() const noexcept { return flashTint_; }
    int32_t FlashTintFlags() const noexcept { return flashTintFlags_; }
    bool FlashAlphaOn() const noexcept { return flashAlphaOn_; }
    float FlashAlpha() const noexcept { return flashAlpha_; }

    // The entity's extent on the world's pixel plane as last refreshed
    // (the freezing component stores them), for picking and drawing the
    // image: an interaction polygon (empty: none) and render rectangles.
    const Polygon& InteractionPolygon() const noexcept { return interactionPolygon_; }
    void SetInteractionPolygon(Polygon polygon) { interactionPolygon_ = std::move(polygon); }
    const std::vector<IntRect>& RenderRects() const noexcept { return renderRects_; }
    void SetRenderRects(std::vector<IntRect> rects) { renderRects_ = std::move(rects); }

    // What the image looks like, as the freezing component remembered it,
    // and a second remembered set of its own use.
    const RenderableList& RememberedRenderables() const noexcept { return renderables_; }
    void SetRenderables(RenderableList renderables) { renderables_ = std::move(renderables); }
    const RenderableList& SecondRenderables() const noexcept { return secondRenderables_; }
    void SetSecondRenderables(RenderableList renderables) { secondRenderables_ = std::move(renderables); }
    // Nothing while shrouded; otherwise the remembered renderables, followed,
    // on the frames the flash shows, by a flash-tinted copy of each one that
    // can be tinted and takes flashes.
    RenderableList Renderables() const;
    // Not shrouded, and something is remembered.
    bool HasRenderables() const noexcept { return !shrouded_ && !renderables_.empty(); }
    // The renderable in the flash tint (its own tint flags kept, the flash's
    // added) and, when the flash sets one, the flash alpha.
    // InvalidCastError for a renderable that cannot be tinted.
    RenderablePtr ApplyFlashTint(const Renderable& renderable) const;

    // "<descriptor> #<ID>" with " (valid)" or " (invalid)".
    std::string ToString() const;

private:
    std::vector<ProjectedMapCoord> footprint_;
    std::shared_ptr<SimEntity> entity_;
    FrozenImageListener* listener_;
    const VisibilityLayer* viewerLayer_;
    std::vector<Int3Position> targetPositions_;
    ParticipantObject* viewer_;
    ParticipantObject* owner_ = nullptr;
    TargetTypeSet targetTypes_;
    std::vector<const VisibilityModifier*> visibilityModifiers_;
    Int3Position centre_;
    uint32_t id_;
    int32_t damageState_ = 0;
    bool shown_ = true;
    bool hiddenByModifiers_ = false;
    bool shrouded_ = false;
    bool needsRefresh_;
    bool needsVisibilityUpdate_ = false;
    int32_t flashTicks_ = 0;
    int32_t flashTintFlags_ = 0;
    std::array<float, 3> flashTint_{};
    bool flashAlphaOn_ = false;
    float flashAlpha_ = 0.0f;
    Polygon interactionPolygon_;
    std::vector<IntRect> renderRects_;
    RenderableList renderables_;
    RenderableList secondRenderables_;
};

} // namespace Veltor
