#pragma once

// The debug overlay of an entity's exits, while the world's debug text
// overlay is on: a label on every exit cell in the owner's colour, a grey
// label on every cell of the eight-connected ring around the footprint that
// is no exit cell, and a line in the owner's colour from every spawn
// position (unless it is the entity's centre) to the centre of its exit
// cell. A label shows where its cell lies from the entity's cell. A switch
// that is off skips its pass. Every item is built just before it is handed
// over, with the owner's colour and the entity's cell as they are then.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Map/GridShape.h"

#include <cstddef>
#include <utility>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ExitOverlaySource;
class ExitPointConfig;

class ExitOverlayItems final : public DrawItemProducer {
public:
    static constexpr ArgbColor RingColour{0xFF808080u};

    // `shown` is the world of the frame's renderer, whose map places the
    // labels. The source, the entity and the world must outlive the walk.
    ExitOverlayItems(ExitOverlaySource& source, const SimEntity& entity, const SimulationWorld& shown) noexcept
        : source_(&source), entity_(&entity), shown_(&shown) {}

    // The entity's cell plus the exit's cell offset.
    static PackedCell ExitCellOf(const SimEntity& entity, const ExitPointConfig& exit);
    // The entity's centre plus the exit's spawn offset.
    static Int3Position SpawnPositionOf(const SimEntity& entity, const ExitPointConfig& exit);
    static PackedCell OccupiedCellOf(const std::pair<PackedCell, CellSlot>& taken) noexcept { return taken.first; }

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<ExitOverlayItems>(*source_, *entity_, *shown_);
    }
    RenderablePtr Produce(int32_t step) override;

private:
    enum class Pass { Start, ExitLabels, RingLabels, SpawnLines, Done };

    void Begin();
    void EnterRingPass();
    void EnterLinePass();
    RenderablePtr Label(PackedCell cell, ArgbColor colour) const;
    ArgbColor OwnerColour() const;

    ExitOverlaySource* source_;
    const SimEntity* entity_;
    const SimulationWorld* shown_;
    Pass pass_ = Pass::Start;
    std::size_t next_ = 0;
};

} // namespace Veltor::Common
