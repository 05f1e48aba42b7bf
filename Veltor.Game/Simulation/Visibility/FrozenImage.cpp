/*
 * Keeps a viewer's remembered copy of an entity and decides from the viewer's visibility layer
 * when that copy stands in for the real thing. Construction fixes the footprint, centre and
 * modifier list; Refresh copies the state that can change later, and until it or SetOwner supplies
 * an owner the image counts as invalid. UpdateVisibility sets the shown and shrouded states, and
 * shrouding in turn gates Renderables, where a running flash adds tinted copies.
 */
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <utility>

namespace Veltor {

namespace {

// A viewer without a participant entity and one whose entity lacks the layer fail alike, so
// viewerLayer_ is never null in a constructed image.
const VisibilityLayer& LayerOf(const ParticipantObject& viewer) {
    SimEntity* entity = viewer.ParticipantEntity();
    const VisibilityLayer* layer = entity == nullptr ? nullptr : entity->GetOrDefault<VisibilityLayer>();
    if (layer == nullptr)
        throw InvalidOperationError(fmt::format("The participant '{}' has no visibility layer to remember entities by.",
                                                viewer.InternalName()));
    return *layer;
}

} // namespace

FrozenImage::FrozenImage(std::shared_ptr<SimEntity> entity, FrozenImageListener* listener,
                         std::span<const ProjectedMapCoord> cells, ParticipantObject& viewer, bool needsRefresh)
    : entity_(std::move(entity)), listener_(listener), viewerLayer_(&LayerOf(viewer)), viewer_(&viewer),
      needsRefresh_(needsRefresh) {
    if (entity_ == nullptr) throw ArgumentNullError("entity");
    id_ = entity_->ID();
    for (ProjectedMapCoord pc : cells)
        if (viewerLayer_->ExploredGridAt(pc)) footprint_.push_back(pc);
    // An empty footprint must not get through: UpdateVisibility would leave it both shown and
    // shrouded for good, and FrozenImageLayer::FootprintBounds throws on it.
    if (footprint_.empty()) {
        std::vector<std::string> coords, states;
        for (ProjectedMapCoord pc : cells) {
            coords.push_back(pc.ToString());
            states.push_back(viewerLayer_->ExploredGridAt(pc) ? "explored" : "unexplored");
        }
        throw ArgumentError(fmt::format("The viewer '{}' has explored no cell of {} #{}: cells {}; states {}.",
                                        viewer.InternalName(), entity_->DescriptorNameForMessages(), id_,
                                        fmt::join(coords, "; "), fmt::join(states, "; ")),
                            "cells");
    }
    centre_ = entity_->CenterPosition();
    // These are raw pointers, so the modifiers must last as long as UpdateHiddenByModifiers may be
    // called; modifiers added to the entity later are not consulted.
    for (const VisibilityModifier& m : entity_->All<VisibilityModifier>()) visibilityModifiers_.push_back(&m);
    // shown_ starts true, so the listener is called from inside this constructor if a footprint
    // cell is visible now, before the caller holds the image.
    UpdateVisibility();
}

FrozenImage::~FrozenImage() = default;

// The shared pointer keeps a dead entity's object in memory, which is why it can still be asked
// here.
SimEntity* FrozenImage::LiveEntity() const { return entity_->IsDead() ? nullptr : entity_.get(); }

// An entity without an owner makes the image invalid. The centre and needsRefresh_ stay as they
// were.
void FrozenImage::Refresh() {
    owner_ = entity_->Owner();
    targetTypes_ = entity_->CollectFromEnabledComponents();
    targetPositions_ = entity_->GetTargetPositions();
    damageState_ = entity_->DamageState();
}

void FrozenImage::UpdateHiddenByModifiers() {
    hiddenByModifiers_ = false;
    for (const VisibilityModifier* m : visibilityModifiers_) {
        if (!m->IsVisibleTo(*entity_, viewer_)) {
            hiddenByModifiers_ = true;
            return;
        }
    }
}

// One visible cell settles the result, while an explored one only lifts the shroud. Cell flags 0,
// 1 give shown and not shrouded; 0, 0 give shown and shrouded; 1, 2 give neither.
void FrozenImage::UpdateVisibility() {
    const bool wasShown = shown_;
    needsVisibilityUpdate_ = false;
    shrouded_ = true;
    shown_ = true;
    for (ProjectedMapCoord pc : footprint_) {
        const int32_t flags = viewerLayer_->CellFlags(pc);
        if ((flags & VisibilityFlags::Visible) != 0) {
            shown_ = false;
            shrouded_ = false;
            break;
        }
        if ((flags & VisibilityFlags::Explored) != 0) shrouded_ = false;
    }
    if (shown_ != wasShown) {
        if (listener_ != nullptr) listener_->ShownChanged(*this);
        // Only the change from not shown to shown asks for a refresh; an earlier request is kept.
        // This runs after the listener, so a listener that clears the flag during that change sees
        // it set again.
        needsRefresh_ = needsRefresh_ || (shown_ && !wasShown);
    }
}

void FrozenImage::Tick() {
    RunDownFlash();
    if (needsVisibilityUpdate_) UpdateVisibility();
}

// The count starts at 5 and FlashVisible wants it even and positive, so after successive ticks (4,
// 3, 2, 1, 0) the tint shows at 4 and 2. The colour's own alpha is not read; a channel of 51
// becomes 0.2.
void FrozenImage::Flash(ArgbColor colour, float alpha) {
    flashTicks_ = FlashDuration;
    flashTintFlags_ = 2;
    flashTint_ = {colour.R() / 255.0f, colour.G() / 255.0f, colour.B() / 255.0f};
    flashAlphaOn_ = true;
    flashAlpha_ = alpha;
}

RenderableList FrozenImage::Renderables() const {
    if (shrouded_) return {};
    RenderableList result = renderables_;
    if (FlashVisible()) {
        // The copies go after all the originals, and the loop walks renderables_ rather than
        // result, which grows meanwhile.
        for (const RenderablePtr& r : renderables_) {
            const auto* tintable = dynamic_cast<const TintableRenderable*>(r.get());
            if (tintable != nullptr && !tintable->IgnoresFlash()) result.push_back(ApplyFlashTint(*r));
        }
    }
    return result;
}

RenderablePtr FrozenImage::ApplyFlashTint(const Renderable& renderable) const {
    const auto* tintable = dynamic_cast<const TintableRenderable*>(&renderable);
    if (tintable == nullptr)
        throw InvalidCastError(
            fmt::format("The frozen image {} holds a renderable that cannot be tinted.", ToString()));
    RenderablePtr tinted = tintable->WithTint(Float3Vector(flashTint_[0], flashTint_[1], flashTint_[2]),
                                              tintable->TintFlags() | flashTintFlags_);
    if (!flashAlphaOn_) return tinted;
    // The alpha has to go on the tinted copy, not on the original, or the tint would be lost;
    // hence the second cast.
    const auto* again = dynamic_cast<const TintableRenderable*>(tinted.get());
    if (again == nullptr)
        throw InvalidCastError(fmt::format("The tinted copy of a renderable of {} cannot be tinted.", ToString()));
    return again->WithAlpha(flashAlpha_);
}

// Switching the alpha off matters when this replaces a colour flash, whose alpha would otherwise
// still be applied.
void FrozenImage::Flash(std::array<float, 3> tint) {
    flashTint_ = tint;
    flashTicks_ = FlashDuration;
    flashTintFlags_ = 0;
    flashAlphaOn_ = false;
}

std::string FrozenImage::ToString() const {
    return fmt::format("{} #{}{}", entity_->DescriptorNameForMessages(), id_, IsValid() ? " (valid)" : " (invalid)");
}

} // namespace Veltor
