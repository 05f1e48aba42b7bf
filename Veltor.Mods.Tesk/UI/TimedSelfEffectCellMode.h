#pragma once

// The input mode of the command bar's targeted self-effect button: the
// local player picks the cell the subjects drive to and set their effect
// off on. A click of the cancelling button (the secondary one with
// left-button commands, else the primary) ends the mode; a click of the
// other on an explored cell gives every subject that can still go one
// targeted command for the cell (queued with Shift) and ends it. The mode
// ends itself once no subject can go any more. Its cursor is the subjects'
// targeting cursor over cells a click would send them to, the shared
// blocked pointer elsewhere.
//
// The commands are lazy and keep copies of what they need: the mode is gone
// once it has ended itself.

#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Tesk {

class TimedSelfEffectCellMode final : public Common::CommandInputMode {
public:
    using Subjects = std::vector<std::shared_ptr<SimEntity>>;

    // ArgumentError for no subject.
    explicit TimedSelfEffectCellMode(Subjects subjects);

    const Subjects& SubjectEntities() const noexcept { return subjects_; }

    // Whether the entity can be sent to set its effect off: in the world,
    // alive, with an enabled effect not yet used and a mover.
    static bool MayGo(const SimEntity& entity);

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    // Ends the mode once no subject may go.
    void Tick(SimulationWorld& world) override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Subjects subjects_;
};

} // namespace Veltor::Tesk
