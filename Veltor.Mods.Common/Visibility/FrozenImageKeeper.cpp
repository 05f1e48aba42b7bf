/*
 * Decides for each participant whether an entity is drawn live or replaced by a remembered image,
 * and keeps those images up to date. Entering the world fixes the footprint and builds one record
 * per participant; ticks then supply missing images, and sight changes update the records and mark
 * images. A render pass later captures the entity once and hands the result to every marked image.
 * The record index, the order of the world's participants and the bit in the seen mask all go
 * together, so that order must stay stable.
 */
#include "Veltor.Mods.Common/Visibility/FrozenImageKeeper.h"

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageScreenIndex.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/WorldProjection.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponent.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOptionConfig.h"
#include "Veltor.Mods.Common/MatchOptions/MatchSettingsOf.h"
#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"
#include "Veltor.Mods.Common/Visibility/ConcealmentState.h"
#include "Veltor.Mods.Common/Visibility/EntityPlaceCells.h"

namespace Veltor::Common {

namespace {

// Structures are remembered by everyone from the start when the match's
// switch is on: the lobby's value, else the default of the world's match
// option, else the component's own.
bool ImagesAtStartOf(const SimulationWorld& world, bool fallback) {
    if (const SimEntity* worldEntity = world.WorldEntity())
        if (const MatchOptionConfig* option = FindConfig<MatchOptionConfig>(*worldEntity)) fallback = option->Enabled;
    return SwitchOf(world, MatchOptionConfig::OptionId, fallback);
}

// Null covers a participant without an entity, with a destroyed one, or without the layer; callers
// take all three to mean that no image can be kept.
FrozenImageLayer* ImageLayerOf(const ParticipantObject& participant) {
    SimEntity* own = participant.ParticipantEntity();
    return own == nullptr || own->Destroyed() ? nullptr : own->GetOrDefault<FrozenImageLayer>();
}

} // namespace

FrozenImageKeeper::ImageRecord& FrozenImageKeeper::RecordOf(int32_t index) const {
    if (!inWorld_) throw IndexOutOfRangeError("The entity's frozen images are made when it enters the world.");
    return imageTable_[index];
}

// Matches by address, not by value. Callers treat -1 as an unknown participant and do nothing.
int32_t FrozenImageKeeper::IndexOf(const ParticipantObject& participant) const {
    const std::vector<ParticipantObject*>& all = entity_->World().Participants();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == &participant) return static_cast<int32_t>(i);
    return -1;
}

std::shared_ptr<FrozenImage> FrozenImageKeeper::TryMakeImage(SimEntity& entity, ParticipantObject& participant) {
    FrozenImageLayer* layer = ImageLayerOf(participant);
    const VisibilityLayer* sight = ViewerLayer(participant);
    if (layer == nullptr || sight == nullptr) return nullptr;
    bool explored = false;
    for (ProjectedMapCoord pc : footprintCoords_) explored = explored || sight->ExploredGridAt(pc);
    // The lookup by ID keeps a layer from holding two images of the same entity.
    if (!explored || layer->GetById(entity.ID()) != nullptr) return nullptr;
    auto image =
        std::make_shared<FrozenImage>(entity.shared_from_this(), this, footprintCoords_, participant, imagesEnabled_);
    // The records hold only weak pointers, so the layer's reference is what keeps the image alive
    // after this call; without it the image would expire and be made again on the next tick.
    layer->Add(image);
    return image;
}

void FrozenImageKeeper::AddedToWorld(SimEntity& entity) {
    // The entity, the footprint and imagesEnabled_ must be set before the table is built, because
    // TryMakeImage reads the footprint and the switch for every participant.
    entity_ = &entity;
    footprintCoords_.clear();
    for (MapCoord mc : EntityPlaceCells(entity)) footprintCoords_.emplace_back(mc);
    // A concealing entity must not be remembered before anyone saw it.
    imagesEnabled_ = ImagesAtStartOf(entity.World(), config_->ImagesAtStart) &&
                     entity.GetOrDefault<FootprintComponent>() != nullptr &&
                     entity.GetOrDefault<ConcealmentState>() == nullptr;
    imageTable_ = PerParticipantTable<ImageRecord>(entity.World(), [&](ParticipantObject& p) {
        ImageRecord record;
        std::shared_ptr<FrozenImage> image = TryMakeImage(entity, p);
        record.Image = image;
        // The two flags are opposites: the image's Shown means that the frozen picture stands in
        // for the entity, the record's Shown that the entity itself is seen. An image with Shown
        // false therefore gives a record with Shown true.
        record.Shown = image != nullptr ? !image->Shown() : ViewerSeesEntity(p);
        record.Sighted = record.Shown;
        return record;
    });
    // The task may run after the entity is gone. The weak pointer is tested before this is used,
    // since the component does not outlive its entity.
    entity.World().AddFrameEndTask([this, keep = entity.weak_from_this()](SimulationWorld&) {
        if (!keep.expired()) Register();
    });
    // Raised last, so that during the first build ViewerSeesEntity skips the unfinished table and
    // reads the visibility layer instead.
    inWorld_ = true;
}

void FrozenImageKeeper::Register() {
    for (int32_t i = 0; i < imageTable_.Count(); ++i) {
        ImageRecord& record = imageTable_[i];
        std::shared_ptr<FrozenImage> image = record.Image.lock();
        if (image == nullptr) continue;
        // With images enabled every image is marked, even for participants who cannot see the
        // entity; otherwise only those who see it now get a capture. All images are refreshed
        // either way.
        if (imagesEnabled_ || record.Shown) SetBit(*image, i);
        image->Refresh();
    }
}

void FrozenImageKeeper::Tick(SimEntity& entity) {
    if (!inWorld_) return;
    const std::vector<ParticipantObject*>& all = entity.World().Participants();
    // Live images are left alone here; they change through ShownChanged. A participant who still
    // has explored nothing is simply tried again on the next tick.
    for (int32_t i = 0; i < imageTable_.Count() && i < static_cast<int32_t>(all.size()); ++i)
        if (imageTable_[i].Image.expired()) RefreshForViewer(entity, *all[static_cast<std::size_t>(i)]);
}

void FrozenImageKeeper::SetBit(FrozenImage& image, int32_t index) {
    // The & 31 keeps the shift within the 32 bits: index 3 adds 8, and index 33 wraps to bit 1 and
    // adds 2. Bits are only ever added, so the mask records who has been marked so far, not who
    // sees the entity now.
    seenByMask_ |= static_cast<int32_t>(1u << (index & 31));
    image.SetNeedsRefresh(true);
}

void FrozenImageKeeper::ShownChanged(FrozenImage& image) {
    if (!inWorld_) return;
    const int32_t index = IndexOf(image.Viewer());
    if (index < 0) return;
    ImageRecord& record = imageTable_[index];
    record.Shown = !image.Shown();
    // Sighted stays true once set, even after the entity leaves sight; CaptureMarkedImages relies
    // on this to stop following the entity.
    record.Sighted = record.Sighted || record.Shown;
    // Losing sight sets no mark, which is how the image keeps the look it had. Marking here in
    // both cases would capture the entity as it is while hidden.
    if (record.Shown) SetBit(image, index);
    image.Refresh();
}

void FrozenImageKeeper::RefreshForViewer(SimEntity& entity, const ParticipantObject& participant) {
    if (!inWorld_) return;
    const int32_t index = IndexOf(participant);
    if (index < 0) return;
    ImageRecord& record = imageTable_[index];
    std::shared_ptr<FrozenImage> image = record.Image.lock();
    if (image == nullptr) {
        // The participant came in as const, so its changeable pointer is taken from the world's
        // list at the same index.
        image = TryMakeImage(entity, *entity.World().Participants()[static_cast<std::size_t>(index)]);
        if (image == nullptr) return;
        record.Image = image;
        record.Shown = !image->Shown();
        record.Sighted = record.Sighted || record.Shown;
    }
    // Marked whether or not the participant sees the entity now, so an image just made for ground
    // that is explored but out of sight still gets its first capture.
    SetBit(*image, index);
    image->Refresh();
}

void FrozenImageKeeper::ClearOwnerImageLink(SimEntity& entity) {
    if (!inWorld_ || entity.Owner() == nullptr) return;
    // Only the present owner's image is touched; those of other participants keep their link.
    if (ImageRecord* record = imageTable_.TryGetValue(*entity.Owner()); record != nullptr)
        if (auto image = record->Image.lock(); image != nullptr) image->SetOwner(nullptr);
}

bool FrozenImageKeeper::IsShownTo(const SimEntity& entity, const ParticipantObject* viewer) const {
    if (ShownWithoutSightTest(entity, viewer, config_->AlwaysVisibleStances)) return true;
    // The viewer cannot be null here, because ShownWithoutSightTest answers true for a null
    // viewer.
    return ViewerSeesEntity(*viewer);
}

bool FrozenImageKeeper::ViewerSeesEntity(const ParticipantObject& viewer) const {
    const VisibilityLayer* layer = ViewerLayer(viewer);
    if (layer == nullptr) return true;
    // Without fog, explored ground is enough: one explored footprint cell shows the entity, and
    // the records are not asked.
    if (!layer->FogActive()) {
        for (ProjectedMapCoord pc : footprintCoords_)
            if (layer->IsExplored(pc)) return true;
        return false;
    }
    // Under fog a live image decides through its record, so the entity is withheld by the same
    // flag that shows its image. Reading the layer here instead could draw both at once, or
    // neither.
    if (inWorld_)
        if (const ImageRecord* record = imageTable_.TryGetValue(viewer); record != nullptr && !record->Image.expired())
            return record->Shown;
    for (ProjectedMapCoord pc : footprintCoords_)
        if (layer->IsVisible(pc)) return true;
    return false;
}

RenderableList FrozenImageKeeper::ModifyRenderables(const SimEntity& entity, const WorldDrawView&,
                                                    RenderableList renderables) const {
    // The capture asks the entity for its renderables, which come through here as well; without
    // the capturing_ test an entity hidden from the current viewer would be captured as an empty
    // list.
    if (capturing_ || IsShownTo(entity, entity.World().ViewingParticipant())) return renderables;
    return {};
}

void FrozenImageKeeper::RenderTick(WorldDrawView& view, SimEntity& entity) {
    // With a view that is no projection nothing is captured, and the marks stay set for a later
    // pass.
    if (const auto* projection = dynamic_cast<const WorldProjection*>(&view); projection != nullptr)
        CaptureMarkedImages(view, *projection, entity);
}

void FrozenImageKeeper::CaptureMarkedImages(const WorldDrawView& view, const WorldProjection& projection,
                                            SimEntity& entity) {
    if (!inWorld_) return;
    bool captured = false;
    RenderableList renderables;
    std::vector<IntRect> bounds;
    Polygon outline;
    for (int32_t i = 0; i < imageTable_.Count(); ++i) {
        std::shared_ptr<FrozenImage> image = imageTable_[i].Image.lock();
        if (image == nullptr || !image->NeedsRefresh()) continue;
        // The first marked image triggers the capture and the others reuse it: with two of five
        // images marked, the entity is asked once and two images are filled. With none marked it
        // is not asked at all.
        if (!captured) {
            capturing_ = true;
            try {
                renderables = entity.Renderables(view);
                bounds = entity.ScreenBounds(projection);
                for (const ScreenBoundsSource& source : entity.All<ScreenBoundsSource>()) {
                    Polygon p = source.ScreenInteractionPolygon(entity, projection);
                    // The first source with a non-empty polygon wins. If there is none, the
                    // outline stays empty and is handed on that way.
                    if (!p.IsEmpty()) {
                        outline = std::move(p);
                        break;
                    }
                }
            } catch (...) {
                // Left raised after an exception, the flag would make ModifyRenderables show the
                // entity to every viewer from then on.
                capturing_ = false;
                throw;
            }
            capturing_ = false;
            captured = true;
        }
        // The mark survives only while images are enabled and the participant has not sighted the
        // entity, so such an image is captured again on every pass. After the first sighting, or
        // with images disabled, each mark is good for one capture.
        image->SetNeedsRefresh(imagesEnabled_ && !imageTable_[i].Sighted);
        image->SetRenderables(renderables);
        image->SetRenderRects(bounds);
        image->SetInteractionPolygon(outline);
        // The screen index files images by their rectangles: file it anew.
        if (FrozenImageLayer* layer = ImageLayerOf(image->Viewer()); layer != nullptr)
            if (FrozenImageScreenIndex* index = layer->ScreenIndex(); index != nullptr) {
                index->RemoveFrozenImage(image->Viewer(), image);
                index->AddFrozenImage(image->Viewer(), image);
            }
    }
}

const TypeInfo& FrozenImageKeeper::StaticType() {
    // FrozenImageListener is not listed: each image receives the keeper's pointer when
    // TryMakeImage creates it.
    static const TypeInfo& info = TypeInfo::Describe<FrozenImageKeeper>("BitFlagComponent")
                                      .Interface<RenderModifier>()
                                      .Interface<RenderTickingComponent>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
