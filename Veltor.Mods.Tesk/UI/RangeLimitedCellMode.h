#pragma once

// The input mode through which the local player aims an ability at a cell
// that lies within reach of one of the ability's enabled providers. Every
// press or release ends the mode; one of the command button on a cell in
// reach gives one command of the timer key for the timers' entity (the cell
// as the target, not queued, silent). Pointer moves and scrolls change
// nothing. While open it draws, around each enabled provider, a circle of
// the second range and then one of the reach. It ends itself once the
// ability's timer is gone or no longer ready, and its cursor is the
// ability's target cursor over cells in reach, its blocked one elsewhere.
//
// The commands are lazy and keep copies of what they need: the mode is gone
// once it has ended itself.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
class ChargedAbility;
class ChargeTimerManager;
}

namespace Veltor::Tesk {

class CellReachRanges;

class RangeLimitedCellMode final : public Common::CommandInputMode {
public:
    // What the reach test compares a provider with: the centre of the target
    // cell and the square of the reach.
    struct ReachClosure {
        Int3Position Target;
        int64_t RangeSquared = 0;
    };

    // The manager, the providers and the ranges must outlive the mode.
    RangeLimitedCellMode(Common::ChargeTimerManager& timers, std::vector<Common::ChargedAbility*> providers,
                         std::string timerKey, const CellReachRanges& ability, int32_t commandButton);

    const std::string& TimerKey() const noexcept { return timerKey_; }

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    // The providers' target cursor over a cell of the map in reach, their
    // blocked cursor elsewhere; the default cursor without providers.
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    // Ends the mode unless the timer of the key is active and ready.
    void Tick(SimulationWorld& world) override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    // Whether some enabled provider reaches the centre of the cell (the
    // distance strictly below the reach).
    bool Reaches(const SimulationWorld& world, PackedCell cell) const;
    // Nothing when the providers' configuration carries no circle look.
    Generator<RenderablePtr> AnnotationItems() const;
    // The same circles for the world view, made afresh at each walk.
    std::shared_ptr<Common::DrawItemProducer> Annotations(SimulationWorld& world) const override;

    static bool ProviderIsEnabled(const Common::ChargedAbility& provider) noexcept;
    static bool ProviderReaches(const ReachClosure& closure, const Common::ChargedAbility& provider);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    static Generator<RenderablePtr> ProviderCircles(std::vector<Common::ChargedAbility*> providers,
                                                    const CellReachRanges* ability);

    Common::ChargeTimerManager* timers_;
    std::vector<Common::ChargedAbility*> providers_;
    std::string timerKey_;
    const CellReachRanges* ability_;
    int32_t commandButton_;
};

} // namespace Veltor::Tesk
