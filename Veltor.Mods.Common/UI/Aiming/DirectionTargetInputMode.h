#pragma once

// The input mode through which the local player aims a directed ability at
// a map cell and a heading: a press of the primary button on a cell of the
// map picks the target (a press elsewhere is ignored), dragging away from
// the press point picks one of a ring of arrows (shown on the interface's
// DirectionMarkerWidget at the press point), and the release gives one
// command of the ability's key: the participant's own entity as the
// subject, the cell as the target, not queued, the silent flag set, and the
// arrow's facing (0..255) as the extra value, or -1 when the drag stayed
// within DirectionThreshold pixels. The mode ends at that command's next
// advance. The secondary button cancels it in any state, and so does the
// ability's timer going, stopping or not being ready.
//
// Angles are screen degrees counter-clockwise from straight up: up 0, left
// 90, down 180, right 270. The drag is float screen maths; the command
// carries only the integer facing.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class SpriteFrame;
}

namespace Veltor::Common {

class ChargeTimerManager;
class DirectedAbilityConfig;
class DirectionMarkerWidget;

class DirectionTargetInputMode final : public CommandInputMode {
public:
    static constexpr int32_t PrimaryButton = 1;
    static constexpr int32_t SecondaryButton = 2;
    // The drag is kept within this radius of the press point.
    static constexpr float MaxDrag = 75.0F;
    // A drag must be longer than this to choose a heading.
    static constexpr float DirectionThreshold = 20.0F;
    // The extra value of a command without a heading.
    static constexpr int32_t NoHeading = -1;

    struct Arrow {
        // Null when the image lacks the sequence or no sequences are loaded.
        const SpriteFrame* Sprite = nullptr;
        double EndAngle = 0;
        TurnAngle Direction;
    };

    // The manager and the configuration must outlive the mode.
    DirectionTargetInputMode(SimulationWorld& world, std::string key, ChargeTimerManager& manager,
                             const DirectedAbilityConfig& config);
    ~DirectionTargetInputMode() override;

    const std::string& Key() const noexcept { return key_; }
    const std::vector<Arrow>& Arrows() const noexcept { return arrows_; }
    // The arrow of the last drag; none before one.
    const std::optional<Arrow>& CurrentArrow() const noexcept { return currentArrow_; }
    bool TargetChosen() const noexcept { return targetChosen_; }
    PackedCell TargetCell() const noexcept { return targetCell_; }
    Int2Pair PressLocation() const noexcept { return pressLocation_; }
    float DragX() const noexcept { return dragX_; }
    float DragY() const noexcept { return dragY_; }
    bool IsAimingDirection() const noexcept;

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    void Tick(SimulationWorld& world) override;
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }
    // Clears the marker and gives the pointer back once a target was chosen.
    void Deactivate(SimulationWorld& world) override;

    // The screen angle of a drag vector, in [0, 360).
    static double AngleFromVector(float x, float y) noexcept;
    // One arrow per name, from straight up at 360 / count (whole degrees)
    // steps; each covers the angles up to half a step past its own. The
    // sprites are the first frames of the names' sequences of the image in
    // the world's shown sequences, where those have them.
    static std::vector<Arrow> BuildArrows(const SimulationWorld& world, const std::string& image,
                                          const std::vector<std::string>& names);
    // The first arrow whose end angle is at least the angle; the first
    // arrow past the last end angle. The arrows must not be empty.
    static const Arrow& ArrowForAngle(const std::vector<Arrow>& arrows, double angle) noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ChargeTimerManager* manager_;
    const DirectedAbilityConfig* config_;
    std::string key_;
    std::vector<Arrow> arrows_;
    std::optional<Arrow> currentArrow_;
    std::weak_ptr<DirectionMarkerWidget> marker_;
    PackedCell targetCell_;
    Int2Pair pressLocation_;
    float dragX_ = 0;
    float dragY_ = 0;
    bool targetChosen_ = false;
    bool dragging_ = false;
};

} // namespace Veltor::Common
