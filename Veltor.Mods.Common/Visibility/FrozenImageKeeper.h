#pragma once

// Keeps, for every participant of the match, a frozen image of its entity:
// the last look that participant had of it. While the participant sees the
// entity its image is marked for a new capture on every change of sight,
// and the render pass captures marked images; once the entity leaves sight
// the image keeps its last capture and the entity's own renderables are
// withheld from that viewer (never while the component captures). Stances
// within AlwaysVisibleStances see the entity regardless.
//
// A participant gets an image once it has a frozen-image layer and has
// explored a cell of the entity (looked for every tick, so that a building
// first seen, or explored with the whole map, is remembered from then on);
// until then its record answers sight from its visibility layer directly
// (and a participant without one sees all).
// An image that the match's start gave a participant who has not seen the
// entity yet follows the entity until it does (a building placed at the
// start still rises then); after that it keeps its last capture.
// The images, their captures and SeenByMask are presentation: the world's
// hash never reads them.

#include "Veltor.Game/Map/ProjectedMapCoord.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/PerParticipantTable.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Visibility/FrozenImageKeeperConfig.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class WorldProjection;
}

namespace Veltor::Common {

class FrozenImageKeeper : public Object,
                          public RenderModifier,
                          public RenderTickingComponent,
                          public AddedToWorldListener,
                          public TickingComponent,
                          public FrozenImageListener {
public:
    struct ImageRecord {
        // The participant's frozen-image layer owns the image; null until the
        // participant can keep one, and again once the layer drops it.
        std::weak_ptr<FrozenImage> Image;
        bool Shown = false;
        // The participant has seen the entity since the image was made.
        bool Sighted = false;
    };

    explicit FrozenImageKeeper(const FrozenImageKeeperConfig& config) : config_(&config) {}

    const FrozenImageKeeperConfig& Config() const noexcept { return *config_; }
    const std::vector<ProjectedMapCoord>& FootprintCoords() const noexcept { return footprintCoords_; }
    int32_t SeenByMask() const noexcept { return seenByMask_; }
    bool ImagesEnabled() const noexcept { return imagesEnabled_; }
    bool Capturing() const noexcept { return capturing_; }
    bool InWorld() const noexcept { return inWorld_; }
    // The participant's record; IndexOutOfRangeError before the entity is
    // in the world or for an index outside the table.
    ImageRecord& RecordOf(int32_t index) const;

    // Fixes the footprint and whether images start marked, builds the table
    // and queues the first marking of images for the end
    // of the frame.
    void AddedToWorld(SimEntity& entity) override;
    // Makes the images of the participants that have explored a cell of
    // the entity since the last tick.
    void Tick(SimEntity& entity) override;
    // An image's sight changed (its Shown flag: the entity is out of sight).
    void ShownChanged(FrozenImage& image) override;
    void OnViewerSightChanged(FrozenImage& image) { ShownChanged(image); }
    // Marks the participant's image (made now when it can be) and refreshes it.
    void RefreshForViewer(SimEntity& entity, const ParticipantObject& participant);
    // Unlinks the owner's image from its listener.
    void ClearOwnerImageLink(SimEntity& entity);

    bool IsShownTo(const SimEntity& entity, const ParticipantObject* viewer) const;
    bool ViewerSeesEntity(const ParticipantObject& viewer) const;

    RenderableList ModifyRenderables(const SimEntity& entity, const WorldDrawView& view,
                                     RenderableList renderables) const override;
    // Captures through the view when it also projects onto the pixel plane.
    void RenderTick(WorldDrawView& view, SimEntity& entity) override;
    // Once per render pass: every marked image takes the entity's current
    // renderables, render rectangles and outline (asked once per pass).
    void CaptureMarkedImages(const WorldDrawView& view, const WorldProjection& projection, SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void SetBit(FrozenImage& image, int32_t index);
    void Register();
    // The participant's image when it has a frozen-image layer and has
    // explored a footprint cell, filed in that layer; else null.
    std::shared_ptr<FrozenImage> TryMakeImage(SimEntity& entity, ParticipantObject& participant);
    int32_t IndexOf(const ParticipantObject& participant) const;

    const FrozenImageKeeperConfig* config_;
    SimEntity* entity_ = nullptr;
    std::vector<ProjectedMapCoord> footprintCoords_;
    PerParticipantTable<ImageRecord> imageTable_;
    int32_t seenByMask_ = 0;
    bool imagesEnabled_ = false;
    bool capturing_ = false;
    bool inWorld_ = false;
};

} // namespace Veltor::Common
