#pragma once

// Cosmetic sparkles over resource fields. Once the world is shown it finds
// the world's resource renderer that draws one of the configured types; then
// every few hundred ticks it picks a random share of the on-screen cells
// showing such a type and plays a one-shot sprite effect on each at the end
// of the frame. Every draw comes from the world's local generator, never the
// shared one, so participants may see different sparkles. A world nobody
// shows (a headless match) gets none.

#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class SequenceCache;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {
class ResourceRenderer;
}

namespace Veltor::Tesk {

class ResourceCellEffectSpawnerConfig;

class ResourceCellEffectSpawner final : public Object, public TickingComponent, public WorldShownListener {
public:
    // The configuration, world and sequences (null: a world without sprites,
    // which gets no effects) must outlive the spawner.
    ResourceCellEffectSpawner(const ResourceCellEffectSpawnerConfig& config, SimulationWorld& world,
                              const SequenceCache* sequences);

    void OnWorldLoaded(SimulationWorld& world, WorldRenderer& worldRenderer);
    // Whether the renderer draws one of the configured types.
    bool DrawsConfiguredType(const Common::ResourceRenderer& renderer) const;
    // Counts down; at the end, a burst over the cells in view, unless one of
    // them lies off the map (then the next tick tries again).
    void Tick(SimEntity& owner) override;
    Int3Position CellPosition(PackedCell cell) const;

    // The cells of the last burst, in the order their effects were queued.
    const std::vector<PackedCell>& LastBurst() const noexcept { return lastBurst_; }
    int32_t TicksLeft() const noexcept { return ticksLeft_; }
    const Common::ResourceRenderer* Renderer() const noexcept { return resourceRenderer_; }

    void WorldShown(SimulationWorld& world, WorldRenderer& worldRenderer) override {
        OnWorldLoaded(world, worldRenderer);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t NextInterval();

    const ResourceCellEffectSpawnerConfig* config_;
    SimulationWorld* world_;
    const SequenceCache* sequences_;
    WorldRenderer* worldRenderer_ = nullptr;
    Common::ResourceRenderer* resourceRenderer_ = nullptr;
    int32_t ticksLeft_ = 0;
    std::vector<PackedCell> lastBurst_;
};

} // namespace Veltor::Tesk
