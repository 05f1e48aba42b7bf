/*
 * Turns one press, drag and release into an aimed command. Order works as a small state machine:
 * the press fixes the cell and sets targetChosen_, moves add to the drag vector and select an
 * arrow, and the release builds the command from both. The arrow ring is built once in the
 * constructor. The marker widget is optional throughout, so aiming works without it.
 */
#include "Veltor.Mods.Common/UI/Aiming/DirectionTargetInputMode.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/DirectedAbilityConfig.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/UI/Aiming/DirectionMarkerWidget.h"

#include <cmath>
#include <numbers>

namespace Veltor::Common {

namespace {

constexpr double DegreesPerRadian = 57.29577951308232;

// Takes copies: the mode is gone once it has ended itself.
Generator<CommandRecord> AimedCommand(SimulationWorld& world, CommandRecord command) {
    // Execution stops here until the caller advances again, so the command is handed over before
    // the mode is cancelled.
    co_yield command;
    CommandInputMode::CancelWorldInputMode(world);
}

Generator<CommandRecord> Cancel(SimulationWorld& world) {
    CommandInputMode::CancelWorldInputMode(world);
    co_return;
}

Generator<CommandRecord> NoDirectionCommands() { co_return; }

} // namespace

DirectionTargetInputMode::DirectionTargetInputMode(SimulationWorld& world, std::string key, ChargeTimerManager& manager,
                                                   const DirectedAbilityConfig& config)
    : manager_(&manager), config_(&config), key_(std::move(key)),
      arrows_(BuildArrows(world, config.DirectionImage, config.DirectionSequences)) {
    HoldEntity(manager.Entity());
    // The shared pointer shares the node's ownership but points at the cast marker. Only a weak
    // one is kept, so the mode never keeps the widget alive and each use locks it first.
    if (WidgetNode* node = WidgetRoot::Instance().Root().GetById(DirectionMarkerWidget::MarkerId))
        if (auto* marker = TypeCast<DirectionMarkerWidget>(node))
            marker_ = std::shared_ptr<DirectionMarkerWidget>(node->shared_from_this(), marker);
}

DirectionTargetInputMode::~DirectionTargetInputMode() = default;

bool DirectionTargetInputMode::IsAimingDirection() const noexcept {
    // The comparison is strict: a drag of (12, 16) is exactly 20 long and still counts as no
    // heading.
    return dragging_ && std::hypot(dragX_, dragY_) > DirectionThreshold;
}

Generator<CommandRecord> DirectionTargetInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                         const PointerInput& input) {
    const int32_t button = ButtonOf(input);
    if (button == SecondaryButton) return Cancel(world);
    if (input.Kind == PointerEventKind::Down && button == PrimaryButton) {
        const GridMap* map = world.Map();
        // A further press after the first is ignored, so the cell and the press point stay fixed
        // for the whole drag.
        if (targetChosen_ || map == nullptr || !map->Contains(cell)) return NoDirectionCommands();
        targetCell_ = cell;
        targetChosen_ = true;
        pressLocation_ = input.Position;
        if (auto marker = marker_.lock()) marker->TakeMouseFocus(input);
        return NoDirectionCommands();
    }
    if (!targetChosen_) return NoDirectionCommands();
    if (input.Kind == PointerEventKind::Move) {
        dragX_ += static_cast<float>(input.Offset.X);
        dragY_ += static_cast<float>(input.Offset.Y);
        const double angle = AngleFromVector(dragX_, dragY_);
        // Clamping keeps the angle and shortens only the length: a drag to (-100, 0) has angle 90
        // and becomes about (-75, 0). Dragging back by 60 then leaves 15, under the threshold, so
        // a heading can be withdrawn without retracing the full distance.
        if (std::hypot(dragX_, dragY_) > MaxDrag) {
            const float radians = static_cast<float>(angle) * (std::numbers::pi_v<float> / 180.0F);
            dragX_ = std::sin(radians) * -MaxDrag;
            dragY_ = std::cos(radians) * -MaxDrag;
        }
        currentArrow_ = ArrowForAngle(arrows_, angle);
        if (auto marker = marker_.lock())
            marker->Show(currentArrow_->Sprite, config_->DirectionPalette, pressLocation_);
        dragging_ = true;
        return NoDirectionCommands();
    }
    if (input.Kind != PointerEventKind::Up || button != PrimaryButton) return NoDirectionCommands();

    SimEntity& subject = manager_->Entity();
    const GridMap& map = *subject.World().Map();
    CommandRecord command = CommandRecord::CreateWithTarget(key_, subject.shared_from_this(),
                                                            CommandTarget::Cell(map, targetCell_, 0), false);
    command.SetSilent(true);
    // A quarter of the arrow's angle units gives the facing: the left arrow at 90 degrees gives
    // 64. NoHeading becomes 0xFFFFFFFF in the cast below.
    const int32_t facing = IsAimingDirection() && currentArrow_ ? currentArrow_->Direction.Angle() / 4 : NoHeading;
    command.SetExtraData(static_cast<uint32_t>(facing));
    return AimedCommand(world, std::move(command));
}

void DirectionTargetInputMode::Tick(SimulationWorld& world) {
    if (LostItsEntity() || !AimingTimerReady(*manager_, key_)) CancelWorldInputMode(world);
}

std::optional<std::string> DirectionTargetInputMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                              const PointerInput&) {
    const GridMap* map = world.Map();
    return map != nullptr && map->Contains(cell) ? config_->TargetCursor : config_->BlockedTargetCursor;
}

void DirectionTargetInputMode::Deactivate(SimulationWorld& world) {
    CommandInputMode::Deactivate(world);
    // Order gives the marker the mouse focus only when a target is chosen, so without one there is
    // nothing to give back.
    if (!targetChosen_) return;
    if (auto marker = marker_.lock()) {
        marker->Clear();
        marker->ForceYieldMouseFocus();
    }
}

double DirectionTargetInputMode::AngleFromVector(float x, float y) noexcept {
    // Screen y grows downwards, so straight up (0, -10) gives -90, then 270 after the shift, and
    // 270 - 270 = 0. Right (10, 0) gives 0 and so 270.
    double a = std::atan2(static_cast<double>(y), static_cast<double>(x)) * DegreesPerRadian;
    if (a < 0) a += 360;
    double r = 270 - a;
    if (r < 0) r += 360;
    return r;
}

std::vector<DirectionTargetInputMode::Arrow>
DirectionTargetInputMode::BuildArrows(const SimulationWorld& world, const std::string& image,
                                      const std::vector<std::string>& names) {
    std::vector<Arrow> arrows;
    // Also keeps the step below from being divided by zero.
    if (names.empty()) return arrows;
    const SequenceCache* sequences = image.empty() ? nullptr : ShownSequences(world);
    // Integer division drops the remainder: 7 names give steps of 51, so the last arrow sits at
    // 306 and ends at 331.5.
    const int32_t step = 360 / static_cast<int32_t>(names.size());
    const double half = step * 0.5;
    arrows.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int32_t angle = static_cast<int32_t>(i) * step;
        Arrow arrow;
        if (sequences != nullptr && sequences->HasSequence(image, names[i]))
            arrow.Sprite = &sequences->GetSequence(image, names[i])->SpriteForFrame(0);
        arrow.EndAngle = angle + half;
        arrow.Direction = TurnAngle::FromDegrees(angle);
        arrows.push_back(arrow);
    }
    return arrows;
}

const DirectionTargetInputMode::Arrow& DirectionTargetInputMode::ArrowForAngle(const std::vector<Arrow>& arrows,
                                                                               double angle) noexcept {
    // Relies on ascending end angles, as BuildArrows makes them. With 8 arrows they run from 22.5
    // and 67.5 up to 337.5, so 30 picks the arrow at 45, while 350 passes them all and wraps to
    // straight up.
    for (const Arrow& arrow : arrows)
        if (arrow.EndAngle >= angle) return arrow;
    return arrows.front();
}

const TypeInfo& DirectionTargetInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DirectionTargetInputMode>("DirectionTargetInputMode").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
