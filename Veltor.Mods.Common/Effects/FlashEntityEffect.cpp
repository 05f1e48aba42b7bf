/*
 * Flashes an entity by listing tinted copies of its own renderables on chosen ticks. A counter
 * starts at minus the delay and rises with each Tick; Renderables reads it to decide whether to
 * show the tint, and Tick to decide when to queue the removal. A new flash replaces earlier ones
 * of the same entity.
 */
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"

#include <fmt/format.h>

namespace Veltor::Common {

FlashEntityEffect::FlashEntityEffect(std::shared_ptr<const SimEntity> entity, int32_t count, int32_t interval,
                                     int32_t delay)
    : entity_(std::move(entity)), count_(count), interval_(interval), counter_(-delay) {
    // The parameter has been moved from by now, so the checks read the member.
    if (entity_ == nullptr) throw ArgumentNullError("entity");
    // The draw pass takes the counter modulo the interval.
    if (interval < 1)
        throw ArgumentOutOfRangeError("interval", fmt::format("A flash interval must be 1 or more, not {}.", interval));
    // Earlier flashes are dropped on construction, even if this one is never added to the world.
    const SimEntity* flashed = entity_.get();
    entity_->World().RemoveEffectsWhere([flashed](const WorldEffect& effect) {
        const auto* flash = dynamic_cast<const FlashEntityEffect*>(&effect);
        return flash != nullptr && flash->entity_.get() == flashed;
    });
}

FlashEntityEffect::FlashEntityEffect(std::shared_ptr<const SimEntity> entity, ArgbColor colour, int32_t count,
                                     int32_t interval, int32_t delay, float alpha)
    : FlashEntityEffect(std::move(entity), count, interval, delay) {
    SetColourTint(colour, alpha);
}

FlashEntityEffect::FlashEntityEffect(std::shared_ptr<const SimEntity> entity, int32_t count, int32_t interval,
                                     int32_t delay, float r, float g, float b)
    : FlashEntityEffect(std::move(entity), count, interval, delay) {
    // The components are taken as given, not divided by 255 as in SetColourTint, and the alpha is
    // left alone.
    tint_ = Float3Vector{r, g, b};
}

void FlashEntityEffect::SetColourTint(ArgbColor colour, float alpha) {
    tintFlags_ = ColourTintFlags;
    tint_ = Float3Vector{colour.R() / 255.0f, colour.G() / 255.0f, colour.B() / 255.0f};
    alpha_ = alpha;
}

void FlashEntityEffect::Tick(SimulationWorld& world) {
    ++counter_;
    // With count 2, interval 2 and delay 1 the counter runs from -1: the tint shows at 0 and 2,
    // and removal is queued at 4.
    if (counter_ >= count_ * interval_ || !entity_->InWorld()) QueueEffectRemoval(world, *this);
}

RenderableList FlashEntityEffect::Renderables(const WorldDrawView& view) const {
    // The sign test is needed because -2 % 2 is also 0, which would show a delayed flash too
    // early.
    if (!entity_->InWorld() || counter_ < 0 || counter_ % interval_ != 0) return {};
    RenderableList result;
    for (const RenderablePtr& item : entity_->Renderables(view)) {
        const auto* tintable = dynamic_cast<const TintableRenderable*>(item.get());
        if (tintable == nullptr || tintable->IgnoresFlash()) continue;
        // The new tint replaces the item's own, while its tint flags are kept and the flash's are
        // added.
        RenderablePtr copy = tintable->WithTint(tint_, tintable->TintFlags() | tintFlags_);
        if (alpha_) {
            const auto* tinted = dynamic_cast<const TintableRenderable*>(copy.get());
            // WithTint returns a plain renderable, so the copy is cast again before its alpha can
            // be set; one that is not tintable is left out.
            if (tinted == nullptr) continue;
            copy = tinted->WithAlpha(*alpha_);
        }
        result.push_back(std::move(copy));
    }
    return result;
}

} // namespace Veltor::Common
