/*
 * Turns a command target into what a given viewer may act on. A replaced entity is followed first,
 * then bots and other viewers part ways: bots only have images turned into entities, while for the
 * rest visibility decides between the live entity, a remembered image and nothing. The second
 * entry point runs the first and drops a target reported as hidden.
 */
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"

#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

namespace {

// A viewer without an entity of its own, or whose entity has no image layer, counts as remembering
// nothing.
std::shared_ptr<FrozenImage> RememberedImage(const ParticipantObject& viewer, const SimEntity& entity) {
    const SimEntity* own = viewer.ParticipantEntity();
    const FrozenImageLayer* layer = own == nullptr ? nullptr : own->GetOrDefault<FrozenImageLayer>();
    return layer == nullptr ? nullptr : layer->GetById(entity.ID());
}

CommandTarget TargetOf(SimEntity* entity) {
    return entity == nullptr ? CommandTarget::None : CommandTarget::Entity(entity->shared_from_this());
}

} // namespace

CommandTarget ResolveTargetForViewer(const CommandTarget& target, const ParticipantObject& viewer, bool& hidden) {
    hidden = false;
    CommandTarget t = target;
    // Only a target that reports no kind but still carries an entity is followed to a replacement.
    // This must come before the kind is read below, so that the replacement goes through the same
    // visibility rules.
    if (t.Kind() == TargetKind::None && t.TargetEntity() != nullptr) {
        if (SimEntity* replacement = t.TargetEntity()->ReplacedBy()) t = TargetOf(replacement);
    }
    TargetKind kind = t.Kind();

    if (viewer.IsBot()) {
        if (kind != TargetKind::FrozenImage) return t;
        if (t.TargetFrozenImage() == nullptr) throw NullReferenceError();
        return TargetOf(t.TargetFrozenImage()->LiveEntity());
    }

    if (kind == TargetKind::Entity) {
        const SimEntity& entity = *t.TargetEntity();
        if (entity.IsVisibleTo(&viewer)) return t;
        if (std::shared_ptr<FrozenImage> image = RememberedImage(viewer, entity)) return CommandTarget::Frozen(image);
        hidden = true;
        return t;
    }
    if (kind == TargetKind::FrozenImage) {
        const FrozenImage* image = t.TargetFrozenImage().get();
        if (image == nullptr) throw NullReferenceError();
        if (image->Shown() && image->IsValid()) return t;
        SimEntity* live = image->LiveEntity();
        // The image no longer stands, so the live entity may be named only if the viewer sees it
        // now.
        if (live == nullptr || !live->IsVisibleTo(&viewer)) return CommandTarget::None;
        return TargetOf(live);
    }
    return t;
}

CommandTarget ResolveTargetForViewerOrInvalid(const CommandTarget& target, const ParticipantObject& viewer) {
    bool hidden = false;
    CommandTarget resolved = ResolveTargetForViewer(target, viewer, hidden);
    return hidden ? CommandTarget::None : resolved;
}

} // namespace Veltor::Common
