/*
 * Turns a click on the map into one targeted command per entity able to obey, and keeps the mode
 * and its cursor in step with what those entities can still do. MayGo judges an entity and OpenFor
 * a cell; the cursor and the click both go through OpenFor, so the pointer shown agrees with what
 * a click would do. Order only settles which button cancels and hands a copy of the subject list
 * to a generator, which ends the mode before it yields the first command.
 */
#include "Veltor.Mods.Tesk/UI/TimedSelfEffectCellMode.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponent.h"

#include <algorithm>

namespace Veltor::Tesk {

// Named, not anonymous: the unity build joins this file with others.
namespace self_effect_cell_mode_detail {

constexpr int32_t PrimaryButtonNumber = 1;
constexpr int32_t SecondaryButtonNumber = 2;

// One subject that may go and has the cell explored is enough: with three subjects of which two
// are spent, the cell is still open for the third. A null map or a cell outside it closes the cell
// before any subject is asked.
bool OpenFor(const TimedSelfEffectCellMode::Subjects& subjects, const GridMap* map, PackedCell cell) {
    if (map == nullptr || !map->Contains(cell)) return false;
    return std::any_of(subjects.begin(), subjects.end(), [cell](const std::shared_ptr<SimEntity>& subject) {
        return TimedSelfEffectCellMode::MayGo(*subject) && Common::IsExploredByOwner(subject.get(), cell);
    });
}

Generator<CommandRecord> CellEffectCommands(SimulationWorld& world, TimedSelfEffectCellMode::Subjects subjects,
                                            PackedCell cell, bool cancels, bool queued) {
    if (cancels) {
        Common::CommandInputMode::CancelWorldInputMode(world);
        co_return;
    }
    const GridMap* map = world.Map();
    // Leaves before the mode is cancelled, so a click on a closed cell gives nothing and the
    // player can pick again.
    if (!OpenFor(subjects, map, cell)) co_return;
    Common::CommandInputMode::CancelWorldInputMode(world);
    for (std::shared_ptr<SimEntity>& subject : subjects) {
        // OpenFor vouches for at least one subject, not for each, so the test is made again per
        // subject. It also sees changes made while the generator stood suspended at the yield.
        if (!TimedSelfEffectCellMode::MayGo(*subject) || !Common::IsExploredByOwner(subject.get(), cell)) continue;
        CommandRecord command = CommandRecord::CreateWithTarget(std::string(TimedSelfEffectComponent::TargetedCommand),
                                                                subject, CommandTarget::Cell(*map, cell, 0), queued);
        co_yield command;
    }
}

Generator<CommandRecord> NoCommands() { co_return; }

} // namespace self_effect_cell_mode_detail

namespace cell_mode = self_effect_cell_mode_detail;

TimedSelfEffectCellMode::TimedSelfEffectCellMode(Subjects subjects) : subjects_(std::move(subjects)) {
    // Nulls go first, so a list of nothing but nulls also counts as empty and throws; the other
    // methods dereference the entries without a check.
    std::erase(subjects_, nullptr);
    if (subjects_.empty()) throw ArgumentError("The targeted self-effect mode needs an entity to send.", "subjects");
}

bool TimedSelfEffectCellMode::MayGo(const SimEntity& entity) {
    if (!entity.InWorld() || entity.IsDead() || entity.GetOrDefault<Common::EntityMover>() == nullptr) return false;
    const TimedSelfEffectComponent* effect = entity.GetOrDefault<TimedSelfEffectComponent>();
    return effect != nullptr && !effect->IsDisabled() && !effect->Used();
}

Generator<CommandRecord> TimedSelfEffectCellMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                        const PointerInput& input) {
    // Moves, scrolls and the other halves of clicks pass by.
    if (!IsModeClick(input)) return cell_mode::NoCommands();
    const int32_t cancelButton = world.GameSettingsSection().LeftButtonCommands ? cell_mode::SecondaryButtonNumber
                                                                                : cell_mode::PrimaryButtonNumber;
    return cell_mode::CellEffectCommands(world, subjects_, cell, ButtonOf(input) == cancelButton, Queues(input));
}

std::optional<std::string> TimedSelfEffectCellMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                             const PointerInput&) {
    if (!cell_mode::OpenFor(subjects_, world.Map(), cell))
        return std::string(Common::CommandNames::DefaultBlockedPointer);
    // The picture comes from the first subject that may go, even if it was another one that opened
    // the cell.
    for (const std::shared_ptr<SimEntity>& subject : subjects_)
        if (MayGo(*subject)) return subject->Get<TimedSelfEffectComponent>().Config().TargetingCursor;
    return std::string(Common::CommandNames::DefaultBlockedPointer);
}

void TimedSelfEffectCellMode::Tick(SimulationWorld& world) {
    // Shared ownership keeps an entity that died or left the world readable, so MayGo can answer
    // false for it here.
    if (std::none_of(subjects_.begin(), subjects_.end(),
                     [](const std::shared_ptr<SimEntity>& subject) { return MayGo(*subject); }))
        CancelWorldInputMode(world);
}

const TypeInfo& TimedSelfEffectCellMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TimedSelfEffectCellMode>("TimedSelfEffectCellMode").Base<Common::CommandInputMode>();
    return info;
}

} // namespace Veltor::Tesk
