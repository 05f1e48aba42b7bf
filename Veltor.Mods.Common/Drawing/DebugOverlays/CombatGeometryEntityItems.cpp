/*
 * Strings an entity's combat geometry into one lazy sequence with a small state machine: blocking
 * height, hit shapes, emitters, attacks, done. A phase either returns an item of its own or opens
 * an inner sequence, which is drained before the phase is entered again. Steps that yield nothing
 * loop on within the same call, because a null result marks the end of the walk. The attack
 * components are gathered only when the emitters run out.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatGeometryEntityItems.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitter.h"
#include "Veltor.Mods.Common/Interfaces/ProjectileBlocking.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatDebugDisplay.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/HitShapeDebugSource.h"
#include "Veltor.Mods.Common/DrawItems/MarkerItem.h"

#include <algorithm>

namespace Veltor::Common {

std::shared_ptr<DrawItemProducer> CombatGeometryEntityItems::Fresh() const {
    return std::make_shared<CombatGeometryEntityItems>(*overlay_, *entity_, renderer_);
}

// Does nothing when no inner sequence is open; otherwise it is disposed before the reference is
// dropped.
void CombatGeometryEntityItems::ReleaseInner() noexcept {
    if (inner_ != nullptr) inner_->Dispose();
    inner_.reset();
}

// A null sequence leaves nothing open, so Produce simply goes on to its next step.
void CombatGeometryEntityItems::Open(const std::shared_ptr<DrawItemProducer>& sequence) {
    inner_ = sequence != nullptr ? sequence->GetEnumerator() : nullptr;
}

RenderablePtr CombatGeometryEntityItems::BlockingHeightLine() const {
    bool any = false;
    int32_t height = 0;
    for (const ProjectileBlocking* blocker : overlay_->ShotBlockers()) {
        if (!blocker->IsBlockingEnabled()) continue;
        const int32_t h = CombatDebugDisplay::HeightOf(*blocker).Length;
        // The first enabled blocker sets the height whatever its sign, and later ones can only
        // raise it: 512 and 1024 give a single line up to 1024.
        height = any ? std::max(height, h) : h;
        any = true;
    }
    if (!any) return nullptr;
    const Int3Position centre = entity_->CenterPosition();
    return std::make_shared<GradientLineItem>(centre, centre + Int3Offset(0, 0, height), 1.0f,
                                              CombatDebugDisplay::BlockingHeightColour);
}

RenderablePtr CombatGeometryEntityItems::Produce(int32_t) {
    for (;;) {
        if (inner_ != nullptr) {
            if (inner_->MoveNext()) return inner_->Current();
            ReleaseInner();
        }
        switch (phase_) {
        case Phase::BlockingHeight: {
            // The phase changes before the line is returned, so the next call does not draw it
            // again.
            phase_ = Phase::HitShapes;
            if (RenderablePtr line = BlockingHeightLine()) return line;
            break;
        }
        case Phase::HitShapes: {
            const auto shapes = overlay_->HitShapes();
            if (hitShape_ >= shapes.size()) {
                phase_ = Phase::Emitters;
                break;
            }
            const HitShapeDebugSource& shape = *shapes[hitShape_];
            // Each shape takes two rounds, markers and then outline; the index advances only after
            // the second.
            if (!outlineNext_) {
                Open(shape.PositionMarkers(*entity_));
                outlineNext_ = true;
            } else {
                Open(shape.DebugOverlay(*entity_, renderer_));
                outlineNext_ = false;
                hitShape_ += 1;
            }
            break;
        }
        case Phase::Emitters: {
            // What one emitter gave is handed out completely before the next emitter is asked.
            if (emittedNext_ < emitted_.size()) return emitted_[emittedNext_++];
            const auto emitters = overlay_->Emitters();
            if (emitter_ >= emitters.size()) {
                emitted_.clear();
                phase_ = Phase::Attacks;
                attacks_.clear();
                // The entity lends its components for drawing; nothing of it
                // changes.
                for (AttackComponent& attack : const_cast<SimEntity*>(entity_)->All<AttackComponent>())
                    attacks_.push_back(&attack);
                break;
            }
            const MountedEmitter& emitter = *emitters[emitter_++];
            emitted_.clear();
            emittedNext_ = 0;
            for (const EmitterPoint& point : emitter.Emissions(*entity_))
                emitted_.push_back(std::make_shared<MarkerItem>(point.Position, CombatDebugDisplay::EmitterRingSize, 1,
                                                                CombatDebugDisplay::EmitterColour, false));
            // Without a renderer the rings are still drawn, but not what the emitter draws for the
            // entity itself.
            if (renderer_ != nullptr)
                for (RenderablePtr& item : emitter.EmitForSelf(*entity_, *renderer_))
                    emitted_.push_back(std::move(item));
            break;
        }
        // Whether an attack is enabled is asked when the walk reaches it, not when the list was
        // gathered.
        case Phase::Attacks: {
            while (attack_ < attacks_.size() && !CombatDebugDisplay::IsEnabledAttack(*attacks_[attack_])) attack_ += 1;
            if (attack_ >= attacks_.size()) {
                phase_ = Phase::Done;
                attacks_.clear();
                break;
            }
            Open(overlay_->AttackItems(*entity_, *attacks_[attack_]));
            // Advancing now is enough: the opened sequence is held in inner_ and drained before
            // this phase runs again.
            attack_ += 1;
            break;
        }
        // The phase is never left, so further calls keep returning null.
        case Phase::Done: return nullptr;
        }
    }
}

} // namespace Veltor::Common
