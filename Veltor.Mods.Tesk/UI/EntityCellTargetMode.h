#pragma once

// The input mode through which the local player picks the cell an entity
// with a cell relocation jumps to. A click of the cancelling button (the
// secondary one with left-button commands, else the primary) ends the mode;
// a click of the other on an explored cell other than the entity's own,
// while the entity's cooldown is ready, ends it with one command of the
// relocation for the entity (queued with Shift). Other clicks leave the
// mode open. While open it draws the relocation's range circle around the
// entity for its owner. The mode ends itself once the entity has left the
// world. Its cursor is the shared ability pointer over cells that a click
// would send the entity to, the shared blocked pointer elsewhere.
//
// The commands are lazy and keep copies of what they need: the mode is gone
// once it has ended itself.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Tesk {

class EntityCellTargetComponentConfig;

class EntityCellTargetMode final : public Common::CommandInputMode {
public:
    // NullReferenceError for a null subject. The configuration must outlive
    // the mode.
    EntityCellTargetMode(std::shared_ptr<SimEntity> subject, const EntityCellTargetComponentConfig& circleConfig);

    SimEntity& Subject() const noexcept { return *subject_; }

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    // Ends the mode once the subject is out of the world.
    void Tick(SimulationWorld& world) override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    // The range circle around the subject, for its owner while it is in the
    // world and the circle is to be shown; nothing otherwise.
    Generator<RenderablePtr> AnnotationItems(const SimulationWorld& world) const;
    // The same circle for the world view, made afresh at each walk.
    std::shared_ptr<Common::DrawItemProducer> Annotations(SimulationWorld& world) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    static Generator<RenderablePtr> RangeCircle(const SimulationWorld& world, std::shared_ptr<SimEntity> subject,
                                                const EntityCellTargetComponentConfig* config);

    std::shared_ptr<SimEntity> subject_;
    const EntityCellTargetComponentConfig* circleConfig_;
};

} // namespace Veltor::Tesk
