/*
 * Builds the short sequences an anchor offers from the rectangle and items its implementer
 * supplies. They are coroutines that hold their reference arguments without copying what these
 * refer to, so the entity, the renderer and the anchor must last until the walk ends.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationAnchor.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

Generator<IntRect> DecorationAnchor::Bounds(const SimEntity& entity, const WorldRenderer& renderer) const {
    co_yield DecorationBounds(entity, renderer);
}

Generator<RenderablePtr> DecorationAnchor::AnchoredItems(const SimEntity& entity, const WorldRenderer& renderer,
                                                         bool first, bool second) const {
    // Tested before the rectangle is asked for, so a refused request costs no measuring.
    if (!HasCentredImage() || !(first || second)) co_return;
    co_yield MakeAnchoredItem(entity, DecorationBounds(entity, renderer), first, second);
}

Generator<RenderablePtr> DecorationAnchor::AnchoredItemsB(const SimEntity& entity, const WorldRenderer& renderer,
                                                          int32_t value) const {
    co_yield MakeAnchoredItemB(entity, DecorationBounds(entity, renderer), value);
}

Generator<RenderablePtr> DecorationAnchor::NoItems() { co_return; }

Generator<Int3Position> DecorationAnchor::Waypoints(const SimEntity& entity) {
    if (!entity.InWorld() || entity.IsDead()) co_return;
    // Held for the whole walk, so the action stays alive even if the entity drops it between two
    // steps.
    const std::shared_ptr<EntityAction> action = entity.CurrentAction();
    if (action == nullptr) co_return;
    co_yield entity.CenterPosition();
    const std::vector<CommandTarget> targets = action->Targets();
    for (const CommandTarget& target : targets)
        if (target.Kind() != TargetKind::None) co_yield target.CenterPosition();
}

} // namespace Veltor::Common
