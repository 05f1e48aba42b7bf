#pragma once

// The relocation buttons of the in-game command bar. The cell button opens
// the cell pick (EntityCellTargetMode) for the first selected own entity
// whose cell relocation is enabled and whose cooldown is ready; the group
// button aims the group relocation of the first selected own entity whose
// ability's timer is ready (the source pick, then the destination pick).
// A second click on a highlighted button leaves its mode. Each button is
// shown only while a selected own entity carries its kind of relocation,
// disabled while none of them is ready, and highlighted while its mode is
// the world's. While the selected unit's cooldown or the beacons' charge
// runs, its button shows the time left in place of its label.
//
// Both buttons are optional.

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {
class ClickableControl;
}

namespace Veltor::Tesk {

class EntityCellTargetComponent;
class GroupRelocationAbility;

class RelocationCommandsLogic final : public WidgetLogic {
public:
    static constexpr std::string_view CellButtonId = "CELL_RELOCATION";
    static constexpr std::string_view GroupButtonId = "GROUP_RELOCATION";
    static constexpr std::string_view WorldArgument = "world";

    RelocationCommandsLogic(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<RelocationCommandsLogic> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<RelocationCommandsLogic>(widget, world);
    }

    // The selected own entities' relocations, first in selection order;
    // with ready set, only one that could go now. Null for none.
    EntityCellTargetComponent* CellRelocation(bool ready, SimEntity** entity = nullptr) const;
    GroupRelocationAbility* GroupRelocation(bool ready) const;
    // The ticks the selection's relocation still waits; none while one is
    // ready or none is selected.
    std::optional<int32_t> CellWait() const;
    std::optional<int32_t> GroupWait() const;

    bool CellModeActive() const;
    bool GroupModeActive() const;
    // The buttons' clicks.
    void ToggleCellMode();
    void ToggleGroupMode();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    template <class F>
    void Unsynced(F&& f);

    SimulationWorld* world_;
};

} // namespace Veltor::Tesk
