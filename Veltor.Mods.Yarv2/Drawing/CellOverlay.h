#pragma once

// See CellOverlayConfig. Disabled or paused, the overlay does not look at
// its cell again (it keeps whether it is shown); disabled, it draws
// nothing.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlay.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Production/ProductionListeners.h"
#include "Veltor.Mods.Yarv2/Drawing/CellOverlayConfig.h"

namespace Veltor::Yarv2 {

class CellOverlay final : public Common::SequenceOverlay,
                          public TickingComponent,
                          public Common::OwnProductionListener,
                          public Common::DamageStateListener {
public:
    // The sequence overlay's errors.
    CellOverlay(EntityInitContext& init, const CellOverlayConfig& config);

    bool Shown() const noexcept { return shown_; }
    PackedCell WatchedCell() const noexcept { return cell_; }

    // Shown from now on, while some other entity stands on the cell.
    void ShowAtCell(SimEntity& self, SimEntity& other, PackedCell cell);
    void Hide() noexcept { shown_ = false; }
    // A production names the cell its product left by.
    void Produced(SimEntity& producer, SimEntity& produced, PackedCell exitCell) override {
        ShowAtCell(producer, produced, exitCell);
    }
    void Tick(SimEntity& entity) override;
    void OnDamageStateChanged(SimEntity& entity, const Common::DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool shown_ = false;
    PackedCell cell_{};
};

} // namespace Veltor::Yarv2
