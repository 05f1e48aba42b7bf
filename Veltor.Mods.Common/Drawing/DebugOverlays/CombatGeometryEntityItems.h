#pragma once

// The combat geometry of one entity, lazily: the blocking height line, then
// per hit-shape component its markers and its outline, then per mounted
// emitter a ring on each of its points and what it emits for the entity
// (with a presenter only), then per enabled attack component its lines. At most one inner sequence is open at a
// time; disposing the walk lets go of it.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Veltor {
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class AttackComponent;
class CombatDebugDisplay;

class CombatGeometryEntityItems final : public DrawItemProducer {
public:
    // The overlay and the entity must outlive the walk.
    CombatGeometryEntityItems(CombatDebugDisplay& overlay, const SimEntity& entity, WorldRenderer* renderer)
        : overlay_(&overlay), entity_(&entity), renderer_(renderer) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override;
    RenderablePtr Produce(int32_t step) override;
    void ReleaseInner() noexcept override;

private:
    enum class Phase { BlockingHeight, HitShapes, Emitters, Attacks, Done };

    RenderablePtr BlockingHeightLine() const;
    void Open(const std::shared_ptr<DrawItemProducer>& sequence);

    CombatDebugDisplay* overlay_;
    const SimEntity* entity_;
    WorldRenderer* renderer_;
    Phase phase_ = Phase::BlockingHeight;
    std::size_t hitShape_ = 0;
    bool outlineNext_ = false;
    std::size_t emitter_ = 0;
    RenderableList emitted_;
    std::size_t emittedNext_ = 0;
    std::vector<AttackComponent*> attacks_;
    std::size_t attack_ = 0;
    std::shared_ptr<DrawItemProducer> inner_;
};

} // namespace Veltor::Common
